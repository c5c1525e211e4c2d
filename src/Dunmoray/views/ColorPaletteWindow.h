#pragma once
// The drop-down palette of CColorPicker: 228 swatches, the preview strip and the small
// button that asks for the system colour dialog. It holds the mouse from its opening
// to the release; moving out of it picks screen pixels (the eyedropper). Only one
// palette is open at a time.

#include "Dunmoray/views/ColorPalette.h"

#include <QFont>
#include <QPointer>
#include <QWidget>

namespace dunmoray {

class CColorPicker;

class ColorPaletteWindow final : public QWidget {
    Q_OBJECT
public:
    ColorPaletteWindow(CColorPicker* owner, COLORREF opening);
    ~ColorPaletteWindow() override;

    // The palette that is open now, if any.
    static ColorPaletteWindow* Current();

    const ColorPaletteSession& Session() const { return m_session; }
    // The mouse in global coordinates, as the held mouse reports it.
    void PressAt(const QPoint& global);
    void MoveTo(const QPoint& global);
    void ReleaseAt(const QPoint& global);
    void ClickSmallButton();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    QPointer<CColorPicker> m_owner;
    ColorPaletteSession m_session;
    QFont m_font;
    bool m_finished = false;
    bool m_smallButtonPressed = false;
};

}  // namespace dunmoray
