#pragma once
// A Flash movie item (type 5). There is no Flash engine on this platform: the player
// shows the item's background and ends it by its end rule.

#include "common/property/IProperty.h"

class IFlashProperty : public IProperty {
public:
    virtual void SetFilePath(const wchar_t* path) = 0;
    virtual const wchar_t* GetFilePath() const = 0;
    virtual void SetEndMode(int mode) = 0;
    virtual int GetEndMode() const = 0;
    virtual void SetEndInfo(int info) = 0;
    virtual int* GetEndInfo(int* info) const = 0;
};
