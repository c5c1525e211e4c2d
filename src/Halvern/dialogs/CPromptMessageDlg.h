#pragma once
// The progress prompt of the controller plug-in: a borderless 300 x 150 panel in
// the middle of the screen, dark with a grey frame, with one line of gold text.
// Its owner attaches a worker and runs it modally; the prompt starts the worker
// when it opens, the worker replaces the text as it goes (from its own thread) and
// finally closes it. All drawing happens on the prompt's thread into a memory
// picture that a paint copies to the window.

#include <QDialog>
#include <QImage>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>

class IBaseThread;

class CPromptMessageDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 300;
    static constexpr int kHeight = 150;
    static constexpr uint32_t kGold = 0x00D7FF;        // COLORREF: red 255, green 215, blue 0
    static constexpr uint32_t kBackground = 0x524250;  // red 80, green 66, blue 82
    using PauseFunction = std::function<void(std::chrono::milliseconds)>;

    explicit CPromptMessageDlg(QWidget* parent = nullptr);
    ~CPromptMessageDlg() override;

    // The owner's worker, started when the prompt opens; not owned.
    void AttachWorker(IBaseThread* worker) { m_worker = worker; }
    // Runs the prompt modally until it is closed.
    int RunModal() { return exec(); }

    // Any thread: stores the text; with repaint the prompt's thread draws it.
    void SetMessage(std::wstring text, bool repaint);
    // Any thread.
    void SetTextColour(uint32_t colour) { m_colour.store(colour); }
    // The prompt's thread: stores a text in the ANSI code page and draws it at once.
    void ShowAnsiMessage(const char* text);
    // True while the prompt is open.
    bool IsWindowOpen() const { return m_open.load(); }
    // Any thread: ends the current run as a cancel (does nothing once it has ended).
    void Close();
    // The worker's pause after a text, so that it can be read.
    void Pause(std::chrono::milliseconds duration) const;
    void SetPauseForTest(PauseFunction pause) { m_pause = std::move(pause); }

    std::wstring Message() const;
    const QImage& Picture() const { return m_picture; }
    int Runs() const { return m_runs.load(); }

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void done(int result) override;

private:
    void BuildPicture();
    void DrawMessage();

    IBaseThread* m_worker = nullptr;
    mutable std::mutex m_textLock;  // the text is written by the worker, read by the prompt
    std::wstring m_text;
    std::atomic<uint32_t> m_colour{kGold};
    std::atomic<bool> m_open{false};
    std::atomic<int> m_runs{0};
    QImage m_picture;
    PauseFunction m_pause;
};
