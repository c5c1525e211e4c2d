/*
 * Offers the hub addresses in a list and writes the choice straight into the caller's integer.
 * That integer is held by reference, so it must outlive the dialog, and a choice stays written
 * even after Cancel.
 */
#include "Tesmara/ui/CHUBAddressSelectDlg.h"

#include "Tesmara/ui/ModuleServices.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace tesmara {

CHUBAddressSelectDlg::CHUBAddressSelectDlg(int& address, QWidget* parent)
    : QDialog(parent),
      m_address(address),
      m_label(new QLabel(
          LoadModuleDesignText(L"IDS_MODULE_STEP5DLG_STATIC_HUBADDRESS", QStringLiteral("HUB插头地址:")), this)),
      m_list(new QComboBox(this))
{
    setObjectName(QStringLiteral("CHUBAddressSelectDlg"));
    setWindowTitle(
        LoadModuleDesignText(L"IDS_MODULE_STEP5DLG_HUBADDRESS_TITLE", QStringLiteral("模块连接的HUB插头地址选择")));
    // Items are added in order from 0, so a list index is the address itself.
    for (int i = 0; i < kAddresses; ++i)
        m_list->addItem(QString::number(i));
    // An address outside the list shows no selection. This runs before the connect below, so
    // opening the dialog leaves the caller's value alone.
    m_list->setCurrentIndex(address >= 0 && address < kAddresses ? address : -1);
    connect(m_list, &QComboBox::currentIndexChanged, this, [this](int index) {
        // Index -1 means no selection and must not be stored as an address.
        if (index >= 0)
            m_address = index;
    });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* row = new QHBoxLayout;
    row->addWidget(m_label);
    row->addWidget(m_list, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(buttons);
}

}  // namespace tesmara
