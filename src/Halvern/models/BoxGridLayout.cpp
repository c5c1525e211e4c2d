/*
 * Supplies the language keys for the grid's header row and the translated texts for its cells. The
 * two key lists are tied by position to the column constants in the header, and CellTexts resolves
 * its keys through a lookup function given by the caller, using BreakLineModeKey for the mode
 * names.
 */
#include "Halvern/models/BoxGridLayout.h"

namespace boxgrid {

// The entry at index i heads column i + 1, because column 0 holds the row numbers. The gamma key
// stands at index 12 and so belongs to kColumnGamma, 13. Inserting or moving a key here means
// changing the constants behind it too.
const std::vector<const wchar_t*>& DriverColumnKeys()
{
    static const std::vector<const wchar_t*> keys = {
        L"IDS_MCBMAN_SYSTEM_BOXNAME", L"IDS_MCBMAN_SYSTEM_TYPE", L"IDS_MCBMAN_SYSTEM_CONNECT",
        L"IDS_MCBMAN_SYSTEM_BTSENDSTATUS", L"IDS_MCBMAN_SYSTEM_BTSAVESTATUS", L"IDS_MCBMAN_SYSTEM_BPVERIFY",
        L"IDS_MCBMAN_SYSTEM_BPVERIFYSTATUS", L"IDS_MCBMAN_SYSTEM_BOXSERIALNUMBER",
        L"IDS_MCBMAN_SYSTEM_BPVERIFYTABSENDSTATUS", L"IDS_MCBMAN_SYSTEM_STANDBYSENDSTATUS",
        L"IDS_MCBMAN_SYSTEM_BPVERIFYDATASAVESTATUS", L"IDS_MCBMAN_SYSTEM_STANDBYSAVESTATUS",
        L"IDS_MCBMAN_SYSTEM_GMAVALUE", L"IDS_MCBMAN_SYSTEM_LUMVALUE", L"IDS_MCBMAN_BREAKELINE_SHOW",
        L"IDS_MCBMAN_SYSTEM_SCANGHZ", L"IDS_MCBMAN_SYSTEM_TIMECLOCK", L"IDS_MCBMAN_SYSTEM_VALIDRATE",
        L"IDS_MCBMAN_SYSTEM_OUTPUTGRAYLEVEL", L"IDS_MCBMAN_SYSTEM_NETAP", L"IDS_MCBMAN_SYSTEM_SCREENNAME",
        L"IDS_MCBMAN_SYSTEM_DEWFORECAST", L"IDS_MCBMAN_SYSTEM_TPSTATUS0", L"IDS_MCBMAN_SYSTEM_TPSTATUS1",
        L"IDS_MCBMAN_SYSTEM_TPSTATUS2", L"IDS_MCBMAN_SYSTEM_TPSTATUS3", L"IDS_MCBMAN_SYSTEM_FANSENSOR0",
        L"IDS_MCBMAN_SYSTEM_FANSENSOR1", L"IDS_MCBMAN_SYSTEM_TEMPERATURESENSOR0",
        L"IDS_MCBMAN_SYSTEM_TEMPERATURESENSOR01",
    };
    return keys;
}

// The same shift by one applies: gamma at index 0 is column 1, brightness at index 1 is column 2.
const std::vector<const wchar_t*>& NoDriverColumnKeys()
{
    static const std::vector<const wchar_t*> keys = {
        L"IDS_MCBMAN_SYSTEM_GMAVALUE", L"IDS_MCBMAN_SYSTEM_LUMVALUE", L"IDS_MCBMAN_SYSTEM_NETAP",
        L"IDS_MCBMAN_SYSTEM_DEWFORECAST", L"IDS_MCBMAN_SYSTEM_TPSTATUS0", L"IDS_MCBMAN_SYSTEM_TPSTATUS1",
        L"IDS_MCBMAN_SYSTEM_TPSTATUS2", L"IDS_MCBMAN_SYSTEM_TPSTATUS3", L"IDS_MCBMAN_SYSTEM_FANSENSOR0",
        L"IDS_MCBMAN_SYSTEM_FANSENSOR1", L"IDS_MCBMAN_SYSTEM_TEMPERATURESENSOR0",
        L"IDS_MCBMAN_SYSTEM_TEMPERATURESENSOR01",
    };
    return keys;
}

BoxGridTexts CellTexts(const std::function<std::wstring(const wchar_t* key)>& text)
{
    BoxGridTexts texts;
    texts.enable = text(L"IDS_MCBMAN_SYSTEM_ENABLE");
    texts.disable = text(L"IDS_MCBMAN_SYSTEM_DISABLE");
    texts.unknownType = text(L"IDS_MCBMAN_POWER_CONFIG_STATUS_UNKNOWN");
    constexpr uint8_t kModes[] = {0, 16, 32, 48};
    // Sized 49 so that a mode value indexes its name directly; the positions between 0, 16, 32 and
    // 48 stay empty strings.
    texts.breakLineModeNames.assign(kModes[3] + 1, std::wstring());
    for (const uint8_t mode : kModes)
        texts.breakLineModeNames[mode] = text(BreakLineModeKey(mode));
    return texts;
}

const wchar_t* BreakLineModeKey(uint8_t mode)
{
    switch (mode) {
    case 0: return L"IDS_MCBMAN_BREAKELINE_MODE0";
    case 16: return L"IDS_MCBMAN_BREAKELINE_MODE1";
    case 32: return L"IDS_MCBMAN_BREAKELINE_MODE2";
    case 48: return L"IDS_MCBMAN_BREAKELINE_MODE3";
    default: return nullptr;
    }
}

}  // namespace boxgrid
