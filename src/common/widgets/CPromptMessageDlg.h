#pragma once
// The prompt window shown while a longer operation runs, in every program: 300 pixels
// wide, one line of text (gold unless another colour is set) on dark violet inside a
// grey frame, drawn by itself into a picture that a paint copies to the window. Its
// look (height, where the text stands, where the window stands) is the program's:
// the designers' is the default, the controller manager's is ControllerLook(). It
// starts the operation's worker when it opens, once per run; the worker replaces the
// text from any thread (the drawing is handed to the window's thread) and closes the
// window with Close once the work is done.

#include <QColor>
#include <QDialog>
#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

class IBaseThread;

// How a program's prompt looks and where it stands.
struct PromptLook {
    int height = 100;
    QColor background{80, 66, 82};
    QRect frame{4, 4, 292, 92};  // drawn with a 4-pixel grey pen
    QPoint origin{10, 45};       // the first line's baseline
    bool originIsTop = false;    // origin.y() is the top of the first line (the font's ascent is added)
    bool clip = true;            // a long text ends at the frame; else it runs off the edge
    bool lines = false;          // a line break starts a new line below
    QString font;                // the font family; empty: the default
    enum class Place { OverParent, Screen, AvailableScreen } place = Place::OverParent;  // where it is centred
    bool blankOnOpen = false;    // each run starts with no text drawn
    bool keysClose = false;      // Escape closes it; else no key does, only its owner
};

class CPromptMessageDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 100;                // the designers' prompt
    static constexpr uint32_t kGold = 0x00D7FF;        // COLORREF: red 255, green 215, blue 0
    using PauseFunction = std::function<void(std::chrono::milliseconds)>;

    using Look = PromptLook;
    // The controller manager's prompt: 300 x 150, centred on the screen, the text from
    // (10, 70) in lines and unclipped, a blank picture at each run.
    static Look ControllerLook();
    // The player's: 300 x 150, centred on the screen's available area, one clipped line
    // with its baseline at (10, 82).
    static Look PlayerLook();

    explicit CPromptMessageDlg(QWidget* parent = nullptr, Look look = Look());
    ~CPromptMessageDlg() override;

    // Called when a run opens (the worker's start).
    void SetStartOnOpen(std::function<void()> start) { m_start = std::move(start); }
    // The worker started when a run opens; not owned; null: none.
    void AttachWorker(IBaseThread* worker);
    // Runs the prompt modally until it is closed.
    int RunModal() { return exec(); }

    // Any thread: stores the text; with redraw the window's thread draws it.
    void SetMessage(std::wstring text, bool redraw);
    // Any thread: stores the text and draws it (at once on the window's thread).
    void SetMessageText(const QString& text);
    // The window's thread: a text in the system code page, drawn at once; null is ignored.
    void SetMessage(const char* ansiText);
    // Any thread.
    void SetTextColour(uint32_t colour) { m_colour.store(colour); }
    uint32_t TextColour() const { return m_colour.load(); }
    // True while a run is open.
    bool IsWindowOpen() const { return m_open.load(); }
    // Any thread: ends the current run as a cancel (nothing once that run has ended).
    void Close();
    // The worker's pause after a text, so that it can be read.
    void Pause(std::chrono::milliseconds duration) const;
    void SetPauseForTest(PauseFunction pause) { m_pause = std::move(pause); }

    std::wstring Message() const;
    // The window's picture as it is shown.
    const QImage& Picture() const { return m_picture; }
    int Runs() const { return m_runs.load(); }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void done(int result) override;

private:
    void Draw(bool withText);

    const Look m_look;
    mutable std::mutex m_textLock;  // the text is written by the worker, read by the window
    QString m_text;
    std::atomic<uint32_t> m_colour{kGold};
    std::atomic<bool> m_open{false};
    std::atomic<int> m_runs{0};
    QImage m_picture;
    std::function<void()> m_start;
    PauseFunction m_pause;
};
