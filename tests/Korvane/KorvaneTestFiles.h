#pragma once
// Files of the correction data tool's tests: .vu1 correction data laid out byte by
// byte, box driver files of given module rows, a temporary folder, and prompts
// that record what the pages ask and answer from a script.

#include "support/DesignFiles/BdtBuilder.h"
#include "support/FixtureHelpers.h"

#include <cstdint>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace korvanetest {

inline void PutLe32(std::string& out, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// A .vu1 file: the header, a first block of 12N bytes of 0xEE (not read), the
// coefficients, 9N bytes of 0xDD (not read).
inline std::string Vu1Bytes(int32_t width, int32_t height, const std::vector<float>& coefficients)
{
    const size_t n = static_cast<size_t>(width) * static_cast<size_t>(height);
    std::string out;
    PutLe32(out, 0x12345678);
    PutLe32(out, static_cast<uint32_t>(width));
    PutLe32(out, static_cast<uint32_t>(height));
    out.append(12, '\x11');
    out.append(12 * n, '\xEE');
    for (const float f : coefficients) {
        uint32_t v;
        std::memcpy(&v, &f, 4);
        PutLe32(out, v);
    }
    out.append(9 * n, '\xDD');
    return out;
}

// The coefficient of code k: 0.75 + k / 512 (exact in a float for small k).
inline float CoefficientOf(int code) { return 0.75f + static_cast<float>(code) / 512.0f; }

// Data whose plane 0 code is the pixel's column, plane 1 its row, plane 2 code 1.
inline std::string PositionVu1(int32_t width, int32_t height)
{
    const size_t n = static_cast<size_t>(width) * height;
    std::vector<float> c(3 * n);
    for (size_t i = 0; i < n; ++i) {
        c[i] = CoefficientOf(static_cast<int>(i % width));
        c[n + i] = CoefficientOf(static_cast<int>(i / width));
        c[2 * n + i] = CoefficientOf(1);
    }
    return Vu1Bytes(width, height, c);
}

struct ModuleAt {
    uint16_t width, height;
    int16_t x, y;
};

// A box of width x height pixels; one hub plug per row (hub numbers 10, 11, ...),
// each with its modules.
inline std::string BoxBytes(int32_t width, int32_t height, const std::vector<std::vector<ModuleAt>>& rows)
{
    designfiles::BdtFile file = designfiles::SampleBdt();
    file.socket.pictureWidth = width;
    file.socket.pictureHeight = height;
    designfiles::BdtHubPlug plug = file.layout.hubs.front();
    const designfiles::BdtPlacedModule sample = plug.modules.front();
    file.layout.hubs.clear();
    int16_t hub = 10;
    for (const std::vector<ModuleAt>& row : rows) {
        plug.plugNumber = hub++;
        plug.modules.clear();
        for (const ModuleAt& m : row) {
            designfiles::BdtPlacedModule placed = sample;
            placed.width = m.width;
            placed.height = m.height;
            placed.x = m.x;
            placed.y = m.y;
            plug.modules.push_back(placed);
        }
        file.layout.hubs.push_back(plug);
    }
    return designfiles::BuildBdt(file).bytes;
}

class TempDir {
public:
    TempDir() : m_path(fixture::MakeTemporaryFolder("korvane-test")) {}
    ~TempDir()
    {
        std::error_code ignored;
        std::filesystem::permissions(m_path, std::filesystem::perms::owner_all, ignored);
        for (const auto& entry : std::filesystem::directory_iterator(m_path, ignored))
            std::filesystem::permissions(entry.path(), std::filesystem::perms::owner_all, ignored);
        std::filesystem::remove_all(m_path, ignored);
    }
    const std::filesystem::path& Path() const { return m_path; }
    std::filesystem::path Write(const std::string& name, const std::string& bytes) const
    {
        const std::filesystem::path file = m_path / name;
        std::ofstream(file, std::ios::binary) << bytes;
        return file;
    }

private:
    std::filesystem::path m_path;
};

inline std::string ReadBytes(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}


}  // namespace korvanetest
