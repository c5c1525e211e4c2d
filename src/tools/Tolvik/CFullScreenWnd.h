#pragma once
// The full-screen pattern window: a borderless window over the primary display that
// shows one pattern (see PatternMaths.h). The grey sweep and the moving patterns
// advance on a timer of the user-interface thread at their period; every frame is
// drawn into one kept image and shown with one image draw. Keys and mouse buttons act
// as the control pages describe; Esc and the right button ask the owner to close the
// window (closeRequested).

#include "tools/Tolvik/PatternFrame.h"

#include <QImage>
#include <QTimer>
#include <QWidget>

#include <filesystem>
#include <functional>

class CLanguageClass;

class CFullScreenWnd : public QWidget {
    Q_OBJECT
public:
    // Reads the information-text height from the user's Run.ini of `programFolder`
    // ([font] size, 10 when absent).
    explicit CFullScreenWnd(const std::filesystem::path& programFolder = {});

    // The pattern fields, set by a page before Create.
    int pattern = tolvik::kGreyField;
    int speed = 10;
    int spacing = 5;
    bool option = false;
    uint32_t colour = 0;

    // Creates (shows) the window at `rect` with the fields set; the per-window state
    // starts afresh and the animated patterns start their timer.
    bool Create(const QRect& rect);
    // Destroys (hides) the window: the timer stops, a hidden cursor shows again.
    void Destroy();
    bool HasWindow() const { return m_open; }

    // One tick of the timer of the grey sweep or of a moving pattern.
    void Tick();
    // Runs the manual-colour dialog (queued after Space on the grey field); tests
    // replace the runner.
    // The texts of the manual-colour dialog come from here (none: its own texts).
    void SetLanguage(CLanguageClass* language) { m_language = language; }
    void SetManualColourRunner(std::function<void()> runner) { m_manualColour = std::move(runner); }
    // The grey level and channel mode, set by the manual-colour dialog.
    void SetGrey(tolvik::GreyState state);
    tolvik::GreyState Grey() const { return m_grey; }

    int LineOffset() const { return m_lineOffset; }
    QPoint CrossPoint() const { return m_cross; }
    bool Tracking() const { return m_tracking; }
    bool Paused() const { return m_paused; }
    bool InfoHidden() const { return m_infoHidden; }
    bool CursorHidden() const { return m_cursorHidden; }
    int FontSize() const { return m_fontSize; }
    int TimerInterval() const { return m_timer.isActive() ? m_timer.interval() : 0; }
    // The last frame drawn.
    const QImage& Frame() const { return m_frame; }

    // Draws the current state into the frame and shows it.
    void Redraw();

signals:
    void closeRequested();

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    bool IsAnimated() const;
    void RunManualColour();

    QImage m_frame;
    QTimer m_timer;
    tolvik::GreyState m_grey;
    int m_lineOffset = 0;
    QPoint m_cross;
    bool m_tracking = true;
    bool m_paused = false;
    bool m_infoHidden = false;
    bool m_cursorHidden = false;
    bool m_open = false;
    int m_fontSize = 10;
    std::function<void()> m_manualColour;
    CLanguageClass* m_language = nullptr;
};
