// The Flash player's tests read what the web engine shows from the screen of an X
// display, as a user sees it: they run under Xvfb (scripts/with_display.sh) on Qt's xcb
// platform. Qt's offscreen platform would hand them its own picture of the widgets
// instead, which is not what reaches a screen; the tests that read pixels refuse it.
#include <QApplication>
#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#define LEDSUITE_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LEDSUITE_ASAN 1
#endif
#endif
#ifdef LEDSUITE_ASAN
// The web engine (Chromium inside Qt WebEngine, not built with the sanitizer) frees
// some of its own objects through a base type of another size when a page goes; the
// address sanitizer's check of sized deletes would stop every test at that point in
// code that is not ours. Every other check stays on; the run's ASAN_OPTIONS add to
// this.
extern "C" __attribute__((visibility("default"), used)) const char* __asan_default_options()
{
    return "new_delete_type_mismatch=0";
}
#endif

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    // Listing the tests (their discovery at build time) needs no application: it does
    // not connect to the display, whose libraries keep allocations the leak check of
    // an address-sanitizer build would report at exit.
    if (::testing::GTEST_FLAG(list_tests))
        return RUN_ALL_TESTS();
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "xcb");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
