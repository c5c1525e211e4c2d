#pragma once
// The configuration and the texts every setup program carries in its own resources:
// the INFO document (folder, program, lock and shortcut names), the language list and
// one string table per language.

#include <QByteArray>
#include <QString>
#include <map>
#include <vector>

namespace setup {

struct SetupInfo {
    QString tarn_folder;
    QString program_folder;
    QString version;
    QString program_name;
    QString uninstall_name;
    QString program_mutex;
    QString install_mutex;
    QString uninstall_mutex;
    QString desktop_lnk_name;
    QString start_menu_program_name;
    QString start_menu_uninstall_name;
    // Sub-folders of the install folder whose "userdata" folder holds user data.
    std::vector<QString> folders;
};

struct LanguageEntry {
    int resid = 0;
    QString ext;
    int licenceid = 0;
    QString name;
};

// Reads an INFO document. The elements are looked for in their fixed order, each
// after the one found before it: an element that stands before an earlier one is not
// found and stays empty. False when the document has no INFO element.
bool ReadSetupInfo(const QByteArray& xml, SetupInfo& info);

// Reads a language list (root "doc", one "item" per language). True when at least
// one entry was read.
bool ReadLanguageList(const QByteArray& xml, std::vector<LanguageEntry>& entries);

// The leading-digits rule of the resource numbers: "146" is 146, "12x" 12, "x" 0.
int LeadingNumber(const QString& text);

// One loaded string table: doc / module / item name="IDS_..." with the text.
class StringTable {
public:
    // Replaces the table; true when the document has a doc element with a module in it.
    bool Load(const QByteArray& xml);
    void Clear() { m_texts.clear(); }
    // The text of the key (exact comparison); empty when absent or nothing is loaded.
    QString Text(const QString& key) const;

private:
    std::map<QString, QString> m_texts;
};

}  // namespace setup
