#pragma once
// The screen object. Defaults from section "systemscreen" (each key in a buffer of
// 10 characters, so a longer value counts as missing; a missing key gives 0, false
// or empty, and a missing "bordercolor" gives 255). A copy gets a new identity.

#include "Dunmoray/IScreenProperty.h"
#include "Dunmoray/PropertyImplBase.h"

#include <string>

class CScreenPropertyImpl final : public TPropertyImpl<IScreenProperty, PROPERTY_SCREEN> {
public:
    CScreenPropertyImpl();
    CScreenPropertyImpl(const CScreenPropertyImpl& other);

    // 20481 selects the screen in the editor (answer 0), 20483 asks the listener.
    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override;
    // Catches every archive failure and answers false.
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
    int GetBorderStyle() const override { return m_borderStyle; }
    const wchar_t* GetIdentity() const override { return m_identity.c_str(); }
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
    bool IsLocked() const override { return m_locked; }
    void SetLocked(bool locked) override { m_locked = locked; }

    // A new GUID in the identity's form; empty when none can be made.
    static std::wstring MakeIdentity();

private:
    void ReadDefaults();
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
    std::wstring m_identity;
    bool m_locked = false;
};
