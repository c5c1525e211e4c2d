#pragma once
// Draws the status strip's items into the frame: the four round card counters at
// the right and the video-card state (its text, or the DVI picture when the skin asks
// for it) centred between x 160 and the counters.

#include "Ostrelle/controller_manager/StatusBarModel.h"

#include <QImage>
#include <QPainter>
#include <QRegion>
#include <QSize>
#include <QString>

namespace ostrelle {

struct StatusBarView {
    const CStatusCounters* counters = nullptr;
    VideoCardState videoCard;
    bool dviIcon = false;
    QString moduleFolder;  // ends with '/'
    std::wstring bannerText;  // the now-playing names, at bannerY in the 26-pixel strip
    int bannerY = 0;
};

// The counter's place (offsets from the client's right and bottom edges).
QRect CounterPlace(StatusCounter counter, QSize client);
// A counter's picture: two ellipses with horizontal gradients in its colours.
QImage CounterImage(StatusCounter counter);

void PaintStatusItems(QPainter& painter, QRegion& region, QSize client, const StatusBarView& view);

}  // namespace ostrelle
