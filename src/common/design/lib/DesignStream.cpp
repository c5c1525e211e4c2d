#include "common/design/lib/DesignStream.h"

#include <memory>
#include <vector>

namespace design {

void FailTruncated(const std::string& what)
{
    throw platform::CArchiveException(platform::CArchiveException::Cause::EndOfFile, "design file: " + what);
}

std::wstring DesignStream::Text() { return m_archive.ReadString(); }

bool DesignStream::Marker(std::string_view marker) { return m_archive.ReadAndCompare(marker); }

Block DesignStream::ReadBlock(uint32_t length)
{
    if (length > Remaining())
        FailTruncated("a block of " + std::to_string(length) + " bytes with " + std::to_string(Remaining()) + " left");
    // A small block is copied straight out of the archive (no zero-filled buffer
    // first); a large one (a template image) is read into its buffer directly, so a
    // streamed file never gathers it in its window first.
    if (length <= kDirectBlockBytes) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(m_archive.ReadView(length).data());
        return std::make_shared<std::vector<uint8_t>>(bytes, bytes + length);
    }
    auto block = std::make_shared<std::vector<uint8_t>>(length);
    m_archive.ReadBytes(block->data(), length);
    return block;
}

std::vector<uint8_t> DesignStream::ByteList()
{
    return List<uint8_t>(1, [this] { return U8(); });
}

std::vector<uint32_t> DesignStream::WordList()
{
    return List<uint32_t>(2, [this] { return uint32_t{U16()}; });
}

void DesignStream::FailItems(uint64_t count, uint64_t minItemBytes) const
{
    FailTruncated(std::to_string(count) + " items of at least " + std::to_string(minItemBytes) + " bytes with " +
                      std::to_string(Remaining()) + " left");
}

}  // namespace design
