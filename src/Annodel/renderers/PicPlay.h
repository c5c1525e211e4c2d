#pragma once
// The picture renderer of picture, text and office items: shows the item's page
// images one after another, each for the item's stay time, then reports the item
// as finished and keeps the last page on screen. Pages are drawn on a worker
// thread into a QImage of the window's size and handed to the window's thread.
// Each page comes in with the item's entry effect and, when the item asks for one,
// leaves with its exit effect; without an exit effect a page enters over the page
// before it.
//
// Text and office items are converted into an image package through their
// conversion services; a missing service leaves the renderer unprepared.

#include "Annodel/PlayerClock.h"
#include "Annodel/effects/EffectPacing.h"
#include "Annodel/renderers/FramePool.h"
#include "Annodel/renderers/OfficePackageLease.h"
#include "common/QuibUseThread.h"
#include "common/content/ImagePackage.h"
#include "platform/Types.h"

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

class IPlayerMgr;
class IProperty;
class IVelmoraProgramWindowMgr;

class CPicPlay {
public:
    CPicPlay(HWND target, IProperty* item);
    virtual ~CPicPlay();
    CPicPlay(const CPicPlay&) = delete;
    CPicPlay& operator=(const CPicPlay&) = delete;

    // Loads or converts the item's pages for the programme window's size.
    void Prepare(IVelmoraProgramWindowMgr* window, IPlayerMgr* screen);
    bool Play();
    bool Pause();
    bool Stop(bool release);
    bool Replay();
    // True when not prepared, else once every page was shown for its time.
    bool IsFinished() const;

    int State() const { return m_state.load(); }
    bool IsPrepared() const { return m_prepared.load(); }
    int PageCount() const;
    QSize FrameSize() const { return m_frameSize; }
    // Draws page i into a frame of the window's size (the drawing thread's step).
    QImage ComposeFrame(const QImage& page) const;
    // The drawing thread's effects on the composed page (codes 1..44): 1 when the
    // effect ran to its end or had nothing to draw, 0 when a stop ended it.
    int RunEntryEffect(int code);
    int RunExitEffect(int code);
    // The codes of the current play (a stored random code already drawn).
    int EntryCode() const { return m_entryCode.load(); }
    int ExitCode() const { return m_exitCode.load(); }

private:
    void DrawLoop();
    bool PreparePicture();
    bool PreparePackage(const std::wstring& package);
    QImage DecodePage(int index);
    bool WaitStay();

    HWND m_target;
    IProperty* m_item;
    std::atomic<int> m_state{0};
    std::atomic<bool> m_prepared{false};
    std::atomic<bool> m_finished{false};
    PlayEvent m_stopEvent{false};
    PlayEvent m_stateChanged{false};
    QSize m_frameSize;
    QColor m_background = Qt::black;
    bool m_transparent = false;
    int m_stayMs = 0;
    int m_entryEffect = 0, m_entryTime = 0;
    bool m_exitEnabled = false;
    int m_exitEffect = 0, m_exitTime = 0;
    std::atomic<int> m_entryCode{0}, m_exitCode{0};
    EffectRandom m_random;
    // The drawing thread's pages: the one being shown and the one before it.
    QImage m_image, m_previous;
    QPointer<QWidget> m_widget;
    // The window the drawing thread hands its frames to; set before the thread starts
    // and only read by it. The window outlives its items' threads.
    QWidget* m_output = nullptr;
    std::vector<QImage> m_pages;  // a picture: its one page
    mutable std::mutex m_packageLock;
    std::unique_ptr<CParseFile> m_package;
    OfficePackageLease m_officePackage;  // an office item's fitted pages, while prepared
    // The drawing thread's frames, reused while one play runs.
    FramePool m_framePool;
    std::unique_ptr<CQuibUseThread<CPicPlay>> m_thread;
};
