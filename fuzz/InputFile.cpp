/*
 * Keeps one input file in a folder named after the process id, so harnesses running side by side
 * don't overwrite each other. The constructor makes the folder, each Write replaces the content,
 * and the destructor removes the folder with everything in it.
 */
#include "InputFile.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <system_error>

namespace fuzzcorpus {

namespace {

std::filesystem::path MemoryFolder()
{
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error))
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

}  // namespace

InputFile::InputFile(const std::string& fileName)
    : m_folder(MemoryFolder() / ("ledsuite-fuzz-" + std::to_string(::getpid()))), m_path(m_folder / fileName)
{
    std::error_code error;
    // An error is not reported here; without the folder, the open in Write fails and stops the
    // process.
    std::filesystem::create_directories(m_folder, error);
}

InputFile::~InputFile()
{
    std::error_code error;
    std::filesystem::remove_all(m_folder, error);
}

const std::filesystem::path& InputFile::Write(const uint8_t* data, size_t size)
{
    return Write(std::string_view(reinterpret_cast<const char*>(data), size));
}

const std::filesystem::path& InputFile::Write(std::string_view bytes)
{
    std::ofstream out(m_path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing before the test flushes the buffer, so a late write error is seen too and the reader
    // finds all bytes on opening the path.
    out.close();
    if (!out) {
        std::fprintf(stderr, "cannot write the fuzz input %s\n", m_path.c_str());
        std::abort();
    }
    return m_path;
}

}  // namespace fuzzcorpus
