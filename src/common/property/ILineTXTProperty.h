#pragma once
// A single-line text item (type 10): a line of text read from a text file, scrolled
// from right to left or shown page by page with effects.
//
// Names used by the property panel and the quick settings: GetLineShowMode /
// SetLineShowMode -> GetAlign / SetAlign; GetPlayMode / SetPlayMode -> GetPlayStyle /
// SetPlayStyle; GetTransparent / SetTransparent -> GetBkTransparent / SetBkTransparent.

#include "common/property/IProperty.h"
#include "platform/WinRecords.h"

#include <cstdint>

class ILineTXTProperty : public IProperty {
public:
    virtual void SetFilePath(const wchar_t* path) = 0;
    virtual const wchar_t* GetFilePath() const = 0;
    // 0 scroll from right to left, 1 page by page with effects.
    virtual void SetPlayStyle(int style) = 0;
    virtual int GetPlayStyle() const = 0;
    virtual void SetSpeed(int speed) = 0;
    virtual int GetSpeed() const = 0;
    // Vertical alignment: 0 top, 1 centre, 2 bottom.
    virtual void SetAlign(int align) = 0;
    virtual int GetAlign() const = 0;
    virtual void SetEndMode(int mode) = 0;
    virtual int GetEndMode() const = 0;
    virtual void SetEndInfo(int info) = 0;
    virtual int* GetEndInfo(int* info) const = 0;
    virtual void SetInEffect(int16_t effect) = 0;
    virtual int16_t GetInEffect() const = 0;
    virtual void SetInTime(int16_t time) = 0;
    virtual int16_t GetInTime() const = 0;
    virtual void SetStayTime(int16_t time) = 0;
    virtual int16_t GetStayTime() const = 0;
    virtual void SetOutEffectEnabled(bool enabled) = 0;
    virtual bool GetOutEffectEnabled() const = 0;
    virtual void SetOutEffect(int16_t effect) = 0;
    virtual int16_t GetOutEffect() const = 0;
    virtual void SetOutTime(int16_t time) = 0;
    virtual int16_t GetOutTime() const = 0;
    virtual void SetFont(const LOGFONTW* font) = 0;
    virtual const LOGFONTW* GetFont() const = 0;
    virtual void SetTextColor(int color) = 0;
    virtual int GetTextColor() const = 0;
    virtual void SetBkColor(int color) = 0;
    virtual int GetBkColor() const = 0;
    virtual bool GetBkTransparent() const = 0;
    virtual void SetBkTransparent(bool transparent) = 0;
};
