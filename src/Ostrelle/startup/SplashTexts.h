#pragma once
// The two texts of the start-up splash: the version line and the owner line, each
// cut to 260 characters.

#include "Ostrelle/settings/RunInfoFile.h"

#include <string>

namespace ostrelle {

struct SplashTexts {
    std::wstring version;
    std::wstring owner;
};

// Version: "<[AppName] name> V<major>.<minor>.<build>" when the name is set, else
// IDS_OSTREL_DLG_STARTUP_VERSION as the format of the three numbers. Owner: the
// format IDS_OSTREL_DLG_STARTUP_VERSION_WHO for [Owner] owner when set, else the
// plain IDS_OSTREL_DLG_STARTUP_COPYRIGHT.
SplashTexts ReadSplashTexts(const RunInfoFile& runInfo);

}  // namespace ostrelle
