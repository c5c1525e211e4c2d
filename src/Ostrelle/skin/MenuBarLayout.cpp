#include "Ostrelle/skin/MenuBarLayout.h"

#include <algorithm>
#include <cmath>

namespace ostrelle {

std::vector<MenuBarItem> LayoutMenuBar(const CMainMenuModel& menuModel, const ITextMeasurer& measurer)
{
    const SkinFont font{QStringLiteral("Microsoft Sans Serif"), 14, false};
    std::vector<MenuBarItem> titles;
    int x = 108;
    for (const MenuDropDown& dropDown : menuModel.DropDowns()) {
        // The mnemonic marker is not drawn ("&&" stands for one "&").
        QString text = QString::fromStdWString(dropDown.text).trimmed().left(1024);
        text.replace(QStringLiteral("&&"), QStringLiteral("\x01")).remove(QLatin1Char('&')).replace(QChar(1), QLatin1Char('&'));
        const QSizeF size = measurer.Measure(text, font.ToQFont());
        MenuBarItem title;
        title.text = text.toStdWString();
        title.x = x;
        title.y = 6;
        title.cx = static_cast<int>(std::ceil(size.width()));
        title.cy = static_cast<int>(std::ceil(size.height()));
        x += title.cx;
        titles.push_back(title);
    }
    return titles;
}

size_t FittingMenuTitles(const FrameSkin& skin, int width, int height)
{
    int right = width;
    for (const SkinButton* button :
         {&skin.minimizeButton, &skin.restoreButton, &skin.maximizeButton, &skin.closeButton}) {
        if (button->cx > 0)
            right = std::min(right, AnchoredRect(*button, width, height, skin.tabBar).left());
    }
    right -= kMenuBarButtonGap;
    size_t count = 0;
    while (count < skin.menuBarItems.size() &&
           skin.menuBarItems[count].x + skin.menuBarItems[count].cx <= right)
        ++count;
    return count;
}

}  // namespace ostrelle
