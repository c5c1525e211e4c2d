/*
 * Reads a whole file into memory after checking that it opens, is a regular file and is within the
 * limit. On false the byte array is empty and the error holds the reason.
 */
#include "PayloadFile.h"

#include "platform/RegularFile.h"

#include <cerrno>
#include <cstring>

namespace setup {

bool ReadPayloadFile(const QString& path, QByteArray& bytes, SetupMessage& error, int64_t maxBytes)
{
    bytes.clear();
    const std::string named = path.toStdString();
    const auto systemError = [] { return QString::fromLocal8Bit(std::strerror(errno)).toStdString(); };
    const platform::RegularFile file = platform::OpenRegularFile(path.toLocal8Bit().toStdString());
    if (file.fault == platform::RegularFileFault::CannotOpen) {
        // The message is made from errno, which later calls may have changed since the open
        // failed, so the saved code is put back.
        errno = file.error;
        error = SetupMessage::Key("IDS_SETUP_PAYLOAD_UNREADABLE", named, systemError());
        return false;
    }
    if (file.fault != platform::RegularFileFault::None) {
        error = SetupMessage::Key("IDS_SETUP_PAYLOAD_NOT_FILE", named);
        return false;
    }
    if (file.size > static_cast<uint64_t>(maxBytes)) {
        // Shifting by 20 gives MiB for the message: the default limit shows as 1024.
        error = SetupMessage::Key("IDS_SETUP_PAYLOAD_TOO_LARGE", named, std::to_string(maxBytes >> 20));
        return false;
    }
    // The size is known to be within the limit here, which bounds the allocation.
    bytes.resize(static_cast<qsizetype>(file.size));
    const ssize_t got = platform::ReadUpTo(file.fd.get(), bytes.data(), static_cast<size_t>(bytes.size()));
    // A negative count is a read error; a smaller one means the file gave fewer bytes than its
    // size promised.
    if (got != bytes.size()) {
        error = got < 0 ? SetupMessage::Key("IDS_SETUP_PAYLOAD_UNREADABLE", named, systemError())
                        : SetupMessage::Key("IDS_SETUP_PAYLOAD_SHORTER", named);
        bytes.clear();
        return false;
    }
    return true;
}

}  // namespace setup
