/*
 * Cuts one module's rectangle out of the box's pixel array and writes it as a file. Compose builds
 * all bytes in memory first, so a refused module never touches the disk.
 */
#include "ModuleVerifyFile.h"

#include "platform/AtomicFile.h"

namespace korvane {

std::optional<std::string> ModuleVerifyFile::Compose(const correction::BoxModule& module, const BoxPixelArray& box,
                                                     const verifydata::WriteTime& written)
{
    if (module.serial.size() < verifydata::kSerialLength)
        return std::nullopt;
    // Both edges are exclusive: a module at x 64 with width 64 ends at 128 and still fits a box
    // 128 wide.
    const int32_t right = int32_t{module.x} + module.width;
    const int32_t bottom = int32_t{module.y} + module.height;
    if (module.x < 0 || module.y < 0 || right > box.Width() || bottom > box.Height())
        return std::nullopt;
    std::string records;
    records.reserve(size_t{module.width} * module.height * verifydata::kRecordBytesPerPixel);
    // Records follow each other row by row, left to right within a row.
    for (int32_t r = 0; r < module.height; ++r)
        for (int32_t c = 0; c < module.width; ++c)
            verifydata::AppendPixelRecord(records, box.At(module.x + c, module.y + r));
    std::string bytes = verifydata::Compose("000000", module.serial, module.width, module.height, written, records);
    if (bytes.empty())
        return std::nullopt;
    return bytes;
}

bool ModuleVerifyFile::Write(const std::filesystem::path& file, const correction::BoxModule& module, const BoxPixelArray& box,
                             const verifydata::WriteTime& written)
{
    const std::optional<std::string> bytes = Compose(module, box, written);
    return bytes && platform::WriteFileAtomically(file, *bytes);
}

}  // namespace korvane
