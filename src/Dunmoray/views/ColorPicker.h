#pragma once
// The program's colour button: it shows the chosen colour; pressing it drops down the
// palette (ColorPaletteWindow), which also works as an eyedropper over the whole
// screen and offers the system colour dialog. Every chosen colour reaches the parent
// as the signal ColorApplied with the button's control id, queued as a posted command
// would be; the parent reads the colour from the button.

#include "Dunmoray/views/ColorPaletteWindow.h"
#include "platform/Types.h"

#include <QPointer>
#include <QPushButton>

#include <functional>

class QPoint;

namespace dunmoray {

class CColorPicker final : public QPushButton {
    Q_OBJECT
public:
    // The colour of the screen pixel at a global point (the eyedropper's source).
    using PixelReader = std::function<COLORREF(const QPoint&)>;
    // The system colour dialog; false when cancelled.
    using ColorDialog = std::function<bool(COLORREF initial, COLORREF& chosen)>;

    explicit CColorPicker(QWidget* parent = nullptr, int controlId = 0);
    ~CColorPicker() override;

    COLORREF GetColor() const { return m_color; }
    int ControlId() const { return m_controlId; }
    // A widget whose text shows the colour as "#RRGGBB" (its "text" property).
    void SetBuddy(QWidget* buddy) { m_buddy = buddy; }
    void ApplyColor(COLORREF color);

    bool IsPaletteOpen() const { return m_palette != nullptr; }
    ColorPaletteWindow* Palette() const { return m_palette.data(); }
    // Opens the palette as a press on the button does, at `press` (global).
    void OpenPalette(const QPoint& press);

    // For tests and for platforms without screen grabbing.
    static void SetPixelReader(PixelReader reader);
    static void SetColorDialog(ColorDialog dialog);
    static COLORREF ReadPixel(const QPoint& global);

    // Called by the palette: the colour of a release (or deactivation); the small
    // button's request for the colour dialog.
    void OnPaletteReleased(COLORREF color);
    void OnPaletteDialogRequested();
    // The cursor over the palette: the dropper, except over its bottom strip.
    void UpdatePaletteCursor(bool overStrip);

signals:
    void ColorApplied(int controlId);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void ClosePalette();

    QPointer<QWidget> m_buddy;
    COLORREF m_color;
    QPointer<ColorPaletteWindow> m_palette;
    int m_controlId;
};

}  // namespace dunmoray
