#include "Halvern/dialogs/CReceiverDetectSettingDlg.h"

#include "Halvern/dialogs/DialogText.h"
#include "Halvern/dialogs/IControllerPanel.h"
#include "common/SupportHelpers.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>

#include <cwchar>

using dialog_text::Text;

namespace {

const TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_FAILURE};

struct Option {
    const wchar_t* section;
    const wchar_t* key;
    int control;
    const char* failure;
};
constexpr Option kOptions[3] = {
    {L"detect_standbyimage_data", L"IDS_MCBMAN_SETTING_BOX_DETECT_STANDBY_PHOTO", 5180,
     "failed to set detect_standbyimage_data val"},
    {L"detect_muti_card", L"IDS_MCBMAN_SETTING_BOX_DETECT_MUTICARD", 5181, "failed to set detect_muti_card val"},
    {L"detect_bpv_data", L"IDS_MCBMAN_SETTING_BOX_DETECT_CORRECTIONDATA", 5182, "failed to set detect_bpv_data val"},
};

bool ReadOption(IConfigFilebase* settings, const wchar_t* section)
{
    if (!settings)
        return false;
    wchar_t buffer[260] = {};
    if (!settings->GetString(section, L"val", buffer, 260, SETTING_SCOPE_USER, nullptr) &&
        !settings->GetString(section, L"val", buffer, 260, SETTING_SCOPE_SYSTEM, nullptr))
        return false;
    return std::wcscmp(buffer, L"true") == 0;
}

}  // namespace

CReceiverDetectSettingDlg::CReceiverDetectSettingDlg(IConfigFilebase* settings, IControllerPanel* panel,
                                                     QWidget* parent)
    : QDialog(parent), m_settings(settings ? settings : GetConfigFileInterface()), m_panel(panel)
{
    setWindowTitle(Text(L"IDS_MCBMAN_SETTING_BOX_DETECT_NAME"));
    auto* layout = new QGridLayout(this);
    auto* group = new QGroupBox(Text(L"IDS_MCBMAN_SETTING_BOX_DETECT_GROUP_PARAMETER"), this);
    group->setProperty(kControlIdProperty, 5226);
    auto* groupLayout = new QGridLayout(group);
    for (int i = 0; i < 3; ++i) {
        m_checks[i] = new QCheckBox(Text(kOptions[i].key), group);
        m_checks[i]->setProperty(kControlIdProperty, kOptions[i].control);
        m_values[i] = ReadOption(m_settings, kOptions[i].section) ? 1 : 0;
        m_checks[i]->setChecked(m_values[i] != 0);
        groupLayout->addWidget(m_checks[i], i, 0);
    }
    layout->addWidget(group, 0, 0, 1, 2);
    auto* ok = new QPushButton(Text(L"IDS_MCBMAN_SETTING_BOX_DETECT_OK"), this);
    ok->setProperty(kControlIdProperty, 1);
    auto* cancel = new QPushButton(Text(L"IDS_MCBMAN_SETTING_BOX_DETECT_CANCEL"), this);
    cancel->setProperty(kControlIdProperty, 2);
    layout->addWidget(ok, 1, 0);
    layout->addWidget(cancel, 1, 1);
    connect(ok, &QPushButton::clicked, this, &CReceiverDetectSettingDlg::OnOK);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void CReceiverDetectSettingDlg::OnOK()
{
    int before[3];
    bool changed = false;
    for (int i = 0; i < 3; ++i) {
        before[i] = m_values[i];
        m_values[i] = m_checks[i]->isChecked() ? 1 : 0;
        changed |= m_values[i] != before[i];
    }
    if (changed) {
        if (m_panel && m_panel->IsOpen())
            m_panel->SetDetectionOptionsAll(m_values[0], m_values[1], m_values[2]);
        for (int i = 0; i < 3; ++i) {
            if (m_values[i] == before[i])
                continue;
            if (!m_settings ||
                !m_settings->SetString(kOptions[i].section, L"val", m_values[i] ? L"true" : L"false",
                                       SETTING_SCOPE_USER, nullptr))
                WriteTraceA(kTrace, "%s", kOptions[i].failure);
        }
    }
    accept();
}
