#include "platform/RegularFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

RegularFile OpenRegularFile(const std::filesystem::path& path)
{
    RegularFile file;
    // Looked at before it is opened, so that no device is ever opened (opening one
    // can have effects of its own); looked at again once open, since the name may
    // have been given to another file meanwhile.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0) {
        file.error = errno;
        file.fault = RegularFileFault::CannotOpen;
        return file;
    }
    const auto kind = [](const struct stat& s) {
        return S_ISREG(s.st_mode) ? RegularFileFault::None
                                  : S_ISDIR(s.st_mode) ? RegularFileFault::IsFolder : RegularFileFault::NotRegular;
    };
    if ((file.fault = kind(st)) != RegularFileFault::None)
        return file;
    // Non-blocking, so that a FIFO put in the file's place is opened (and refused) at once.
    file.fd = UniqueFd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
    if (!file.fd.valid()) {
        file.error = errno;
        file.fault = RegularFileFault::CannotOpen;
        return file;
    }
    if (::fstat(file.fd.get(), &st) != 0) {
        file.error = errno;
        file.fault = RegularFileFault::CannotOpen;
    } else {
        file.fault = kind(st);
    }
    if (file.fault != RegularFileFault::None) {
        file.fd.Reset();
        return file;
    }
    // Reads of a regular file never wait anyway; the flag goes so that none is surprised by it.
    ::fcntl(file.fd.get(), F_SETFL, ::fcntl(file.fd.get(), F_GETFL) & ~O_NONBLOCK);
    file.size = st.st_size > 0 ? static_cast<uint64_t>(st.st_size) : 0;
    return file;
}

ssize_t ReadUpTo(int fd, char* into, size_t count)
{
    size_t filled = 0;
    while (filled < count) {
        const ssize_t got = ::read(fd, into + filled, count - filled);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return -1;
        if (got == 0)
            break;
        filled += static_cast<size_t>(got);
    }
    return static_cast<ssize_t>(filled);
}

}  // namespace platform
