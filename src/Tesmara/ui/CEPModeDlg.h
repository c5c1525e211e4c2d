#pragma once
// "模式选择": the walking-point mode, one of two radio buttons ("模式一" false,
// "模式二" true). The caller sets the mode before the dialog runs and reads it
// afterwards; a click stores the new mode at once.

#include <QDialog>

class QRadioButton;

namespace tesmara {

class CEPModeDlg : public QDialog {
    Q_OBJECT
public:
    explicit CEPModeDlg(QWidget* parent = nullptr);

    void SetMode(bool modeTwo);
    bool Mode() const { return m_mode; }
    QRadioButton* ModeOneButton() const { return m_one; }
    QRadioButton* ModeTwoButton() const { return m_two; }

private:
    void ShowMode();

    bool m_mode = false;
    QRadioButton* m_one;
    QRadioButton* m_two;
};

}  // namespace tesmara
