#pragma once
// The programme window object. Defaults from section "programwindow"; a key found in
// neither settings file keeps its field ("enableimage" is false only for the exact
// text "false").

#include "Dunmoray/model/AreaPropertyImpl.h"
#include "common/property/IProgramWndProperty.h"

#include <string>

class CProgramWndPropertyImpl final : public TAreaPropertyImpl<IProgramWndProperty, PROPERTY_PROGRAM_WINDOW> {
public:
    CProgramWndPropertyImpl();
    CProgramWndPropertyImpl(const CProgramWndPropertyImpl& other) = default;

    // 20481 selects the window in the editor (answer 0); 20483 asks the listener, or
    // answers -1 when none is installed.
    int OnNotify(int msg, WPARAM wparam, LPARAM lparam) override;
    // Lets archive failures pass to the caller.
    bool Serialize(platform::CArchive& archive) override;

    int GetTransparent() const override { return m_transparency; }
    int SetTransparent(int transparency) override { m_transparency = transparency; return 0; }
    int SetImageName(const wchar_t* name) override;

    // A text kept with the window and its copies; nothing reads or stores it.
    const std::wstring& GetSpareText() const { return m_spareText; }
    void SetSpareText(const std::wstring& text) { m_spareText = text; }

private:
    void Store(platform::CArchive& ar) const;
    void Load(platform::CArchive& ar);

    int m_transparency = 0;
    std::wstring m_spareText;
};
