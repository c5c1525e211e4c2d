/*
 * Puts a SetupMessage into words: its arguments are translated first, then the key's pattern is
 * looked up in the language's table, and Fill sets the arguments into it. Tables are loaded from
 * the resources on first use and shared by all callers.
 */
#include "SetupMessage.h"

#include "SetupInfo.h"

#include <QFile>

#include <map>
#include <mutex>

namespace setup {
namespace {

constexpr const char* kEnglish = "_en-us";

// The table of a language, read once; the worker threads of the wizards ask as well.
const StringTable& Table(const QString& suffix)
{
    static std::mutex lock;
    static std::map<QString, StringTable> tables;
    // Held for lookup and loading alike. The reference handed out stays valid after the release,
    // because map entries do not move and none is changed or erased here.
    const std::lock_guard<std::mutex> guard(lock);
    auto it = tables.find(suffix);
    if (it == tables.end()) {
        StringTable table;
        QFile file(":/setup/messages" + suffix + ".xml");
        if (file.open(QIODevice::ReadOnly))
            table.Load(file.readAll());
        // A table that could not be opened is stored too, as an empty one, so the file is not
        // tried again.
        it = tables.emplace(suffix, std::move(table)).first;
    }
    return it->second;
}

// %1 ... %9 replaced in one pass, so that an argument holding "%2" stays as it is.
QString Fill(const QString& pattern, const std::vector<QString>& args)
{
    QString out;
    out.reserve(pattern.size());
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const size_t n = static_cast<size_t>(pattern[i + 1].unicode() - '1');
            // A placeholder without an argument stays in the text: "%1 of %3" with two arguments
            // keeps its "%3". Only one digit is read, so "%12" is the first argument followed by
            // "2".
            if (n < args.size()) {
                out += args[n];
                ++i;
                continue;
            }
        }
        out += c;
    }
    return out;
}

}  // namespace

QString MessageText(const SetupMessage& message, const QString& suffix)
{
    if (message.key.empty())
        return QString::fromStdString(message.literal);
    std::vector<QString> args;
    args.reserve(message.args.size());
    for (const SetupMessage& a : message.args)
        args.push_back(MessageText(a, suffix));
    const QString key = QString::fromStdString(message.key);
    QString pattern = Table(suffix).Text(key);
    // The fallback works key by key, so an argument may come out in English inside a translated
    // sentence.
    if (pattern.isEmpty())
        pattern = Table(kEnglish).Text(key);
    if (pattern.isEmpty())
        pattern = key;  // never an empty message box
    return Fill(pattern, args);
}

std::string English(const SetupMessage& message) { return MessageText(message, kEnglish).toStdString(); }

std::ostream& operator<<(std::ostream& out, const SetupMessage& message) { return out << English(message); }

}  // namespace setup
