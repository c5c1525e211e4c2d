#pragma once
// The vertical pixels per inch of the screen, which turns the point sizes of the
// settings files into font heights. The model itself links no GUI library: it asks
// an injected source, and without one it uses 96, the value a headless reader gets.
// Code that has a screen installs the screen's source (ScreenDpiFromScreen.h).
// Tests set their own value.

#include <functional>

class CScreenDpi {
public:
    using Source = std::function<int()>;

    static int Vertical();
    // 0 restores the installed source's value.
    static void SetOverride(int dpi);
    // An empty source restores the headless value (96).
    static void SetSource(Source source);
    // a * b / c rounded half away from zero, as the font height conversion rounds.
    static int MulDiv(int a, int b, int c);

    static constexpr int kHeadlessDpi = 96;
};
