#pragma once
// Replacing a file so that a crash or a power cut never leaves a half-written one:
// the bytes go to a temporary file in the target's folder, are flushed to disk, and
// the temporary file is then renamed over the target. On any failure the target is
// left exactly as it was and the temporary file is removed. A target that is a
// symbolic link is written through: the file at the end of its links is replaced
// and the links stay as they are.

#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Writes `bytes` as the new content of `target`. Returns false and sets `error`
// (when given) to a readable reason on failure.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string* error = nullptr);

// Creates a new temporary file with a unique hidden name beginning with "." + `name`
// in `folder`, open for writing, with mode 0666 less the umask (the umask itself is
// never changed: other threads may be creating files meanwhile). Returns the
// descriptor and sets `path`, or -1.
int CreateTempFileBeside(const std::filesystem::path& folder, const std::string& name, std::string& path);

// Writes all of `bytes` to the descriptor, going on after interrupted and partial
// writes. False (with errno set) when a write fails.
bool WriteAll(int fd, std::string_view bytes);

// Reads a whole file: its size from the system and one read (a file that is longer
// than its size said is read on to its end). Returns false when it cannot be opened
// or read, or is a folder.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes, std::string* error = nullptr);

}  // namespace platform
