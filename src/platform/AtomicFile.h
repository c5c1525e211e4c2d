#pragma once
// Replacing a file so that a crash or a power cut never leaves a half-written one:
// the bytes go to a temporary file in the target's folder, are flushed to disk, and
// the temporary file is then renamed over the target. On any failure the target is
// left exactly as it was and the temporary file is removed. A target that is a
// symbolic link is written through: the file at the end of its links is replaced
// and the links stay as they are.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace platform {

// Writes `bytes` as the new content of `target`. Returns false and sets `error`
// (when given) to a readable reason on failure.
bool WriteFileAtomically(const std::filesystem::path& target, std::string_view bytes, std::string* error = nullptr);

// Creates a new temporary file with a unique hidden name, "." + `name` + "." and
// twelve hexadecimal digits, in `folder`, open for writing, with mode 0666 less the
// umask (the umask itself is never changed: other threads may be creating files
// meanwhile). The descriptor holds an exclusive lock on the file until it is closed,
// which tells RemoveStaleTempFiles that its writer is alive. Returns the descriptor
// and sets `path`, or -1.
int CreateTempFileBeside(const std::filesystem::path& folder, const std::string& name, std::string& path);

// Removes the temporary files of CreateTempFileBeside that a writer of `target` left
// beside it when it was killed before its rename: those whose lock nobody holds. The
// temporary files of writers still at work are left to them.
void RemoveStaleTempFiles(const std::filesystem::path& target);

// Whether a save may replace `target`: true when there is no such file or its user
// may write it. A file made read-only (no write permission for the user, or, for a
// user who may write anything, no write bit for its owner) is refused with the
// system's reason in `error`, as an editor refuses to overwrite it.
bool MayReplaceFile(const std::filesystem::path& target, std::string* error = nullptr);

// Writes all of `bytes` to the descriptor, going on after interrupted and partial
// writes. False (with errno set) when a write fails.
bool WriteAll(int fd, std::string_view bytes);

// The most ReadWholeFile reads unless its caller gives a limit of its own: far more
// than any settings file, design or picture of the suite.
inline constexpr uint64_t kMostWholeFileBytes = uint64_t(256) << 20;

// Reads a whole file: its size from the system and one read (a file that is longer
// than its size said is read on to its end). Only a regular file of at most
// `mostBytes` is read: a FIFO (whose open never waits), a device such as /dev/zero,
// a folder or a larger file is refused before anything is read (a file that grows
// past the limit while it is read, once it passes it). Returns false, with the
// reason in `error`, when it is refused or cannot be opened or read.
bool ReadWholeFile(const std::filesystem::path& path, std::string& bytes, std::string* error = nullptr,
                   uint64_t mostBytes = kMostWholeFileBytes);

}  // namespace platform
