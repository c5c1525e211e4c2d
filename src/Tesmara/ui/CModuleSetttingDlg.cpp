/*
 * Embeds the wizard's first page in a settings dialog through the ISettingBase calls. Create
 * builds the window on its first call, with InitWindow filling it, and afterwards only places and
 * shows it. Hide and Move act on that window and do nothing before it exists. The channel and the
 * prompts are made with the object, because the page is handed both.
 */
#include "Tesmara/ui/CModuleSetttingDlg.h"

#include "common/widgets/UserPrompts.h"
#include "Tesmara/ui/ModuleServices.h"
#include "Tesmara/ui/wizard/CFirstPageSettingDlg.h"
#include "Tesmara/wizard/TestPatternChannel.h"
#include "common/design/IDesignUIPlugin.h"
#include "platform/WindowHandle.h"

#include <QVBoxLayout>

#include <string>

namespace tesmara {

CModuleSetttingDlg::CModuleSetttingDlg()
    : m_channel(std::make_unique<ControllerManagerChannel>()), m_prompts(std::make_unique<DialogPrompts>())
{
}

// The window (and the first page in it) goes before the channel and the prompts it uses.
CModuleSetttingDlg::~CModuleSetttingDlg() { delete m_window.data(); }

const wchar_t* CModuleSetttingDlg::GetTitle()
{
    // The caller gets a pointer into this string, so the string has to outlive the call.
    static const std::wstring title =
        LoadModuleDesignText(L"IDS_MODULE_SETTING_TITLE", QStringLiteral("智能设置")).toStdWString();
    return title.c_str();
}

int CModuleSetttingDlg::Create(HWND parent, int x, int y, int cx, int cy)
{
    // The parent matters only while there is no window; a later Create reuses the window and
    // ignores it. Should Qt delete the window with its parent, the QPointer turns null and the
    // next Create builds a new one.
    if (!m_window) {
        if (!parent)
            return -1;
        m_window = new QWidget(platform::ToWidget(parent));
        InitWindow();
    }
    m_window->setGeometry(x, y, cx, cy);
    m_window->show();
    if (m_first)
        m_first->show();
    return 0;
}

void CModuleSetttingDlg::InitWindow()
{
    m_window->setObjectName(QStringLiteral("CModuleSetttingDlg"));
    if (IPluginHost* host = GetHost()) {
        // The wizard's results go to the panel, which takes them only with a window.
        void* panel = nullptr;
        if (!host->QueryPlugin(CLSID_TESMARA, IID_DESIGN_UI_PLUGIN, &panel) || !panel)
            host->CreatePluginWindow(CLSID_TESMARA, platform::ToHandle(m_window.data()), 0, 0, 0, 0);
    }
    m_first = new CFirstPageSettingDlg(CFirstPageSettingDlg::LoadChipLibrary(), *m_channel, *m_prompts,
                                       WizardFiles::InUserTemp(), m_window);
    auto* layout = new QVBoxLayout(m_window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_first);
}

CFirstPageSettingDlg* CModuleSetttingDlg::FirstPage() const
{
    // Null until InitWindow has run. The cast holds because nothing but a CFirstPageSettingDlg is
    // assigned to m_first.
    return static_cast<CFirstPageSettingDlg*>(m_first.data());
}

int CModuleSetttingDlg::Hide()
{
    if (!m_window || m_window->isHidden())
        return -1;
    m_window->hide();
    return 0;
}

void CModuleSetttingDlg::Move(int x, int y, int cx, int cy, bool repaint)
{
    if (!m_window)
        return;
    m_window->setGeometry(x, y, cx, cy);
    if (repaint)
        m_window->update();
}

}  // namespace tesmara
