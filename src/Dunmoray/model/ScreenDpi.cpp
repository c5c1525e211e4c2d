/*
 * Answers the vertical DPI from the first place that has one: a positive override, the installed
 * source, then the headless constant.
 */
#include "Dunmoray/model/ScreenDpi.h"

#include <cstdint>
#include <utility>

namespace {

int g_override = 0;

CScreenDpi::Source& InstalledSource()
{
    // Built on first use, so a SetSource call during another file's static initialization finds a
    // live object.
    static CScreenDpi::Source source;
    return source;
}

}  // namespace

int CScreenDpi::Vertical()
{
    if (g_override > 0)
        return g_override;
    if (const Source& source = InstalledSource())
        return source();
    return kHeadlessDpi;
}

void CScreenDpi::SetOverride(int dpi) { g_override = dpi; }

void CScreenDpi::SetSource(Source source) { InstalledSource() = std::move(source); }

int CScreenDpi::MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const int64_t product = static_cast<int64_t>(a) * b;
    const int64_t half = (c < 0 ? -c : c) / 2;
    // Rounding works on magnitudes: for -7 * 1 / 2, half is 1, (7 + 1) / 2 gives 4, and the sign
    // makes it -4.
    const bool negative = (product < 0) != (c < 0);
    const int64_t magnitude = ((product < 0 ? -product : product) + half) / (c < 0 ? -c : c);
    return static_cast<int>(negative ? -magnitude : magnitude);
}
