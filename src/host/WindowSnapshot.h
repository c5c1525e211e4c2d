#pragma once
// Saves a picture of the application's main window once it has been shown, then
// ends the application's event loops so that the application ends. Used by the run
// command's --screenshot option (also under the offscreen platform, where no screen
// exists).

#include <QObject>
#include <QString>

namespace host {

class WindowSnapshot : public QObject {
    Q_OBJECT
public:
    // Takes the picture `delayMs` after the event loop has started.
    WindowSnapshot(QString path, int delayMs, QObject* parent = nullptr);

signals:
    void saved(bool ok);

private:
    void Take();

    QString m_path;
};

}  // namespace host
