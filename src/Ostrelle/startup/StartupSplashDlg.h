#pragma once
// The start-up splash: a 500 x 281 picture with the product's name, version and
// owner, shown while the main window initialises hidden. It is also the player's
// start-up clock: after two ticks of its 1000 ms timer it hides itself, hands over
// (the main window applies its start-up options) and shows the main window, also
// when [StartupSplash] show "false" keeps the picture invisible.

#include "Ostrelle/startup/SplashTexts.h"

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <functional>

namespace ostrelle {

class CStartupSplashDlg final : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 500;
    static constexpr int kHeight = 281;
    static constexpr int kTickMs = 1000;

    CStartupSplashDlg(SplashTexts texts, QWidget* parent);

    // Builds the picture (unless `show` is false) and starts the timer. `handOver`
    // runs when the second tick has hidden the splash.
    void Start(bool show, std::function<void()> handOver);

    // One timer tick (the timer calls it; tests call it directly).
    void OnTimerTick();

    bool TimerActive() const { return m_timer.isActive(); }
    int TicksLeft() const { return m_ticks; }
    const QImage& Picture() const { return m_image; }
    const SplashTexts& Texts() const { return m_texts; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void BuildPicture();

    SplashTexts m_texts;
    int16_t m_ticks = 2;
    QImage m_image;
    QTimer m_timer;
    std::function<void()> m_handOver;
};

}  // namespace ostrelle
