#pragma once
// The scroller of single-line text items: the item's text is drawn once into a
// strip image at Prepare; the drawing thread moves it from the right edge of the
// window to the left, one step of the item's speed per 20 ms frame, and raises the
// pass-finished flag when the text has left the window. Frames are composed on the
// worker into a QImage of the window's size and handed to the window's thread.
// Entry and exit effects are not drawn.

#include "Annodel/PlayerClock.h"
#include "common/QuibUseThread.h"
#include "platform/Types.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <memory>

class IPlayerMgr;
class IProperty;
class IVelmoraProgramWindowMgr;

class CTXTPlay {
public:
    static constexpr int kFrameMs = 20;

    CTXTPlay(HWND target, IProperty* item);
    virtual ~CTXTPlay();
    CTXTPlay(const CTXTPlay&) = delete;
    CTXTPlay& operator=(const CTXTPlay&) = delete;

    void Prepare(IVelmoraProgramWindowMgr* window, IPlayerMgr* screen);
    bool Play();
    bool Stop(bool release);

    // The single-line text player writes 2 to pause a prepared scroller.
    std::atomic<int>& State() { return m_state; }
    bool IsPrepared() const { return m_prepared.load(); }
    bool PassFinished() const { return m_passFinished.load(); }
    // Frames drawn since Play.
    int FrameCount() const { return m_frames.load(); }

    // One frame with the strip's left edge at x (the drawing thread's step).
    void ComposeFrame(int x, QImage& frame) const;
    QSize FrameSize() const { return m_frameSize; }
    int StripWidth() const { return m_strip.width(); }
    int Step() const { return m_step; }

private:
    void ScrollLoop();

    HWND m_target;
    IProperty* m_item;
    std::atomic<int> m_state{0};
    std::atomic<bool> m_prepared{false};
    std::atomic<bool> m_passFinished{false};
    std::atomic<int> m_frames{0};
    PlayEvent m_stopEvent{false};
    QSize m_frameSize;
    QImage m_strip;
    QColor m_background = Qt::black;
    bool m_transparent = false;
    int m_step = 1;
    QPointer<QWidget> m_widget;
    // The window the scrolling thread hands its frames to; set before the thread
    // starts and only read by it.
    QWidget* m_output = nullptr;
    std::unique_ptr<CQuibUseThread<CTXTPlay>> m_thread;
};

// The text of a text file: UTF-8 when it is valid UTF-8, else the ANSI code page;
// line breaks become spaces.
QString ReadLineText(const std::wstring& path);
