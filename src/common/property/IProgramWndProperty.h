#pragma once
// A programme window (type 3): a rectangle of a programme, relative to its screen, in
// which the window's items are shown one after another.

#include "common/property/IProperty.h"

class IProgramWndProperty : public IProperty {
public:
    virtual int GetXPos() const = 0;
    virtual int GetYPos() const = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual int GetBackgroundColor() const = 0;
    virtual int GetImageStyle() const = 0;
    virtual bool GetEnableImage() const = 0;
    virtual const wchar_t* GetImageName() const = 0;
    virtual int GetBorderWidth() const = 0;
    virtual int GetBorderColor() const = 0;
    virtual int GetTransparent() const = 0;
    virtual int GetBorderStyle() const = 0;
    // The setters answer 0.
    virtual int SetXPos(int x) = 0;
    virtual int SetYPos(int y) = 0;
    virtual int SetWidth(int width) = 0;
    virtual int SetHeight(int height) = 0;
    virtual int SetBackgroundColor(int color) = 0;
    virtual int SetEnableImage(bool enable) = 0;
    virtual int SetImageStyle(int style) = 0;
    // A null text changes nothing.
    virtual int SetImageName(const wchar_t* name) = 0;
    virtual int SetBorderWidth(int width) = 0;
    virtual int SetBorderColor(int color) = 0;
    virtual int SetBorderStyle(int style) = 0;
    virtual int SetTransparent(int transparency) = 0;
    virtual bool IsLocked() const = 0;
    virtual void SetLocked(bool locked) = 0;
};
