#pragma once
// `ISlideShowPlayImpl`: plays the presentations of Office items as slide shows, one
// show record per item, each in a window of its own placed over the window that
// shows the item. Each slide stays for its advance time from the presentation
// (the default slide time when it has none; never less than the timer's step); the
// slides advance on the player's own timer, and tests drive the timer through
// Advance with their own clock. All calls come on the user-interface thread.

#include "Elsmoor/SlideShowWindow.h"
#include "Elsmoor/SlideSource.h"
#include "common/content/ISlideShowPlayInterface.h"
#include "common/office/DocumentOpener.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace elsmoor {

class ISlideShowPlayImpl final : public QObject, public ISlideShowPlayInterface {
public:
    struct Options {
        SlideSource slides;                      // default: LibreOffice
        std::function<int64_t()> clockMs;        // default: a steady clock
        std::chrono::milliseconds slideTime{5000};  // for slides without a time of their own
        bool ownTimer = true;                    // tests call Advance themselves
        office::UrlOpener opener;                // default: the desktop's opener
    };

    ISlideShowPlayImpl();
    explicit ISlideShowPlayImpl(Options options);
    ~ISlideShowPlayImpl() override;

    int GetStatus() override { return m_status; }
    int Release() override { return m_status; }
    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override;

    int Open(IProperty* item) override;
    int RemovePresentation(IProperty* item) override;
    int ClearPresentations() override;
    int PreparePresentations() override;
    int Play(IProperty* item) override;
    int RePlay(IProperty* item) override;
    int Pause(IProperty* item, bool keepVisible) override;
    int GetState(IProperty* item) override;
    bool IsPlaying(IProperty* item) override;
    int Stop(IProperty* item) override;
    int ClosePresentation(IProperty* item) override;
    int CloseAllPresentations() override;
    int UpdatePlayRegion(IProperty* item) override;
    // Our show windows never have a task-bar entry: nothing to switch.
    void SetTaskIconHidden(IProperty*, bool) override {}
    int RunProgram(IProperty* item) override;

    // Moves every playing show on to the slides its time has reached.
    void Advance();

    bool PlayFlag() const { return m_playFlag; }
    size_t ShowCount() const { return m_shows.size(); }
    // The item's show window, or null.
    const SlideShowWindow* ShowWindow(IProperty* item) const;

private:
    struct Show {
        IProperty* item = nullptr;
        QPointer<QWidget> host;
        // A child of the host, which Qt deletes with it: held by a guarded pointer
        // and deleted here only while it still lives.
        QPointer<SlideShowWindow> window;
        int state = 0;
        bool loops = false;
        bool ready = false;
        int64_t slideStarted = 0;
        std::vector<std::optional<int>> advanceMs;  // by slide, from the presentation

        Show() = default;
        ~Show() { CloseWindow(); }
        Show(const Show&) = delete;
        Show& operator=(const Show&) = delete;
        void CloseWindow() { delete window.data(); }
    };

    Show* Find(IProperty* item);
    const Show* Find(IProperty* item) const;
    Show* Ready(IProperty* item);
    int Result(int status);
    int Load(Show& show);
    // How long the slide at `position` stays, in milliseconds.
    int64_t SlideTime(const Show& show, int position) const;
    void Start(Show& show);
    static QWidget* HostWindowOf(IProperty* item);
    static QString DocumentOf(IProperty* item);

    Options m_options;
    int m_status = 0;
    bool m_playFlag = false;
    std::vector<std::unique_ptr<Show>> m_shows;
    QTimer m_timer;
};

}  // namespace elsmoor
