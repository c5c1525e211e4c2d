#pragma once
// A private read-only mapping of a whole file: its bytes where they lie in the page
// cache, with no copy into memory of the process's own. Mind that touching a page
// past the end of a file that was cut short after it was mapped raises SIGBUS: a
// reader checks the file's size before it hands out the bytes of a further part.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace platform {

class FileMapping {
public:
    // The first `bytes` bytes of the open file `fd` (more than 0); nothing when the
    // system refuses the mapping. The mapping does not need `fd` afterwards.
    static std::optional<FileMapping> Map(int fd, uint64_t bytes);

    FileMapping(FileMapping&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0))
    {
    }
    FileMapping& operator=(FileMapping&& other) noexcept;
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;
    ~FileMapping() { Unmap(); }

    const char* data() const { return m_data; }
    size_t size() const { return m_size; }

private:
    FileMapping(const char* data, size_t size) : m_data(data), m_size(size) {}
    void Unmap() noexcept;

    const char* m_data = nullptr;
    size_t m_size = 0;
};

}  // namespace platform
