#pragma once
// "模块虚点设置": shows how long the walk is and how many of its entries are virtual,
// and takes the number of virtual entries (shift-register outputs without an LED) to
// append; text that is not a number counts as 0.

#include <QDialog>

class QLineEdit;

namespace tesmara {

class CVirtualPointSettingDlg : public QDialog {
    Q_OBJECT
public:
    CVirtualPointSettingDlg(int walkSize, int virtualCount, QWidget* parent = nullptr);

    QLineEdit* PositionField() const { return m_position; }
    QLineEdit* CountField() const { return m_count; }
    QLineEdit* InsertField() const { return m_insert; }
    // The number entered, read when the dialog was accepted.
    int InsertCount() const { return m_insertCount; }

    void accept() override;

private:
    QLineEdit* m_position;
    QLineEdit* m_count;
    QLineEdit* m_insert;
    int m_insertCount = 0;
};

}  // namespace tesmara
