#pragma once
// The slide-show plug-in's interface (plug-in "24E9F3C0-DCAA-4458-AB58-DF8ADA48E5DE",
// interface IID_SLIDE_SHOW_PLAY); it is also that plug-in's notification sink. Every
// operation names the Office item whose presentation it concerns and answers -1
// when the presentation program is not available or the item has no open slide show.

#include "common/PluginInterfaces.h"

class IProperty;

constexpr const char* CLSID_SLIDE_SHOW_PLAY = "24E9F3C0-DCAA-4458-AB58-DF8ADA48E5DE";
constexpr int32_t IID_SLIDE_SHOW_PLAY = 0x1fff;

class ISlideShowPlayInterface : public INotifySink {
public:
    // Opens the item's presentation for a later slide show; 0, or 0x10000 when the
    // item's file is missing.
    virtual int Open(IProperty* item) = 0;
    // 0 when the item's presentation was held, -1 otherwise.
    virtual int RemovePresentation(IProperty* item) = 0;
    virtual int ClearPresentations() = 0;
    // Opens the held presentations again; -1 when none is held.
    virtual int PreparePresentations() = 0;
    // 0 when the slide show was shown and started.
    virtual int Play(IProperty* item) = 0;
    // 0 when restarted from the first slide.
    virtual int RePlay(IProperty* item) = 0;
    // 0 when paused; hides the slide-show window when keepVisible is false.
    virtual int Pause(IProperty* item, bool keepVisible) = 0;
    // 0, 1 or 2.
    virtual int GetState(IProperty* item) = 0;
    virtual bool IsPlaying(IProperty* item) = 0;
    // 0 when stopped (its window hidden).
    virtual int Stop(IProperty* item) = 0;
    virtual int ClosePresentation(IProperty* item) = 0;
    virtual int CloseAllPresentations() = 0;
    // Re-fits the slide-show window to the item's window.
    virtual int UpdatePlayRegion(IProperty* item) = 0;
    virtual void SetTaskIconHidden(IProperty* item, bool hidden) = 0;
    // Opens the item's document with the desktop's program for it; 0 when handed
    // over. Not pure, so that players built before it keep their table.
    virtual int RunProgram(IProperty*) { return -1; }

protected:
    ~ISlideShowPlayInterface() = default;
};
