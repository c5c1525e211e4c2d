#pragma once
// The module layout section of the box driver file: the HUB plugs with the chains
// of placed modules behind them, the connection lines and the module design data.
//
//   marker design::boxfile::kLayoutMarker
//   i32 next line number, i32 next module number
//   u16 HUB plugs: i16 A, i16 plug number, i32 plug value, i32 first module,
//       u16 pins (byte second, byte first, i16 value), u16 modules (30 fields each)
//   u16 lines: i32 number, i16 kind, i32 end module, i32 start module,
//       u16 points (f64 x, f64 y in LEDs)
//   u16 module designs: 64-byte identity, layouts with their LEDs, execution points,
//       pictures, two single pictures
//
// Only modules in a chain are written: the caller checks that every placed module
// is in one before it saves.

#include "Caltrin/model/BoxLayout.h"
#include "common/design/lib/BoxFileLayout.h"
#include "platform/Archive.h"

namespace caltrin {

class ModuleLayoutSection {
public:
    static constexpr const char* kMarker = design::boxfile::kLayoutMarker;

    static void Write(platform::CArchive& archive, const BoxLayout& layout);
    // False (the layout untouched) when the marker differs; throws the archive's
    // exception on a short or damaged section, leaving the layout untouched too.
    static bool Read(platform::CArchive& archive, BoxLayout& layout);
};

}  // namespace caltrin
