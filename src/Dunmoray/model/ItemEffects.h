#pragma once
// The entry and exit effects that the text, Office, picture and single-line text
// items share: effect codes of the transition renderer (0 random, 1 none) and their
// times, and the time a page stays shown.

#include <cstdint>

class CPropertyDefaults;

namespace platform {
class CArchive;
}

struct ItemEffects {
    int16_t inEffect = 0;
    int16_t inTime = 100;
    int16_t stayTime = 5;
    bool outEnabled = false;
    int16_t outEffect = 0;
    int16_t outTime = 100;

    // "startshoweffect", "startshowtime", "staytime", "isendeffect" (false only for
    // the exact text "false"), "endshoweffect", "endshowtime".
    void ReadDefaults(const CPropertyDefaults& defaults);

    // The six fields in the order above (the text, Office and picture records; the
    // single-line text record orders them differently).
    void Write(platform::CArchive& ar) const;
    void Read(platform::CArchive& ar);
};
