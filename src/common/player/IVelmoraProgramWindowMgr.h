#pragma once
// The programme-window player: shows one programme window and plays its items one
// after another. Items are named by their item-player handle. Slots 0-13 are those
// of IPlayerMgr.

#include "common/player/IPlayerMgr.h"

// The handle under which a programme window keeps and hands out its item players;
// the item object is its data member.
struct _HPROGRAM {
    virtual ~_HPROGRAM() = default;
    // What the editor asks of an item player through its handle: its state (0
    // stopped, 1 playing, 2 paused) and the playback volume and mute flag.
    virtual int GetStatus() { return 0; }
    virtual void UpdateVolume(int) {}
    virtual void UpdateMute(bool) {}

    IProperty* item = nullptr;
};
using HPROGRAM = _HPROGRAM*;

class IVelmoraProgramWindowMgr : public IPlayerMgr {
public:
    // The item player of the item's kind; null for an object that is not an item.
    virtual HPROGRAM CreateItem(IProperty* item) = 0;
    virtual bool DestroyItem(HPROGRAM item) = 0;
    // -1 without a screen player window or object, else 0.
    virtual int ShowPlayerWindow() = 0;
    virtual void HidePlayerWindow() = 0;
    // Answers 0 and does nothing.
    virtual int Reserved18() = 0;
    virtual void AddItemPlayer(HPROGRAM item) = 0;
    virtual void ClearItemPlayers() = 0;

protected:
    ~IVelmoraProgramWindowMgr() = default;
};
