#pragma once
// The window of a programme-window player: a borderless tool window at the
// programme window's place on the desktop. Renderers hand it finished frames from
// their worker threads (PresentFrame, queued to this widget's thread); it paints
// the last frame over its background colour. Mouse input is passed on to the
// screen player's window.

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

class ProgramWindowWidget final : public QWidget {
    Q_OBJECT

public:
    ProgramWindowWidget();
    ~ProgramWindowWidget() override;

    // Any thread: shows the frame at the next paint. A null image clears it. With
    // `onlyChanged`, for frames that mostly repeat the one before (a scrolling line's
    // steps, a page held on the screen), the window repaints only where the frame
    // differs from the one it shows; otherwise it repaints the frame whole.
    static void PresentFrame(QWidget* target, QImage frame, bool onlyChanged = false);
    // Any thread: shows a frame that differs from the one before only within
    // `changed` (its renderer knows where), repainting only that.
    static void PresentFrame(QWidget* target, QImage frame, QRect changed);
    // The flag that worker threads read to learn whether the window still exists.
    std::shared_ptr<std::atomic<bool>> AliveFlag() const { return m_alive; }
    // True while the window exists.
    static std::shared_ptr<std::atomic<bool>> AliveFlagOf(QWidget* target);

    void SetBackground(QColor color);
    // The transparency mark that items with a transparent background set.
    void SetLayered(bool layered);
    bool IsLayered() const { return m_layered; }
    // Frames shown so far (tests and the benchmark count them).
    int FrameCount() const { return m_frames; }
    const QImage& CurrentFrame() const { return m_frame; }
    void SetFrame(QImage frame, bool onlyChanged = false);
    void SetFrame(QImage frame, QRect changed);

    // Mouse input goes to this window, at its own client position.
    void SetMouseTarget(QWidget* target) { m_mouseTarget = target; }
    // Before the message is passed on (cursor choice).
    void SetMouseHook(std::function<void()> hook) { m_mouseHook = std::move(hook); }
    // Tests: the number of mouse events passed on.
    int ForwardedMouseEvents() const { return m_forwarded; }

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    std::shared_ptr<std::atomic<bool>> m_alive = std::make_shared<std::atomic<bool>>(true);
    QColor m_background = Qt::black;
    QImage m_frame;
    bool m_layered = false;
    int m_frames = 0;
    QPointer<QWidget> m_mouseTarget;
    std::function<void()> m_mouseHook;
    int m_forwarded = 0;
};
