#pragma once
// The plug-in object of a design tool editor that serves no interface: the host runs
// the editor modally (RunModal: the editor in a dialog with OK and Cancel) or as a
// child panel of one of its windows (Create, Move, Hide, Destroy).
//
//     class CFennickImpl final : public ChildPanelPlugin<CFennickImpl, CWindowPanelDlg> {
//         friend ChildPanelPlugin;
//         std::unique_ptr<CWindowPanelDlg> MakePanel();       // the child panel
//         QWidget* MakeModalEditor(QWidget* dialog);          // the editor of RunModal
//         static QString ModalTitle();
//         ~CFennickImpl() = default;
//     };
//
// The panel needs `ShowPanel(bool)`. A panel that the host's window deleted with
// itself is not deleted again.

#include "common/PluginBase.h"
#include "platform/WindowHandle.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

// Runs the widget `makeEditor` makes in a modal dialog titled `title`, with the
// buttons "确定" and "取消"; the dialog's result.
int RunEditorModally(const QString& title, const std::function<QWidget*(QWidget* dialog)>& makeEditor);

template <typename Derived, typename Panel>
class ChildPanelPlugin : public PluginBase<IBaseUIPlugin> {
public:
    int Release() override
    {
        m_panel.reset();
        delete static_cast<Derived*>(this);
        return 0;
    }
    int GetKind() override { return PLUGIN_KIND_UI; }
    int Initialize() override { return 0; }
    bool QueryInterface(int, void** out) override
    {
        if (out)
            *out = nullptr;
        return false;
    }

    int RunModal() override
    {
        return RunEditorModally(Derived::ModalTitle(),
                                [this](QWidget* dialog) { return static_cast<Derived*>(this)->MakeModalEditor(dialog); });
    }

    int Create(HWND parent, int x, int y, int cx, int cy) override
    {
        Panel* panel = EnsurePanel();
        if (!panel)
            return 0;
        if (panel->parentWidget() != platform::ToWidget(parent))
            panel->setParent(platform::ToWidget(parent), Qt::Widget);
        panel->setGeometry(x, y, cx, cy);
        panel->ShowPanel(true);
        return 1;
    }

    void Move(int x, int y, int cx, int cy, bool repaint) override
    {
        if (m_panel) {
            m_panel->setGeometry(x, y, cx, cy);
            if (repaint)
                m_panel->update();
        }
    }

    int Hide() override
    {
        if (m_panel)
            m_panel->ShowPanel(false);
        return 1;
    }

    void Destroy() override
    {
        if (m_panel) {
            m_panel->hide();
            m_panel->setParent(nullptr);
        }
    }

    Panel* PanelWindow() const { return m_panel.get(); }

protected:
    ~ChildPanelPlugin() = default;

private:
    Panel* EnsurePanel()
    {
        if (!m_panel) {
            m_panel = static_cast<Derived*>(this)->MakePanel();
            if (m_panel)
                QObject::connect(m_panel.get(), &QObject::destroyed, [this] { (void)m_panel.release(); });
        }
        return m_panel.get();
    }

    std::unique_ptr<Panel> m_panel;
};
