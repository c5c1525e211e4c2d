#include "platform/FileMapping.h"

#include <sys/mman.h>

#include <limits>

namespace platform {

std::optional<FileMapping> FileMapping::Map(int fd, uint64_t bytes)
{
    if (bytes == 0 || bytes > std::numeric_limits<size_t>::max())
        return std::nullopt;
    const auto size = static_cast<size_t>(bytes);
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (data == MAP_FAILED)
        return std::nullopt;
    return FileMapping(static_cast<const char*>(data), size);
}

FileMapping& FileMapping::operator=(FileMapping&& other) noexcept
{
    if (this != &other) {
        Unmap();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

void FileMapping::Unmap() noexcept
{
    if (m_data != nullptr)
        ::munmap(const_cast<char*>(m_data), m_size);
    m_data = nullptr;
    m_size = 0;
}

}  // namespace platform
