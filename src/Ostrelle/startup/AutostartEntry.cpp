#include "Ostrelle/startup/AutostartEntry.h"

#include "platform/AtomicFile.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace ostrelle {

CXdgAutostartEntry::CXdgAutostartEntry(QString configFolder) : m_configFolder(std::move(configFolder))
{
    if (m_configFolder.isEmpty()) {
        const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
        m_configFolder = xdg.isEmpty() ? QDir::homePath() + QStringLiteral("/.config") : xdg;
    }
}

QString CXdgAutostartEntry::EntryPath() const { return m_configFolder + QStringLiteral("/autostart/zv-velmora.desktop"); }

QString CXdgAutostartEntry::ExecLine(const QString& executable)
{
    QString quoted;
    for (const QChar c : executable) {
        // Inside quotes the Exec key reserves ", `, $ and \; the entry's own string
        // escapes then double every backslash. A percent sign would begin a field
        // code: a literal one is written twice. Line ends and tabs take the string
        // escapes, or they would end the key or be lost.
        switch (c.unicode()) {
        case u'"':
        case u'`':
        case u'$': quoted += QStringLiteral("\\\\") + c; break;
        case u'\\': quoted += QStringLiteral("\\\\\\\\"); break;
        case u'%': quoted += QStringLiteral("%%"); break;
        case u'\n': quoted += QStringLiteral("\\n"); break;
        case u'\r': quoted += QStringLiteral("\\r"); break;
        case u'\t': quoted += QStringLiteral("\\t"); break;
        default: quoted += c;
        }
    }
    return QStringLiteral("\"") + quoted + QStringLiteral("\" /start");
}

bool CXdgAutostartEntry::Install(const QString& executable, QString* error)
{
    const QString path = EntryPath();
    if (!QDir().mkpath(QFileInfo(path).path())) {
        if (error)
            *error = QStringLiteral("cannot create ") + QFileInfo(path).path();
        return false;
    }
    const QString entry = QStringLiteral("[Desktop Entry]\nType=Application\nName=ZV Velmora\nExec=") + ExecLine(executable) +
                          QStringLiteral("\nX-GNOME-Autostart-enabled=true\n");
    std::string reason;
    if (!platform::WriteFileAtomically(path.toStdString(), entry.toStdString(), &reason)) {
        if (error)
            *error = QString::fromStdString(reason);
        return false;
    }
    return true;
}

bool CXdgAutostartEntry::Remove(QString* error)
{
    const QString path = EntryPath();
    if (!QFile::exists(path) || QFile::remove(path))
        return true;
    if (error)
        *error = QStringLiteral("cannot remove ") + path;
    return false;
}

}  // namespace ostrelle
