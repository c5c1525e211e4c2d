#pragma once
// The plug-in object of a designer of the design tool. It makes its document panel
// and toolbar on demand and owns them:
//   IID_DESIGN_UI_PLUGIN  the panel, only while its window exists (after Create or
//                         RunModal);
//   IID_NOTIFY_SINK       the panel, made without a window when missing;
//   IID_DESIGN_TOOLBAR    the toolbar, made on the first query.
//
//     class CVesperonImpl final : public DesignerPlugin<CVesperonImpl, CLargeScreenPanelDlg, LargeScreenToolbar> {
//     public:
//         static constexpr const char* kClsid = CLSID_VESPERON;
//         static void OnHost(IPluginHost* host);  // the module's own host pointer
//     private:
//         friend DesignerPlugin;
//         ~CVesperonImpl() = default;
//     };
//
// A derived class that has QueryOwnInterface(iid, out) answers the other ids, and
// one that has OnPanelMade(panel) links each panel it makes to what else it owns.
// The panel serves IDesignUIPlugin and takes the toolbar with AttachToolbar. The panel
// lives as every designer's child panel does (ChildPanel.h); a toolbar that its
// parent window deleted with itself is not deleted again.

#include "common/PluginHost.h"
#include "common/PluginInterfaces.h"
#include "common/design/IDesignUIPlugin.h"
#include "common/widgets/ChildPanel.h"
#include "platform/WindowHandle.h"

#include <QEventLoop>
#include <QObject>

#include <memory>

template <typename Derived, typename PanelT, typename ToolbarT>
class DesignerPlugin : public IBaseUIPlugin {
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
        Derived::OnHost(host);
        SetPluginHost(host);
    }

    bool QueryInterface(int iid, void** out) override
    {
        if (!out)
            return false;
        if (iid == IID_DESIGN_UI_PLUGIN) {
            *out = m_panel.InWindow() ? static_cast<IDesignUIPlugin*>(m_panel.Get()) : nullptr;
            return *out != nullptr;
        }
        if (iid == IID_NOTIFY_SINK) {
            *out = static_cast<INotifySink*>(static_cast<IDesignUIPlugin*>(m_panel.Ensure()));
            return true;
        }
        if (iid == IID_DESIGN_TOOLBAR) {
            *out = static_cast<IToobarInterface*>(&EnsureToolbar());
            return true;
        }
        // A designer may serve more: QueryOwnInterface(iid, out) of the derived class.
        if constexpr (requires(Derived& d) { d.QueryOwnInterface(iid, out); })
            return static_cast<Derived*>(this)->QueryOwnInterface(iid, out);
        return false;
    }

    // On its own the panel is a window of its own until it is closed.
    int RunModal() override
    {
        PanelT& panel = *m_panel.ShowAlone();
        panel.setAttribute(Qt::WA_DeleteOnClose, false);
        QEventLoop loop;
        QObject::connect(&panel, &QObject::destroyed, &loop, &QEventLoop::quit);
        while (m_panel.Get() && m_panel.Get()->isVisible())
            loop.processEvents(QEventLoop::WaitForMoreEvents);
        return 0;
    }

    int Create(HWND parent, int x, int y, int cx, int cy) override
    {
        EnsureToolbar();
        return m_panel.Create(parent, x, y, cx, cy) ? 1 : 0;
    }
    void Move(int x, int y, int cx, int cy, bool repaint) override { m_panel.Move(x, y, cx, cy, repaint); }
    int Hide() override
    {
        m_panel.Hide();
        return 1;
    }
    void Destroy() override { m_panel.Destroy(); }

    PanelT* Panel() const { return m_panel.Get(); }
    ToolbarT* Toolbar() const { return m_toolbar.get(); }

protected:
    DesignerPlugin() = default;
    ~DesignerPlugin()
    {
        m_panel.Reset();
        m_toolbar.reset();
    }

private:
    std::unique_ptr<PanelT> MakePanel()
    {
        auto panel = std::make_unique<PanelT>();
        if (m_toolbar)
            panel->AttachToolbar(m_toolbar.get());
        if constexpr (requires(Derived& d) { d.OnPanelMade(*panel); })
            static_cast<Derived*>(this)->OnPanelMade(*panel);
        return panel;
    }

    ToolbarT& EnsureToolbar()
    {
        if (!m_toolbar) {
            m_toolbar = std::make_unique<ToolbarT>();
            QObject::connect(m_toolbar.get(), &QObject::destroyed, [this] { (void)m_toolbar.release(); });
            if (PanelT* panel = m_panel.Get())
                panel->AttachToolbar(m_toolbar.get());
        }
        return *m_toolbar;
    }

    // The panel goes first: its buttons live on the toolbar.
    std::unique_ptr<ToolbarT> m_toolbar;
    ChildPanel<PanelT> m_panel{[this] { return MakePanel(); }};
};
