#include "Annodel/screen/ScreenEditing.h"

#include "common/AnnodelIds.h"
#include "common/property/IProperty.h"

#include <algorithm>

int PresetCommandOfNotification(int msg)
{
    if (msg >= 8193 && msg <= 8199)
        return CMD_POSITION_FIRST + (msg - 8193);
    if (msg == 8200 || msg == 8201)
        return CMD_SIZE_FIRST + (msg - 8200);
    if (msg >= 8208 && msg <= 8214)
        return CMD_SIZE_FIRST + 2 + (msg - 8208);
    return 0;
}

int ApplyPresetRule(int command, QSize client, QRect& window)
{
    const int cw = client.width(), ch = client.height();
    int x = window.x(), y = window.y(), w = window.width(), h = window.height();
    int detail = 0;
    switch (command - CMD_POSITION_FIRST) {
    case 0: x = (cw - w) / 2, y = (ch - h) / 2, detail = CHANGE_X | CHANGE_Y; break;
    case 1: x = (cw - w) / 2, detail = CHANGE_X; break;
    case 2: y = (ch - h) / 2, detail = CHANGE_Y; break;
    case 3: x = 0, detail = CHANGE_X; break;
    case 4: y = 0, detail = CHANGE_Y; break;
    case 5: x = cw - w, detail = CHANGE_X; break;
    case 6: y = ch - h, detail = CHANGE_Y; break;
    case 8: x = 0, y = 0, w = cw, h = ch, detail = CHANGE_X | CHANGE_Y | CHANGE_WIDTH | CHANGE_HEIGHT; break;
    case 9: x = 0, w = cw, detail = CHANGE_X | CHANGE_WIDTH; break;
    case 10: w = cw / 2, x = std::min(x, cw / 2), detail = CHANGE_X | CHANGE_WIDTH; break;
    case 11:
    case 12:
        w = cw / (command - CMD_POSITION_FIRST == 11 ? 3 : 4);
        if (x + w > cw)
            x = cw - w;
        detail = CHANGE_X | CHANGE_WIDTH;
        break;
    case 13: y = 0, h = ch, detail = CHANGE_Y | CHANGE_HEIGHT; break;
    case 14:
    case 15:
    case 16:
        h = ch / (command - CMD_POSITION_FIRST - 12);
        if (y + h > ch)
            y = ch - h;
        detail = CHANGE_Y | CHANGE_HEIGHT;
        break;
    default: return 0;
    }
    window = QRect(x, y, w, h);
    return detail;
}

int ScreenHitZone(QPoint p, int W, int H, int previous)
{
    struct Band {
        QRect rect;
        int zone;
    };
    const Band bands[] = {
        {QRect(QPoint(3, 3), QPoint(W - 3, H - 3)), ZONE_BODY},   {QRect(QPoint(0, 3), QPoint(3, H - 3)), ZONE_BODY},
        {QRect(QPoint(3, 0), QPoint(W - 3, 3)), ZONE_BODY},       {QRect(QPoint(W - 3, 3), QPoint(W, H - 3)), ZONE_RIGHT},
        {QRect(QPoint(3, H - 3), QPoint(W - 3, H)), ZONE_BOTTOM}, {QRect(QPoint(0, 0), QPoint(3, 3)), ZONE_BODY},
        {QRect(QPoint(W - 3, 0), QPoint(W, 3)), ZONE_BODY},       {QRect(QPoint(0, H - 3), QPoint(3, H)), ZONE_BODY},
        {QRect(QPoint(W - 3, H - 3), QPoint(W, H)), ZONE_CORNER},
    };
    for (const Band& band : bands) {
        // Right and bottom borders excluded.
        const QRect& r = band.rect;
        if (p.x() >= r.left() && p.x() < r.right() && p.y() >= r.top() && p.y() < r.bottom())
            return band.zone;
    }
    return previous;
}

bool NudgeRect(QRect& rect, QSize limit, int direction, int& detail)
{
    const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    switch (direction) {
    case 0:
        if (x - 1 < 0)
            return false;
        rect.moveLeft(x - 1), detail = CHANGE_X;
        return true;
    case 1:
        if (y - 1 < 0)
            return false;
        rect.moveTop(y - 1), detail = CHANGE_Y;
        return true;
    case 2:
        if (x + w + 1 > limit.width())
            return false;
        rect.moveLeft(x + 1), detail = CHANGE_X;
        return true;
    case 3:
        if (y + h + 1 > limit.height())
            return false;
        rect.moveTop(y + 1), detail = CHANGE_Y;
        return true;
    default: return false;
    }
}

bool ResizeRect(QRect& rect, QSize limit, int direction, int& detail)
{
    const int x = rect.x(), y = rect.y(), w = rect.width(), h = rect.height();
    switch (direction) {
    case 0:
        if (w - 1 < kMinEditSize)
            return false;
        rect.setWidth(w - 1), detail = CHANGE_WIDTH;
        return true;
    case 1:
        if (h - 1 < kMinEditSize)
            return false;
        rect.setHeight(h - 1), detail = CHANGE_HEIGHT;
        return true;
    case 2:
        if (x + w + 1 > limit.width())
            return false;
        rect.setWidth(w + 1), detail = CHANGE_WIDTH;
        return true;
    case 3:
        if (y + h + 1 > limit.height())
            return false;
        rect.setHeight(h + 1), detail = CHANGE_HEIGHT;
        return true;
    default: return false;
    }
}
