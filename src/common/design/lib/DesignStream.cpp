#include "common/design/lib/DesignStream.h"

#include <algorithm>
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
    // Copied straight out of the archive, no zero-filled buffer first; a large block
    // (a template image) in the pieces that a streamed file's window holds, so the
    // window never has to gather the whole block nor move its unread bytes for it.
    auto block = std::make_shared<std::vector<uint8_t>>();
    block->reserve(length);
    for (size_t left = length; left > 0;) {
        const std::string_view piece = m_archive.ReadSome(left);
        const auto* bytes = reinterpret_cast<const uint8_t*>(piece.data());
        block->insert(block->end(), bytes, bytes + piece.size());
        left -= piece.size();
    }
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
