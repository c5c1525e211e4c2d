#pragma once
// The installer's payload file (payload.zip beside it, or the file --payload names),
// read whole into memory to be checked and unpacked. Only a regular file of at most
// kMaxPayloadBytes is read: a device (/dev/zero), a FIFO or a folder is refused
// before anything is read, and so is a file larger than any payload of the suite.

#include "SetupMessage.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace setup {

inline constexpr int64_t kMaxPayloadBytes = int64_t(1) << 30;  // 1 GiB

// The file's bytes; false (with a reason a user understands) when it is refused or
// cannot be read.
bool ReadPayloadFile(const QString& path, QByteArray& bytes, SetupMessage& error,
                     int64_t maxBytes = kMaxPayloadBytes);

}  // namespace setup
