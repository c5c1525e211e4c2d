#pragma once
// Where the slides of a presentation come from: LibreOffice turns the presentation
// into PDF and its pages are drawn at the size of the window that shows them.
// Tests give their own source.

#include <QImage>
#include <QSize>
#include <QString>

#include <functional>
#include <vector>

namespace elsmoor {

using SlideSource = std::function<std::vector<QImage>(const QString& path, QSize size)>;

// Empty when the presentation cannot be converted.
SlideSource LibreOfficeSlides();

}  // namespace elsmoor
