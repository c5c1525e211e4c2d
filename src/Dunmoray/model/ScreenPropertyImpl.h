#pragma once
// The screen object. Defaults from section "systemscreen" (each key in a buffer of
// 10 characters, so a longer value counts as missing; a missing key gives 0, false
// or empty, and a missing "bordercolor" gives 255). A copy gets a new identity.

#include "Dunmoray/model/AreaPropertyImpl.h"
#include "common/property/IScreenProperty.h"

#include <string>

class CScreenPropertyImpl final : public TAreaPropertyImpl<IScreenProperty, PROPERTY_SCREEN> {
public:
    CScreenPropertyImpl();
    CScreenPropertyImpl(const CScreenPropertyImpl& other);

    // 20481 selects the screen in the editor (answer 0), 20483 asks the listener.
    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override;
    // Catches every archive failure and answers false.
    bool Serialize(platform::CArchive& archive) override;

    const wchar_t* GetIdentity() const override { return m_identity.c_str(); }
    int SetImageName(const wchar_t* name) override;

    // A new GUID in the identity's form; empty when none can be made.
    static std::wstring MakeIdentity();

private:
    void ReadDefaults();
    void Store(platform::CArchive& ar) const;
    void Load(platform::CArchive& ar);

    std::wstring m_identity;
};
