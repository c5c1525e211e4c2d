#pragma once
// The tie between a countdown player and the item's window: frames drawn on any
// thread are handed over here, and the window paints the latest frame over its own
// painting (with the frame's alpha, so a transparent countdown shows what is below).
// Created and destroyed on the window's thread; Present may come from any thread.

#include <QImage>
#include <QObject>
#include <QPointer>

#include <atomic>
#include <mutex>

class QWidget;

namespace hestovan {

class CountdownWindowLink final : public QObject {
public:
    explicit CountdownWindowLink(QWidget* window);
    ~CountdownWindowLink() override;

    bool WindowVisible() const { return m_exists.load() && m_visible.load(); }
    void Present(QImage frame);
    QImage Frame() const;
    int PresentedCount() const { return m_presented.load(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> m_window;
    std::atomic<bool> m_exists{true};
    std::atomic<bool> m_visible{false};
    std::atomic<bool> m_painting{false};
    std::atomic<int> m_presented{0};
    mutable std::mutex m_frameLock;
    QImage m_frame;
};

}  // namespace hestovan
