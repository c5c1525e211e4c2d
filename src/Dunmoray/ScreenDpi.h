#pragma once
// The vertical pixels per inch of the screen, which turns the point sizes of the
// settings files into font heights. 96 when no screen is known; tests set their own.

class CScreenDpi {
public:
    static int Vertical();
    // 0 restores the screen's value.
    static void SetOverride(int dpi);
    // a * b / c rounded half away from zero, as the font height conversion rounds.
    static int MulDiv(int a, int b, int c);
};
