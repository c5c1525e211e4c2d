#pragma once
// The Flash control on Linux: Ruffle (a Flash player built for the web) in a web
// view that covers the item's window. The page, Ruffle's files and the movie come
// from a loopback web server of the control's own (the web engine cannot fetch
// Ruffle's WebAssembly from Qt's own URL schemes). The frames are counted on the
// player's clock from the movie's header, starting when Ruffle draws the first frame
// of the movie it has begun; a movie that does not loop is held on its last frame. A
// new pass, and the next turn of an item that keeps its control, plays in the loaded
// movie: it is loaded once.

#include "Annodel/items/flash/FlashControl.h"
#include "Annodel/items/flash/LoopbackFileServer.h"
#include "Annodel/items/flash/MovieTimeline.h"

#include <QObject>
#include <QPointer>
#include <QWidget>

class QWebEngineView;

namespace flash {

class RuffleFlashControl final : public QObject, public IFlashControl {
public:
    // `ruffleFolder` holds ruffle.js and the files it loads.
    RuffleFlashControl(QWidget* parent, const QString& ruffleFolder);
    ~RuffleFlashControl() override;

    bool IsWindow() const override;
    QString Error() const override { return m_error; }
    void Movie(const QString& path) override;
    void Loop(bool loop) override;
    void Play() override;
    void Stop() override;
    void StopPlay() override;
    void Cue() override;
    void HoldOnLastFrame(bool hold) override;
    void BackgroundColor(const QColor& colour) override;
    int TotalFrames() override;
    int CurrentFrame() override;
    bool IsPlaying() override;
    bool Started() const override { return m_started; }
    void Show(bool visible) override;
    void Move(const QRect& rect) override;

    // Whether Ruffle has begun to play the movie since the last load.
    bool EngineStarted() const { return m_started; }
    // Whether Ruffle has said that it holds the movie (suspended by StopPlay or at
    // its end) and not that it plays it again since.
    bool EnginePaused() const { return m_enginePaused; }
    QWebEngineView* View() const;

private:
    // The web view, made once the movie has been read.
    void MakeView();
    // The view over the item's window while shown, else beside it.
    void PlaceView();
    void Fail(const QString& error);
    // Marks the item's window as waiting for the movie's first frame, or not.
    void FirstFramePending(bool pending);
    void OnTitle(const QString& title);
    // The page has drawn the movie's first frame: the mark goes with the next paint of
    // the view's own picture, which is when the frame has reached the window.
    void FirstFrameDrawnInPage();
    bool eventFilter(QObject* watched, QEvent* event) override;
    void LoadInPage();
    void Run(const QString& script);
    void HoldAtEnd();
    // The pass has ended: on the player's clock, or held by Ruffle on time.
    bool PassOver(uint32_t now) const;

    LoopbackFileServer m_server;
    QPointer<QWebEngineView> m_view;
    MovieTimeline m_timeline;
    QPointer<QWidget> m_parent;
    QString m_pageUrl;
    QString m_movieUrl;
    QRect m_geometry;
    bool m_visible = false;
    QColor m_background = Qt::black;
    QString m_error;
    bool m_pageReady = false;
    bool m_wantPlay = false;     // Play was asked for and not stopped since
    bool m_loadedInPage = false;
    bool m_started = false;
    bool m_enginePaused = false;
    bool m_cued = false;         // stopped within a pass: the next Play starts from the first frame
    bool m_holdOnLast = false;   // the pass playing is the item's last
    bool m_heldOnTime = false;   // Ruffle held the last frame at its end ("held")
    QPointer<QWidget> m_awaitedPaint;  // the view's picture, until its next paint
};

// Ruffle's folder: $LEDSUITE_RUFFLE_DIR, else "ruffle" beside the player's modules.
QString RuffleFolder();

}  // namespace flash
