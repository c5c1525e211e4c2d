/*
 * Adds a text option and a background image with its own switch to the shared effect item, as
 * plain stored values that Serialize carries.
 */
#pragma once
// The rich-text file item. Defaults from section "text".

#include "Dunmoray/model/EffectItemImpl.h"
#include "common/property/ITextProperty.h"

#include <string>

class CTextPropertyImpl final : public TEffectItemImpl<ITextProperty, PROPERTY_TEXT> {
public:
    CTextPropertyImpl();
    CTextPropertyImpl(const CTextPropertyImpl& other) = default;

    // Lets archive failures pass to the caller.
    bool Serialize(platform::CArchive& archive) override;

    void SetTextOption(int option) override { m_textOption = option; }
    int GetTextOption() const override { return m_textOption; }
    void SetEnableBkImage(bool enable) override { m_bkImageEnabled = enable; }
    bool GetEnableBkImage() const override { return m_bkImageEnabled; }
    // Null leaves the earlier path in place; an empty string clears it.
    void SetBkImage(const wchar_t* path) override { if (path) m_bkImage = path; }
    // The pointer is into the member, so it holds only until the next SetBkImage or the object's
    // end.
    const wchar_t* GetBkImage() const override { return m_bkImage.c_str(); }

private:
    int m_textOption = 0;
    bool m_bkImageEnabled = false;
    std::wstring m_bkImage;
};
