#pragma once
// Readers of the records that the box driver file (.BDT), the physical-screen file
// (.PDT) and the large-screen file (.LDT) lay out alike. Where the files order a
// record's fields differently, the caller names the order:
//
//   record               .BDT                  .PDT                  .LDT
//   receiving-card       sockets: value,       sockets: value, name  sockets: name, value
//   description          then name             (name, value in the   (name, value in the
//                                              file's header)        file's header)
//   module on a HUB      byte list last        byte list after lParam5
//   layout entry         two flags             one flag              two flags
//   picture              name, then data       data, then name       data, then name

#include "common/design/lib/DesignRecords.h"
#include "common/design/lib/DesignStream.h"

#include <cstdint>

namespace design {

enum class SocketOrder { ValueFirst, NameFirst };
enum class ModuleBytesAt { AfterParam5, End };
enum class BitmapOrder { DataFirst, NameFirst };

// Smallest encoded sizes, used to check the counts before lists are allocated.
constexpr uint32_t kMinSocketBytes = 6;
constexpr uint32_t kMinModuleBytes = 134;
constexpr uint32_t kLEDBytes = 29;
constexpr uint32_t kExecPointBytes = 20;
constexpr uint32_t kModulePosBytes = 12;
constexpr uint32_t kMinBitmapBytes = 10;
constexpr uint32_t kPointVerifyBytes = 100;
// A layout entry: 15 bytes with one flag, 16 with two.
constexpr uint32_t MinLayoutBytes(bool twoFlags) { return twoFlags ? 16 : 15; }

MCBRecord ReadMCB(DesignStream& in, SocketOrder sockets);
ModuleDataRecord ReadModule(DesignStream& in, ModuleBytesAt bytes);
LEDRecord ReadLED(DesignStream& in);
// A 16-bit count, then that many layout entries, each with its fields and its LEDs
// (all the LEDs in one list); byParam6 only when the file stores two flags.
std::vector<LayoutRecord> ReadLayoutList(DesignStream& in, bool twoFlags);
ExecPointRecord ReadExecPoint(DesignStream& in);
// A 16-bit count, then that many execution points.
std::vector<ExecPointRecord> ReadExecPointList(DesignStream& in);
// A 16-bit count, then that many module positions, into `list` (what it held is
// replaced; filled where it lies, as a box holds its list).
void ReadModulePosList(DesignStream& in, std::vector<ModulePosRecord>& list);
BitmapRecord ReadBitmap(DesignStream& in, BitmapOrder order);
PointVerifyRecord ReadPointVerify(DesignStream& in);

}  // namespace design
