#pragma once
// The solution objects: every node of a solution (the solution, its screens, their
// programmes, the programme windows and the items) is an IProperty of one of thirteen
// kinds. The objects only carry data: their attributes with the defaults of the
// settings files, their record in the solution file and a few run-time links (the
// tree item handle, the editor's entry of the object, the selection mark).
//
// The type code answered by GetType selects the kind interface, the item player and
// the record layout.
//
// Each kind interface declares all its operations itself, even those several kinds
// share: the order of a kind's virtual operations is the contract with separately
// built modules, so shared operations are not moved into a common interface. The
// implementations share theirs through the templates of the *ItemImpl.h and
// AreaPropertyImpl.h headers, which add no virtual operation.

#include "common/PluginInterfaces.h"

#include <cstdint>

namespace platform {
class CArchive;
}

enum PropertyType : int {
    PROPERTY_SOLUTION = 0,
    PROPERTY_SCREEN = 1,
    PROPERTY_PROGRAM = 2,
    PROPERTY_PROGRAM_WINDOW = 3,
    PROPERTY_TEXT = 4,
    PROPERTY_FLASH = 5,
    PROPERTY_OFFICE = 6,
    PROPERTY_MEDIA = 7,
    PROPERTY_PICTURE = 8,
    PROPERTY_VIDEO_INPUT = 9,
    PROPERTY_LINE_TEXT = 10,
    PROPERTY_DATE_TIME = 11,
    PROPERTY_CAL_TIME = 12,
};

constexpr bool IsItemPropertyType(int type) { return type >= PROPERTY_TEXT && type <= PROPERTY_CAL_TIME; }

// The id the editor gives to objects it builds only for a temporary playback or for
// a screen's text-notification layer; the players recognise such objects by it.
constexpr int PROPERTY_TEMPORARY_ID = static_cast<int>(0x80000001u);

// Notifications that the objects pass on to the property listener.
constexpr int NOTIFY_PROPERTY_SELECT = 20481;
constexpr int NOTIFY_PROPERTY_CHANGED = 20483;
constexpr int NOTIFY_PROPERTY_RENDERING = 20484;
constexpr int NOTIFY_PROPERTY_PLAYER_WINDOW = 20485;
constexpr int NOTIFY_VIDEO_DEVICE_CHANGED = 20486;
constexpr int NOTIFY_VIDEO_INPUT_CHANGED = 20487;
constexpr int NOTIFY_VIDEO_CHANNEL_CHANGED = 20488;

// Detail bits of a change reported by a screen player window.
constexpr int CHANGE_X = 1;
constexpr int CHANGE_Y = 2;
constexpr int CHANGE_WIDTH = 4;
constexpr int CHANGE_HEIGHT = 8;
constexpr int CHANGE_BACKGROUND_COLOR = 16;
constexpr int CHANGE_IMAGE_ENABLED = 32;
constexpr int CHANGE_IMAGE_STYLE = 64;
constexpr int CHANGE_IMAGE_NAME = 128;
constexpr int CHANGE_BORDER_WIDTH = 256;
constexpr int CHANGE_BORDER_COLOR = 512;
constexpr int CHANGE_BORDER_STYLE = 1024;
constexpr int CHANGE_LOCK = 2048;
constexpr int CHANGE_NAME = static_cast<int>(0x80000000u);

// Passed by pointer with notification 20483 (and 20486 to 20488). Its fields are the
// sender's and the listener's business; the objects only pass the pointer on.
struct PropertyChangeInfo {
    int32_t origin = 0;        // 0 the property panel, 1 a screen player window
    int32_t notification = 0;  // 20483
    int32_t detail = 0;        // the panel's row id, or a mask of CHANGE_* bits
    int32_t result = 0;        // the screen player window writes its answer here
    int32_t spare = 0;
};

class IProperty;

// The module-wide listener of the objects (the main editor dialog installs it).
class IPropertyNotify {
public:
    // The editor selects the object in its solution tree.
    virtual int SelectObject(IProperty* object) = 0;
    // A non-zero answer tells the sender to undo the change.
    virtual int OnPropertyChanged(IProperty* object, PropertyChangeInfo* info) = 0;
    virtual int OnLineTextChanged(IProperty* object) = 0;
    // The window handle of the player that shows the object; 0 when none.
    virtual intptr_t GetPlayerWindow(IProperty* object) = 0;
    // The version of the solution file being read.
    virtual void GetFileVersion(int& major, int& minor, int& build) = 0;

protected:
    ~IPropertyNotify() = default;
};

class IProperty : public INotifySink {
public:
    // GetStatus answers 0; Release answers 0 and does nothing (the single-line text
    // item is the one exception). OnNotify passes some notifications to the listener.
    virtual int GetType() const = 0;
    // Valid until the name changes.
    virtual const wchar_t* GetName() const = 0;
    // Copies the text; 0, or -1 (nothing changed) for a null text.
    virtual int SetName(const wchar_t* name) = 0;
    // The handle of the object's item in the editor's solution tree; 0 while none.
    virtual void SetId(int id) = 0;
    // The editor's entry of the object; never interpreted by the object.
    virtual void SetOwner(void* owner) = 0;
    virtual int GetId() const = 0;
    virtual void* GetOwner() const = 0;
    // The selection mark set by the editor and its explorer view.
    virtual void SetSelected(bool selected) = 0;
    virtual bool IsSelected() const = 0;
    // Writes the kind's record when the archive is storing, reads it when loading.
    // False (or an archive exception, depending on the kind) when the record could
    // not be read or written.
    virtual bool Serialize(platform::CArchive& archive) = 0;

    // The creator deletes the object through this destructor; Release does not.
    virtual ~IProperty() = default;
};
