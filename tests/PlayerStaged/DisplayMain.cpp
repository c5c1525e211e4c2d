// The road that reads the player's screen window from an X display runs on Qt's xcb
// platform under Xvfb (scripts/with_display.sh): the web engine's and the media
// player's pictures reach the display, not Qt's own picture of the widgets.
#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (their discovery at build time) needs no display.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    QGuiApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
