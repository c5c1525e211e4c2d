#include "EbbrelTexts.h"

#include <QFile>
#include <QRegularExpression>

#include <map>

namespace {

const std::map<std::wstring, std::wstring>& Texts()
{
    static const std::map<std::wstring, std::wstring> texts = [] {
        std::map<std::wstring, std::wstring> read;
        QFile file(QStringLiteral(EBBREL_LANGUAGE_FILE));
        if (!file.open(QIODevice::ReadOnly))
            return read;
        const QString content = QString::fromUtf8(file.readAll());
        static const QRegularExpression item(QStringLiteral("<item name=\"([^\"]+)\">([^<]*)</item>"));
        for (auto it = item.globalMatch(content); it.hasNext();) {
            const auto match = it.next();
            QString text = match.captured(2);
            text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
                .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
                .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
            read[match.captured(1).toStdWString()] = text.toStdWString();
        }
        return read;
    }();
    return texts;
}

}  // namespace

void LoadEbbrelTexts(FakeLanguageService& language)
{
    for (const auto& [key, text] : Texts())
        language.moduleTexts[{L"Ebbrel", key}] = text;
}

std::wstring EbbrelEnglish(const wchar_t* key)
{
    const auto found = Texts().find(key);
    return found != Texts().end() ? found->second : std::wstring();
}
