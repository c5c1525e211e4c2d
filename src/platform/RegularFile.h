#pragma once
// Opening a file that is to be read whole (or its first part) only when it is a
// regular file: a FIFO, a device such as /dev/zero, a socket or a folder is refused
// before anything is read, and opening never waits for a FIFO's writer. The readers
// of the suite's files (ReadWholeFile, the single-line text, the installer's
// payload) all open their files here.

#include "platform/UniqueFd.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <sys/types.h>

namespace platform {

enum class RegularFileFault { None, CannotOpen, NotRegular, IsFolder };

struct RegularFile {
    UniqueFd fd;
    uint64_t size = 0;  // as the system gives it when opened (0 for many /proc files)
    RegularFileFault fault = RegularFileFault::None;
    int error = 0;  // errno of a failed open
};

// The file at `path` (symbolic links followed), open for reading, or the fault.
RegularFile OpenRegularFile(const std::filesystem::path& path);

// Reads up to `count` bytes at the descriptor's position, going on after
// interrupted and partial reads: the number read (less only at the end of the
// file), or -1 with errno set.
ssize_t ReadUpTo(int fd, char* into, size_t count);

}  // namespace platform
