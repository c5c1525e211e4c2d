#pragma once
// A screen (type 1): one output area of the solution, a rectangle in desktop
// coordinates where its screen player window is placed, with background, border,
// lock state and a unique identity text.

#include "common/property/IProperty.h"

class IScreenProperty : public IProperty {
public:
    virtual int GetXPos() const = 0;
    virtual int GetYPos() const = 0;
    virtual int GetWidth() const = 0;
    virtual int GetHeight() const = 0;
    virtual int GetBackgroundColor() const = 0;
    // 0 centred, 1 tiled, 2 stretched.
    virtual int GetImageStyle() const = 0;
    virtual bool GetEnableImage() const = 0;
    virtual const wchar_t* GetImageName() const = 0;
    virtual int GetBorderWidth() const = 0;
    virtual int GetBorderColor() const = 0;
    // 0 solid, 1 dashed, 2 dotted.
    virtual int GetBorderStyle() const = 0;
    // "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}", made when the object is built.
    virtual const wchar_t* GetIdentity() const = 0;
    // The setters answer 0.
    virtual int SetXPos(int x) = 0;
    virtual int SetYPos(int y) = 0;
    virtual int SetWidth(int width) = 0;
    virtual int SetHeight(int height) = 0;
    virtual int SetBackgroundColor(int color) = 0;
    virtual int SetEnableImage(bool enable) = 0;
    virtual int SetImageStyle(int style) = 0;
    // -1 and nothing stored for a null text.
    virtual int SetImageName(const wchar_t* name) = 0;
    virtual int SetBorderWidth(int width) = 0;
    virtual int SetBorderColor(int color) = 0;
    virtual int SetBorderStyle(int style) = 0;
    virtual bool IsLocked() const = 0;
    virtual void SetLocked(bool locked) = 0;
};
