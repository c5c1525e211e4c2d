#pragma once
// Plug-in GUID texts and interface ids of the design data plug-ins.

#include <cstdint>

namespace design_ids {

// Physical-screen driver files (.PDT): CLSID_PHYSICS_SCREEN_DATA and
// IID_PHYSICS_SCREEN_DATA of common/IPhysicsScreenDataInterface.h.
// Large-screen files (.LDT).
inline constexpr const char* kTiberlinClsid = "EB751573-A86A-4b9b-9A38-1E42331BD652";
inline constexpr int32_t IID_LOGIC_LARGE_SCREEN_DATA = 0x80000d;
// Module driver files (.MDR) and socket files (.mjk).
inline constexpr const char* kUlvenorClsid = "AE50FC14-8847-4952-B607-8FAF1B6967F1";
inline constexpr int32_t IID_MODULE_LED_LAYOUT = 0x0080000a;
inline constexpr int32_t IID_SOCKET_DESIGN = static_cast<int32_t>(0xff800007u);
// Box driver files (.BDT).
inline constexpr const char* kPraxonClsid = "9195667A-3F41-4515-BD29-6D8AC78C790E";
inline constexpr int32_t IID_BOX_DESIGN_DATA = 0x80000c;
// Chip library.
inline constexpr const char* kWoventClsid = "A1DFACC4-844C-4a89-97BE-59E89B87B811";
inline constexpr int32_t IID_CHIP_MAN_RECORDSET = static_cast<int32_t>(0xff80000au);
// Lamp library.
inline constexpr const char* kNimrelleClsid = "8929C4C1-3EB5-4554-8283-ED1B79E7A138";
inline constexpr int32_t IID_LIGHT_MAN_RECORDSET = static_cast<int32_t>(0xff80000bu);

}  // namespace design_ids
