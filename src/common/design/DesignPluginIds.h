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
// The designers of the send chain: the box designer, the large-screen designer and
// the physical-screen designer (each answers notification 8 with its temporary file).
inline constexpr const char* kCaltrinClsid = "C81E004A-AE93-43a0-8B75-358576608381";
inline constexpr const char* kVesperonClsid = "78C6259F-E2A0-49fe-8360-CD0109DC100A";
inline constexpr const char* kRenquistClsid = "5C7AD3F1-4756-46b0-9A49-E6F7A2D4C26C";
// Chip library.
inline constexpr const char* kWoventClsid = "A1DFACC4-844C-4a89-97BE-59E89B87B811";
inline constexpr int32_t IID_CHIP_MAN_RECORDSET = static_cast<int32_t>(0xff80000au);
// Lamp library.
inline constexpr const char* kNimrelleClsid = "8929C4C1-3EB5-4554-8283-ED1B79E7A138";
inline constexpr int32_t IID_LIGHT_MAN_RECORDSET = static_cast<int32_t>(0xff80000bu);
// The chip and lamp library editors, which serve no interface: the host runs each
// modally (its ShowPluginSettings).
inline constexpr const char* kFennickClsid = "F5AF7B84-6419-4245-A7E9-895C5EB825B6";
inline constexpr const char* kOakhurnClsid = "750C8261-FE6D-4943-9FEC-D6C6193AF0A4";

}  // namespace design_ids
