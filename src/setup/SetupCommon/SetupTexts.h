#pragma once
// A setup program's configuration and texts from its resources: the INFO document
// (":/setup/info.xml"), its language list ("<prefix>/languages.xml") and its string
// tables ("<prefix>/<resid>.xml").

#include "SetupInfo.h"
#include "SetupMessage.h"

#include <QString>
#include <vector>

namespace setup {

class SetupTexts {
public:
    explicit SetupTexts(QString prefix) : m_prefix(std::move(prefix)) {}

    // ReadSetupInfo and ReadLanguageList; false when either resource is missing.
    bool Read();
    // Loads the table of the language entry with this resid; false (and no table)
    // when there is none.
    bool LoadStringTable(int resid);
    // Loads the table of the first entry whose suffix equals `ext` exactly.
    bool LoadLanguage(const QString& ext);
    // The same, or the first language's table when no entry has that suffix (none
    // installed, or an unknown one): a message is never shown without its text.
    bool LoadLanguageOrFirst(const QString& ext);
    QString Text(const QString& key) const { return m_table.Text(key); }
    // A message beyond the string tables, in the language loaded (English before one is).
    QString Say(const SetupMessage& message) const { return MessageText(message, m_current); }

    const SetupInfo& Info() const { return m_info; }
    const std::vector<LanguageEntry>& Languages() const { return m_languages; }
    const QString& CurrentLanguage() const { return m_current; }
    // The licence id of the language loaded; the first language's until one is.
    int CurrentLicence() const;

private:
    QString m_prefix;
    SetupInfo m_info;
    std::vector<LanguageEntry> m_languages;
    StringTable m_table;
    QString m_current;
};

}  // namespace setup
