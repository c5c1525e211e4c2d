#pragma once
// The plug-in object of a designer of the design tool. It makes its document panel
// and toolbar on demand and owns them:
//   IID_DESIGN_UI_PLUGIN  the panel, only while its window exists (after Create or
//                         RunModal);
//   IID_NOTIFY_SINK       the panel, made without a window when missing;
//   IID_DESIGN_TOOLBAR    the toolbar, made on the first query (and by Create).
// Any query that answers false leaves *out null.
//
//     class CTesmaraImpl final
//         : public DesignerPlugin<CTesmaraImpl, ModuleDesignPanelDlg, ModuleDesignToolbar, CModuleSetttingDlg> {
//     public:
//         static constexpr const char* kClsid = CLSID_TESMARA;
//     private:
//         friend DesignerPlugin;
//         ~CTesmaraImpl() = default;
//     };
//
// A designer with a page of the settings dialog names its class last (as above): the
// page is served as IID_SETTING_BASE, made on the first query and kept until the
// object is released. What else one designer does beyond that, it declares (each is
// optional):
//   static void OnHost(IPluginHost*)     the module's own host pointer;
//   std::unique_ptr<PanelT> MakePanel(ToolbarT* toolbar)
//                                        how its panel is made (the toolbar so far, may
//                                        be null); by default PanelT() and AttachToolbar;
//   void OnPanelMade(PanelT&)            links each panel made to what else it owns;
//   static constexpr QSize kModalSize    RunModal shows the panel in a modal dialog of
//                                        that size (titled ModalTitle() when it has
//                                        one); without it, the panel is a window of
//                                        its own until it is closed.
// A panel that is a QWidget is its own window; any other makes its window with
// CreateWindow(parent) and keeps only a guarded pointer to it. A panel with
// AttachToolbar(toolbar) gets a toolbar made after it. The panel's window lives as
// every designer's child panel does (ChildPanel.h); a toolbar or panel that its
// parent window deleted with itself is not deleted again.

#include "common/PluginHost.h"
#include "common/PluginInterfaces.h"
#include "common/QueryInterfaceTable.h"
#include "common/design/IDesignUIPlugin.h"
#include "common/widgets/ChildPanel.h"
#include "platform/WindowHandle.h"

#include <QDialog>
#include <QEventLoop>
#include <QObject>
#include <QSize>
#include <QVBoxLayout>
#include <QWidget>

#include <concepts>
#include <memory>
#include <type_traits>

namespace designerplugin {
struct None {};
}  // namespace designerplugin

template <typename Derived, typename PanelT, typename ToolbarT, typename SettingsPageT = void>
class DesignerPlugin : public IBaseUIPlugin {
    static constexpr bool kPanelIsWindow = std::derived_from<PanelT, QWidget>;
    static constexpr bool kHasSettingsPage = !std::is_void_v<SettingsPageT>;
    using WindowT = std::conditional_t<kPanelIsWindow, PanelT, QWidget>;
    using SettingsPage = std::conditional_t<kHasSettingsPage, SettingsPageT, designerplugin::None>;

public:
    int GetStatus() override { return 0; }
    int Release() override
    {
        delete static_cast<Derived*>(this);
        return 0;
    }
    int GetKind() override { return PLUGIN_KIND_UI; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return Derived::kClsid; }

    void SetHost(IPluginHost* host) override
    {
        if constexpr (requires { Derived::OnHost(host); })
            Derived::OnHost(host);
        SetPluginHost(host);
    }

    bool QueryInterface(int iid, void** out) override
    {
        return AnswerQuery(
            iid, out, ServeInterface<INotifySink>(IID_NOTIFY_SINK, [this] { return static_cast<IDesignUIPlugin*>(&EnsurePanel()); }),
            ServeInterface<IDesignUIPlugin>(IID_DESIGN_UI_PLUGIN,
                                            [this]() -> IDesignUIPlugin* { return m_window.InWindow() ? Panel() : nullptr; }),
            ServeInterface<IToobarInterface>(IID_DESIGN_TOOLBAR, [this] { return &EnsureToolbar(); }),
            ServeInterface<ISettingBase>(IID_SETTING_BASE, [this]() -> ISettingBase* {
                if constexpr (kHasSettingsPage)
                    return &EnsureSettingPage();
                else
                    return nullptr;
            }));
    }

    int RunModal() override
    {
        if constexpr (requires { Derived::kModalSize; })
            return RunInDialog(Derived::kModalSize);
        else
            return RunAlone();
    }

    int Create(HWND parent, int x, int y, int cx, int cy) override
    {
        EnsureToolbar();
        return m_window.Create(parent, x, y, cx, cy) ? 1 : 0;
    }
    void Move(int x, int y, int cx, int cy, bool repaint) override { m_window.Move(x, y, cx, cy, repaint); }
    int Hide() override
    {
        m_window.Hide();
        return 1;
    }
    void Destroy() override { m_window.Destroy(); }

    PanelT* Panel() const
    {
        if constexpr (kPanelIsWindow)
            return m_window.Get();
        else
            return m_document.get();
    }
    ToolbarT* Toolbar() const { return m_toolbar.get(); }
    SettingsPage* SettingPage() const
        requires kHasSettingsPage
    {
        return m_settingPage.get();
    }

protected:
    DesignerPlugin() = default;
    // The settings page first, then the panel's window, the panel, and last the
    // toolbar: the panel's buttons live on it.
    ~DesignerPlugin()
    {
        m_settingPage.reset();
        m_window.Reset();
        m_document.reset();
        m_toolbar.reset();
    }

    PanelT& EnsurePanel()
    {
        if constexpr (kPanelIsWindow)
            return *m_window.Ensure();
        else {
            if (!m_document)
                m_document = BuildPanel();
            return *m_document;
        }
    }

    ToolbarT& EnsureToolbar()
    {
        if (!m_toolbar) {
            m_toolbar = std::make_unique<ToolbarT>();
            if constexpr (std::derived_from<ToolbarT, QObject>)
                QObject::connect(m_toolbar.get(), &QObject::destroyed, [this] { (void)m_toolbar.release(); });
            if constexpr (requires(PanelT& p, ToolbarT* t) { p.AttachToolbar(t); })
                if (PanelT* panel = Panel())
                    panel->AttachToolbar(m_toolbar.get());
        }
        return *m_toolbar;
    }

    SettingsPage& EnsureSettingPage()
        requires kHasSettingsPage
    {
        if (!m_settingPage)
            m_settingPage = std::make_unique<SettingsPage>();
        return *m_settingPage;
    }

private:
    std::unique_ptr<PanelT> BuildPanel()
    {
        std::unique_ptr<PanelT> panel;
        if constexpr (requires(Derived& d, ToolbarT* t) { d.MakePanel(t); })
            panel = static_cast<Derived*>(this)->MakePanel(m_toolbar.get());
        else {
            panel = std::make_unique<PanelT>();
            if (m_toolbar)
                panel->AttachToolbar(m_toolbar.get());
        }
        if constexpr (requires(Derived& d) { d.OnPanelMade(*panel); })
            if (panel)
                static_cast<Derived*>(this)->OnPanelMade(*panel);
        return panel;
    }

    std::unique_ptr<WindowT> MakeWindow()
    {
        if constexpr (kPanelIsWindow)
            return BuildPanel();
        else
            return std::unique_ptr<QWidget>(EnsurePanel().CreateWindow(nullptr));
    }

    // On its own the panel is a window of its own until it is closed.
    int RunAlone()
    {
        WindowT* window = m_window.ShowAlone();
        if (!window)
            return 0;
        window->setAttribute(Qt::WA_DeleteOnClose, false);
        QEventLoop loop;
        QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        while (m_window.Get() && m_window.Get()->isVisible())
            loop.processEvents(QEventLoop::WaitForMoreEvents);
        return 0;
    }

    // The panel fills a modal dialog of `size`; it leaves the dialog's window with
    // its document kept. The dialog's result.
    int RunInDialog(QSize size)
    {
        QDialog dialog;
        if constexpr (requires(Derived& d) { d.ModalTitle(); })
            dialog.setWindowTitle(static_cast<Derived*>(this)->ModalTitle());
        auto* layout = new QVBoxLayout(&dialog);
        layout->setContentsMargins(0, 0, 0, 0);
        dialog.resize(size);
        EnsureToolbar();
        WindowT* window = m_window.Create(platform::ToHandle(&dialog), 0, 0, size.width(), size.height());
        if (!window)
            return 0;
        layout->addWidget(window);
        const int result = dialog.exec();
        layout->removeWidget(window);
        m_window.Destroy();
        return result;
    }

    std::unique_ptr<ToolbarT> m_toolbar;
    std::unique_ptr<SettingsPage> m_settingPage;
    // A panel that is not a window itself; the window goes before it.
    std::unique_ptr<std::conditional_t<kPanelIsWindow, designerplugin::None, PanelT>> m_document;
    ChildPanel<WindowT> m_window{[this] { return MakeWindow(); }};
};
