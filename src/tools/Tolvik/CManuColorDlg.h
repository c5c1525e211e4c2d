#pragma once
// Sets the grey field's colour by hand: three channel ticks and a level (0 to 255).
// Every tick and every change of the level applies at once; what was applied stays
// when the dialog ends.

#include <QDialog>

#include <functional>

class CFullScreenWnd;
class CLanguageClass;
class QCheckBox;
class QLineEdit;

class CManuColorDlg : public QDialog {
    Q_OBJECT
public:
    CManuColorDlg(CFullScreenWnd& window, CLanguageClass* language);

    // Where the framework's messages go (a message box by default).
    void SetMessageSink(std::function<void(const QString&)> sink) { m_message = std::move(sink); }

    QCheckBox* RedBox() const { return m_red; }
    QCheckBox* GreenBox() const { return m_green; }
    QCheckBox* BlueBox() const { return m_blue; }
    QLineEdit* LevelEdit() const { return m_level; }

    // Reads the ticks and the level and sets the window's mode and colour.
    void Apply();

private:
    CFullScreenWnd& m_window;
    QCheckBox* m_red = nullptr;
    QCheckBox* m_green = nullptr;
    QCheckBox* m_blue = nullptr;
    QLineEdit* m_level = nullptr;
    int m_lastLevel = 0;
    std::function<void(const QString&)> m_message;
};
