#pragma once
// Builds ZIP archives for the setup tests with minizip's writer, entry by entry, so
// that names an honest packer never writes ("../x", "/x", links) can be laid in.

#include <minizip/zip.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <vector>

struct TestEntry {
    std::string name;
    std::string data;
    unsigned unixMode = 0100644;  // S_IFLNK | 0777 for a link
};

inline std::string BuildZip(const std::filesystem::path& scratch, const std::vector<TestEntry>& entries)
{
    const std::filesystem::path file = scratch / "archive.zip";
    zipFile zf = zipOpen64(file.c_str(), APPEND_STATUS_CREATE);
    for (const auto& e : entries) {
        zip_fileinfo info{};
        info.external_fa = static_cast<uLong>(e.unixMode) << 16;
        zipOpenNewFileInZip4_64(zf, e.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED, 6, 0,
                                -MAX_WBITS, DEF_MEM_LEVEL, Z_DEFAULT_STRATEGY, nullptr, 0, 3 << 8, 0, 0);
        zipWriteInFileInZip(zf, e.data.data(), static_cast<unsigned>(e.data.size()));
        zipCloseFileInZip(zf);
    }
    zipClose(zf, nullptr);
    std::ifstream in(file, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    std::filesystem::remove(file);
    return bytes.str();
}
