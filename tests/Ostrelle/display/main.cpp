// The frame's tests on a display: they run under Xvfb (scripts/with_display.sh) on
// Qt's xcb platform, where the window's size and state go through the X server as
// they do for a user (no window manager there: the frame must do what one would
// not).
#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    else
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
