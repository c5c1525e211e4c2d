#pragma once
// The about box: the program icon, "Korvane，1.0 版" and an OK button.

#include <QDialog>

namespace korvane {

class CAboutDlg : public QDialog {
public:
    explicit CAboutDlg(QWidget* parent = nullptr);
};

}  // namespace korvane
