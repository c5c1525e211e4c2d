#pragma once
// Opens a solution file in the player's editor once the editor is ready, tells the
// main frame to show the editor and asks the main frame to play it (the run
// command's --solution option), as a screen window's Play does: the frame's own Play
// command shrinks it to its control bar and sets the bar's buttons, once its start-up
// has handed over. The editor's window exists only after the main plug-in has built
// its main window, so the start is retried on a timer for a while; `finished` comes
// once the editor plays.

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
    void Open();
    void WaitForPlay();

    IPluginHost* m_host;
    QString m_path;
    QTimer m_timer;
    bool m_opened = false;
    int m_triesLeft = 100;  // 20 s at 200 ms, for each of the two waits
};

}  // namespace host
