#pragma once
// A countdown item (type 12): the time left until an arrival time.
//
// Names used by the property panel and the quick settings: GetVisibleReserved /
// SetVisibleReserved -> GetExtraUnit / SetExtraUnit; GetLabel -> GetShowText;
// GetEnableImage / GetImageName -> GetEnableBkImage / GetBkImage.

#include "common/property/IProperty.h"
#include "platform/WinRecords.h"

class ICalTimeProperty : public IProperty {
public:
    virtual int GetBkColor() const = 0;
    virtual void SetBkColor(int color) = 0;
    virtual bool GetEnableBkImage() const = 0;
    virtual void SetEnableBkImage(bool enable) = 0;
    virtual const wchar_t* GetBkImage() const = 0;
    virtual void SetBkImage(const wchar_t* path) = 0;
    virtual bool GetTransparent() const = 0;
    virtual void SetTransparent(bool transparent) = 0;
    // The object's own record; the caller may change it in place.
    virtual SYSTEMTIME* GetArriveTime() = 0;
    virtual void SetArriveTime(const SYSTEMTIME* time) = 0;
    virtual const wchar_t* GetShowText() const = 0;
    virtual void SetShowText(const wchar_t* text) = 0;
    virtual bool GetShowDay() const = 0;
    virtual void SetShowDay(bool show) = 0;
    virtual bool GetShowHour() const = 0;
    virtual void SetShowHour(bool show) = 0;
    virtual bool GetShowMinute() const = 0;
    virtual void SetShowMinute(bool show) = 0;
    virtual bool GetShowSecond() const = 0;
    virtual void SetShowSecond(bool show) = 0;
    virtual bool GetExtraUnit() const = 0;
    virtual void SetExtraUnit(bool flag) = 0;
    // True one line, false several lines.
    virtual bool GetSingleLine() const = 0;
    virtual void SetSingleLine(bool single) = 0;
    virtual const LOGFONTW* GetFont() const = 0;
    virtual void SetFont(const LOGFONTW* font) = 0;
    virtual int GetTextColor() const = 0;
    virtual void SetTextColor(int color) = 0;
};
