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

#include "Dunmoray/ILineTXTProperty.h"
#include "Dunmoray/ItemEffects.h"
#include "Dunmoray/PropertyImplBase.h"

#include <string>

class CLineTXTPropertyImpl final : public TPropertyImpl<ILineTXTProperty, PROPERTY_LINE_TEXT> {
public:
    CLineTXTPropertyImpl();
    CLineTXTPropertyImpl(const CLineTXTPropertyImpl& other) = default;

    int Release() override;
    // Lets archive failures pass to the caller; false for a font count other than 92.
    bool Serialize(platform::CArchive& archive) override;

    void SetFilePath(const wchar_t* path) override { if (path) m_filePath = path; }
    const wchar_t* GetFilePath() const override { return m_filePath.c_str(); }
    void SetPlayStyle(int style) override { m_playStyle = style; }
    int GetPlayStyle() const override { return m_playStyle; }
    void SetSpeed(int speed) override { m_speed = speed; }
    int GetSpeed() const override { return m_speed; }
    void SetAlign(int align) override { m_align = align; }
    int GetAlign() const override { return m_align; }
    void SetEndMode(int mode) override { m_endMode = mode; }
    int GetEndMode() const override { return m_endMode; }
    void SetEndInfo(int info) override { m_endInfo = info; }
    int* GetEndInfo(int* info) const override { if (info) *info = m_endInfo; return info; }
    void SetInEffect(int16_t effect) override { m_effects.inEffect = effect; }
    int16_t GetInEffect() const override { return m_effects.inEffect; }
    void SetInTime(int16_t time) override { m_effects.inTime = time; }
    int16_t GetInTime() const override { return m_effects.inTime; }
    void SetStayTime(int16_t time) override { m_effects.stayTime = time; }
    int16_t GetStayTime() const override { return m_effects.stayTime; }
    void SetOutEffectEnabled(bool enabled) override { m_effects.outEnabled = enabled; }
    bool GetOutEffectEnabled() const override { return m_effects.outEnabled; }
    void SetOutEffect(int16_t effect) override { m_effects.outEffect = effect; }
    int16_t GetOutEffect() const override { return m_effects.outEffect; }
    void SetOutTime(int16_t time) override { m_effects.outTime = time; }
    int16_t GetOutTime() const override { return m_effects.outTime; }
    void SetFont(const LOGFONTW* font) override { if (font) m_font = *font; }
    const LOGFONTW* GetFont() const override { return &m_font; }
    void SetTextColor(int color) override { m_textColor = color; }
    int GetTextColor() const override { return m_textColor; }
    void SetBkColor(int color) override { m_bkColor = color; }
    int GetBkColor() const override { return m_bkColor; }
    bool GetBkTransparent() const override { return m_bkTransparent; }
    void SetBkTransparent(bool transparent) override { m_bkTransparent = transparent; }

private:
    void Store(platform::CArchive& ar) const;
    bool Load(platform::CArchive& ar);

    std::wstring m_filePath;
    int m_endMode = 0;
    int m_endInfo = 1;
    int m_playStyle = 0;
    int m_align = -1;
    int m_speed = 1;
    ItemEffects m_effects{0, 10, 5, false, 0, 10};
    LOGFONTW m_font;
    int m_textColor = 255;
    int m_bkColor = 0;
    bool m_bkTransparent = true;
};
