#include "Dunmoray/views/PlaySettingDlg.h"

#include "common/SupportHelpers.h"
#include "platform/WindowHandle.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QVBoxLayout>
#include <QWidget>

namespace dunmoray {

namespace {

constexpr const wchar_t* kModule = L"Dunmoray";
constexpr const wchar_t* kSection = L"PlayParameter";
constexpr const wchar_t* kClickPreview = L"ClickPreview";
constexpr const wchar_t* kDriverWindowMode = L"DriverWindowMode";

QString Text(const wchar_t* key) { return QString::fromStdWString(GetModuleLanguageText(kModule, key)); }

// The setting's text, or nothing when the key (or the settings service) is missing.
bool ReadSwitch(const wchar_t* key, std::wstring& value)
{
    wchar_t buffer[260] = {};
    if (!ReadUserSetting(kSection, key, buffer, 259))
        return false;
    value = buffer;
    return true;
}

const wchar_t* SwitchText(bool on) { return on ? L"true" : L"false"; }

}  // namespace

CPlaySettingDlg::~CPlaySettingDlg() { delete m_window.data(); }

const wchar_t* CPlaySettingDlg::GetTitle()
{
    m_title = GetModuleLanguageText(kModule, L"IDS_LAYOUT_DLG_PLAYSETTING");
    return m_title.c_str();
}

int CPlaySettingDlg::Create(HWND parent, int x, int y, int cx, int cy)
{
    QWidget* parentWidget = platform::ToWidget(parent);
    if (!parentWidget)
        return -1;  // the page is a child window of the settings dialog
    if (!m_window)
        InitWindow(parentWidget);
    else if (m_window->parentWidget() != parentWidget)
        m_window->setParent(parentWidget);
    Move(x, y, cx, cy, true);
    m_window->show();
    return 0;
}

void CPlaySettingDlg::InitWindow(QWidget* parent)
{
    m_window = new QWidget(parent);
    auto* group = new QGroupBox(Text(L"IDS_LAYOUT_DLG_PLAYSETTING"), m_window);
    group->setProperty(kControlIdProperty, kGroupId);
    auto* clickPreview = new QCheckBox(Text(L"IDS_LAYOUT_PLAYSETTING1"), group);
    clickPreview->setProperty(kControlIdProperty, kClickPreviewId);
    auto* driverMode = new QCheckBox(Text(L"IDS_LAYOUT_PLAYSETTING2"), group);
    driverMode->setProperty(kControlIdProperty, kDriverWindowModeId);
    auto* inner = new QVBoxLayout(group);
    inner->addWidget(clickPreview);
    inner->addWidget(driverMode);
    inner->addStretch();
    auto* outer = new QVBoxLayout(m_window);
    outer->addWidget(group);

    // Opening the page: a missing key is written with its default.
    std::wstring value;
    m_clickPreview = false;
    if (ReadSwitch(kClickPreview, value))
        m_clickPreview = value == L"true";
    else
        WriteUserSetting(kSection, kClickPreview, L"false");
    m_driverWindowMode = true;
    if (ReadSwitch(kDriverWindowMode, value))
        m_driverWindowMode = value == L"true";
    else
        WriteUserSetting(kSection, kDriverWindowMode, L"true");
    clickPreview->setChecked(m_clickPreview);
    driverMode->setChecked(m_driverWindowMode);
}

QCheckBox* CPlaySettingDlg::ClickPreviewBox() const
{
    return m_window ? m_window->findChildren<QCheckBox*>().value(0) : nullptr;
}

QCheckBox* CPlaySettingDlg::DriverWindowModeBox() const
{
    return m_window ? m_window->findChildren<QCheckBox*>().value(1) : nullptr;
}

int CPlaySettingDlg::Apply()
{
    if (!m_window)
        return 0;
    WriteUserSetting(kSection, kClickPreview, SwitchText(ClickPreviewBox()->isChecked()));
    WriteUserSetting(kSection, kDriverWindowMode, SwitchText(DriverWindowModeBox()->isChecked()));
    return 0;
}

bool CPlaySettingDlg::CanApply()
{
    if (!m_window)
        return false;
    if (ClickPreviewBox()->isChecked() != m_clickPreview)
        return true;
    const bool driverMode = DriverWindowModeBox()->isChecked();
    const bool changed = driverMode != m_driverWindowMode;
    m_driverWindowMode = driverMode;
    return changed;
}

int CPlaySettingDlg::Hide()
{
    if (!m_window || m_window->isHidden())
        return -1;
    m_window->hide();
    return 0;
}

void CPlaySettingDlg::Move(int x, int y, int cx, int cy, bool repaint)
{
    if (!m_window)
        return;
    m_window->setGeometry(x, y, cx, cy);
    if (repaint)
        m_window->update();
}

}  // namespace dunmoray
