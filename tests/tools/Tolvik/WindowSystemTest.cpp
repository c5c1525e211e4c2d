// The test-pattern tool on a real X server (Xvfb): its main window shown as the
// program shows it, then the clicks and keys a user gives, sent through the window
// system (the XTest extension), so that they reach the windows the server says they
// reach, as a user's would. What the user sees is read back from the screen.

#include "TolvikFixture.h"
#include "XUser.h"
#include "support/Eventually.h"

#include "tools/Tolvik/CAdujustGrayDlg.h"
#include "tools/Tolvik/TolvikProgram.h"

#include <QApplication>
#include <QPixmap>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Runs the application's events until `condition` holds, for ten seconds at most.
template <typename Condition>
bool Eventually(Condition condition)
{
    return testsupport::EventuallyWithEvents(condition, std::chrono::seconds(10), 20);
}

// The colour the screen shows at `at` (global coordinates).
QColor SeenAt(QPoint at)
{
    return QGuiApplication::primaryScreen()->grabWindow(0, at.x(), at.y(), 1, 1).toImage().pixelColor(0, 0);
}

QPoint CentreOf(const QWidget* widget) { return widget->mapToGlobal(widget->rect().center()); }

class TolvikWindowSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(user.Ready()) << "the X server offers XTest";
        program = std::make_unique<TolvikProgram>(tolvik_test::MakeProgramFolder());
        program->Show();
        ASSERT_TRUE(Eventually([&] { return MainWindow().windowHandle() && MainWindow().windowHandle()->isExposed(); }));
        page = dynamic_cast<CAdujustGrayDlg*>(MainWindow().Page(0));
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(Eventually([&] { return page->ManualButton()->isVisible(); }));
        connect = QObject::connect(&MainWindow(), &QDialog::finished, [this](int) { ++closed; });
    }
    void TearDown() override
    {
        QObject::disconnect(connect);
        program.reset();
    }
    CTolvikDlg& MainWindow() { return program->MainWindow(); }
    CFullScreenWnd& Pattern() { return program->FullScreen(); }
    bool PatternShown()
    {
        return Pattern().HasWindow() && Pattern().windowHandle() && Pattern().windowHandle()->isExposed();
    }
    // Points at the middle of the widget and, once the program has seen the pointer
    // come in (so the server and the program agree where the widget is, however
    // late the window's placement reached the program), clicks there.
    void ClickOn(QWidget* widget, XUser::Button button = XUser::Button::Left)
    {
        user.MoveTo(CentreOf(widget));
        ASSERT_TRUE(Eventually([&] { return widget->underMouse(); })) << "the pointer is over the widget";
        user.Click(button);
    }
    // The grey field, opened with the grey page's manual button as a user clicks it.
    void OpenGreyField()
    {
        ClickOn(page->ManualButton());
        ASSERT_TRUE(Eventually([&] { return PatternShown(); })) << "the pattern window opens";
        ASSERT_TRUE(Eventually([&] { return SeenAt(kField) == QColor(0, 0, 0); })) << "black at first";
    }

    // A point of the field away from its centred information text.
    static constexpr QPoint kField{40, 40};
    XUser user;
    std::unique_ptr<TolvikProgram> program;
    CAdujustGrayDlg* page = nullptr;
    QMetaObject::Connection connect;
    int closed = 0;
};

}  // namespace

TEST_F(TolvikWindowSystemTest, ThePatternWindowTakesClicksAndKeys)
{
    OpenGreyField();
    // Left clicks cycle the colours: red, green, blue, white.
    const QColor cycle[] = {QColor(255, 0, 0), QColor(0, 255, 0), QColor(0, 0, 255), QColor(255, 255, 255)};
    for (const QColor& colour : cycle) {
        ClickOn(&Pattern());
        EXPECT_TRUE(Eventually([&] { return SeenAt(kField) == colour; })) << colour.name().toStdString();
    }
    // White: Down lowers every channel by one, Up raises it again.
    user.Press(XUser::Key::Down);
    EXPECT_TRUE(Eventually([&] { return SeenAt(kField) == QColor(254, 254, 254); })) << "Down";
    user.Press(XUser::Key::Up);
    EXPECT_TRUE(Eventually([&] { return SeenAt(kField) == QColor(255, 255, 255); })) << "Up";

    // Esc closes the pattern window and leaves the program with its main window.
    user.Press(XUser::Key::Escape);
    EXPECT_TRUE(Eventually([&] { return !Pattern().HasWindow() && !Pattern().isVisible(); })) << "Esc";
    EXPECT_TRUE(MainWindow().isVisible());
    EXPECT_EQ(closed, 0) << "the program goes on";

    // Opened again from the page, a right click closes it.
    OpenGreyField();
    ClickOn(&Pattern(), XUser::Button::Right);
    EXPECT_TRUE(Eventually([&] { return !Pattern().HasWindow() && !Pattern().isVisible(); })) << "right click";
    EXPECT_TRUE(MainWindow().isVisible());
    EXPECT_EQ(closed, 0);
}

TEST_F(TolvikWindowSystemTest, TheQuitButtonEndsTheProgramWithThePatternWindowOpen)
{
    OpenGreyField();
    // The pattern covers the screen and stays on top; Esc takes it away, then the
    // main window's quit button ends the program.
    user.Press(XUser::Key::Escape);
    ASSERT_TRUE(Eventually([&] { return !Pattern().HasWindow(); }));
    ClickOn(MainWindow().QuitButton());
    EXPECT_TRUE(Eventually([&] { return closed == 1; })) << "the main window closed";
    EXPECT_FALSE(MainWindow().isVisible());
}
