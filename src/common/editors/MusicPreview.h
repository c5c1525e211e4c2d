#pragma once
// The preview player of the background-music list: one audio file at a time, with
// its position and length in milliseconds and a volume of 0..1000. QtMusicPreview
// plays through Qt Multimedia; the list dialog takes any other (a test's) instead.

#include <cstdint>
#include <memory>
#include <string>

namespace editors {

class IMusicPreview {
public:
    virtual ~IMusicPreview() = default;
    // Loads the file (asynchronously for a real player); false when it cannot be read.
    virtual bool Open(const std::wstring& path) = 0;
    virtual void Close() = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual int64_t Position() const = 0;
    // 0 while unknown.
    virtual int64_t Length() const = 0;
    virtual void Seek(int64_t milliseconds) = 0;
    virtual void SetVolume(int volume) = 0;
    // The file played to its end, or it cannot be played at all.
    virtual bool Finished() const = 0;
};

std::unique_ptr<IMusicPreview> MakeQtMusicPreview();

// The playing length of an audio file in milliseconds, 0 when unknown (read by a Qt
// media player, waiting at most `timeoutMs` for the file to load).
int64_t ReadAudioDuration(const std::wstring& path, int timeoutMs = 3000);

}  // namespace editors
