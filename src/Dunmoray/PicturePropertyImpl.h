#pragma once
// The picture item. Defaults from section "picture". Files of version 1.0 (major at
// most 1, minor 0) hold only the end mode where later ones hold the end mode and the
// end information; the end information of such a file is 1.

#include "Dunmoray/IPictureProperty.h"
#include "Dunmoray/ItemEffects.h"
#include "Dunmoray/PropertyImplBase.h"

#include <string>

class CPicturePropertyImpl final : public TPropertyImpl<IPictureProperty, PROPERTY_PICTURE> {
public:
    CPicturePropertyImpl();
    CPicturePropertyImpl(const CPicturePropertyImpl& other) = default;

    // Lets archive failures pass to the caller.
    bool Serialize(platform::CArchive& archive) override;

    void SetFilePath(const wchar_t* path) override { if (path) m_filePath = path; }
    const wchar_t* GetFilePath() const override { return m_filePath.c_str(); }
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
    void SetBkColor(int color) override { m_bkColor = color; }
    int GetBkColor() const override { return m_bkColor; }
    bool GetBkTransparent() const override { return m_bkTransparent; }
    void SetBkTransparent(bool transparent) override { m_bkTransparent = transparent; }

private:
    std::wstring m_filePath;
    int m_endMode = 0;
    int m_endInfo = 1;
    ItemEffects m_effects;
    int m_bkColor = 0;
    bool m_bkTransparent = true;
};
