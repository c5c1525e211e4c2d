#include "outside/Lunthrop/TraceWriter.h"

#include "platform/CodePage.h"
#include "platform/WideFormat.h"

#include <cstdio>

namespace lunthrop {

void TraceWriter::TraceA(const char* file, int line, int level, const char* format, va_list args)
{
    if (!m_active || !format)
        return;
    // Narrow trace texts are in the ANSI code page.
    const std::string message = platform::FormatAnsiV(format, args);
    WriteLine(file, line, level, platform::WideToUtf8(platform::AnsiToWideString(message)));
}

void TraceWriter::TraceW(const char* file, int line, int level, const wchar_t* format, va_list args)
{
    if (!m_active || !format)
        return;
    WriteLine(file, line, level, platform::WideToUtf8(platform::FormatWideV(format, args)));
}

void TraceWriter::WriteLine(const char* file, int line, int level, const std::string& utf8Message)
{
    std::string text = "trace [" + std::to_string(level) + "] " + (file ? file : "-");
    if (line != -1)
        text += "(" + std::to_string(line) + ")";
    text += ": " + utf8Message + "\n";
    std::lock_guard<std::mutex> lock(m_lock);
    std::fputs(text.c_str(), stderr);
    std::fflush(stderr);
}

}  // namespace lunthrop
