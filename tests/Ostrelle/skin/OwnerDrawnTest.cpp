// The frame's owner-drawn controls: the tool strip's layout, the image button's
// looks, and the prompt window that runs a worker and closes when it is told to.
#include "Ostrelle/controller_manager/PromptMessageDlg.h"
#include "common/gui/ButtonLooks.h"
#include "Ostrelle/skin/FrameToolButton.h"
#include "Ostrelle/skin/ToolbarEx.h"

#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace ostrelle;

namespace {

// Builds a left click at the widget's centre. sendEvent delivers straight to the widget and
// returns once it is handled, so callers can check signals and state on the next line without
// running an event loop.
void Click(QWidget* widget)
{
    const QPointF at(widget->width() / 2.0, widget->height() / 2.0);
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &press);
    // The two button arguments differ on purpose: the first names the button that changed, the
    // second the buttons still down, and after a release none are.
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(widget, &release);
}

}  // namespace

TEST(ToolbarLayout, ButtonsAndSeparatorsFromTheLeft)
{
    // As the expected places show, the three flags after the pointer are enabled, visible and
    // separator. The pointers can stay null because the layout works from the flags alone.
    const std::vector<ToolbarEntry> entries = {
        {nullptr, true, true, false}, {nullptr, true, true, true}, {nullptr, true, false, false},
        {nullptr, true, true, false}, {nullptr, false, true, false},
    };
    // The running x starts at 8. A button is 28 wide and advances 33, a separator is 10 wide and
    // advances 10: 8, 41, 51, then 51 + 33 = 84. The height centres the buttons: (34 - 28) / 2 =
    // 3.
    const std::vector<QRect> places = LayoutToolbar(entries, 34);
    ASSERT_EQ(places.size(), 5u);
    EXPECT_EQ(places[0], QRect(8, 3, 28, 28));
    EXPECT_EQ(places[1], QRect(41, 3, 10, 28));  // a separator after a button at 8 + 33
    EXPECT_TRUE(places[2].isNull());             // hidden: no place, no advance
    EXPECT_EQ(places[3], QRect(51, 3, 28, 28));
    EXPECT_EQ(places[4], QRect(84, 3, 28, 28));  // disabled buttons keep their place
    EXPECT_EQ(LayoutToolbar(entries, 40)[0].y(), 6);

    // 128 x 100 / 255 is 50.2, read as 50. A zero range gives 0 instead of a division by zero.
    EXPECT_EQ(ToPercent(128, 255), 50);
    EXPECT_EQ(ToPercent(255, 255), 100);
    EXPECT_EQ(ToPercent(1, 0), 0);
}

TEST(ToolbarLayout, WithoutItsPictureTheStripStillLaysOutItsButtons)
{
    // An empty folder holds no background picture, so loading it fails while the strip itself must
    // go on working.
    QTemporaryDir empty;
    CToolbarEx strip(empty.path() + "/");
    auto* button = new CFrameToolButton(7);
    strip.AddButton(button);
    strip.AddSeparator();
    auto* second = new CFrameToolButton(8);
    strip.AddButton(second);
    strip.resize(300, 34);
    // grab() renders the strip without showing it, so the paint path runs before the geometry is
    // checked.
    strip.grab();  // paints with the default background
    EXPECT_FALSE(strip.HasBackground());
    EXPECT_EQ(button->geometry(), QRect(8, 3, 28, 28));
    EXPECT_EQ(second->geometry(), QRect(51, 3, 28, 28));
    // x 10 lies inside the first button, which covers 8 to 35 and is cut out of the strip's
    // region. x 40 lies in the gap before the separator at 41, which the strip has to paint
    // itself.
    EXPECT_FALSE(strip.ClipRegion().contains(QPoint(10, 10)));
    EXPECT_TRUE(strip.ClipRegion().contains(QPoint(40, 10)));

    std::vector<int> commands;
    QObject::connect(&strip, &CToolbarEx::command, [&](int id) { commands.push_back(id); });
    strip.show();
    Click(second);
    EXPECT_EQ(commands, (std::vector<int>{8}));
}

TEST(ImageButtonLooks, HoverLightensAndDisabledIsGrey)
{
    // ARGB32 is not premultiplied, so the half-transparent pixel keeps the exact colour values the
    // sums below start from.
    QImage source(3, 1, QImage::Format_ARGB32);
    source.setPixel(0, 0, qRgba(0, 0, 0, 255));
    source.setPixel(1, 0, qRgba(100, 200, 50, 128));
    source.setPixel(2, 0, qRgba(255, 250, 10, 255));

    // Each colour channel becomes value x 1.05 + 12.75, rounded and capped at 255, while alpha is
    // left alone. Blue 50 gives 65.25, so 65; red 255 would give 280.5 and stays at 255.
    const QImage hover = HoverLook(source);
    EXPECT_EQ(hover.pixel(0, 0), qRgba(13, 13, 13, 255));  // 0.05 x 255
    const QRgb lifted = hover.pixel(1, 0);
    EXPECT_EQ(qRed(lifted), 118);   // 100 x 1.05 + 12.75
    EXPECT_EQ(qGreen(lifted), 223); // 200 x 1.05 + 12.75
    EXPECT_EQ(qBlue(lifted), 65);
    EXPECT_EQ(qAlpha(lifted), 128);
    EXPECT_EQ(qRed(hover.pixel(2, 0)), 255);  // held at white

    const QImage grey = GreyLook(source);
    const QRgb g = grey.pixel(1, 0);
    EXPECT_EQ(qRed(g), 154);  // 0.3 x 100 + 0.59 x 200 + 0.11 x 50 = 153.5
    EXPECT_EQ(qGreen(g), qRed(g));
    EXPECT_EQ(qBlue(g), qRed(g));
    EXPECT_EQ(qAlpha(g), 128);
    EXPECT_EQ(qRed(grey.pixel(2, 0)), 225);  // 76.5 + 147.5 + 1.1
}

TEST(ImageButtonLooks, LookFollowsTheStateAndToggles)
{
    QImage face(4, 4, QImage::Format_ARGB32);
    face.fill(qRgb(100, 100, 100));
    QImage toggled(4, 4, QImage::Format_ARGB32);
    toggled.fill(qRgb(0, 0, 200));
    QWidget parent;
    // The parent owns the button and deletes it, so the test must not.
    auto* button = new CFrameToolButton(42, &parent);
    button->SetImages(face, toggled);
    button->SetToggleStyle(true);
    button->resize(4, 4);
    parent.show();
    EXPECT_EQ(button->CurrentLook(), CFrameToolButton::Normal);
    EXPECT_EQ(button->LookImage(CFrameToolButton::Hover).pixel(1, 1), qRgb(118, 118, 118));
    EXPECT_EQ(button->LookImage(CFrameToolButton::ToggledNormal).pixel(1, 1), qRgb(0, 0, 200));

    int sent = 0;
    // Counts a signal only when it carries the button's own id, so a wrong id shows up as a
    // missing click.
    QObject::connect(button, &CFrameToolButton::commandSent, [&](int id) { sent += id == 42; });
    Click(button);
    EXPECT_EQ(sent, 1);
    EXPECT_TRUE(button->Toggled());
    EXPECT_EQ(button->CurrentLook(), CFrameToolButton::ToggledNormal);
    // Disabled wins over toggled: the button is still toggled on here, yet its look is the
    // disabled one.
    button->setEnabled(false);
    EXPECT_EQ(button->CurrentLook(), CFrameToolButton::Disabled);
    EXPECT_FALSE(button->focusPolicy() & Qt::TabFocus);
}

TEST(PromptWindow, RunsItsWorkerAndClosesWhenTheWorkerSaysSo)
{
    std::vector<int> holds;
    // The hold between texts is passed in as a function. Recording the durations instead of
    // sleeping keeps the test quick and shows that each text asked for its 100 ms.
    ostrelle::CPromptMessageDlg prompt(nullptr, [&](std::chrono::milliseconds ms) { holds.push_back(int(ms.count())); });
    // Written on the worker's thread and read on this one, hence atomic.
    std::atomic<bool> workerThread{false};
    const std::thread::id gui = std::this_thread::get_id();
    prompt.SetThread([&](IPromptChannel& channel) {
        workerThread = std::this_thread::get_id() != gui;
        channel.ShowPromptText(L"Start adjust", 100, 0xD7FF);
        channel.ShowPromptText(L"adjust successfully", 100, 0x00FF00);
        channel.ClosePrompt();
    });
    // exec() blocks until the worker calls ClosePrompt, and a window closed that way reports
    // Rejected.
    EXPECT_EQ(prompt.exec(), QDialog::Rejected);
    EXPECT_TRUE(workerThread);
    EXPECT_EQ(holds, (std::vector<int>{100, 100}));
    // Handles events that are still queued before the message, colour and picture are read.
    QCoreApplication::processEvents();
    EXPECT_EQ(prompt.Message(), L"adjust successfully");
    EXPECT_EQ(prompt.TextColour(), 0x00FF00u);
    EXPECT_EQ(prompt.Picture().size(), QSize(300, 150));
    EXPECT_EQ(prompt.Picture().pixel(150, 30), qRgb(80, 65, 82));  // background
    EXPECT_EQ(prompt.Picture().pixel(2, 75), qRgb(128, 128, 128));  // the grey frame

    // The window is kept and runs the next worker.
    bool second = false;
    // SetThread replaces the finished worker, and the next exec() starts the new one in the same
    // window.
    prompt.SetThread([&](IPromptChannel& channel) {
        second = true;
        channel.ClosePrompt();
    });
    prompt.exec();
    EXPECT_TRUE(second);
}
