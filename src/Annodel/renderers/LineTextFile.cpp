/*
 * Turns a text file into one trimmed line, and can bound how long a caller waits for such a read.
 * ReadLineText takes a limited number of bytes from ReadRegularFile, decodes them and flattens the
 * line breaks. ReadLineTextWithin runs whatever reader it is given on a thread of its own. An
 * unreadable file, a failed thread start and a timeout all come back as an empty string.
 */
#include "Annodel/renderers/LineTextFile.h"

#include "common/SupportHelpers.h"
#include "platform/CodePage.h"
#include "platform/RegularFile.h"
#include "platform/Utf8Codec.h"

#include <QByteArray>
#include <QStringDecoder>

#include <algorithm>
#include <future>
#include <memory>
#include <thread>

namespace {

QByteArray ReadRegularFile(const std::wstring& path, long long mostBytes)
{
    const std::string native = platform::NativePath(path);
    if (native.empty())
        return {};
    const platform::RegularFile file = platform::OpenRegularFile(native);
    if (file.fault == platform::RegularFileFault::CannotOpen)
        return {};
    if (file.fault != platform::RegularFileFault::None) {
        WriteTraceW(TracePosition{__FILE__, __LINE__, TRACE_LEVEL_ERROR_CODE},
                    L"single-line text: %s is not a regular file, nothing is shown", path.c_str());
        return {};
    }
    const auto size = static_cast<long long>(file.size);
    if (size > mostBytes)
        WriteTraceW(TracePosition{__FILE__, __LINE__, TRACE_LEVEL_ERROR_CODE},
                    L"single-line text: %s has %lld bytes, only its first %lld are shown", path.c_str(), size,
                    mostBytes);
    // The size is clamped to 0..mostBytes, and a negative read result truncates to an empty array.
    QByteArray bytes(qsizetype(std::max(0LL, std::min(size, mostBytes))), Qt::Uninitialized);
    // An error or a file that shrank: what was read is kept.
    bytes.truncate(std::max<qsizetype>(0, platform::ReadUpTo(file.fd.get(), bytes.data(), size_t(bytes.size()))));
    return bytes;
}

}  // namespace

QString ReadLineText(const std::wstring& path, long long mostBytes)
{
    const QByteArray bytes = ReadRegularFile(path, mostBytes);
    // A stateful decoder keeps a sequence cut at the limit pending instead of failing.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    // One invalid sequence anywhere has all the bytes decoded again in the ANSI code page, not
    // just the bad part.
    if (utf8.hasError())
        text = QString::fromStdWString(platform::AnsiToWideString(std::string_view(bytes.constData(), bytes.size())));
    // Pairs go first, so that "a\r\nb" gets one space and not two.
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text.trimmed();
}

QString ReadLineTextWithin(std::function<QString()> read, std::chrono::milliseconds wait)
{
    // The thread shares ownership of the task, which therefore outlives a caller that gave up
    // waiting. The reader can still be running then, so it must not refer to the caller's locals.
    auto task = std::make_shared<std::packaged_task<QString()>>(std::move(read));
    std::future<QString> result = task->get_future();
    try {
        std::thread([task] { (*task)(); }).detach();
    } catch (const std::system_error&) {
        return {};
    }
    // On a timeout the thread is left to finish and its late result is dropped; this future's
    // destructor does not block.
    if (result.wait_for(wait) != std::future_status::ready) {
        WriteTraceA(TracePosition{__FILE__, __LINE__, TRACE_LEVEL_ERROR_CODE},
                    "single-line text: reading the text file took longer than %lld ms, nothing is shown",
                    static_cast<long long>(wait.count()));
        return {};
    }
    // An exception thrown by the reader is rethrown here, in the caller's thread.
    return result.get();
}
