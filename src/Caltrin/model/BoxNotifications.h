#pragma once
// The notifications the box settings page sends, to the box designer of its own
// plug-in and to the large-screen designer.

#include "common/design/IDesignUIPlugin.h"

namespace caltrin {

inline constexpr int kBuildBoxNotification = 7;  // (0, BoxSettingsRecord): build or update the box, 0 when done
inline constexpr int kWriteBoxFileNotification = DESIGN_NOTIFY_EXPORT_FILE;  // (frame rate, path): the open box
inline constexpr int kLoadBoxFileNotification = 9;  // (0, BoxSettingsRecord with boxFilePath): open and describe
inline constexpr int kComponentNotification = 23;  // (flags, wide path): a box component file for the settings page
inline constexpr int kScanCountNotification = 24;  // (0, 0): the open box's scan rows, 0 without a box
inline constexpr int kApplyLayoutNotification = 25;  // (0, BoxSettingsRecord with plugConnections)
inline constexpr int kBoxFileSavedNotification = 16;    // to the large-screen designer: (0, path) of a new box file
inline constexpr int kStandbyPictureNotification = 32;  // (0, 0): the standby picture dialog of the open box

}  // namespace caltrin
