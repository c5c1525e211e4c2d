/*
 * Reads settings through the host's config service and looks up content plug-ins by class and
 * interface id. Each look-up asks the plug-in host anew and keeps no pointer here.
 */
#include "Annodel/AnnodelSupport.h"

#include "common/IConfigFilebase.h"

namespace {

constexpr int kSettingBuffer = 260;

// Leaves value untouched on every false return, so a caller can preset a default. Scope goes to
// GetString unchanged; this file uses 0 for the user's settings and 1 for the system's.
bool ReadSetting(const wchar_t* section, const wchar_t* key, int scope, std::wstring& value)
{
    IConfigFilebase* config = GetConfigFileInterface();
    if (!config)
        return false;
    wchar_t buffer[kSettingBuffer] = {};
    if (!config->GetString(section, key, buffer, kSettingBuffer, scope, nullptr))
        return false;
    value = buffer;
    return true;
}

}  // namespace

bool ReadPlayerUserSetting(const wchar_t* section, const wchar_t* key, std::wstring& value)
{
    return ReadSetting(section, key, 0, value);
}

// Scope 1 is asked only when scope 0 reports failure.
bool ReadRunningTopMost(std::wstring& value)
{
    // The main frame's settings page writes the user's choice into the user file.
    return ReadSetting(L"PlayerParameter", L"PlayerWndRunningTopMost", 0, value) ||
           ReadSetting(L"PlayerParameter", L"PlayerWndRunningTopMost", 1, value);
}

IMediaPlayerInterface* GetMediaPlayerInterface()
{
    return QueryPluginInterface<IMediaPlayerInterface>(CLSID_MEDIA_PLAYER, IID_MEDIA_PLAYER, GetPluginHost());
}

ISlideShowPlayInterface* GetPlayerSlideShowInterface()
{
    return QueryPluginInterface<ISlideShowPlayInterface>(CLSID_SLIDE_SHOW_PLAY, IID_SLIDE_SHOW_PLAY, GetPluginHost());
}

IDateTimePlayInterface* GetDateTimePlayInterface()
{
    return QueryPluginInterface<IDateTimePlayInterface>(CLSID_DATE_TIME_PLAY, IID_DATE_TIME_PLAY, GetPluginHost());
}

ICalTimeInterface* GetCalTimeInterface()
{
    return QueryPluginInterface<ICalTimeInterface>(CLSID_CAL_TIME, IID_CAL_TIME, GetPluginHost());
}

ITextChangeToImageService* GetTextToImageService()
{
    return QueryPluginInterface<ITextChangeToImageService>(CLSID_TEXT_TO_IMAGE, IID_TEXT_TO_IMAGE, GetPluginHost());
}

IOfficeToImageInterface* GetOfficeToImageInterface()
{
    return QueryPluginInterface<IOfficeToImageInterface>(CLSID_OFFICE_TO_IMAGE, IID_OFFICE_TO_IMAGE, GetPluginHost());
}

void TraceException(const char* kind, const char* operation)
{
    // The traced line number is this one and not the caller's, so kind and operation have to
    // identify the failing call.
    WriteTraceA({kWindowPlayerSource, __LINE__, TRACE_LEVEL_ERROR_CODE}, "[Exception][%s->%s]", kind, operation);
}
