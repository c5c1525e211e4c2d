#include "Dunmoray/model/ScreenDpiFromScreen.h"

#include "Dunmoray/model/ScreenDpi.h"

#include <QGuiApplication>
#include <QScreen>

#include <cmath>

namespace ScreenDpiFromScreen {

int Read()
{
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        if (const QScreen* screen = QGuiApplication::primaryScreen())
            return static_cast<int>(std::lround(screen->logicalDotsPerInchY()));
    }
    return CScreenDpi::kHeadlessDpi;
}

void Install() { CScreenDpi::SetSource(&Read); }

}  // namespace ScreenDpiFromScreen

namespace {

// Code that links this target has a GUI: it gets the screen's value without a call.
[[maybe_unused]] const bool g_installed = (ScreenDpiFromScreen::Install(), true);

}  // namespace
