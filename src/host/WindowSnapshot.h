#pragma once
// Saves a picture of the application's main window once it has been shown, and one
// of every screen player window beside it (FILE with the screen's number before
// the extension: player.png, player1.png, player2.png ...), then ends the
// application's event loops so that the application ends. Used by the run
// command's --screenshot option (also under the offscreen platform, where no screen
// exists).

#include <QElapsedTimer>
#include <QObject>
#include <QString>

namespace host {

class WindowSnapshot : public QObject {
    Q_OBJECT
public:
    // Takes the pictures `delayMs` after Start (after the event loop has started
    // when `startNow`), or later once every item window marked as waiting for its
    // first frame (ITEM_FIRST_FRAME_PENDING_PROPERTY) has it, waiting at most
    // `delayMs` more for them; with a `reportPath`, also writes the main window's
    // widget report there (WidgetReport.h).
    WindowSnapshot(QString path, int delayMs, bool startNow = true, QObject* parent = nullptr,
                   QString reportPath = {});

    // Starts the wait once, e.g. when the solution has started playing.
    void Start();

    // FILE with `number` before its extension ("player.png", 1 -> "player1.png").
    static QString NumberedPath(const QString& path, int number);

signals:
    void saved(bool ok);

private:
    // Takes the pictures, or looks again a little later while an item's first frame
    // is still to come and the wait for it lasts no longer than the delay.
    void TakeOnceTheFramesAreUp();
    void Take();

    QString m_path;
    QString m_reportPath;
    int m_delayMs;
    bool m_started = false;
    QElapsedTimer m_sinceDue;
};

}  // namespace host
