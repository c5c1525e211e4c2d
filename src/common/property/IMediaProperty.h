#pragma once
// A video file item (type 7).

#include "common/property/IProperty.h"

#include <cstdint>

// Aspect-ratio codes.
enum MediaAspect : int { ASPECT_DEFAULT = 0, ASPECT_FULL = 1, ASPECT_4_3 = 2, ASPECT_16_9 = 3, ASPECT_5_4 = 4 };

class IMediaProperty : public IProperty {
public:
    virtual void SetFilePath(const wchar_t* path) = 0;
    virtual const wchar_t* GetFilePath() const = 0;
    virtual void SetEndMode(int mode) = 0;
    virtual int GetEndMode() const = 0;
    virtual void SetEndInfo(int info) = 0;
    virtual int* GetEndInfo(int* info) const = 0;
    virtual void SetInEffect(int16_t effect) = 0;
    virtual int16_t GetInEffect() const = 0;
    virtual void SetInTime(int16_t time) = 0;
    virtual int16_t GetInTime() const = 0;
    // The sound level; kept in memory and in copies, not in the solution file.
    virtual void SetLevel(int level) = 0;
    virtual int GetLevel() const = 0;
    virtual void SetMute(bool mute) = 0;
    virtual bool GetMute() const = 0;
    virtual void SetAspectRatio(int aspect) = 0;
    virtual int GetAspectRatio() const = 0;
    virtual void SetMixMode(bool mixed) = 0;
    virtual bool GetMixMode() const = 0;
};
