#pragma once
// The editor's record of the open solution: one entry per screen, programme,
// programme window and item, each holding its object and the player the player
// engine made for it. Every object's owner pointer (SetOwner) points back to its
// entry, so an object found in the tree or the explorer view leads to its entry.
// Entries are heap nodes: their address stays put while lists are reordered.

#include "Dunmoray/model/ProgramPropertyImpl.h"
#include "Dunmoray/model/ProgramWndPropertyImpl.h"
#include "Dunmoray/model/ScreenPropertyImpl.h"
#include "common/player/IVelmoraProgramMgr.h"
#include "common/player/IVelmoraProgramWindowMgr.h"
#include "common/player/IVelmoraScreenMgr.h"

#include <memory>
#include <vector>

struct WindowEntry;
struct ProgramEntry;
struct ScreenEntry;

struct ItemEntry {
    std::unique_ptr<IProperty> object;  // kinds 4 to 12
    HPROGRAM player = nullptr;
    WindowEntry* window = nullptr;
};

struct WindowEntry {
    std::unique_ptr<CProgramWndPropertyImpl> object;
    IVelmoraProgramWindowMgr* player = nullptr;
    std::vector<std::unique_ptr<ItemEntry>> items;  // in play order
    ProgramEntry* program = nullptr;
};

struct ProgramEntry {
    std::unique_ptr<CProgramPropertyImpl> object;
    IVelmoraProgramMgr* player = nullptr;
    std::vector<std::unique_ptr<WindowEntry>> windows;  // in stacking order
    int windowNameCounter = 0;
    ScreenEntry* screen = nullptr;
};

// The screen's text-notification layer; whoever builds it tears it down in its
// destructor, which runs when the screen entry goes.
class ScreenNotificationLayer {
public:
    virtual ~ScreenNotificationLayer() = default;
};

struct ScreenEntry {
    std::vector<std::unique_ptr<ProgramEntry>> programs;  // in play order
    std::unique_ptr<CScreenPropertyImpl> object;
    IVelmoraScreenMgr* player = nullptr;
    int programNameCounter = 0;
    std::unique_ptr<ScreenNotificationLayer> notificationLayer;
};

using ScreenList = std::vector<std::unique_ptr<ScreenEntry>>;

// The entry of an object of that kind, found through its owner pointer; null for a
// null object or one of another kind.
ScreenEntry* ScreenEntryOf(const IProperty* object);
ProgramEntry* ProgramEntryOf(const IProperty* object);
WindowEntry* WindowEntryOf(const IProperty* object);
ItemEntry* ItemEntryOf(const IProperty* object);

// True when `object` is the object of one of the entries below the screens (compared
// by address only: an object deleted meanwhile is not touched).
bool ScreensHold(const ScreenList& screens, const IProperty* object);

// True when `entry` is one of the entries that the list holds.
template <typename Entry>
bool ListHolds(const std::vector<std::unique_ptr<Entry>>& list, const Entry* entry)
{
    for (const auto& held : list)
        if (held.get() == entry)
            return true;
    return false;
}

// The position of `entry` in the list; -1 when it is not there.
template <typename Entry>
int IndexIn(const std::vector<std::unique_ptr<Entry>>& list, const Entry* entry)
{
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].get() == entry)
            return static_cast<int>(i);
    return -1;
}
