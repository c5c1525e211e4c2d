#pragma once
// The screen's DPI source for the solution model (Qt Gui). Linking the
// Dunmoray_screen_dpi target installs it before main; Install() puts it back after
// a test or a caller replaced it.

namespace ScreenDpiFromScreen {

// The primary screen's logical vertical DPI, rounded; 96 while no QGuiApplication
// or no screen exists.
int Read();
void Install();

}  // namespace ScreenDpiFromScreen
