// The window-system tests need a real X display: they run through
// scripts/with_display.sh, which starts a private Xvfb and sets the xcb platform.
#include <QApplication>

#include <cstdio>
#include <cstdlib>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    if (!std::getenv("DISPLAY")) {
        std::fprintf(stderr, "needs an X display: run through scripts/with_display.sh\n");
        return 1;
    }
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
