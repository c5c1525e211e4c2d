/*
 * Packs the three coefficient planes of the correction data into one word per box pixel, shifting
 * or cropping the data to the box's size.
 */
#include "BoxPixelArray.h"

#include "common/correction/CorrectionWord.h"

#include <algorithm>

namespace korvane {

BoxPixelArray::BoxPixelArray(int32_t width, int32_t height)
    : m_width(std::max(width, 0)), m_height(std::max(height, 0)),
      m_words(static_cast<size_t>(m_width) * static_cast<size_t>(m_height), 0)
{
}

void BoxPixelArray::Place(const correction::CorrectionData& data, bool zeroFill)
{
    std::fill(m_words.begin(), m_words.end(), 0);
    const size_t n = data.PixelCount();
    // Data whose coefficient count does not fit its size leaves the box all zero.
    if (data.coefficients.size() != 3 * n || n == 0)
        return;
    // With the zero fill, a box 128 wide and data 120 wide start at 8 and take 120 columns; data
    // 200 wide starts at 0 and is cut to 128.
    const int32_t x0 = zeroFill && m_width > data.width ? m_width - data.width : 0;
    const int32_t y0 = zeroFill && m_height > data.height ? m_height - data.height : 0;
    const int32_t columns = std::min(data.width, m_width - x0);
    const int32_t rows = std::min(data.height, m_height - y0);
    const float* plane0 = data.coefficients.data();
    const float* plane1 = plane0 + n;
    const float* plane2 = plane1 + n;
    for (int32_t r = 0; r < rows; ++r) {
        for (int32_t c = 0; c < columns; ++c) {
            // The step is data.width and not columns, so cropped rows stay aligned.
            const size_t i = static_cast<size_t>(r) * data.width + c;
            m_words[Index(x0 + c, y0 + r)] = correction::CorrectionWord::Pack(
                correction::CorrectionWord::Code(plane0[i]), correction::CorrectionWord::Code(plane1[i]), correction::CorrectionWord::Code(plane2[i]));
        }
    }
}

}  // namespace korvane
