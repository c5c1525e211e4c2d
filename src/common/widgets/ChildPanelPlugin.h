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
// The panel lives as every designer's child panel does (ChildPanel.h).

#include "common/PluginBase.h"
#include "common/widgets/ChildPanel.h"

#include <QString>
#include <QWidget>

#include <functional>

// Runs the widget `makeEditor` makes in a modal dialog titled `title`, with the
// buttons "确定" and "取消"; the dialog's result.
int RunEditorModally(const QString& title, const std::function<QWidget*(QWidget* dialog)>& makeEditor);

template <typename Derived, typename Panel>
class ChildPanelPlugin : public PluginBase<IBaseUIPlugin> {
public:
    int Release() override
    {
        m_panel.Reset();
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
        return m_panel.Create(parent, x, y, cx, cy) ? 1 : 0;
    }
    void Move(int x, int y, int cx, int cy, bool repaint) override { m_panel.Move(x, y, cx, cy, repaint); }
    int Hide() override
    {
        m_panel.Hide();
        return 1;
    }
    void Destroy() override { m_panel.Destroy(); }

    Panel* PanelWindow() const { return m_panel.Get(); }

protected:
    ~ChildPanelPlugin() = default;

private:
    ChildPanel<Panel> m_panel{[this] { return static_cast<Derived*>(this)->MakePanel(); }};
};
