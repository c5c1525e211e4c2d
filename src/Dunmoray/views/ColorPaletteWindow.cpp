/*
 * Shows the palette and turns its mouse events into calls on a ColorPaletteSession, reporting the
 * outcome to the owning button. Presses, moves and releases pass through PressAt, MoveTo and
 * ReleaseAt in global coordinates, because the first press lands on the button and the pointer may
 * leave the palette. m_finished lets a single outcome through, be it a release, the small button
 * or lost activation. The window does not close itself on an outcome; the owner does that when it
 * is told.
 */
#include "Dunmoray/views/ColorPaletteWindow.h"

#include "Dunmoray/views/ColorPicker.h"
#include "common/gui/ColorRef.h"

#include <QEvent>
#include <QMouseEvent>
#include <QPainter>

namespace dunmoray {

namespace {

QPointer<ColorPaletteWindow>& CurrentPalette()
{
    static QPointer<ColorPaletteWindow> current;
    return current;
}

POINT ToPoint(const QPoint& p) { return POINT {p.x(), p.y()}; }

}  // namespace

ColorPaletteWindow::ColorPaletteWindow(CColorPicker* owner, COLORREF opening)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_owner(owner),
      m_session(opening),
      m_font(QStringLiteral("宋体"))
{
    setWindowTitle(QStringLiteral("Palatte"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(ColorPalette::kWidth, ColorPalette::kHeight);
    // Moves must arrive with no button held too, since the palette stays open after a release that
    // chose nothing.
    setMouseTracking(true);
    m_font.setPixelSize(12);
    CurrentPalette() = this;
}

ColorPaletteWindow::~ColorPaletteWindow()
{
    // A newer palette may have registered itself while this one waited for its deferred deletion;
    // that entry must stay.
    if (CurrentPalette() == this)
        CurrentPalette().clear();
}

ColorPaletteWindow* ColorPaletteWindow::Current() { return CurrentPalette().data(); }

void ColorPaletteWindow::PressAt(const QPoint& global)
{
    m_session.Press(ToPoint(global));
    update();
}

void ColorPaletteWindow::MoveTo(const QPoint& global)
{
    const QPoint local = mapFromGlobal(global);
    const auto area = ColorPaletteSession::AreaOf(ToPoint(local));
    // The session uses the pixel only outside the palette, so the screen is read just there; the 0
    // passed elsewhere is ignored.
    const COLORREF pixel = area == ColorPaletteSession::Area::Outside ? CColorPicker::ReadPixel(global) : 0;
    m_session.Move(ToPoint(global), ToPoint(local), pixel);
    // UpdatePaletteCursor grabs the mouse again on each move, so letting it go over the small
    // button has to come after this call.
    if (m_owner)
        m_owner->UpdatePaletteCursor(area == ColorPaletteSession::Area::Strip ||
                                     area == ColorPaletteSession::Area::SmallButton);
    // Over the small button the mouse is let go, so that the button can be clicked.
    if (area == ColorPaletteSession::Area::SmallButton)
        releaseMouse();
    update();
}

void ColorPaletteWindow::ReleaseAt(const QPoint& global)
{
    if (m_finished)
        return;
    const std::optional<COLORREF> chosen = m_session.Release(ToPoint(global));
    if (!chosen)
        return;
    // Set before the call, because the owner hides this window and a loss of activation on the way
    // could otherwise count as a second outcome.
    m_finished = true;
    if (m_owner)
        m_owner->OnPaletteReleased(*chosen);
}

void ColorPaletteWindow::ClickSmallButton()
{
    if (m_finished)
        return;
    m_finished = true;
    if (m_owner)
        m_owner->OnPaletteDialogRequested();
}

void ColorPaletteWindow::mousePressEvent(QMouseEvent* event)
{
    const QPoint local = event->position().toPoint();
    if (ColorPaletteSession::AreaOf(ToPoint(local)) == ColorPaletteSession::Area::SmallButton) {
        m_smallButtonPressed = true;
        update();
        return;
    }
    PressAt(event->globalPosition().toPoint());
}

void ColorPaletteWindow::mouseMoveEvent(QMouseEvent* event) { MoveTo(event->globalPosition().toPoint()); }

void ColorPaletteWindow::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_smallButtonPressed) {
        m_smallButtonPressed = false;
        // The button fires only when the release is over it too; elsewhere the release is handled
        // as an ordinary one.
        if (ColorPaletteSession::AreaOf(ToPoint(event->position().toPoint())) ==
            ColorPaletteSession::Area::SmallButton) {
            ClickSmallButton();
            return;
        }
    }
    ReleaseAt(event->globalPosition().toPoint());
}

void ColorPaletteWindow::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    // Losing the activation ends the choice like a release.
    if (event->type() == QEvent::ActivationChange && !isActiveWindow() && !m_finished && isVisible()) {
        m_finished = true;
        // Queued, so that the owner does not tear the window down inside its own event handler.
        // The colour is copied now, and the guarded pointer covers an owner destroyed in the
        // meantime.
        if (m_owner)
            QMetaObject::invokeMethod(
                m_owner, [owner = m_owner, c = m_session.Current()] { if (owner) owner->OnPaletteReleased(c); },
                Qt::QueuedConnection);
    }
}

void ColorPaletteWindow::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Swatches on black grid lines.
    p.fillRect(0, 0, ColorPalette::kColumns * ColorPalette::kPitch, ColorPalette::kSwatchAreaHeight, Qt::black);
    for (int i = 0; i < ColorPalette::kColumns * ColorPalette::kRows; ++i) {
        const int x = i % ColorPalette::kColumns * ColorPalette::kPitch;
        const int y = i / ColorPalette::kColumns * ColorPalette::kPitch;
        p.fillRect(x, y, ColorPalette::kSwatch, ColorPalette::kSwatch, ColorRefToQColor(ColorPalette::SwatchColor(i)));
    }
    if (const int hot = m_session.HotIndex(); hot >= 0) {
        QPen focus(Qt::white, 1, Qt::DotLine);
        p.setPen(focus);
        // The frame lies on the grid lines around the swatch: index 21 starts at (20, 10), and its
        // dotted outline covers x 19 to 29 and y 9 to 19.
        p.drawRect(hot % ColorPalette::kColumns * ColorPalette::kPitch - 1,
                   hot / ColorPalette::kColumns * ColorPalette::kPitch - 1, ColorPalette::kSwatch + 1,
                   ColorPalette::kSwatch + 1);
    }
    // The strip: preview, text and the small button.
    p.fillRect(0, 120, width(), 30, QColor(211, 211, 211));
    p.fillRect(4, 124, 37, 20, Qt::black);
    p.fillRect(5, 125, 35, 18, ColorRefToQColor(m_session.Current()));
    p.setFont(m_font);
    p.setPen(Qt::black);
    p.drawText(80, 127, 80, 16, Qt::AlignLeft | Qt::AlignTop,
               QString::fromStdWString(ColorPalette::HexText(m_session.Current())));
    const QRect button(ColorPalette::kSmallButtonX, ColorPalette::kSmallButtonY, ColorPalette::kSmallButtonSize,
                       ColorPalette::kSmallButtonSize);
    p.fillRect(button, QColor(211, 211, 211));
    p.setPen(m_smallButtonPressed ? Qt::gray : Qt::white);
    // drawRect reaches one pixel past the given size, so the rectangle is shrunk to keep the
    // outline inside the 16 by 16 area that AreaOf tests.
    p.drawRect(button.adjusted(0, 0, -1, -1));
    p.fillRect(button.left() + 4, button.top() + 4, 3, 3, QColor(255, 0, 0));
    p.fillRect(button.left() + 6, button.top() + 6, 3, 3, QColor(0, 255, 0));
    p.fillRect(button.left() + 8, button.top() + 8, 3, 3, QColor(255, 255, 0));
}

}  // namespace dunmoray
