// The painting of the screen player's window: background colour or picture, border,
// programme-window rings and selection frames.

#include "Annodel/scheduling/PlayerMgrControl.h"

#include "Annodel/scheduling/ProgramWindowObject.h"
#include "Annodel/scheduling/VelmoraProgramImpl.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "Annodel/screen/ProgramWindowWidget.h"
#include "Annodel/screen/ScreenEditing.h"
#include "Annodel/screen/ScreenPlayerWidget.h"
#include "common/AnnodelIds.h"
#include "common/SupportHelpers.h"
#include "common/gui/ColorRef.h"
#include "common/property/IProgramWndProperty.h"
#include "common/property/IScreenProperty.h"

#include <QFileInfo>
#include <QPainter>

namespace {

// COLORREF is laid out as 0x00BBGGRR, so this is red 255, green 215 and blue 0.
constexpr COLORREF kActiveHandle = 0x0000D7FF;  // gold
constexpr COLORREF kInactiveHandle = 0x00FFFFFF;

// The ring of `rect` that is `width` wide on the inside.
QRegion Ring(QRect rect, int width)
{
    // A rectangle of 100 by 50 with width 5 loses its inner 90 by 40. When the width is more than
    // half the size, the inner rectangle is empty and the whole of `rect` stays as the ring.
    if (width <= 0)
        return QRegion();
    QRegion ring(rect);
    ring -= QRegion(rect.adjusted(width, width, -width, -width));
    return ring;
}

}  // namespace

// Starts from the client area and cuts out what is covered by other windows or drawn later by
// PaintScreen, which uses the result as its clip. It also sets the screen tracker's rectangle
// while stopped, so it is more than a query.
QRegion CPlayerMgrControl::BuildPaintRegion(bool* editing)
{
    const QRect client = ClientRect();
    // While stopped the background reaches half way under the border, which PaintScreen draws over
    // it afterwards: a border of 10 leaves a margin of 5. While playing no border is painted and
    // the background fills the whole area.
    const int margin = m_scheduler.State() != 0 || !m_screen ? 0 : m_screen->GetBorderWidth() / 2;
    QRegion region(client.adjusted(margin, margin, -margin, -margin));
    if (editing)
        *editing = false;
    if (m_scheduler.State() != 0) {
        for (CVelmoraProgramImpl* programme : m_scheduler.RunningStack())
            for (CVelmoraProgramWindowImpl* window : programme->Windows()) {
                ProgramWindowWidget* widget = window->Widget();
                // A layered window stays in the region, so the background is painted behind it.
                if (widget && widget->isVisible() && !widget->IsLayered())
                    region -= QRegion(widget->geometry());
            }
        return region;
    }
    // Must be current before ExcludeHandles works out the handles from it further down.
    m_editor.ScreenTracker().m_rect = client;
    if (m_editor.SelectedProgram()) {
        for (CVelmoraProgramWindowImpl* window : m_editor.SelectedProgram()->Windows()) {
            ProgramWindowWidget* widget = window->Widget();
            // Only windows lying on the desktop by themselves need this. Their geometry is in
            // desktop coordinates and is shifted into the client area: with the screen window at
            // (100, 50), one at (130, 90) is cut out at (30, 40).
            if (widget && widget->isVisible() && !widget->IsLayered() && !widget->parentWidget())
                region -= QRegion(widget->geometry().translated(-m_widget->pos()));
        }
        for (CVelmoraProgramWindowImpl* window : m_editor.SelectedProgram()->Windows()) {
            IProgramWndProperty* object = WindowObject(window);
            // The same choice as in PaintScreen: a selected screen frames all windows of the
            // programme, otherwise just the selected ones have a frame.
            if (!object || !(m_editor.IsScreenSelected() || window->IsSelected()))
                continue;
            // Without a visible window the border exists only as the ring that PaintScreen draws,
            // so the background leaves that ring free.
            if (!window->Widget() || !window->Widget()->isVisible())
                region -= Ring(ObjectRect(object), object->GetBorderWidth());
        }
        // The screen's frame is drawn only without a selected programme, so its
        // handles are not cut out here: they would stay unpainted.
        if (editing)
            *editing = true;
        return region;
    }
    if (m_editor.IsScreenSelected())
        m_editor.ScreenTracker().ExcludeHandles(region);
    return region;
}

void CPlayerMgrControl::PaintScreen(QPainter& painter)
{
    if (!m_screen)
        return;
    const QRect client = ClientRect();
    const QRegion region = BuildPaintRegion();
    const QColor background = ColorRefToQColor(m_screen->GetBackgroundColor());
    // The plain colour is the fallback: the brush is replaced only when a picture is enabled,
    // found, readable and of a known style.
    QBrush fill(background);
    const wchar_t* name = m_screen->GetImageName();
    if (m_screen->GetEnableImage() && name && *name && m_widget) {
        const QString path = QString::fromWCharArray(name);
        const QImage& picture = QFileInfo::exists(path) ? m_widget->Picture(path) : QImage();
        // A picture that cannot be read, or an unknown style, shows the colour.
        if (!picture.isNull()) {
            switch (m_screen->GetImageStyle()) {
            // Centred at its own size on a canvas of the background colour. In a client area 800
            // wide, a picture of 200 starts at x 300 and one of 1000 at -100, which crops both
            // sides equally. The temporary painter ends with its statement, before the brush takes
            // the canvas.
            case 0: {
                QImage canvas(client.size(), QImage::Format_ARGB32_Premultiplied);
                canvas.fill(background);
                QPainter(&canvas).drawImage((client.width() - picture.width()) / 2,
                                            (client.height() - picture.height()) / 2, picture);
                fill = QBrush(canvas);
                break;
            }
            // The brush repeats the picture from the origin set below, which tiles the area.
            case 1: fill = QBrush(picture); break;
            // Stretched to the client area in both directions, without regard to the picture's
            // proportions.
            case 2: {
                QImage canvas(client.size(), QImage::Format_ARGB32_Premultiplied);
                canvas.fill(background);
                QPainter(&canvas).drawImage(client, picture);
                fill = QBrush(canvas);
                break;
            }
            default: break;
            }
        }
    }
    painter.save();
    painter.setClipRegion(region);
    // The colour goes first so that it shows through transparent parts of a tiled picture. The
    // clip is dropped again by restore(), because the border and the frames below lie partly
    // outside the region.
    painter.fillRect(client, background);
    painter.setBrushOrigin(0, 0);
    painter.fillRect(client, fill);
    painter.restore();
    // Border, rings and handles belong to editing and are left out while playing or paused.
    if (m_scheduler.State() != 0)
        return;
    for (const QRect& part : Ring(client, m_screen->GetBorderWidth()))
        painter.fillRect(part, ColorRefToQColor(m_screen->GetBorderColor()));
    const COLORREF handle = m_editor.IsActive() ? kActiveHandle : kInactiveHandle;
    if (m_editor.SelectedProgram()) {
        for (CVelmoraProgramWindowImpl* window : m_editor.SelectedProgram()->Windows()) {
            IProgramWndProperty* object = WindowObject(window);
            if (!object || !(m_editor.IsScreenSelected() || window->IsSelected()))
                continue;
            for (const QRect& part : Ring(ObjectRect(object), object->GetBorderWidth()))
                painter.fillRect(part, ColorRefToQColor(object->GetBorderColor()));
            // With the whole screen selected the windows get rings but no handles. The tracked
            // window uses the controller's own tracker, others one built from their rectangle;
            // either way `tracker` is a copy, so setting its handle colour leaves the controller's
            // tracker as it was.
            if (!m_editor.IsScreenSelected()) {
                CRectTrackerEx tracker = window == m_editor.Tracked() ? m_editor.WindowTracker()
                                                             : CRectTrackerEx(window->TrackerRect(), CRectTrackerEx::resizeInside);
                tracker.m_handleColor = handle;
                tracker.Draw(painter);
            }
        }
        m_editor.ScreenTracker().m_rect = client;
        return;
    }
    m_editor.ScreenTracker().m_rect = client;
    if (m_editor.IsScreenSelected()) {
        m_editor.ScreenTracker().m_handleColor = handle;
        m_editor.ScreenTracker().Draw(painter);
    }
}
