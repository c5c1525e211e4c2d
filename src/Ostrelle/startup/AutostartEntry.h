#pragma once
// Start with the session: an XDG autostart entry ("<config>/autostart/zv-velmora.desktop",
// the config folder being $XDG_CONFIG_HOME or ~/.config) that runs the player's
// executable, quoted, with " /start".

#include <QString>

namespace ostrelle {

class IAutostartEntry {
public:
    virtual ~IAutostartEntry() = default;
    // False, with `error`, when the entry cannot be written or removed.
    virtual bool Install(const QString& executable, QString* error) = 0;
    virtual bool Remove(QString* error) = 0;
};

class CXdgAutostartEntry final : public IAutostartEntry {
public:
    // `configFolder` empty: the user's config folder.
    explicit CXdgAutostartEntry(QString configFolder = {});
    bool Install(const QString& executable, QString* error) override;
    bool Remove(QString* error) override;
    QString EntryPath() const;

    // The desktop entry's Exec line for the executable: quoted, with the characters
    // the entry's quoting rules reserve escaped, then " /start".
    static QString ExecLine(const QString& executable);

private:
    QString m_configFolder;
};

}  // namespace ostrelle
