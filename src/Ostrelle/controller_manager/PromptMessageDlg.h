#pragma once
// The small prompt window shown while a worker talks to the controller manager:
// 300 x 150, its own dark background and grey frame, one line of text in the prompt
// colour. It starts its worker when it opens and closes when the worker asks it to.
// The worker reaches it only through PromptChannel(), whose calls are queued to the
// window's thread.

#include "Ostrelle/controller_manager/ScreenPipeTasks.h"

#include <QDialog>
#include <QImage>
#include <QString>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace ostrelle {

class CPromptMessageDlg final : public QDialog, private IPromptChannel {
    Q_OBJECT
public:
    using Hold = std::function<void(std::chrono::milliseconds)>;

    // `hold` keeps a text on screen for its time on the worker's thread (a sleep by
    // default; tests give their own).
    explicit CPromptMessageDlg(QWidget* parent = nullptr, Hold hold = {});
    ~CPromptMessageDlg() override;

    // The work to run on its own thread once the window opens; it may use the channel.
    void SetThread(std::function<void(IPromptChannel&)> work) { m_work = std::move(work); }
    void SetTextColour(uint32_t colour) { m_colour = colour; }
    void SetMessage(const QString& text, bool redraw);
    const QString& Message() const { return m_message; }
    uint32_t TextColour() const { return m_colour; }
    // The picture shown (background, frame and text).
    const QImage& Picture() const { return m_picture; }

    // Runs modally: shows the window, starts the work, returns when it is closed.
    int exec() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ShowPromptText(const std::wstring& text, int holdMs, uint32_t colour) override;
    void ClosePrompt() override;
    void Redraw();

    Hold m_hold;
    std::function<void(IPromptChannel&)> m_work;
    std::thread m_worker;
    QString m_message;
    uint32_t m_colour = kPromptTextColour;
    QImage m_picture;
};

}  // namespace ostrelle
