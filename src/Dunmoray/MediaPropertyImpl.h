#pragma once
// The video file item. Defaults from section "media"; "mix" is true only for the
// exact text "true" and false when neither settings file has it.
//
// The record grew over the versions: the aspect ratio from 1.3.0, the mixed mode
// after 1.3.13, the mute flag after 1.3.21.

#include "Dunmoray/IMediaProperty.h"
#include "Dunmoray/PropertyImplBase.h"

#include <string>

class CMediaPropertyImpl final : public TPropertyImpl<IMediaProperty, PROPERTY_MEDIA> {
public:
    CMediaPropertyImpl();
    CMediaPropertyImpl(const CMediaPropertyImpl& other) = default;

    // Lets archive failures pass to the caller.
    bool Serialize(platform::CArchive& archive) override;

    void SetFilePath(const wchar_t* path) override { if (path) m_filePath = path; }
    const wchar_t* GetFilePath() const override { return m_filePath.c_str(); }
    void SetEndMode(int mode) override { m_endMode = mode; }
    int GetEndMode() const override { return m_endMode; }
    void SetEndInfo(int info) override { m_endInfo = info; }
    int* GetEndInfo(int* info) const override { if (info) *info = m_endInfo; return info; }
    void SetInEffect(int16_t effect) override { m_inEffect = effect; }
    int16_t GetInEffect() const override { return m_inEffect; }
    void SetInTime(int16_t time) override { m_inTime = time; }
    int16_t GetInTime() const override { return m_inTime; }
    void SetLevel(int level) override { m_level = level; }
    int GetLevel() const override { return m_level; }
    void SetMute(bool mute) override { m_mute = mute; }
    bool GetMute() const override { return m_mute; }
    void SetAspectRatio(int aspect) override { m_aspect = aspect; }
    int GetAspectRatio() const override { return m_aspect; }
    void SetMixMode(bool mixed) override { m_mixed = mixed; }
    bool GetMixMode() const override { return m_mixed; }

private:
    std::wstring m_filePath;
    int m_endMode = 0;
    int m_endInfo = 1;
    int16_t m_inEffect = 0;
    int16_t m_inTime = 100;
    int m_level = 50;
    bool m_mute = false;
    int m_aspect = ASPECT_FULL;
    bool m_mixed = true;
};
