// The quick-setting dialog and its plug-in object: the page and title of each kind,
// the button row, how the dialog closes, and a page whose object is deleted while it
// is open.

#include "QuickFixture.h"
#include "support/Eventually.h"

#include "Dunmoray/model/OfficePropertyImpl.h"
#include "Dunmoray/model/PicturePropertyImpl.h"
#include "Dunmoray/model/ScreenPropertyImpl.h"
#include "Dunmoray/model/VideoInputPropertyImpl.h"
#include "Ebbrel/EbbrelImpl.h"
#include "Ebbrel/QuickControlIds.h"
#include "Ebbrel/QuickSettingDlg.h"
#include "common/AnnodelIds.h"
#include "common/IQuickSettingInterface.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

namespace {

using ebbrel::CEbbrelImpl;
using ebbrel::CQuickSettingDlg;

// Adds a modal run to the shared fixture, so that a test can act from inside the dialog's own
// event loop.
class QuickDialogTest : public QuickFixture, public ::testing::Test {
protected:
    // Runs the dialog; `during` acts while it runs modally, and must end it.
    int Run(CQuickSettingDlg& dialog, std::function<void()> during)
    {
        // Queued before RunModal blocks, so the call arrives once the dialog's loop is running.
        // With the dialog as context object, the call is dropped if the dialog is destroyed first.
        QTimer::singleShot(0, &dialog, [during] { during(); });
        return dialog.RunModal(nullptr);
    }
};

TEST_F(QuickDialogTest, EachKindGetsItsPageTitleAndButtons)
{
    // One dialog is rebuilt for every kind in turn, so each Build() must also replace the title,
    // buttons and page that the kind before left behind.
    CQuickSettingDlg dialog(&services);
    CPicturePropertyImpl picture;
    dialog.SetProperty(&picture);
    dialog.Build();
    ASSERT_NE(dialog.Page(), nullptr);
    EXPECT_EQ(dialog.windowTitle().toStdWString(), L"Picture property - Quick setting");
    // The dialog is never shown in this test, so isVisible() would be false for every button;
    // isHidden() tells whether the button itself was hidden.
    EXPECT_FALSE(dialog.SystemOpenButton()->isHidden());
    EXPECT_FALSE(dialog.PreviewButton()->isHidden());
    EXPECT_FALSE(dialog.ExitButton()->isHidden());
    EXPECT_EQ(dialog.height(), dialog.Page()->height() + 75);
    // One row at the bottom right: exit 15 pixels above the bottom and 10 from the
    // right, the others 5 pixels apart to its left.
    const QRect exit = dialog.ExitButton()->geometry();
    // Both bottoms are last pixels inside their rectangles, so the difference is the plain gap of
    // 15.
    EXPECT_EQ(dialog.rect().bottom() - exit.bottom(), 15);
    EXPECT_EQ(dialog.rect().right() - exit.right(), 10);
    // right() is the last pixel inside a QRect, so 5 free pixels give a difference of 6: a button
    // ending at 99 and the next starting at 105 leave 100 to 104 free.
    EXPECT_EQ(exit.left() - dialog.PreviewButton()->geometry().right(), 6);
    EXPECT_EQ(dialog.PreviewButton()->geometry().left() - dialog.SystemOpenButton()->geometry().right(), 6);
    EXPECT_EQ(dialog.PreviewButton()->geometry().top(), exit.top());
    EXPECT_EQ(dialog.ExitButton()->text().toStdWString(), EbbrelEnglish(L"IDS_PROPERTY_QUIT"));

    CScreenPropertyImpl screen;
    dialog.SetProperty(&screen);
    dialog.Build();
    EXPECT_EQ(dialog.windowTitle().toStdWString(), L"Screen - Quick setting");
    EXPECT_TRUE(dialog.SystemOpenButton()->isHidden());
    EXPECT_TRUE(dialog.PreviewButton()->isHidden());
    EXPECT_FALSE(dialog.ExitButton()->isHidden());
    // With the other two buttons hidden, exit still keeps its place 10 pixels from the right.
    EXPECT_EQ(dialog.rect().right() - dialog.ExitButton()->geometry().right(), 10);

    struct OfficeCase {
        OfficeDocumentType kind;
        const wchar_t* title;
    };
    for (const OfficeCase c : {OfficeCase{OFFICE_WORD, L"Word property - Quick setting"},
                               OfficeCase{OFFICE_EXCEL, L"Excel property - Quick setting"},
                               OfficeCase{OFFICE_POWERPOINT, L"Powerpoint property - Quick setting"}}) {
        COfficePropertyImpl office(c.kind);
        office.SetDocumentType(c.kind);
        dialog.SetProperty(&office);
        dialog.Build();
        EXPECT_EQ(dialog.windowTitle().toStdWString(), c.title);
    }
    // Without an object Build() must drop the last page instead of keeping it.
    dialog.SetProperty(nullptr);
    dialog.Build();
    EXPECT_EQ(dialog.Page(), nullptr);
}

// A refusal shown below the rows is seen whole: the dialog grows for it instead of
// leaving it below the page area's edge.
TEST_F(QuickDialogTest, TheRefusalLineIsShownWholeInThePageArea)
{
    CQuickSettingDlg dialog(&services);
    CPicturePropertyImpl picture;
    dialog.SetProperty(&picture);
    dialog.Build();
    dialog.show();
    QCoreApplication::processEvents();
    auto* edit = static_cast<QLineEdit*>(ebbrel::FindControl(dialog.Page(), ebbrel::quickid::kName));
    ASSERT_NE(edit, nullptr);
    RecordingListener& listener = environment.InstallListener();
    listener.answer = 1;  // the name is refused
    // setText signals the change at once, so the refusing listener is needed for this call only
    // and can go before the events are processed.
    edit->setText(QStringLiteral("Taken"));
    environment.RemoveListener();
    QCoreApplication::processEvents();
    ASSERT_FALSE(dialog.Page()->ErrorText().empty());
    QLabel* line = nullptr;
    // The line is found by its text, which must therefore match ErrorText() exactly.
    for (QLabel* label : dialog.Page()->findChildren<QLabel*>())
        if (label->text().toStdWString() == dialog.Page()->ErrorText())
            line = label;
    ASSERT_NE(line, nullptr);
    QWidget* viewport = dialog.PageArea()->viewport();
    // Maps the line into the viewport's coordinates anew on each call, because the layout may
    // still move while the test waits.
    const auto shown = [&] { return QRect(line->mapTo(viewport, QPoint(0, 0)), line->size()); };
    // contains() holds only when the whole rectangle lies inside, so a line cut off at the lower
    // edge keeps the wait going until it fails after five seconds.
    EXPECT_TRUE(testsupport::EventuallyWithEvents([&] { return viewport->rect().contains(shown()); },
                                                  std::chrono::seconds(5)))
        << "the line at " << shown().y() << ".." << shown().bottom() << " in a page area of height "
        << viewport->height();
    EXPECT_EQ(dialog.PageArea()->verticalScrollBar()->value(), 0) << "seen without scrolling";
}

TEST_F(QuickDialogTest, EnterClosesWithOkAndExitTellsTheMediaPlayerOfAVideoInput)
{
    CQuickSettingDlg dialog(&services);
    CPicturePropertyImpl picture;
    dialog.SetProperty(&picture);
    const int ok = Run(dialog, [&] {
        // The key goes to the dialog itself, so the result does not depend on which control has
        // the focus.
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(&dialog, &enter);
    });
    EXPECT_EQ(ok, CQuickSettingDlg::kResultOk);
    EXPECT_TRUE(bus.sent.empty());
    EXPECT_EQ(dialog.Page(), nullptr) << "the page goes with the run";

    CVideoInputPropertyImpl video;
    dialog.SetProperty(&video);
    bool applied = false;
    const int exit = Run(dialog, [&] {
        applied = dialog.ApplyToPlayer();  // a running video-input page previews its item
        dialog.ExitButton()->click();
    });
    EXPECT_EQ(exit, CQuickSettingDlg::kResultExit);
    EXPECT_TRUE(applied);
    // The first message comes from ApplyToPlayer(), the second from leaving with exit; the
    // picture's run before added none.
    ASSERT_EQ(bus.sent.size(), 2u);
    EXPECT_EQ(bus.sent[0].message, NOTIFY_QUICK_PREVIEW);
    EXPECT_EQ(bus.sent[1].target, CLSID_MEDIA_PLAYER);
    EXPECT_EQ(bus.sent[1].message, NOTIFY_MEDIA_STOP_PREVIEW);
    EXPECT_FALSE(dialog.ApplyToPlayer()) << "no page runs any more";
}

TEST_F(QuickDialogTest, PreviewHandsTheObjectToTheMainFrame)
{
    CQuickSettingDlg dialog(&services);
    CPicturePropertyImpl picture;
    dialog.SetProperty(&picture);
    Run(dialog, [&] {
        dialog.PreviewButton()->click();
        EXPECT_TRUE(dialog.isVisible()) << "the dialog stays open";
        dialog.ExitButton()->click();
    });
    // One message in total: preview sends it, and leaving a picture's page with exit adds nothing.
    ASSERT_EQ(bus.sent.size(), 1u);
    EXPECT_EQ(bus.sent[0].target, CLSID_MAIN_FRAME);
    EXPECT_EQ(bus.sent[0].message, NOTIFY_QUICK_PREVIEW);
    EXPECT_EQ(bus.sent[0].lparam, reinterpret_cast<LPARAM>(&picture));
}

TEST_F(QuickDialogTest, AnObjectDeletedWhileItsPageIsOpenClosesThePage)
{
    CQuickSettingDlg dialog(&services);
    auto screen = std::make_unique<CScreenPropertyImpl>();
    dialog.SetProperty(screen.get());
    // A QPointer turns null when the page is destroyed, so it can be tested after the run without
    // touching a deleted widget.
    QPointer<ebbrel::QuickPage> page;
    const int result = Run(dialog, [&] {
        page = dialog.Page();
        // The dialog has to let go of the object before reset() destroys it; in the other order it
        // would still hold the address of a deleted object.
        dialog.ForgetProperty(screen.get());
        screen.reset();
        // Whatever is still queued for the page's controls finds no object.
        if (page)
            if (auto* edit = Control<QLineEdit>(page, ebbrel::quickid::kScreenWidth))
                edit->setText(QStringLiteral("77"));
    });
    EXPECT_EQ(result, CQuickSettingDlg::kResultExit);
    EXPECT_TRUE(page.isNull()) << "the page is gone";
    EXPECT_EQ(dialog.Property(), nullptr) << "the next run has no object";
    // Neither the closing nor the 77 typed afterwards may reach the panel as an update of the
    // deleted screen.
    EXPECT_TRUE(panel.updates.empty());

    // Another object is not touched by forgetting this one.
    CPicturePropertyImpl picture;
    dialog.SetProperty(&picture);
    // This pointer is no real property, merely an address that differs from the picture's; it may
    // be compared but never dereferenced.
    dialog.ForgetProperty(reinterpret_cast<IProperty*>(&dialog));
    EXPECT_EQ(dialog.Property(), &picture);
}

TEST_F(QuickDialogTest, ThePluginServesOnlyItsDialog)
{
    // Held by a raw pointer because the plug-in is given up through Release() at the end, not
    // through delete.
    auto* plugin = new CEbbrelImpl();
    plugin->SetHost(&environment.Host());
    // Starts as a non-null value, so that the check for nullptr proves the failed query wrote to
    // it.
    void* out = reinterpret_cast<void*>(0x1);
    EXPECT_FALSE(plugin->QueryInterface(IID_SHOW_PROPERTY, &out));
    EXPECT_EQ(out, nullptr) << "an unknown id leaves no stale pointer";
    void* first = nullptr;
    void* second = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_QUICK_SETTING, &first));
    ASSERT_TRUE(plugin->QueryInterface(IID_QUICK_SETTING, &second));
    EXPECT_NE(first, nullptr);
    EXPECT_EQ(first, second) << "one dialog serves every run";
    // The void pointer goes back to IBaseInterface first; casting it straight to the derived
    // interface would skip any address adjustment between the two.
    auto* quick = static_cast<IQuickSettingInterface*>(static_cast<IBaseInterface*>(first));
    EXPECT_TRUE(quick->SetParam(5));
    EXPECT_FALSE(quick->ApplyToPlayer()) << "no page runs";
    EXPECT_EQ(plugin->GetKind(), PLUGIN_KIND_UI);
    EXPECT_STREQ(plugin->GetClsid(), CLSID_QUICK_SETTING);
    plugin->Release();
}

}  // namespace
