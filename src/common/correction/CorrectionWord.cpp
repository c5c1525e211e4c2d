#include "common/correction/CorrectionWord.h"

#include <cmath>
#include <cstdlib>

namespace correction {

int CorrectionWord::Code(float coefficient)
{
    const float scaled = static_cast<float>((static_cast<double>(coefficient) * 4.0 - 3.0) * 128.0 + 0.5);
    // A damaged file may hold NaN or huge values: converting those to int is
    // undefined, and any magnitude above 128 packs as 128 anyway.
    if (std::isnan(scaled))
        return 0;
    if (scaled > 65536.0f)
        return 65536;
    if (scaled < -65536.0f)
        return -65536;
    return static_cast<int>(std::trunc(scaled));
}

uint32_t CorrectionWord::Field(int code)
{
    const int magnitude = std::abs(code) > kMaxMagnitude ? kMaxMagnitude : std::abs(code);
    return (code < 0 ? 256u : 0u) + static_cast<uint32_t>(magnitude);
}

uint32_t CorrectionWord::Pack(int code0, int code1, int code2)
{
    return Field(code0) + Field(code1) * 512u + Field(code2) * 262144u;
}

}  // namespace correction
