/*
 * Holds the state of one text item: its file, end condition, entry and exit effects, and
 * background. The setters store values without range checks, and Serialize saves and restores the
 * same members.
 */
#pragma once
// The rich-text file item. Defaults from section "text".

#include "Dunmoray/ITextProperty.h"
#include "Dunmoray/ItemEffects.h"
#include "Dunmoray/PropertyImplBase.h"

#include <string>

class CTextPropertyImpl final : public TPropertyImpl<ITextProperty, PROPERTY_TEXT> {
public:
    CTextPropertyImpl();
    // Memberwise copying suffices because the texts are held by value, so a changed copy does not
    // affect its source.
    CTextPropertyImpl(const CTextPropertyImpl& other) = default;

    // Lets archive failures pass to the caller.
    bool Serialize(platform::CArchive& archive) override;

    // Null leaves the path unchanged; an empty string clears it.
    void SetFilePath(const wchar_t* path) override { if (path) m_filePath = path; }
    // The pointer refers to the member's own buffer, so use or copy it before the path is next set
    // or loaded.
    const wchar_t* GetFilePath() const override { return m_filePath.c_str(); }
    void SetTextOption(int option) override { m_textOption = option; }
    int GetTextOption() const override { return m_textOption; }
    void SetEndMode(int mode) override { m_endMode = mode; }
    int GetEndMode() const override { return m_endMode; }
    void SetEndInfo(int info) override { m_endInfo = info; }
    // Writes through the caller's pointer and hands the same pointer back; null is accepted and
    // returned, so check before dereferencing the result.
    int* GetEndInfo(int* info) const override { if (info) *info = m_endInfo; return info; }
    void SetInEffect(int16_t effect) override { m_effects.inEffect = effect; }
    int16_t GetInEffect() const override { return m_effects.inEffect; }
    // Times are in tenths of a second: 5 means half a second.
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
    // The colour is laid out as 0x00BBGGRR, so 0x603010 has blue 0x60, green 0x30 and red 0x10.
    void SetBkColor(int color) override { m_bkColor = color; }
    int GetBkColor() const override { return m_bkColor; }
    void SetBkTransparent(bool transparent) override { m_bkTransparent = transparent; }
    bool GetBkTransparent() const override { return m_bkTransparent; }
    void SetEnableBkImage(bool enable) override { m_bkImageEnabled = enable; }
    bool GetEnableBkImage() const override { return m_bkImageEnabled; }
    void SetBkImage(const wchar_t* path) override { if (path) m_bkImage = path; }
    const wchar_t* GetBkImage() const override { return m_bkImage.c_str(); }

private:
    std::wstring m_filePath;
    int m_textOption = 0;
    int m_endMode = 0;
    // Stays 1 when the settings give no "endinfo".
    int m_endInfo = 1;
    ItemEffects m_effects;
    int m_bkColor = 0;
    // The constructor reads no key for this, so a new item is transparent until the setter or a
    // load changes it.
    bool m_bkTransparent = true;
    bool m_bkImageEnabled = false;
    std::wstring m_bkImage;
};
