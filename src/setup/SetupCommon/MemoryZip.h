#pragma once
// A ZIP archive read straight from a block of memory (minizip over zlib).

#include "SetupMessage.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace setup {

struct ZipEntry {
    std::string name;      // as stored in the archive
    uint64_t size = 0;     // uncompressed
    uint32_t crc = 0;      // CRC-32 of the uncompressed bytes
    bool folder = false;   // the name ends with '/'
    bool link = false;     // a symbolic link made on a Unix system
    unsigned mode = 0;     // Unix permission bits, 0 when the archive has none
};

class MemoryZip {
public:
    // The bytes must outlive the object.
    explicit MemoryZip(std::string_view bytes);
    ~MemoryZip();
    MemoryZip(const MemoryZip&) = delete;
    MemoryZip& operator=(const MemoryZip&) = delete;

    bool IsOpen() const;
    // Number of entries, -1 when the central directory cannot be read.
    long long EntryCount() const;

    // Walks the entries in archive order; `visit` gets each entry and a reader that
    // delivers its bytes in pieces (the reader returns false on a damaged entry: bad
    // data, or bytes whose count or CRC-32, taken as they are delivered, differ from
    // the entry's record). Returning false from `visit` stops the walk.
    // False with `error` when the directory itself is damaged.
    using ChunkSink = std::function<bool(const char* data, size_t length)>;
    using Reader = std::function<bool(const ChunkSink& sink)>;
    bool ForEach(const std::function<bool(const ZipEntry&, const Reader&)>& visit, SetupMessage* error) const;

    struct State;  // the memory block and the minizip handle

private:
    std::unique_ptr<State> m_state;
};

}  // namespace setup
