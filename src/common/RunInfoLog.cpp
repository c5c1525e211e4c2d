#include "common/RunInfoLog.h"

#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/UserFiles.h"
#include "platform/WideFormat.h"

#include <cerrno>
#include <cstdarg>
#include <cstdio>
#include <fcntl.h>
#include <mutex>
#include <string>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace runinfolog {
namespace {

std::mutex g_clockMutex;
Clock g_clock;

std::tm LocalNow()
{
    {
        std::lock_guard<std::mutex> guard(g_clockMutex);
        if (g_clock)
            return g_clock();
    }
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

// Built on the first call and kept for the life of the module.
const std::string& LogPath()
{
    // The user's cache: the program folder may be read-only.
    static const std::string path = platform::UserPath("RunInfo.log");
    return path;
}

std::string Prefix(const std::tm& t)
{
    char text[64];
    std::snprintf(text, sizeof(text), "%02d/%02d/%02d %02d:%02d:%02d : ", (t.tm_mon + 1) % 100, t.tm_mday % 100,
                  t.tm_year % 100, t.tm_hour % 100, t.tm_min % 100, t.tm_sec % 100);
    return text;
}

std::string LocationPart(const TraceLocation* location)
{
    std::string part;
    if (location == nullptr)
        return part;
    if (location->file != nullptr)
        part += std::string("__FILE__ [") + location->file + "] ";
    if (location->line != -1)
        part += "__LINE__ [" + std::to_string(location->line) + "] ";
    return part;
}

// Closes the descriptor when the append is over (which also drops the lock).
class LogFile {
public:
    explicit LogFile(const std::string& path)
        : m_fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644))
    {
    }
    ~LogFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // Locks the file against the other writers and, when it has reached the restart
    // size, empties it. The file is emptied in place rather than deleted and created
    // again: a writer that opened it meanwhile and waits for the lock would otherwise
    // append to the deleted file and its line would be lost.
    bool Prepare()
    {
        if (m_fd < 0)
            return false;
        struct stat st {};
        if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode))
            return false;
        while (::flock(m_fd, LOCK_EX) != 0) {
            if (errno != EINTR)
                return false;
        }
        if (::fstat(m_fd, &st) != 0)
            return false;
        if (st.st_size >= kRestartSize && ::ftruncate(m_fd, 0) != 0)
            return false;
        return true;
    }

    int fd() const { return m_fd; }

private:
    int m_fd;
};

void AppendLine(const TraceLocation* location, const std::string& message)
{
    const std::string& path = LogPath();
    if (path.empty())
        return;
    const std::string line = Prefix(LocalNow()) + LocationPart(location) + message + "\r\n";
    LogFile file(path);
    if (!file.Prepare())
        return;
    platform::WriteAll(file.fd(), line);
}

bool Fits(size_t characters) { return characters + 1 < static_cast<size_t>(kMessageBuffer); }

}  // namespace

void SetClock(Clock clock)
{
    std::lock_guard<std::mutex> guard(g_clockMutex);
    g_clock = std::move(clock);
}

}  // namespace runinfolog

void WriteRunInfoLog(const TraceLocation* location, const wchar_t* format, ...)
{
    if (format == nullptr)
        return;
    va_list args;
    va_start(args, format);
    const std::wstring message = platform::FormatWideV(format, args);
    va_end(args);
    if (!runinfolog::Fits(message.size()))
        return;
    runinfolog::AppendLine(location, platform::WideToAnsiString(message));
}

void WriteRunInfoLogA(const TraceLocation* location, const char* format, ...)
{
    if (format == nullptr)
        return;
    va_list args;
    va_start(args, format);
    const std::string message = platform::FormatAnsiV(format, args);
    va_end(args);
    if (!runinfolog::Fits(message.size()))
        return;
    runinfolog::AppendLine(location, message);
}
