#pragma once
// What a screen and a programme window share: a rectangle with a background colour,
// an optional background image, a border and a lock state. The setters answer 0.
// Each kind keeps its own SetImageName (they treat a null text differently).

#include "Dunmoray/model/PropertyImplBase.h"
#include "Dunmoray/model/RecordCodec.h"

#include <string>

template <class Interface, int TypeCode>
class TAreaPropertyImpl : public TPropertyImpl<Interface, TypeCode> {
public:
    int GetXPos() const override { return m_x; }
    int GetYPos() const override { return m_y; }
    int GetWidth() const override { return m_width; }
    int GetHeight() const override { return m_height; }
    int GetBackgroundColor() const override { return m_backgroundColor; }
    int GetImageStyle() const override { return m_imageStyle; }
    bool GetEnableImage() const override { return m_imageEnabled; }
    const wchar_t* GetImageName() const override { return m_imageName.c_str(); }
    int GetBorderWidth() const override { return m_borderWidth; }
    int GetBorderColor() const override { return m_borderColor; }
    int GetBorderStyle() const override { return m_borderStyle; }
    int SetXPos(int x) override { m_x = x; return 0; }
    int SetYPos(int y) override { m_y = y; return 0; }
    int SetWidth(int width) override { m_width = width; return 0; }
    int SetHeight(int height) override { m_height = height; return 0; }
    int SetBackgroundColor(int color) override { m_backgroundColor = color; return 0; }
    int SetEnableImage(bool enable) override { m_imageEnabled = enable; return 0; }
    int SetImageStyle(int style) override { m_imageStyle = style; return 0; }
    int SetBorderWidth(int width) override { m_borderWidth = width; return 0; }
    int SetBorderColor(int color) override { m_borderColor = color; return 0; }
    int SetBorderStyle(int style) override { m_borderStyle = style; return 0; }
    bool IsLocked() const override { return m_locked; }
    void SetLocked(bool locked) override { m_locked = locked; }

protected:
    TAreaPropertyImpl() = default;
    TAreaPropertyImpl(const TAreaPropertyImpl&) = default;

    // The head both records start with: the rectangle, the background colour, the
    // image flag and style, and the image name as a short text.
    void StoreAreaHead(platform::CArchive& ar) const
    {
        ar << m_x << m_y << m_width << m_height << m_backgroundColor << m_imageEnabled << m_imageStyle;
        CRecordCodec::WriteShortText(ar, m_imageName);
    }
    void LoadAreaHead(platform::CArchive& ar)
    {
        CRecordCodec::ReadFields(ar, m_x, m_y, m_width, m_height, m_backgroundColor, m_imageEnabled, m_imageStyle);
        CRecordCodec::ReadShortText(ar, m_imageName);
    }

    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
    int m_backgroundColor = 0;
    bool m_imageEnabled = false;
    int m_imageStyle = 0;
    std::wstring m_imageName;
    int m_borderWidth = 0;
    int m_borderColor = 0;
    int m_borderStyle = 0;
    bool m_locked = false;
};
