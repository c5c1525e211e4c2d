#pragma once
// The tie between a content service's player and the item's window. The player draws
// its frames into images on any thread and hands them over here; the window paints
// itself as usual and then the latest frame over that painting, with the frame's
// alpha, so a transparent item shows what lies under it without a compositing window
// manager. Several items of one window each have their link to it (one plays at a
// time): a link without a frame leaves the painting to the others, and a player
// withdraws its frame when it stops, so the window shows the frame of the item that
// plays.
//
// Created and destroyed on the window's thread; Present may be called from any
// thread (the repaint is queued to the window's thread).

#include <QImage>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <mutex>

class QWidget;

namespace content {

class ItemWindowLink final : public QObject {
public:
    explicit ItemWindowLink(QWidget* window);
    ~ItemWindowLink() override;

    // False once the window is destroyed.
    bool WindowExists() const { return m_exists.load(); }
    bool WindowVisible() const { return m_exists.load() && m_visible.load(); }

    // Keeps the frame and asks the window to repaint where it differs from the one
    // before (not at all when it is the same), unless the window is painting right
    // now (its own painting drew the frame, which is composited next).
    void Present(QImage frame);
    QImage Frame() const;
    // Drops the frame (the item no longer shows) and asks the window to repaint.
    void Withdraw();
    int PresentedCount() const { return m_presented.load(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Queued to the window's thread.
    void RequestRepaint(const QRect& changed);

    QPointer<QWidget> m_window;
    std::atomic<bool> m_exists{true};
    std::atomic<bool> m_visible{false};
    std::atomic<bool> m_painting{false};
    std::atomic<int> m_presented{0};
    mutable std::mutex m_frameLock;
    QImage m_frame;
};

}  // namespace content
