#pragma once
// The single-line text item. Defaults from section "linetxt": "lineshowmode" (only 0,
// 1 and 2 are taken; the alignment stays -1 otherwise), "speed", "textcolor",
// "bkcolor"; the font from section "font".
//
// Release: an object with the temporary id 0x80000001 (made for one playback) frees
// the memory block its owner points to -- that block must come from std::malloc --
// and deletes itself; any other object is left alone.
//
// The record grew over the versions: the end rule from 1.1, the play style and the
// effects from 1.2. Its font is stored with its byte count, which must be 92.

#include "Dunmoray/model/EffectItemImpl.h"
#include "common/property/ILineTXTProperty.h"

class CLineTXTPropertyImpl final : public TEffectItemImpl<ILineTXTProperty, PROPERTY_LINE_TEXT> {
public:
    CLineTXTPropertyImpl();
    CLineTXTPropertyImpl(const CLineTXTPropertyImpl& other) = default;

    int Release() override;
    // Lets archive failures pass to the caller; false for a font count other than 92.
    bool Serialize(platform::CArchive& archive) override;

    void SetPlayStyle(int style) override { m_playStyle = style; }
    int GetPlayStyle() const override { return m_playStyle; }
    void SetSpeed(int speed) override { m_speed = speed; }
    int GetSpeed() const override { return m_speed; }
    void SetAlign(int align) override { m_align = align; }
    int GetAlign() const override { return m_align; }
    void SetFont(const LOGFONTW* font) override { if (font) m_font = *font; }
    const LOGFONTW* GetFont() const override { return &m_font; }
    void SetTextColor(int color) override { m_textColor = color; }
    int GetTextColor() const override { return m_textColor; }

private:
    void Store(platform::CArchive& ar) const;
    bool Load(platform::CArchive& ar);

    int m_playStyle = 0;
    int m_align = -1;
    int m_speed = 1;
    LOGFONTW m_font;
    int m_textColor = 255;
};
