#pragma once
// The status line under a controller's view: the controller's status text at the
// left and, each behind its own small picture, the counts of connected,
// disconnected and faulty boxes at the right. Everything is drawn into memory
// pictures first; the screen gets one copy of the bar picture. The status text may
// be set from any thread; the drawing happens on the bar's own thread whenever the
// bar is visible.

#include <QImage>
#include <QWidget>

#include <array>
#include <functional>
#include <mutex>
#include <string>

class ISenderCardControl;
class QTimer;

class CStatusBarMgr : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShow = 5;  // the show command that makes the bar visible
    static constexpr int kHeight = 27;
    static constexpr int kTimerMs = 200;
    enum PaneIndex { kText = 0, kConnected = 1, kDisconnected = 2, kFaulty = 3 };

    struct StatusPane {
        int x = 0;
        int width = 0;
        int height = 0;
        QImage picture;
        uint32_t textColour = 0;  // COLORREF
        std::wstring text;
        int pictureWidth = 0;
        int pictureHeight = 0;
        int textX = 0;
        int textY = 0;
        bool bold = false;
    };

    // partner: the controller's dialog (not owned, may be null); bound: the main
    // panel's module-wide bound flag (empty: never bound).
    explicit CStatusBarMgr(ISenderCardControl* partner, QWidget* parent = nullptr,
                           std::function<bool()> bound = {});

    // Any thread.
    void SetStatusText(const std::wstring& text);
    // kShow makes the bar visible and starts the count refresh; anything else hides it.
    bool ShowBar(int command);
    // One refresh of the counts (the timer's tick).
    void RefreshCounts();

    const StatusPane& Pane(int index) const { return m_panes[static_cast<size_t>(index)]; }
    const QImage& BarPicture() const { return m_bar; }
    bool BarVisible() const { return m_visible; }
    // How often the bar picture was copied to the screen.
    int ScreenCopies() const { return m_screenCopies; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void SetUpPane(StatusPane& pane, int x, const wchar_t* pictureFile, const std::wstring& text);
    void RenderPaneText(StatusPane& pane, const std::wstring& text);
    // The panes' texts as the bar's accessible description ("text | 7 | 0 | 1"), for
    // screen readers: the bar itself is one picture.
    void DescribePanes();
    void CopyPaneToBar(const StatusPane& pane);
    void MovePane(StatusPane& pane, int x);
    void ShowStatusText();
    void CopyToScreen();

    ISenderCardControl* m_partner;
    std::function<bool()> m_bound;
    QImage m_bar;
    std::array<StatusPane, 4> m_panes;
    std::mutex m_textLock;  // the status text is handed over by worker threads
    std::wstring m_statusText;
    bool m_visible = false;
    std::array<int, 3> m_counts{};
    QTimer* m_timer;
    int m_screenCopies = 0;
};
