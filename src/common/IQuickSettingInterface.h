#pragma once
// The quick-setting service of plug-in CLSID_QUICK_SETTING (interface id
// IID_QUICK_SETTING): the solution editor hands it one object with SetProperty and
// then has the host run the plug-in modally; the dialog shows one page for the
// object's kind and writes every change into the object at once. The dialog belongs
// to its plug-in: GetStatus and Release answer 0 and do nothing. Slot order is the
// contract.

#include "common/PluginInterfaces.h"

class IProperty;

constexpr const char* CLSID_QUICK_SETTING = "4333376D-71F4-4b21-A74D-1612FF7328D4";
constexpr int32_t IID_QUICK_SETTING = 0xff32100;
// Sent to the main frame by the preview button (lparam: the object).
constexpr int NOTIFY_QUICK_PREVIEW = 8215;
// Sent to the media player when a video-input item's page closes (both parameters 0).
constexpr int NOTIFY_MEDIA_STOP_PREVIEW = 20490;
// Sent to the media player to open the capture configuration (both parameters 0).
constexpr int NOTIFY_MEDIA_CONFIGURE = 20488;

class IQuickSettingInterface : public IBaseInterface {
public:
    // The object the next run edits; the caller keeps it alive.
    virtual void SetProperty(IProperty* object) = 0;
    // Ignored; true.
    virtual bool SetParam(int param) = 0;
    // While a video-input item's page runs: sends its preview and answers true.
    virtual bool ApplyToPlayer() = 0;
    // The size of the screen player window that holds a programme window: a
    // programme window's page keeps the window inside it. 0 x 0: not known, then
    // positions and sizes are bounded by the stored numbers' range only.
    virtual void SetScreenBounds(int width, int height) = 0;
    // The object is about to be deleted: a page open on it closes at once and the
    // dialog ends; the next run has no object. Any other object: nothing.
    virtual void ForgetProperty(IProperty* object) = 0;

protected:
    ~IQuickSettingInterface() = default;
};
