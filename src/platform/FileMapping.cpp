/*
 * Maps a file read-only and registers the range with MappingFaultGuard, so an object that holds
 * data also holds a guard slot, and Unmap gives up both together.
 */
#include "platform/FileMapping.h"

#include "platform/MappingFaultGuard.h"

#include <sys/mman.h>

#include <limits>

namespace platform {

std::optional<FileMapping> FileMapping::Map(int fd, uint64_t bytes)
{
    // mmap rejects a length of zero, and a size beyond size_t would be truncated by the cast
    // below.
    if (bytes == 0 || bytes > std::numeric_limits<size_t>::max())
        return std::nullopt;
    const auto size = static_cast<size_t>(bytes);
    void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (data == MAP_FAILED)
        return std::nullopt;
    const int slot = MappingFaultGuard::Watch(data, size);
    if (slot < 0) {
        ::munmap(data, size);
        return std::nullopt;
    }
    return FileMapping(static_cast<const char*>(data), size, slot);
}

FileMapping& FileMapping::operator=(FileMapping&& other) noexcept
{
    if (this != &other) {
        Unmap();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_guardSlot = std::exchange(other.m_guardSlot, -1);
    }
    return *this;
}

std::optional<size_t> FileMapping::MissingFrom() const { return MappingFaultGuard::MissingFrom(m_guardSlot); }

void FileMapping::Unmap() noexcept
{
    // The watch ends before the pages go, since the kernel may give the freed addresses to another
    // mapping.
    MappingFaultGuard::Release(std::exchange(m_guardSlot, -1));
    if (m_data != nullptr)
        ::munmap(const_cast<char*>(m_data), m_size);
    m_data = nullptr;
    m_size = 0;
}

}  // namespace platform
