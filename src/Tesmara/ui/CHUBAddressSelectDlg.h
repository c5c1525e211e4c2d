#pragma once
// "模块连接的HUB插头地址选择": the address (0 to 15) of the HUB plug the module is
// connected to. The dialog edits the caller's integer in place: every choice in the
// list is stored at once, so Cancel after a change keeps it. An address outside
// 0-15 shows no choice and stays until the user picks one.

#include <QDialog>

class QComboBox;
class QLabel;

namespace tesmara {

class CHUBAddressSelectDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kAddresses = 16;

    CHUBAddressSelectDlg(int& address, QWidget* parent = nullptr);

    QComboBox* AddressList() const { return m_list; }
    QLabel* AddressLabel() const { return m_label; }

private:
    int& m_address;
    QLabel* m_label;
    QComboBox* m_list;
};

}  // namespace tesmara
