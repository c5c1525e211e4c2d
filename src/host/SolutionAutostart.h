#pragma once
// Opens a solution file in the player's editor once the editor is ready, tells the
// main frame to show the editor and starts playback (the run command's --solution
// option). The editor's window exists only after the main plug-in has built its
// main window, so the start is retried on a timer for a while.

#include <QObject>
#include <QString>
#include <QTimer>

class IPluginHost;

namespace host {

class SolutionAutostart : public QObject {
    Q_OBJECT
public:
    SolutionAutostart(IPluginHost* host, QString path, QObject* parent = nullptr);

signals:
    // The solution plays (true), or could not be opened or the editor did not come
    // up (false).
    void finished(bool playing);

private:
    void Try();

    IPluginHost* m_host;
    QString m_path;
    QTimer m_timer;
    int m_triesLeft = 100;  // 20 s at 200 ms
};

}  // namespace host
