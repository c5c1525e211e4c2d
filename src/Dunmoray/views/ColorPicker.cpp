/*
 * Paints the colour button and runs its palette from opening to the chosen colour. A left press
 * calls OpenPalette, which creates the window, gives it the mouse and passes the press on; the
 * palette answers through OnPaletteReleased or OnPaletteDialogRequested. Both close the palette
 * first, and a new colour goes through ApplyColor, which stores it, informs the buddy and queues
 * the signal. The pixel reader and the colour dialog hook are shared by all buttons; while one is
 * empty, Qt's own function does the work.
 */
#include "Dunmoray/views/ColorPicker.h"

#include "Dunmoray/views/ColorPaletteWindow.h"
#include "common/gui/ColorRef.h"

#include <QApplication>
#include <QBitmap>
#include <QColorDialog>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>

namespace dunmoray {

namespace {

CColorPicker::PixelReader& PixelReaderSlot()
{
    static CColorPicker::PixelReader reader;
    return reader;
}

CColorPicker::ColorDialog& ColorDialogSlot()
{
    static CColorPicker::ColorDialog dialog;
    return dialog;
}

// A 16 by 16 dropper, hot spot at its tip (0, 15).
QCursor DropperCursor()
{
    QBitmap shape(16, 16);
    shape.fill(Qt::color0);
    QPainter p(&shape);
    p.setPen(Qt::color1);
    for (int i = 0; i < 10; ++i)
        p.drawPoint(i, 15 - i);  // the glass tube
    p.drawLine(1, 15, 3, 15);
    p.drawRect(9, 2, 4, 4);  // the bulb
    p.drawLine(8, 6, 12, 2);
    p.end();
    // The same bitmap serves as shape and mask, so set pixels are black and the others
    // transparent.
    return QCursor(shape, shape, 0, 15);
}

}  // namespace

CColorPicker::CColorPicker(QWidget* parent, int controlId)
    : QPushButton(parent),
      m_color(QColorToColorRef(QApplication::palette().color(QPalette::Button))),
      m_controlId(controlId)
{
}

// The palette has no parent widget, so it would outlive the button if it were not closed here.
CColorPicker::~CColorPicker() { ClosePalette(); }

void CColorPicker::ApplyColor(COLORREF color)
{
    m_color = color;
    const int id = m_controlId;
    // Receivers run later and read the colour at that time: after two quick calls both signals
    // find the second one. Qt drops the queued call if the button is destroyed first.
    QMetaObject::invokeMethod(this, [this, id] { emit ColorApplied(id); }, Qt::QueuedConnection);
    if (m_buddy)
        m_buddy->setProperty("text", QString::fromStdWString(ColorPalette::HexText(color)));
    update();
}

void CColorPicker::SetPixelReader(PixelReader reader) { PixelReaderSlot() = std::move(reader); }
void CColorPicker::SetColorDialog(ColorDialog dialog) { ColorDialogSlot() = std::move(dialog); }

COLORREF CColorPicker::ReadPixel(const QPoint& global)
{
    if (PixelReaderSlot())
        return PixelReaderSlot()(global);
    QScreen* screen = QGuiApplication::screenAt(global);
    if (!screen)
        return RGB(0, 0, 0);
    // The grab counts from the screen's own corner: on a screen starting at x = 1920, global x
    // 2000 becomes 80.
    const QPoint local = global - screen->geometry().topLeft();
    const QImage pixel = screen->grabWindow(0, local.x(), local.y(), 1, 1).toImage();
    return pixel.isNull() ? RGB(0, 0, 0) : QColorToColorRef(pixel.pixelColor(0, 0));
}

void CColorPicker::mousePressEvent(QMouseEvent* event)
{
    QPushButton::mousePressEvent(event);
    if (event->button() == Qt::LeftButton)
        OpenPalette(event->globalPosition().toPoint());
}

void CColorPicker::OpenPalette(const QPoint& press)
{
    if (m_palette)
        return;
    // Only one palette is open in the module at a time.
    if (ColorPaletteWindow* other = ColorPaletteWindow::Current())
        other->close();
    const QRect screenArea =
        screen() ? screen()->geometry() : QRect(0, 0, ColorPalette::kWidth, ColorPalette::kHeight);
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    const RECT button {topLeft.x(), topLeft.y(), topLeft.x() + width(), topLeft.y() + height()};
    const POINT at = ColorPalette::Placement(button, screenArea.width(), screenArea.height());
    // The constructor registers the new palette as the current one, so another had to be closed
    // before this.
    m_palette = new ColorPaletteWindow(this, m_color);
    m_palette->move(at.x, at.y);
    // Qt grabs the mouse only for a visible widget, so showing comes first. The press landed on
    // the button and is handed over as the point that the release is compared with.
    m_palette->show();
    m_palette->grabMouse(DropperCursor());
    m_palette->PressAt(press);
    update();
}

void CColorPicker::ClosePalette()
{
    if (!m_palette)
        return;
    ColorPaletteWindow* palette = m_palette.data();
    // Cleared first, so that a nested call while the window is hidden returns at once. Deletion is
    // deferred because the palette's own mouse handler may still be running.
    m_palette.clear();
    palette->releaseMouse();
    palette->hide();
    palette->deleteLater();
}

void CColorPicker::OnPaletteReleased(COLORREF color)
{
    ClosePalette();
    if (color != m_color)
        ApplyColor(color);
    else
        update();
}

void CColorPicker::OnPaletteDialogRequested()
{
    // The palette stays on top and may hold the mouse, so it has to be gone before the dialog
    // opens.
    ClosePalette();
    update();
    COLORREF chosen = m_color;
    bool ok = false;
    if (ColorDialogSlot()) {
        ok = ColorDialogSlot()(m_color, chosen);
    } else {
        const QColor picked = QColorDialog::getColor(ColorRefToQColor(m_color), window());
        ok = picked.isValid();
        if (ok)
            chosen = QColorToColorRef(picked);
    }
    if (ok)
        ApplyColor(chosen);
}

void CColorPicker::UpdatePaletteCursor(bool overStrip)
{
    if (m_palette)
        m_palette->grabMouse(overStrip ? QCursor(Qt::ArrowCursor) : DropperCursor());
}

void CColorPicker::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    const QRect client = rect();
    const QColor face = QApplication::palette().color(QPalette::Button);
    const QColor shadow = QApplication::palette().color(QPalette::Shadow);
    if (!m_palette) {
        // A raised 3-D frame with a face-coloured frame inside it.
        p.setPen(Qt::white);
        p.drawLine(client.topLeft(), client.topRight());
        p.drawLine(client.topLeft(), client.bottomLeft());
        p.setPen(shadow);
        p.drawLine(client.bottomLeft(), client.bottomRight());
        p.drawLine(client.topRight(), client.bottomRight());
        p.setPen(face);
        p.drawRect(client.adjusted(1, 1, -2, -2));
    }
    const QRect inner = client.adjusted(3, 3, -3, -3);
    p.fillRect(inner, ColorRefToQColor(m_color));
    // A sunken edge one pixel outside the colour, with a notch for the arrow box.
    p.setPen(shadow);
    p.drawLine(inner.left() - 1, inner.top() - 1, inner.right() + 1, inner.top() - 1);
    p.drawLine(inner.left() - 1, inner.top() - 1, inner.left() - 1, inner.bottom() + 1);
    p.setPen(Qt::white);
    // QRect's bottom and right name the last pixel inside, so these lie one past the colour. For a
    // 60 by 20 button inner ends at (56, 16), giving right 57 and bottom 17, and the arrow box
    // covers x 52 to 57 and y 14 to 17.
    const int bottom = inner.bottom() + 1;
    const int right = inner.right() + 1;
    p.drawLine(inner.left() - 1, bottom, right - 6, bottom);
    p.drawLine(right - 6, bottom, right - 6, bottom - 4);
    p.drawLine(right - 6, bottom - 4, right, bottom - 4);
    p.drawLine(right, inner.top() - 1, right, bottom - 3);
    // The arrow box in the bottom-right corner.
    const QRect box(right - 5, bottom - 3, 6, 4);
    p.fillRect(box, face);
    p.setPen(Qt::black);
    const int cx = box.left() + box.width() / 2;
    // Rows of five, three and one pixels form an arrow pointing down.
    p.drawLine(cx - 2, box.top(), cx + 2, box.top());
    p.drawLine(cx - 1, box.top() + 1, cx + 1, box.top() + 1);
    p.drawPoint(cx, box.top() + 2);
}

}  // namespace dunmoray
