#pragma once
// The device manager plug-in's identity and its notification numbers.

#include <cstdint>

constexpr const char* CLSID_MULTI_DEVICE = "2182C779-67D5-488a-820B-2012A01F1F67";
constexpr int32_t IID_MULTI_DEVICE_MANAGER = static_cast<int32_t>(0xff8000ffu);
// Sent by a device object that declared its card lost (second parameter: its handle).
constexpr int NOTIFY_DEVICE_LOST = 1;
// Events of IMultiDeviceMgrInterface::OnDeviceChange.
constexpr int DEVICE_EVENT_ARRIVED = 0;
constexpr int DEVICE_EVENT_REMOVED = 1;
constexpr int kDeviceIdSize = 8;
