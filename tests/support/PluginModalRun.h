#pragma once
// For tests of a designer plug-in's RunModal: runs it once with each answer of the
// user's and checks what the user sees while its modal dialog is up (the dialog's
// size and title, the plug-in's window filling it, shown) and what the plug-in serves
// as its panel meanwhile; then that RunModal gave the answer and the window has left
// the dialog, hidden and kept, with no panel served.

#include "common/PluginInterfaces.h"
#include "common/design/IDesignUIPlugin.h"
#include "support/WhileModal.h"

#include <QDialog>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace fixture {

// `window` gives the plug-in's window as it is at the time; `panel` is what the
// plug-in serves as IID_DESIGN_UI_PLUGIN while its window is in the dialog.
inline void ExpectPanelFillsModalDialog(IBaseUIPlugin& plugin, const std::function<QWidget*()>& window, QSize size,
                                        const QString& title, IDesignUIPlugin* panel)
{
    for (const int answer : {int(QDialog::Accepted), int(QDialog::Rejected)}) {
        SCOPED_TRACE(answer);
        int returned = -2;
        QSize shownSize;
        QString shownTitle;
        QRect placed;
        bool inDialog = false;
        bool shown = false;
        void* served = nullptr;
        const bool came = WhileModal<QDialog>([&] { returned = plugin.RunModal(); }, [&](QDialog& dialog) {
            shownSize = dialog.size();
            shownTitle = dialog.windowTitle();
            if (QWidget* w = window()) {
                placed = w->geometry();
                inDialog = w->parentWidget() == &dialog;
                shown = w->isVisible();
            }
            if (!plugin.QueryInterface(IID_DESIGN_UI_PLUGIN, &served))
                served = nullptr;
            dialog.done(answer);
        });
        ASSERT_TRUE(came) << "a modal dialog";
        EXPECT_EQ(returned, answer);
        EXPECT_EQ(shownSize, size);
        EXPECT_EQ(shownTitle, title);
        EXPECT_TRUE(inDialog);
        EXPECT_TRUE(shown);
        EXPECT_EQ(placed, QRect(QPoint(0, 0), size)) << "the whole dialog";
        EXPECT_EQ(served, static_cast<IBaseInterface*>(panel));
        QWidget* after = window();
        ASSERT_NE(after, nullptr) << "the window is kept";
        EXPECT_EQ(after->parentWidget(), nullptr);
        EXPECT_FALSE(after->isVisible());
        void* out = nullptr;
        EXPECT_FALSE(plugin.QueryInterface(IID_DESIGN_UI_PLUGIN, &out)) << "no panel out of a window";
    }
}

}  // namespace fixture
