#pragma once
// One correction word per pixel of a box, column 0 to width - 1 and row 0 to
// height - 1; every word zero until the correction data is placed on it.
//
// Placement of data of another size than the box: data larger than the box is cut
// from its top-left corner; with the zero fill set, data smaller than the box lies
// in the bottom-right corner, with zero words above and to the left of it:
//
//      zero fill set           zero fill clear
//     +----------------+      +---------+------+
//     | 0  0  0  0  0  |      |  data   |  0   |
//     | 0  +---------+ |      |         |      |
//     | 0  |  data   | |      +---------+      |
//     +----+---------+-+      +----------------+

#include "common/correction/CorrectionDataFile.h"

#include <cstdint>
#include <vector>

namespace korvane {

class BoxPixelArray {
public:
    BoxPixelArray(int32_t width, int32_t height);

    int32_t Width() const { return m_width; }
    int32_t Height() const { return m_height; }
    uint32_t At(int32_t column, int32_t row) const { return m_words[Index(column, row)]; }
    bool Contains(int32_t column, int32_t row) const { return column >= 0 && row >= 0 && column < m_width && row < m_height; }

    // Sets every word anew from the coefficients (which must be 3 * width * height
    // of the data), placed as told above.
    void Place(const correction::CorrectionData& data, bool zeroFill);

private:
    size_t Index(int32_t column, int32_t row) const { return static_cast<size_t>(row) * m_width + column; }

    int32_t m_width;
    int32_t m_height;
    std::vector<uint32_t> m_words;
};

}  // namespace korvane
