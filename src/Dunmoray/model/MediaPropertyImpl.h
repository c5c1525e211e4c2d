#pragma once
// The video file item. Defaults from section "media"; "mix" is true only for the
// exact text "true" and false when neither settings file has it.
//
// The record grew over the versions: the aspect ratio from 1.3.0, the mixed mode
// after 1.3.13, the mute flag after 1.3.21.

#include "Dunmoray/model/FileItemImpl.h"
#include "common/property/IMediaProperty.h"

#include <cstdint>

class CMediaPropertyImpl final : public TFileItemImpl<IMediaProperty, PROPERTY_MEDIA> {
public:
    CMediaPropertyImpl();
    CMediaPropertyImpl(const CMediaPropertyImpl& other) = default;

    // Lets archive failures pass to the caller.
    bool Serialize(platform::CArchive& archive) override;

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
    int16_t m_inEffect = 0;
    int16_t m_inTime = 100;
    int m_level = 50;
    bool m_mute = false;
    int m_aspect = ASPECT_FULL;
    bool m_mixed = true;
};
