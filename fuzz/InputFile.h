#pragma once
// The fuzz input as a file, for the readers that take a path: one file per harness
// process in /dev/shm (memory, no disk; the temporary folder where there is none),
// rewritten for each input and removed with its folder when the process ends.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace fuzzcorpus {

class InputFile {
public:
    // `fileName` is the name the reader sees, such as "box.MSN".
    explicit InputFile(const std::string& fileName);
    ~InputFile();
    InputFile(const InputFile&) = delete;
    InputFile& operator=(const InputFile&) = delete;

    // Makes the bytes the whole file; stops the process when it cannot (a harness
    // that reads no input would find nothing).
    const std::filesystem::path& Write(const uint8_t* data, size_t size);
    const std::filesystem::path& Write(std::string_view bytes);
    const std::filesystem::path& Path() const { return m_path; }

private:
    std::filesystem::path m_folder;
    std::filesystem::path m_path;
};

}  // namespace fuzzcorpus
