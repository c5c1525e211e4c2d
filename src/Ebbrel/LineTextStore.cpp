/*
 * Reads and writes the small text files behind a one-line text field. Load returns at most
 * kMostBytes of the regular file it is given, while Save writes only to a path that Owns accepts
 * and otherwise takes a new name from CreateFile. The only state is the folder, and no file stays
 * open between calls, so each call looks at the disk anew.
 */
#include "Ebbrel/LineTextStore.h"

#include "platform/AtomicFile.h"
#include "platform/WidePath.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>

namespace ebbrel {

namespace fs = std::filesystem;

namespace {
constexpr const char* kPrefix = "singlerow_text_";
}

LineTextStore::Loaded LineTextStore::Load(const std::wstring& path) const
{
    Loaded loaded;
    std::error_code error;
    const fs::path file = platform::PathFromWide(path);
    if (path.empty() || !fs::is_regular_file(file, error))
        return loaded;
    const std::uintmax_t size = fs::file_size(file, error);
    std::ifstream in(file, std::ios::binary);
    // A failed size query gives an empty buffer and so empty text; a 100000-byte file gives 65536
    // bytes and sets `cut`.
    QByteArray bytes(static_cast<qsizetype>(std::min<std::uintmax_t>(error ? 0 : size, kMostBytes)), '\0');
    in.read(bytes.data(), bytes.size());
    bytes.resize(static_cast<qsizetype>(in.gcount()));
    loaded.cut = !error && size > kMostBytes;
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        text = QString::fromLocal8Bit(bytes);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    loaded.text = text.toStdWString();
    return loaded;
}

bool LineTextStore::Owns(const std::wstring& path) const
{
    if (path.empty())
        return false;
    const fs::path file = platform::PathFromWide(path);
    std::error_code error;
    // Both folders are made canonical, so a link or `..` in either spelling compares equal.
    const fs::path folder = fs::weakly_canonical(m_folder, error);
    // is_regular_file follows links, so the symlink test is needed to turn away a link with a
    // fitting name.
    return !error && fs::weakly_canonical(file.parent_path(), error) == folder && !error &&
           file.filename().string().rfind(kPrefix, 0) == 0 && file.extension() == ".txt" &&
           fs::is_regular_file(file, error) && !fs::is_symlink(file, error);
}

std::optional<fs::path> LineTextStore::CreateFile() const
{
    std::error_code error;
    fs::create_directories(m_folder, error);
    std::random_device random;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char name[64];
        std::snprintf(name, sizeof name, "%s%08x.txt", kPrefix, static_cast<unsigned>(random()));
        const fs::path file = m_folder / name;
        const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return file;
        }
        // O_EXCL makes open fail with EEXIST on a taken name; only that failure leads to another
        // number, up to 16 tries.
        if (errno != EEXIST)
            return std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::wstring> LineTextStore::Save(const std::wstring& path, const std::wstring& text) const
{
    fs::path target;
    // A file deleted since then fails Owns as well, so the text goes into a new file and the
    // caller gets the new path.
    if (Owns(path)) {
        target = platform::PathFromWide(path);
    } else if (const auto made = CreateFile()) {
        target = *made;
    } else {
        return std::nullopt;
    }
    const QByteArray bytes = QString::fromStdWString(text).toUtf8();
    if (!platform::WriteFileAtomically(target, std::string_view(bytes.constData(), static_cast<size_t>(bytes.size()))))
        return std::nullopt;
    return platform::WideFromPath(target);
}

}  // namespace ebbrel
