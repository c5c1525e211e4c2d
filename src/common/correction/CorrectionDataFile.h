#pragma once
// The point-by-point correction data of a box (".vu1"), numbers little-endian,
// N = width x height:
//
//    0  4 bytes, not interpreted        24        12N bytes, not interpreted
//    4  width in pixels (i32)           24 + 12N  the coefficients: three planes of N
//    8  height in pixels (i32)                    floats, plane 0 first; value i of a
//   12  12 bytes, not interpreted                 plane is pixel (i mod width, i div width)
//                                       24 + 24N  9N bytes, not interpreted
//
// A file is valid only when it is exactly 24 + 33N bytes long.

#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

namespace correction {

struct CorrectionData {
    int32_t width = 0;
    int32_t height = 0;
    std::vector<float> coefficients;  // 3 * width * height, in file order

    size_t PixelCount() const { return static_cast<size_t>(width) * static_cast<size_t>(height); }
};

class CorrectionDataFile {
public:
    enum class Result { Read, Unreadable, TooShort, NegativeSize, WrongLength };

    static constexpr size_t kHeaderBytes = 24;
    static constexpr size_t kBytesPerPixel = 33;

    // Fills `data` only when the bytes are a valid file; otherwise it is left cleared.
    static Result Parse(std::string_view bytes, CorrectionData& data);
    static Result Read(const std::filesystem::path& file, CorrectionData& data);
    // The sizes of the first 24 bytes checked against the length of the whole file.
    static Result CheckHeader(std::string_view header, uint64_t length, int32_t& width, int32_t& height);
    // What the user is told about a result other than Read.
    static const char* Reason(Result result);
};

}  // namespace correction
