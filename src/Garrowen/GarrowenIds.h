#pragma once
// Ids of the hub designer: its plug-in GUID, the toolbar commands its panel serves
// and the notification through which the module designer asks for a hub board.

namespace garrowen {

inline constexpr const char* kGarrowenClsid = "9CFB152C-A681-4084-9D7F-D99AA2265B45";

inline constexpr int kCmdShowAddressWindow = 0x5400;
inline constexpr int kCmdClearAddress = 0x5401;

// wparam: a HubGenerationRequest; 0 when the hub file was written, -1 otherwise.
inline constexpr int kNotifyGenerateHub = 19;

}  // namespace garrowen
