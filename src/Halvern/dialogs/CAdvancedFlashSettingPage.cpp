/*
 * Shows two switches from the "FLASH" section of the user settings and writes back the ones the
 * user changed. Keys, check boxes, flags and callbacks are parallel arrays: index 0 is the box
 * data, index 1 the start-up settings. m_flags holds the last value read or written, and Apply
 * compares the check boxes with it.
 */
#include "Halvern/dialogs/CAdvancedFlashSettingPage.h"

#include "Halvern/dialogs/DialogText.h"
#include "common/IConfigFilebase.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <cwchar>
#include <string>

using dialog_text::Text;

namespace {

const wchar_t* const kKeys[2] = {L"AutoSaveData", L"AutoSaveStartSettingData"};

}  // namespace

CAdvancedFlashSettingPage::CAdvancedFlashSettingPage(IConfigFilebase* settings, SetAll autoSaveDataAll,
                                                     SetAll autoSaveStartSettingAll, QWidget* parent)
    : QDialog(parent), m_settings(settings), m_setAll{std::move(autoSaveDataAll), std::move(autoSaveStartSettingAll)}
{
    setWindowTitle(Text(L"IDS_MCBMAN_FLASHSETTING_TITLE"));
    auto* layout = new QVBoxLayout(this);
    auto* group = new QGroupBox(Text(L"IDS_MCBMAN_FLASHSETTING_GROUP"), this);
    auto* column = new QVBoxLayout(group);
    // The start-up switch stands first on the page although its index is 1.
    m_checks[1] = new QCheckBox(Text(L"IDS_MCBMAN_FLASHSETTING_SAVEBOXSTARTUP_DATA"), group);
    m_checks[0] = new QCheckBox(Text(L"IDS_MCBMAN_FLASHSETTING_AUTOSAVEFLASHDATA"), group);
    column->addWidget(m_checks[1]);
    column->addWidget(m_checks[0]);
    layout->addWidget(group);
    layout->addWidget(new QLabel(Text(L"IDS_MCBMAN_FLASHSETTING_PROMPTNOTICE"), this));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    auto* ok = new QPushButton(Text(L"IDS_MCBMAN_FLASHSETTING_OK"), this);
    auto* cancel = new QPushButton(Text(L"IDS_MCBMAN_FLASHSETTING_CANCEL"), this);
    auto* apply = new QPushButton(Text(L"IDS_MCBMAN_FLASHSETTING_APPLY"), this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    buttons->addWidget(apply);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, [this] {
        Apply();
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(apply, &QPushButton::clicked, this, &CAdvancedFlashSettingPage::Apply);
    if (m_settings) {
        for (int i = 0; i < 2; ++i) {
            wchar_t buffer[10] = {};
            // A missing or empty entry keeps the initial 1. Only the number 1 ticks the box: "2"
            // leaves it clear, and since 0 differs from 2 the next Apply writes "0".
            if (m_settings->GetString(L"FLASH", kKeys[i], buffer, 10, SETTING_SCOPE_USER, nullptr) && buffer[0])
                m_flags[i] = static_cast<int>(std::wcstol(buffer, nullptr, 10));
        }
    }
    for (int i = 0; i < 2; ++i)
        m_checks[i]->setChecked(m_flags[i] == 1);
}

void CAdvancedFlashSettingPage::Apply()
{
    if (!m_settings)
        return;
    for (int i = 0; i < 2; ++i) {
        const int state = m_checks[i]->isChecked() ? 1 : 0;
        // An unchanged switch is neither written nor handed on, so OK right after Apply does
        // nothing more for it.
        if (state == m_flags[i])
            continue;
        if (!m_settings->SetString(L"FLASH", kKeys[i], std::to_wstring(state).c_str(), SETTING_SCOPE_USER, nullptr))
            continue;
        // Reached only after a successful write; the old flag otherwise stays, so the switch still
        // counts as changed.
        m_flags[i] = state;
        if (m_setAll[i])
            m_setAll[i](state != 0);
    }
}
