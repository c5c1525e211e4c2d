#pragma once
// Small functions that the players share: program folder, two settings reads, the
// look-ups of the content plug-ins the item players drive, guarded delete and
// release calls that trace exceptions, and the run-log and trace short-cuts.

#include "common/AnnodelIds.h"
#include "common/RunInfoLog.h"
#include "common/SupportHelpers.h"
#include "common/content/ICalTimeInterface.h"
#include "common/content/IDateTimePlayInterface.h"
#include "common/content/IMediaPlayerInterface.h"
#include "common/content/IOfficeToImageInterface.h"
#include "common/content/ISlideShowPlayInterface.h"
#include "common/content/ITextChangeToImageService.h"

#include <string>

// The source location that the players' traces name.
constexpr const char* kWindowPlayerSource = "src/Annodel/VelmoraProgramWindowImpl";
constexpr const char* kMusicSource = "src/Annodel/BKMusic";

// section/key of the user settings file; false without host, service or value.
bool ReadPlayerUserSetting(const wchar_t* section, const wchar_t* key, std::wstring& value);
// "PlayerParameter"/"PlayerWndRunningTopMost": the user's choice first, then the
// system settings file.
bool ReadRunningTopMost(std::wstring& value);

IMediaPlayerInterface* GetMediaPlayerInterface();
ISlideShowPlayInterface* GetPlayerSlideShowInterface();
IDateTimePlayInterface* GetDateTimePlayInterface();
ICalTimeInterface* GetCalTimeInterface();
ITextChangeToImageService* GetTextToImageService();
IOfficeToImageInterface* GetOfficeToImageInterface();

// "[Exception][<kind>-><operation>]" at level 3 with the window player's source.
void TraceException(const char* kind, const char* operation);
// A run-log line with this module's source location.
#define PLAYER_RUN_LOG(text)                                        \
    do {                                                            \
        const TraceLocation location_{__FILE__, __LINE__};          \
        WriteRunInfoLogA(&location_, "%s", text);                   \
    } while (0)

// Guarded calls: nothing for null; an exception is traced and swallowed.
template <typename T>
void SafeDelete(T*& object)
{
    try {
        delete object;
    } catch (...) {
        WriteTraceA({kWindowPlayerSource, __LINE__, TRACE_LEVEL_ERROR_CODE}, "[Exception][TDelete]");
    }
    object = nullptr;
}

template <typename T>
void SafeReleaseInterface(T*& object)
{
    if (!object)
        return;
    try {
        object->Release();
    } catch (...) {
        WriteTraceA({kWindowPlayerSource, __LINE__, TRACE_LEVEL_ERROR_CODE}, "[Exception][TRelease]");
    }
    object = nullptr;
}
