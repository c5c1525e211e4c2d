/*
 * Paints the main window's frame from top to bottom: caption, tool band, status strip, bottom bar,
 * client logo, side lines and border. The band painters share one pattern: buttons and other items
 * are drawn first and report the area they cover, that area is taken out of the band's region, and
 * the background fills what is left. Items therefore are not overpainted by their background. The
 * logo images are made on first need and kept in the skin, while the menu row and the slider are
 * composed off screen at each paint.
 */
#include "Ostrelle/skin/FramePainter.h"

#include "Ostrelle/skin/MenuBarLayout.h"
#include "Ostrelle/skin/SkinDraw.h"
#include "Ostrelle/skin/ToolBandSkin.h"
#include "common/SupportHelpers.h"
#include "common/gui/ColorRef.h"

#include <QBrush>
#include <QPen>

#include <algorithm>

namespace ostrelle {

using namespace skin;

namespace {

constexpr TracePosition kTrace {__FILE__, __LINE__, TRACE_LEVEL_ERROR_CODE};

// Starts at 2 to leave room for the border, and clips the bands to the window's rounded corners.
QRegion WindowRound(int width, int height) { return RoundRectRegion(2, 2, width, height, 8, 8); }

// Fills the region with an image repeated from the brush origin.
void FillPattern(QPainter& painter, const QRegion& region, const QImage& pattern, QPoint origin)
{
    if (pattern.isNull() || region.isEmpty())
        return;
    painter.save();
    // With a fixed origin the pattern runs on without seams across the separate rectangles of the
    // region. It is painter state, hence the save and restore.
    painter.setBrushOrigin(origin);
    const QBrush brush(pattern);
    for (const QRect& rect : region)
        painter.fillRect(rect, brush);
    painter.restore();
}

void Put(QPainter& painter, const QImage& image, QPoint at) { painter.drawImage(at, image); }

// Draws the button's current image at its place; adds the place to the region.
void PutButton(QPainter& painter, const SkinButton& button, const FramePaintInput& input, const QRect& tabBar,
               QRegion& region)
{
    // A button without an image adds nothing to the region, so the band's background fills its
    // place.
    const QImage* image = button.CurrentImage();
    if (!image)
        return;
    const QRect rect = AnchoredRect(button, input.width, input.height, tabBar);
    Put(painter, *image, rect.topLeft());
    region |= rect;
}

QImage LoadPicture(const std::wstring& folder, const char* name)
{
    QImage picture;
    // The name is appended directly, so the folder has to end with a separator. A file that cannot
    // be loaded gives a null image, which the callers check for.
    picture.load(QString::fromStdWString(folder) + QString::fromLatin1(name));
    return picture;
}

void DrawLabel(QPainter& painter, const SkinLabel& label, const QSizeF& size, QPointF at)
{
    if (label.text.empty())
        return;
    SkinFont font {QString::fromStdWString(label.font), label.size, label.bold != 0};
    // The gradient spans the measured text, so both colours show even in a short label. The text
    // itself gets a box 300 wide, so a slightly short measurement does not cut it off.
    const QRect brush(static_cast<int>(at.x()), static_cast<int>(at.y()), static_cast<int>(size.width()) + 2,
                      static_cast<int>(size.height()) + 1);
    painter.setFont(font.ToQFont());
    painter.setPen(QPen(GradientBrush(brush, {label.color1, label.color2}, static_cast<Gradient>(label.drawmode)), 1));
    painter.drawText(QRectF(at, QSizeF(300, size.height() + 2)), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     QString::fromStdWString(label.text));
}

}  // namespace

void CFramePainter::PaintBk(QPainter& painter, FrameSkin& skin, const FramePaintInput& input) const
{
    // An exception in one part ends this paint and is only traced; the parts after it are not
    // drawn this time.
    try {
        painter.setRenderHint(QPainter::Antialiasing, false);
        PaintCaptionBar(painter, skin, input);
        PaintToolbarBand(painter, skin, input);
        PaintStatusStrip(painter, input);
        PaintBottomBar(painter, skin, input);
        PaintClientLogo(painter, skin, input);
        PaintSideLines(painter, input);
        // Last, so that the rounded border lies over whatever the bands left at the edges.
        PaintFrameBorder(painter, input);
    } catch (...) {
        WriteTraceA(kTrace, "[Exception][MainFrame->PaintBk]");
    }
}

void CFramePainter::PaintCaptionBar(QPainter& painter, FrameSkin& skin, const FramePaintInput& input) const
{
    const int W = input.width;
    QRegion region = WindowRound(W, input.height) & RectRegion(2, 2, W - 2, 27);
    const MenuBarFit fit = FitMenuBar(skin, W, input.height);
    // The check also protects `fit.shown - 1`, which would wrap around at zero.
    if (fit.shown > 0) {
        const MenuBarItem& first = skin.menuBarItems.front();
        const MenuBarItem& last = skin.menuBarItems[fit.shown - 1];
        // One rectangle from the first to the last shown title. It is only kept free here;
        // PaintMenuBar fills it after the background, with its own copy of the band.
        region -= RectRegion(first.x, first.y, last.x + last.cx, first.y + last.cy);
    }
    if (fit.overflow)
        region -= QRegion(fit.overflowRect);
    QRegion drawn;
    PaintSystemButtons(painter, skin, input, drawn);
    region -= drawn;
    drawn = QRegion();
    PaintLogoIcon(painter, skin, input, drawn);
    region -= drawn;
    FillPattern(painter, region, skin.captionBandImage, QPoint(0, 0));
    PaintMenuBar(painter, skin, fit);
}

void CFramePainter::PaintSystemButtons(QPainter& painter, const FrameSkin& skin, const FramePaintInput& input,
                                       QRegion& region) const
{
    PutButton(painter, skin.minimizeButton, input, skin.tabBar, region);
    // Both buttons have the same place, so exactly one of them may be drawn.
    PutButton(painter, input.zoomed ? skin.restoreButton : skin.maximizeButton, input, skin.tabBar, region);
    PutButton(painter, skin.closeButton, input, skin.tabBar, region);
}

void CFramePainter::PaintLogoIcon(QPainter& painter, FrameSkin& skin, const FramePaintInput& input,
                                  QRegion& region) const
{
    // The flag limits loading to one attempt, so a missing file is not looked for again at each
    // repaint.
    if (skin.logoIconImage.isNull() && !skin.logoIconTried) {
        skin.logoIconTried = true;
        const QImage picture = LoadPicture(input.moduleFolder, "logo_icon.png");
        if (!picture.isNull()) {
            skin.logoIconImage = NewImage(108, 20);
            CopyFrom(skin.logoIconImage, skin.captionBandImage, QPoint(0, 0));
            QPainter compose(&skin.logoIconImage);
            compose.drawImage(QPoint(0, 0), picture);
        }
    }
    if (skin.logoIconImage.isNull())
        return;
    // Assigned, not added, so the caller must pass a region whose content it no longer needs.
    region = QRegion(2, 2, 108, 20);
    Put(painter, skin.logoIconImage, QPoint(2, 2));
}

void CFramePainter::PaintMenuBar(QPainter& painter, const FrameSkin& skin, const MenuBarFit& fit) const
{
    const size_t shown = std::min(fit.shown, skin.menuBarItems.size());
    if ((shown == 0 && !fit.overflow) || skin.captionBandImage.isNull())
        return;
    // If not even one title fits, the row still starts at the first title's position, so an
    // overflow entry requires a list that is not empty.
    const MenuBarItem& first = skin.menuBarItems.front();
    const int x0 = first.x, y0 = first.y;
    // QRect::right() is the last pixel inside, hence the + 1: left 200 and width 20 give 219, and
    // the row ends at 220.
    const int right = fit.overflow ? fit.overflowRect.right() + 1 : skin.menuBarItems[shown - 1].x + skin.menuBarItems[shown - 1].cx;
    const int height = fit.overflow ? fit.overflowRect.height() : skin.menuBarItems[shown - 1].cy;
    QImage row = NewImage(right - x0, height);
    if (row.isNull())
        return;
    // Copied from the same offset the row has in the window, so it continues the caption pattern,
    // whose origin is (0, 0).
    CopyFrom(row, skin.captionBandImage, QPoint(x0, y0));
    {
        // The inner scope ends this painter before the row is drawn onto the window.
        SkinPainter p(&row);
        p.setFont(SkinFont {QStringLiteral("Microsoft Sans Serif"), 14, false}.ToQFont());
        const auto title = [&p](const QRect& rect, bool hot, const std::wstring& text, Qt::Alignment align) {
            if (hot) {
                FillRegion(p, RoundRectRegion(rect.left(), rect.top(), rect.right() + 1, rect.bottom() + 1, 2, 2),
                           Rgb(56, 58, 62));
                p.setPen(Rgb(204, 204, 204));
            } else {
                p.setPen(Rgb(153, 153, 153));
            }
            p.drawText(rect, align | Qt::AlignVCenter | Qt::TextExpandTabs, QString::fromStdWString(text));
        };
        for (size_t i = 0; i < shown; ++i) {
            const MenuBarItem& item = skin.menuBarItems[i];
            // Titles are stored in window coordinates; subtracting the row's origin moves them
            // into the image.
            title(QRect(item.x - x0, item.y - y0, item.cx, item.cy), item.hot, item.text, Qt::AlignLeft);
        }
        if (fit.overflow)
            title(fit.overflowRect.translated(-x0, -y0), skin.menuOverflow.hot, skin.menuOverflow.text,
                  Qt::AlignHCenter);
    }
    Put(painter, row, QPoint(x0, y0));
}

void CFramePainter::PaintToolbarBand(QPainter& painter, FrameSkin& skin, const FramePaintInput& input) const
{
    const int W = input.width, H = input.height;
    // A window below this height has no tool band, and PaintSideLines then starts its lines at 27
    // instead of 62.
    if (H < kExpandedMinHeight)
        return;
    QRegion region = WindowRound(W, H) & RectRegion(2, 27, W - 2, 62);
    QRegion drawn;
    PaintNavigationButtons(painter, skin, drawn);
    region -= drawn;
    QRegion tabs;
    PaintTabBar(painter, skin, W, &tabs);
    region -= tabs;
    // Without the band image a plain gradient is used, so the area is still painted.
    if (!skin.toolBandImage.isNull())
        FillPattern(painter, region, skin.toolBandImage, QPoint(2, 27));
    else
        FillGradient(painter, region, QRect(2, 26, W - 2, 35), {Rgb(76, 79, 84), Rgb(64, 67, 71)});
}

void CFramePainter::PaintNavigationButtons(QPainter& painter, const FrameSkin& skin, QRegion& region) const
{
    for (const SkinButton* button : {&skin.backButton, &skin.backHistoryButton, &skin.forwardHistoryButton,
                                     &skin.forwardButton, &skin.upButton}) {
        const QImage* image = button->CurrentImage();
        if (!image)
            continue;
        // x and y are used directly as window coordinates, which holds because these buttons are
        // anchored top left.
        region |= QRect(button->x, button->y, button->cx, button->cy);
        if (button->hasFrame && button->showFrame && !button->frameImage.isNull()) {
            // The framed look: the ring, then the state image inside it.
            QImage framed = button->frameImage.copy();
            QPainter compose(&framed);
            // Source and target offset are equal, so the picture does not shift. A button of 13 by
            // 16 contributes a part of 10 by 13, and the ring stays visible around it.
            compose.drawImage(QPoint(2, 2), *image, QRect(2, 2, button->cx - 3, button->cy - 3));
            compose.end();
            Put(painter, framed, QPoint(button->x, button->y));
            continue;
        }
        Put(painter, *image, QPoint(button->x, button->y));
    }
}

void CFramePainter::PaintStatusStrip(QPainter& painter, const FramePaintInput& input) const
{
    const int W = input.width, H = input.height;
    QRegion region = RectRegion(4, H - 68, W - 4, H - 41);
    FillSolid(painter, QRect(4, H - 69, W - 8, 1), Rgb(114, 117, 121));
    // The callback is optional. It draws its items at once and returns their area, which the
    // gradient below then spares.
    if (input.paintStatusItems) {
        QRegion drawn;
        input.paintStatusItems(painter, drawn);
        region -= drawn;
    }
    FillGradient(painter, region, QRect(4, H - 68, W - 8, 27), {Rgb(81, 84, 89), Rgb(60, 63, 67)});
    painter.save();
    painter.setPen(QPen(Rgb(106, 159, 177), 1));
    painter.setBrush(Qt::NoBrush);
    // With a pen one pixel wide, drawRect covers 9 by 9 pixels for a size of 8.
    painter.drawRect(12, H - 60, 8, 8);
    painter.restore();
}

void CFramePainter::PaintBottomBar(QPainter& painter, FrameSkin& skin, const FramePaintInput& input) const
{
    const int W = input.width, H = input.height;
    FillSolid(painter, QRect(4, H - 41, W - 8, 1), Rgb(43, 44, 47));
    FillSolid(painter, QRect(4, H - 40, W - 8, 1), Rgb(98, 100, 102));
    QRegion region = RectRegion(4, H - 39, W - 4, H - 4);
    QRegion drawn;
    PaintBottomBarItems(painter, skin, input, drawn);
    region -= drawn;
    // The pattern starts one row above the region, so its first row falls under the light line at
    // H - 40 and is not seen.
    FillPattern(painter, region, skin.controlBarImage, QPoint(4, H - 40));
    // The status items (the video-card indicator among them) are not boxes of their
    // own: they are drawn on the bar's picture.
    if (input.paintVideoCardIndicator) {
        QRegion onPicture;
        input.paintVideoCardIndicator(painter, onPicture);
    }
    FillSolid(painter, QRect(3, H - 4, W - 6, 1), Rgb(44, 45, 46));
    FillSolid(painter, QRect(6, H - 3, W - 12, 1), Rgb(63, 65, 66));
}

void CFramePainter::PaintBottomBarItems(QPainter& painter, const FrameSkin& skin, const FramePaintInput& input,
                                        QRegion& region) const
{
    const int W = input.width, H = input.height;
    // Play is offered when nothing plays or playback is paused, as in CFrameButtonStates::IsShown.
    const bool playShown = !input.playing || input.paused;
    PutButton(painter, playShown ? skin.playButton : skin.pauseButton, input, skin.tabBar, region);
    PutButton(painter, input.playing ? skin.playFileInfoButton : skin.previewButton, input, skin.tabBar, region);
    for (const SkinButton* button : {&skin.previousProgramButton, &skin.stopButton, &skin.nextProgramButton})
        PutButton(painter, *button, input, skin.tabBar, region);
    const QImage& divider = skin.separator.stateImages[0];
    if (!divider.isNull()) {
        for (const int position : skin.separatorPositions) {
            const QPoint at(SeparatorX(position, W), H + skin.separator.y);
            Put(painter, divider, at);
            region |= QRect(at, divider.size());
        }
    }
    PutButton(painter, skin.soundButton, input, skin.tabBar, region);
    const SkinSlider& slider = skin.volumeSlider;
    if (slider.enabled && !slider.trackImage.isNull()) {
        const QPoint at(W + slider.x, H + slider.y);
        Put(painter, ComposeSlider(slider), at);
        // The spared area comes from the slider's size and not from the image, so the track image
        // has to match cx and cy.
        region |= QRect(at, QSize(slider.cx, slider.cy));
    }
}

QImage CFramePainter::ComposeSlider(const SkinSlider& slider)
{
    // Works on a copy, so an earlier level or thumb never remains in the track image. Without a
    // track the result is null.
    QImage image = slider.trackImage.copy();
    if (image.isNull())
        return image;
    const int cx = slider.cx;
    SkinPainter p(&image);
    // Subtracting the inner rectangle leaves a frame one pixel wide; the next fill is the channel
    // inside it.
    FillGradient(p, RectRegion(4, 1, cx - 4, 9) - RectRegion(5, 2, cx - 5, 8), QRect(4, 1, cx - 8, 8),
                 {Rgb(130, 131, 133), Rgb(103, 104, 106)});
    FillGradient(p, RectRegion(5, 2, cx - 5, 8), QRect(5, 2, cx - 9, 7), {Rgb(96, 97, 99), Rgb(69, 70, 72)});
    const int level = SliderLevel(slider.value);
    if (level > 0) {
        // Two rows of light green and four of darker green together fill rows 2 to 7, the full
        // height of the channel.
        FillGradient(p, QRect(5, 2, level, 2), {Rgb(173, 207, 144), Rgb(179, 211, 148)});
        FillGradient(p, QRect(5, 4, level, 4), {Rgb(123, 178, 53), Rgb(187, 215, 93)});
    }
    if (const QImage* thumb = slider.thumb.CurrentImage())
        p.drawImage(QPoint(level + 1, 0), *thumb);
    return image;
}

QImage CFramePainter::ComposeClientLogo(const FrameSkin& skin, const std::wstring& moduleFolder) const
{
    QImage image = NewImage(300, 160);
    image.fill(ColorRefToQColor(skin.background.color1));
    SkinPainter p(&image);
    const QImage logo = LoadPicture(moduleFolder, "client_logo.png");
    if (!logo.isNull())
        p.drawImage(QRect(70, 0, 160, 100), logo);
    // Measures with the same font settings DrawLabel uses; if the two differed, the labels would
    // no longer be centred.
    const auto measure = [&](const SkinLabel& label) {
        return m_measurer.Measure(QString::fromStdWString(label.text),
                                  SkinFont {QString::fromStdWString(label.font), label.size, label.bold != 0}.ToQFont());
    };
    const QSizeF size1 = measure(skin.label1);
    // With a logo the first label starts right below it at 100. Without one it moves up: a text
    // height of 20 gives 70. The second label follows 26 lower, at 126 or 96.
    const QPointF at1((300 - size1.width()) / 2, logo.isNull() ? size1.height() + 50 : 100);
    DrawLabel(p, skin.label1, size1, at1);
    const QSizeF size2 = measure(skin.label2);
    DrawLabel(p, skin.label2, size2, QPointF((300 - size2.width()) / 2, at1.y() + 26));
    return image;
}

// Centres the 300 by 160 picture in the window and shrinks it to the client area when that is
// smaller. The 131 is the 62 rows above that area plus the 69 below it. A window 280 wide gives
// left 4 and width 272.
QRect CFramePainter::ClientLogoPlace(int width, int height)
{
    QRect place((width - 300) / 2, (height - 160) / 2, 300, 160);
    if (width - 8 < 300) {
        // QRect::setLeft keeps the right edge and so changes the width, which is why the width has
        // to be set after it. The same goes for top and height.
        place.setLeft(4);
        place.setWidth(width - 8);
    }
    if (height - 131 < 160) {
        place.setTop(62);
        place.setHeight(height - 131);
    }
    return place;
}

void CFramePainter::PaintClientLogo(QPainter& painter, FrameSkin& skin, const FramePaintInput& input) const
{
    const int W = input.width, H = input.height;
    if (H <= kExpandedMinHeight || input.editorShown)
        return;
    // Composed once, so later changes to the labels or the background colour show only after this
    // image has been cleared.
    if (skin.clientLogoImage.isNull())
        skin.clientLogoImage = ComposeClientLogo(skin, input.moduleFolder);
    const QRect place = ClientLogoPlace(W, H);
    const QRect client(4, 62, W - 8, H - 131);
    if (skin.clientLogoImage.isNull()) {
        FillSolid(painter, client, Qt::black);
        return;
    }
    // Drawing into a rectangle scales the picture, so in a small window it is squeezed rather than
    // cut.
    painter.drawImage(place, skin.clientLogoImage);
    // The same colour the picture was filled with, so no edge shows between it and its
    // surroundings.
    FillRegion(painter, QRegion(client) - QRegion(place), ColorRefToQColor(skin.background.color1));
}

void CFramePainter::PaintSideLines(QPainter& painter, const FramePaintInput& input) const
{
    const int W = input.width, H = input.height;
    const int top = H < kExpandedMinHeight ? 27 : 62;
    // The lines end 4 rows above the lower edge: with H 600 and top 62 the height is 534, which
    // reaches row 595.
    FillSolid(painter, QRect(2, top, 2, H - top - 4), Rgb(104, 107, 110));
    FillSolid(painter, QRect(W - 4, top, 2, H - top - 4), Rgb(104, 107, 110));
}

void CFramePainter::PaintFrameBorder(QPainter& painter, const FramePaintInput& input) const
{
    const int W = input.width, H = input.height;
    // Subtracting the inner rounded shape leaves only the ring, so the content painted before
    // stays intact.
    FillRegion(painter, RoundRectRegion(0, 0, W + 1, H + 1, 8, 8) - RoundRectRegion(2, 2, W - 1, H - 1, 8, 8),
               Rgb(118, 121, 125));
}

}  // namespace ostrelle
