#pragma once
// The programme window object. Defaults from section "programwindow", each applied
// through its setter ("enableimage" is false only for the exact text "false").

#include "Dunmoray/IProgramWndProperty.h"
#include "Dunmoray/PropertyImplBase.h"

#include <string>

class CProgramWndPropertyImpl final : public TPropertyImpl<IProgramWndProperty, PROPERTY_PROGRAM_WINDOW> {
public:
    CProgramWndPropertyImpl();
    CProgramWndPropertyImpl(const CProgramWndPropertyImpl& other) = default;

    // 20481 selects the window in the editor (answer 0); 20483 asks the listener, or
    // answers -1 when none is installed.
    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override;
    // Lets archive failures pass to the caller.
    bool Serialize(platform::CArchive& archive) override;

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
    int GetTransparent() const override { return m_transparency; }
    int GetBorderStyle() const override { return m_borderStyle; }
    int SetXPos(int x) override { m_x = x; return 0; }
    int SetYPos(int y) override { m_y = y; return 0; }
    int SetWidth(int width) override { m_width = width; return 0; }
    int SetHeight(int height) override { m_height = height; return 0; }
    int SetBackgroundColor(int color) override { m_backgroundColor = color; return 0; }
    int SetEnableImage(bool enable) override { m_imageEnabled = enable; return 0; }
    int SetImageStyle(int style) override { m_imageStyle = style; return 0; }
    int SetImageName(const wchar_t* name) override;
    int SetBorderWidth(int width) override { m_borderWidth = width; return 0; }
    int SetBorderColor(int color) override { m_borderColor = color; return 0; }
    int SetBorderStyle(int style) override { m_borderStyle = style; return 0; }
    int SetTransparent(int transparency) override { m_transparency = transparency; return 0; }
    bool IsLocked() const override { return m_locked; }
    void SetLocked(bool locked) override { m_locked = locked; }

    // A text kept with the window and its copies; nothing reads or stores it.
    const std::wstring& GetSpareText() const { return m_spareText; }
    void SetSpareText(const std::wstring& text) { m_spareText = text; }

private:
    void Store(platform::CArchive& ar) const;
    void Load(platform::CArchive& ar);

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
    int m_transparency = 0;
    bool m_locked = false;
    std::wstring m_spareText;
};
