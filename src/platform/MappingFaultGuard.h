#pragma once
// Keeps a file mapping from ending the process when the file is cut short under it.
//
// Touching a page of a shared file's mapping that lies past the file's end raises
// SIGBUS, and another program may truncate a file in place at any moment, even
// between a reader's size check and its reads. A watched range is covered by a SIGBUS
// handler: a fault inside it maps zero-filled pages from the faulting page to the end
// of the range (so the read that faulted, and every later one there, goes on with
// zeros) and records where the bytes went missing; the owner asks for that before it
// trusts what it read. A fault anywhere else goes on to the handler that was there
// before (by default the process ends as it would have).
//
// The handler is installed once, when the first range is watched, and keeps the
// module that holds it loaded. The ranges are kept in a fixed table that the handler
// reads without locks; when it is full, Watch refuses and the caller reads another way.

#include <cstddef>
#include <cstdint>
#include <optional>

namespace platform {

class MappingFaultGuard {
public:
    // Watches the `bytes` bytes at `begin` (a mapping's start); the slot to ask and
    // release with, or -1 when no slot is free or the handler cannot be installed.
    static int Watch(const void* begin, size_t bytes);
    // Stops watching `slot` (before the range is unmapped). -1 is ignored.
    static void Release(int slot);
    // The offset in the range of the first page found missing, if a fault was met.
    static std::optional<size_t> MissingFrom(int slot);
};

}  // namespace platform
