/*
 * Keeps a controller's status code and passes its text to the show callback when the code changes.
 * Requests for status 0 are held back by a counter that all instances share, so requests from one
 * controller also advance or reset the count for another.
 */
#include "Halvern/models/SystemStatus.h"

#include "common/SupportHelpers.h"

namespace {

struct StatusText {
    const wchar_t* key;
    const wchar_t* english;
};

// Indexed directly by status code 0 to 10, so the order of the entries must not change.
constexpr StatusText kTexts[] = {
    {L"IDS_MCBMAN_SYSTEM_DETECT", L"System inspection..."},
    {L"IDS_MCBMAN_SYSTEM_STOPDETECT", L"Stop system inspection"},
    {L"IDS_MCBMAN_SYSTEM_DRIVERFILEFAILED", L"Driver failed to load"},
    {L"IDS_MCBMAN_SYSTEM_MCBFAILED", L"Initialize the main board failed"},
    {L"IDS_MCBMAN_SYSTEM_MODIFYGMA", L"Adjust GMA"},
    {L"IDS_MCBMAN_SYSTEM_MODIFYLUM", L"Adjust brightness"},
    {L"IDS_MCBMAN_SYSTEM_MODIFYOFFSET", L"Offset Adjust"},
    {L"IDS_MCBMAN_SYSTEM_SHOWPXBOXS", L"The AP connected the box"},
    {L"IDS_MCBMAN_SYSTEM_SHOWSCREENBOXS", L"Connected a large screen of hte box"},
    {L"IDS_MCBMAN_SYSTEM_NODRIVERFILE", L"No driver"},
    {L"IDS_MCBMAN_SYSTEM_SWITCHDRIVERFILE", L"Switch driver file"},
};

}  // namespace

std::atomic<uint16_t> SystemStatus::s_holdCycles{0};

std::wstring SystemStatus::Text(int code) const
{
    if (code == 11)
        return m_driverFile;
    if (code < 0 || code > 10)
        return {};
    std::wstring text = GetModuleLanguageText(L"Halvern", kTexts[code].key);
    if (text.empty())
        text = kTexts[code].english;
    return code == 10 ? text + m_driverFile : text;
}

int SystemStatus::SetSystemStatus(int code)
{
    if (code == m_status)
        return code;
    // Five requests raise the count from 0 to 5 and leave the status alone; the sixth finds 5 < 5
    // false, resets the count and takes effect. A held request still returns 0, so the return
    // value does not tell whether the status changed.
    if (code == 0 && s_holdCycles < kHoldRequests) {
        ++s_holdCycles;
        return code;
    }
    s_holdCycles = 0;
    m_status = code;
    if (m_show)
        m_show(Text(code));
    return code;
}
