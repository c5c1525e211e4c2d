#pragma once
// The packed correction word of one pixel: three 9-bit sign-magnitude codes, code 0
// in bits 0-8, code 1 in bits 9-17, code 2 in bits 18-26, bits 27-31 zero. A code's
// low 8 bits are its magnitude (0 to 128), the bit above them its sign (1 negative).
// The files carry the word most significant byte first.
//
// A coefficient v becomes the code trunc(float((4v - 3) * 128 + 0.5)): 0.75 is code
// 0, one code step is 1/512.

#include <cstdint>

namespace correction {

class CorrectionWord {
public:
    static constexpr int kMaxMagnitude = 128;

    static int Code(float coefficient);
    // The 9-bit field of one code, its magnitude limited to 128.
    static uint32_t Field(int code);
    static uint32_t Pack(int code0, int code1, int code2);
};

}  // namespace correction
