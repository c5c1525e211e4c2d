#pragma once
// Where the slides of a presentation come from: LibreOffice turns the presentation
// into PDF and its pages are drawn at the size of the window that shows them; the
// slides' advance times come from the presentation's .pptx package (a .ppt or .odp
// is converted to one by LibreOffice first). Tests give their own source.

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <optional>
#include <vector>

namespace elsmoor {

struct SlideDeck {
    std::vector<QImage> slides;
    // By slide: its advance time in milliseconds, or nullopt (then the show's
    // default). May be shorter than the slides.
    std::vector<std::optional<int>> advanceMs;
};

using SlideSource = std::function<SlideDeck(const QString& path, QSize size)>;

// No slides when the presentation cannot be converted.
SlideSource LibreOfficeSlides();

}  // namespace elsmoor
