#include "PayloadFile.h"

#include "platform/UniqueFd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace setup {

bool ReadPayloadFile(const QString& path, QByteArray& bytes, SetupMessage& error, int64_t maxBytes)
{
    bytes.clear();
    const std::string named = path.toStdString();
    const auto systemError = [] { return QString::fromLocal8Bit(std::strerror(errno)).toStdString(); };
    // Not blocking on a FIFO with no writer, and not following the file into a read
    // before it has been looked at.
    const platform::UniqueFd fd(::open(path.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        error = SetupMessage::Key("IDS_SETUP_PAYLOAD_UNREADABLE", named, systemError());
        return false;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = SetupMessage::Key("IDS_SETUP_PAYLOAD_NOT_FILE", named);
        return false;
    }
    if (st.st_size > maxBytes) {
        error = SetupMessage::Key("IDS_SETUP_PAYLOAD_TOO_LARGE", named, std::to_string(maxBytes >> 20));
        return false;
    }
    bytes.resize(static_cast<qsizetype>(st.st_size));
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            error = got < 0 ? SetupMessage::Key("IDS_SETUP_PAYLOAD_UNREADABLE", named, systemError())
                            : SetupMessage::Key("IDS_SETUP_PAYLOAD_SHORTER", named);
            bytes.clear();
            return false;
        }
        filled += got;
    }
    return true;
}

}  // namespace setup
