#pragma once
// The about box of a stand-alone tool: the tool's icon, its name and version line
// and an OK button, under its own caption.

#include <QDialog>

class QLabel;
class QPushButton;

namespace identity {

class ToolAboutBox : public QDialog {
    Q_OBJECT
public:
    ToolAboutBox(const QString& caption, const QString& text, const QIcon& icon, QWidget* parent = nullptr);

    QLabel* iconLabel() const { return m_icon; }
    QLabel* textLabel() const { return m_text; }
    QPushButton* okButton() const { return m_ok; }

private:
    QLabel* m_icon;
    QLabel* m_text;
    QPushButton* m_ok;
};

}  // namespace identity
