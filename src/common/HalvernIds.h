#pragma once
// Wire ids and names of the controller plug-in (Halvern).

#include <cstdint>

// The plug-in's class id and the interface ids it answers.
constexpr const char* HALVERN_PLUGIN_GUID = "E451D9C7-77EA-4cdc-A67E-D5969D6B4E3A";
constexpr uint32_t HALVERN_IID_NOTIFY_SINK = 0xff800001;
constexpr uint32_t HALVERN_IID_SETTING_PAGE = 0x1001;

// The two local endpoints the controller manager serves for the player and the
// design tool (one per user, in the private socket folder).
constexpr const char* HALVERN_STATUS_PIPE = "Orvane-{96866147-4A52-47be-A55B-7EA9A7328052}";
constexpr const char* HALVERN_COMMAND_PIPE = "Orvane-{FEB24CB7-DA53-4779-A209-68707D72E217}";
