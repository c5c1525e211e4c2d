#pragma once
// For tests of a plug-in's RunModal: runs it, and while its modal dialog is up notes
// what the user sees (the dialog's size and title, where the plug-in's window lies
// in it) and what the plug-in serves as its panel meanwhile, then closes the dialog
// with `answer` as the user would.

#include "common/PluginInterfaces.h"
#include "common/design/IDesignUIPlugin.h"
#include "support/WhileModal.h"

#include <QDialog>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <functional>

namespace fixture {

struct PluginModalRun {
    bool came = false;         // a modal dialog came up
    int returned = -2;         // what RunModal returned
    QSize size;                // the dialog's
    QString title;
    QRect window;              // the plug-in's window in the dialog
    bool windowInDialog = false;
    bool windowShown = false;
    void* served = nullptr;    // IID_DESIGN_UI_PLUGIN meanwhile (null when refused)
};

// `window` gives the plug-in's window as it is at the time.
inline PluginModalRun RunPluginModally(IBaseUIPlugin& plugin, const std::function<QWidget*()>& window,
                                       int answer = QDialog::Accepted)
{
    PluginModalRun run;
    run.came = WhileModal<QDialog>([&] { run.returned = plugin.RunModal(); },
                                   [&](QDialog& dialog) {
                                       run.size = dialog.size();
                                       run.title = dialog.windowTitle();
                                       if (QWidget* shown = window()) {
                                           run.window = shown->geometry();
                                           run.windowInDialog = shown->parentWidget() == &dialog;
                                           run.windowShown = shown->isVisible();
                                       }
                                       if (!plugin.QueryInterface(IID_DESIGN_UI_PLUGIN, &run.served))
                                           run.served = nullptr;
                                       dialog.done(answer);
                                   });
    return run;
}

}  // namespace fixture
