#pragma once
// The advance times of a presentation's slides, read from its .pptx package: the
// slides in the order of ppt/presentation.xml (hidden slides left out, as the slide
// pictures leave them out), each with the `advTm` of its `p:transition`.

#include <QString>

#include <optional>
#include <vector>

namespace elsmoor {

// One entry per shown slide: its advance time in milliseconds, or nullopt when the
// slide has none. Empty when the package cannot be read.
std::vector<std::optional<int>> ReadSlideTimings(const QString& pptxPath);

}  // namespace elsmoor
