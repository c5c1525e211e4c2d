#pragma once
// A private read-only mapping of a whole file: its bytes where they lie in the page
// cache, with no copy into memory of the process's own. The mapping is watched by
// MappingFaultGuard: when the file is cut short after it was mapped, touching a page
// past its new end does not end the process (SIGBUS) but reads zeros, and the mapping
// tells where the bytes went missing. A reader checks the file's size before it hands
// out the bytes of a further part, and asks MissingFrom before it trusts what it read.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <utility>

namespace platform {

class FileMapping {
public:
    // The first `bytes` bytes of the open file `fd` (more than 0); nothing when the
    // system refuses the mapping or it cannot be watched. The mapping does not need
    // `fd` afterwards.
    static std::optional<FileMapping> Map(int fd, uint64_t bytes);

    FileMapping(FileMapping&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)),
          m_size(std::exchange(other.m_size, 0)),
          m_guardSlot(std::exchange(other.m_guardSlot, -1))
    {
    }
    FileMapping& operator=(FileMapping&& other) noexcept;
    FileMapping(const FileMapping&) = delete;
    FileMapping& operator=(const FileMapping&) = delete;
    ~FileMapping() { Unmap(); }

    const char* data() const { return m_data; }
    size_t size() const { return m_size; }
    // The offset of the first byte (a page start) found missing because the file was
    // cut short under the mapping; from there on the mapping reads as zeros.
    std::optional<size_t> MissingFrom() const;

private:
    FileMapping(const char* data, size_t size, int guardSlot) : m_data(data), m_size(size), m_guardSlot(guardSlot) {}
    void Unmap() noexcept;

    const char* m_data = nullptr;
    size_t m_size = 0;
    int m_guardSlot = -1;
};

}  // namespace platform
