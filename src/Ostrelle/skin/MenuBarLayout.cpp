/*
 * Lays the menu titles out in a row from their measured texts and works out how many of them a
 * client width can show. The layout gives each title a fixed place. The fit then compares those
 * places with the caption buttons' anchored positions, and stores nothing, so it can be asked
 * again for each size. The overflow mark must be measured into the skin before that, because the
 * fit reserves its width.
 */
#include "Ostrelle/skin/MenuBarLayout.h"

#include <algorithm>
#include <cmath>

namespace ostrelle {

namespace {

const SkinFont& MenuFont()
{
    static const SkinFont font{QStringLiteral("Microsoft Sans Serif"), 14, false};
    return font;
}

}  // namespace

std::vector<MenuBarItem> LayoutMenuBar(const CMainMenuModel& menuModel, const ITextMeasurer& measurer)
{
    const SkinFont& font = MenuFont();
    std::vector<MenuBarItem> titles;
    int x = 108;
    for (const MenuDropDown& dropDown : menuModel.DropDowns()) {
        // The mnemonic marker is not drawn ("&&" stands for one "&").
        QString text = QString::fromStdWString(dropDown.text).trimmed().left(1024);
        // The order matters: "&&" is parked as character 1 so that removing the single markers
        // cannot take it. "A&&B(&F)" becomes "A\x01B(F)" and then "A&B(F)".
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
        const QSizeF size = measurer.Measure(text, font.ToQFont());
        MenuBarItem title;
        title.text = text.toStdWString();
        title.x = x;
        title.y = 6;
        // Rounded up so that a fraction of a pixel is not cut off. Titles touch without a gap: a
        // first width of 40.2 takes 41, so the second title starts at 149.
        title.cx = static_cast<int>(std::ceil(size.width()));
        title.cy = static_cast<int>(std::ceil(size.height()));
        x += title.cx;
        titles.push_back(title);
    }
    return titles;
}

MenuBarItem LayoutMenuOverflow(const ITextMeasurer& measurer)
{
    // x and y stay 0 here; FitMenuBar finds the place.
    MenuBarItem button;
    button.text = L"\u00BB";
    const QSizeF size = measurer.Measure(QString::fromStdWString(button.text), MenuFont().ToQFont());
    constexpr int kPadding = 6;  // on each side of the mark
    button.cx = static_cast<int>(std::ceil(size.width())) + 2 * kPadding;
    button.cy = static_cast<int>(std::ceil(size.height()));
    return button;
}

MenuBarFit FitMenuBar(const FrameSkin& skin, int width, int height)
{
    int right = width;
    for (const SkinButton* button :
         {&skin.minimizeButton, &skin.restoreButton, &skin.maximizeButton, &skin.closeButton}) {
        // A button that was not built has no width and would anchor at its default x of 0, which
        // would leave no room for any title.
        if (button->cx > 0)
            right = std::min(right, AnchoredRect(*button, width, height, skin.tabBar).left());
    }
    right -= kMenuBarButtonGap;
    const std::vector<MenuBarItem>& titles = skin.menuBarItems;
    MenuBarFit fit;
    while (fit.shown < titles.size() && titles[fit.shown].x + titles[fit.shown].cx <= right)
        ++fit.shown;
    // An empty menu leaves here too, so front() below has a title to return.
    if (fit.shown == titles.size())
        return fit;
    // Not all of them: the overflow button takes the place after the last one shown.
    const int overflowWidth = std::max(skin.menuOverflow.cx, 1);
    // Titles ending at 150, 200 and 260 with a limit of 210 first give two. A 20-pixel overflow
    // button after the second would end at 220, so one title stays and the button starts at 150.
    while (fit.shown > 0 && titles[fit.shown - 1].x + titles[fit.shown - 1].cx + overflowWidth > right)
        --fit.shown;
    const MenuBarItem& first = titles.front();
    // With no title shown, the button takes the first title's place, even if it passes the limit
    // there.
    const int x = fit.shown > 0 ? titles[fit.shown - 1].x + titles[fit.shown - 1].cx : first.x;
    fit.overflow = true;
    fit.overflowRect = QRect(x, first.y, overflowWidth, std::max(skin.menuOverflow.cy, first.cy));
    return fit;
}

size_t FittingMenuTitles(const FrameSkin& skin, int width, int height) { return FitMenuBar(skin, width, height).shown; }

// A marker at the very end has no letter after it and counts as none. In "A&&B(&F)" the pair is
// stepped over whole, so the result is 'F' and not 'B'.
QChar MenuTitleMnemonic(const std::wstring& text)
{
    const QString title = QString::fromStdWString(text);
    for (qsizetype i = 0; i + 1 < title.size(); ++i) {
        if (title[i] != QLatin1Char('&'))
            continue;
        if (title[i + 1] == QLatin1Char('&')) {
            ++i;  // "&&" is the character itself
            continue;
        }
        return title[i + 1].toUpper();
    }
    return {};
}

}  // namespace ostrelle
