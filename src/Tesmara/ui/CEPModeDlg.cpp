/*
 * Lets the user choose between two modes, with m_mode as the one source of truth. Clicks go
 * through SetMode, which stores the mode and has ShowMode set both buttons from it.
 */
#include "Tesmara/ui/CEPModeDlg.h"

#include "Tesmara/ui/ModuleServices.h"

#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tesmara {

CEPModeDlg::CEPModeDlg(QWidget* parent)
    : QDialog(parent),
      m_one(new QRadioButton(LoadModuleDesignText(L"IDS_MODULE_EPMODEDLG_MODE1", QStringLiteral("模式一")), this)),
      m_two(new QRadioButton(LoadModuleDesignText(L"IDS_MODULE_EPMODEDLG_MODE2", QStringLiteral("模式二")), this))
{
    setObjectName(QStringLiteral("CEPModeDlg"));
    setWindowTitle(LoadModuleDesignText(L"IDS_MODULE_EPMODEDLG_TITLE", QStringLiteral("模式选择")));
    // Each button is checked or cleared by the mode alone, not by the other.
    m_one->setAutoExclusive(false);
    m_two->setAutoExclusive(false);
    // Uses clicked, which setChecked does not emit, so ShowMode cannot call back into SetMode.
    connect(m_one, &QRadioButton::clicked, this, [this] { SetMode(false); });
    connect(m_two, &QRadioButton::clicked, this, [this] { SetMode(true); });
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    // Cancel does not restore the earlier mode, so the caller has to look at the dialog's result
    // before using Mode.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_one);
    layout->addWidget(m_two);
    layout->addWidget(buttons);
    ShowMode();
}

void CEPModeDlg::SetMode(bool modeTwo)
{
    m_mode = modeTwo;
    ShowMode();
}

void CEPModeDlg::ShowMode()
{
    // Also checks a button again when a click on the chosen mode has just cleared it.
    m_one->setChecked(!m_mode);
    m_two->setChecked(m_mode);
}

}  // namespace tesmara
