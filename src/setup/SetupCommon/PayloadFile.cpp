#include "PayloadFile.h"

#include "platform/UniqueFd.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace setup {

bool ReadPayloadFile(const QString& path, QByteArray& bytes, QString& error, int64_t maxBytes)
{
    bytes.clear();
    const QString named = "The installation package '" + path + "' ";
    // Not blocking on a FIFO with no writer, and not following the file into a read
    // before it has been looked at.
    const platform::UniqueFd fd(::open(path.toLocal8Bit().constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (!fd.valid()) {
        error = named + "cannot be read: " + QString::fromLocal8Bit(std::strerror(errno)) + ".";
        return false;
    }
    struct stat st {};
    if (::fstat(fd.get(), &st) != 0 || !S_ISREG(st.st_mode)) {
        error = named + "is not a file.";
        return false;
    }
    if (st.st_size > maxBytes) {
        error = named + "is larger than " + QString::number(maxBytes >> 20) + " MB: no package of this suite is.";
        return false;
    }
    bytes.resize(static_cast<qsizetype>(st.st_size));
    qsizetype filled = 0;
    while (filled < bytes.size()) {
        const ssize_t got = ::read(fd.get(), bytes.data() + filled, static_cast<size_t>(bytes.size() - filled));
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0) {
            error = named + (got < 0 ? "cannot be read: " + QString::fromLocal8Bit(std::strerror(errno)) + "."
                                     : QString("became shorter while it was read."));
            bytes.clear();
            return false;
        }
        filled += got;
    }
    return true;
}

}  // namespace setup
