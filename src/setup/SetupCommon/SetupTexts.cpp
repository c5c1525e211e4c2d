/*
 * Joins a setup program's configuration, language list and current string table; Read has to come
 * first, because every language is looked up in the list it fills.
 */
#include "SetupTexts.h"

#include <QFile>

namespace setup {
namespace {
QByteArray Resource(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}
}  // namespace

bool SetupTexts::Read()
{
    return ReadSetupInfo(Resource(":/setup/info.xml"), m_info) &&
           ReadLanguageList(Resource(m_prefix + "/languages.xml"), m_languages);
}

bool SetupTexts::LoadStringTable(int resid)
{
    for (const auto& l : m_languages) {
        // 0 is what LeadingNumber gives for a missing or non-numeric resid, so it never selects a
        // table.
        if (l.resid == resid && resid != 0) {
            // Set before the table is read, so Say and CurrentLicence follow the chosen language
            // even when its table fails to load.
            m_current = l.ext;
            return m_table.Load(Resource(m_prefix + "/" + QString::number(resid) + ".xml"));
        }
    }
    m_table.Clear();
    return false;
}

bool SetupTexts::LoadLanguage(const QString& ext)
{
    for (const auto& l : m_languages)
        if (l.ext == ext)
            return LoadStringTable(l.resid);
    m_table.Clear();
    return false;
}

int SetupTexts::CurrentLicence() const
{
    for (const auto& l : m_languages)
        if (l.ext == m_current)
            return l.licenceid;
    return m_languages.empty() ? 0 : m_languages.front().licenceid;
}

bool SetupTexts::LoadLanguageOrFirst(const QString& ext)
{
    // The first language is also tried when the wanted entry exists but its table cannot be
    // loaded.
    return LoadLanguage(ext) || (!m_languages.empty() && LoadStringTable(m_languages.front().resid));
}

}  // namespace setup
