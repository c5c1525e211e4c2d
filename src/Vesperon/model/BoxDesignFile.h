#pragma once
// Reads a box driver file (.BDT) into the box design that the boxes of a large
// screen are made of; a missing or damaged file gives a message that names it.

#include "common/design/lib/DesignRecords.h"

#include <filesystem>
#include <optional>
#include <string>

namespace vesperon {

std::optional<design::BoxDesignRecord> LoadBoxDesign(const std::filesystem::path& path, std::wstring& error);

}  // namespace vesperon
