/*
 * Writes a buffer to a file, going on after short writes. An error ends it without a report, and
 * the bytes already written stay in the file.
 */
#include "Halvern/WriteBufferToFile.h"

#include <fcntl.h>
#include <unistd.h>

void WriteBufferToFile(const std::string& path, const uint8_t* data, size_t length)
{
    const int fd = ::open(path.c_str(), O_CREAT | O_TRUNC | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    size_t done = 0;
    while (done < length) {
        const ssize_t n = ::write(fd, data + done, length - done);
        if (n <= 0)
            break;
        done += static_cast<size_t>(n);
    }
    ::close(fd);
}
