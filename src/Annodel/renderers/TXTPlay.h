#pragma once
// The scroller of single-line text items: the item's text is drawn once into a
// strip image at Prepare; the drawing thread moves it from the right edge of the
// window to the left at the pace of the item's speed, and raises the pass-finished
// flag when the text has left the window. Frames are composed on the worker into a
// QImage of the window's size and handed to the window's thread.
// In the effects play style the text is cut into window-wide pages instead, each
// entering with the item's entry effect, shown for its stay time and, when the item
// asks for it, leaving with its exit effect.

#include "Annodel/PlayerClock.h"
#include "Annodel/effects/EffectPacing.h"
#include "Annodel/renderers/FramePool.h"
#include "common/QuibUseThread.h"
#include "platform/Types.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <memory>
#include <vector>

class IPlayerMgr;
class IProperty;
class IVelmoraProgramWindowMgr;

// One page of the effects play style: the characters from start, drawn with extra
// spacing pixels after each so that the page spreads over the frame's width.
struct TextPage {
    int start = 0;
    int length = 0;
    int spacing = 0;
    bool operator==(const TextPage&) const = default;
};

// Cuts a line of characters of the given widths into pages no wider than the frame
// (a character wider than the frame is a page of its own); a page narrower than the
// frame by at least a pixel per character is spread with that spacing.
std::vector<TextPage> CutTextPages(const std::vector<int>& widths, int frameWidth);

class CTXTPlay {
public:
    static constexpr int kFrameMs = 20;
    // A paused scroller looks for its resume this often.
    static constexpr int kPausedWaitMs = 200;
    // The strip of the scrolling style holds at most this many bytes: a longer text is
    // cut (with a trace line) where its strip would grow past it.
    static constexpr long long kMostStripBytes = 64LL * 1024 * 1024;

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
    // Where the frame with the strip's left edge at x can differ from the one with it
    // at previousX: the columns the strip covers in either, on the rows where the strip
    // holds more than its background.
    QRect StepChange(int previousX, int x) const;
    QSize FrameSize() const { return m_frameSize; }
    int StripWidth() const { return m_strip.width(); }
    // How far and how often the scroller moves.
    int Step() const { return m_pace.step; }
    int DelayMs() const { return m_pace.delay; }
    // The effects play style: its pages, each drawn at the frame's size.
    bool PagesMode() const { return m_pagesMode; }
    const std::vector<TextPage>& Pages() const { return m_pages; }
    QImage DrawPage(const TextPage& page) const;
    // The drawing thread's effects on the page being shown; a stop sets Stopped.
    void RunEntryEffect(int code);
    void RunExitEffect(int code);
    bool Stopped() const { return m_stopped.load(); }
    int EntryCode() const { return m_entryCode.load(); }
    int ExitCode() const { return m_exitCode.load(); }

private:
    void ScrollLoop();
    void PagesLoop();
    bool Stay();

    HWND m_target;
    IProperty* m_item;
    std::atomic<int> m_state{0};
    std::atomic<bool> m_prepared{false};
    std::atomic<bool> m_passFinished{false};
    std::atomic<int> m_frames{0};
    PlayEvent m_stopEvent{false};
    QSize m_frameSize;
    QImage m_strip;
    int m_stripTop = 0, m_stripBottom = 0;  // the rows [top, bottom) the strip draws on
    QColor m_background = Qt::black;
    bool m_transparent = false;
    EffectPace m_pace{kFrameMs, 1};
    bool m_pagesMode = false;
    QString m_text;
    QFont m_font;
    QColor m_textColor = Qt::white;
    std::vector<int> m_widths;
    std::vector<TextPage> m_pages;
    int m_textTop = 0;
    int m_entryEffect = 0, m_entryTime = 0, m_stayTime = 0;
    bool m_exitEnabled = false;
    int m_exitEffect = 0, m_exitTime = 0;
    std::atomic<int> m_entryCode{0}, m_exitCode{0};
    std::atomic<bool> m_stopped{false};
    EffectRandom m_random;
    QImage m_image, m_previous;  // the drawing thread's pages
    QPointer<QWidget> m_widget;
    // The window the scrolling thread hands its frames to; set before the thread
    // starts and only read by it.
    QWidget* m_output = nullptr;
    // The drawing thread's frames, reused while one play runs.
    FramePool m_framePool;
    std::unique_ptr<CQuibUseThread<CTXTPlay>> m_thread;
};
