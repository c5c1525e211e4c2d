#pragma once
// The slide-show plug-in's interface (plug-in "24E9F3C0-DCAA-4458-AB58-DF8ADA48E5DE",
// interface IID_SLIDE_SHOW_PLAY); it is also that plug-in's notification sink. Its
// own operations come with the plug-in that serves it and are added here, after
// OnNotify and in their table order, together with that plug-in.

#include "common/PluginInterfaces.h"

constexpr const char* CLSID_SLIDE_SHOW_PLAY = "24E9F3C0-DCAA-4458-AB58-DF8ADA48E5DE";
constexpr int32_t IID_SLIDE_SHOW_PLAY = 0x1fff;

class ISlideShowPlayInterface : public INotifySink {
protected:
    ~ISlideShowPlayInterface() = default;
};
