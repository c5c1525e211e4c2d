// The settings files that ship in the program folders read as the service reads
// them.

#include "Jasmor/ConfigFileImpl.h"
#include "SettingsFolder.h"
#include "common/XmlDocument.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <string>

namespace {

// Reads the files shipped below JASMOR_DATA_DIR through CConfigFileImpl, CXmlDocument and
// SettingsFolder, and compares what comes back with literal values. The first test takes the three
// application folders in turn, the second goes through the player's settings and run-info entries.
// The expected texts stand in the tables here, so a changed default in a shipped file needs the
// same change in its row.
const std::string kDataFolder = JASMOR_DATA_DIR;

std::wstring DataPath(const std::string& app, const std::string& file)
{
    return platform::Utf8ToWide(kDataFolder + "/" + app + "/" + file);
}

TEST(ShippedFilesTest, EveryApplicationShipsReadableSettingsAndRunInfo)
{
    for (const std::string app : {"player", "controller", "design"}) {
        CConfigFileImpl service;
        // The whole text is compared: CRLF between the lines and no line break after the closing
        // tag.
        EXPECT_EQ(SettingsFolder::Get(kDataFolder + "/" + app + "/userdata/UserSetting.xml"),
                  "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<OrvaneDoc>\r\n</OrvaneDoc>")
            << app << ": the user file ships as the service would create it";
        // A system file with a parse error or a foreign root would fail every read.
        CXmlDocument doc;
        EXPECT_TRUE(doc.Load(DataPath(app, "SysSetting.xml"))) << app << ": SysSetting.xml does not parse";
        EXPECT_TRUE(doc.FindNextElement(L"OrvaneDoc")) << app << ": SysSetting.xml has a foreign root";

        wchar_t buffer[260] = L"";
        const std::wstring runInfo = DataPath(app, "runinfo.ini");
        // ASSERT, because the comparison below means nothing after a failed read. It ends the
        // test, so the applications after this one are not checked then.
        ASSERT_TRUE(service.ReadIni(L"version", L"version", buffer, 260, runInfo.c_str())) << app;
        EXPECT_STREQ(buffer, L"1.6.8") << app;
        // The buffer still holds 1.6.8 from the read above.
        ASSERT_TRUE(service.ReadIni(L"language", L"active", buffer, 260, runInfo.c_str())) << app;
        EXPECT_STREQ(buffer, L"_zh-cn") << app;
    }
}

TEST(ShippedFilesTest, PlayerDefaultsAreTheFramesDefaults)
{
    CConfigFileImpl service;
    const std::wstring system = DataPath("player", "SysSetting.xml");
    struct Row {
        const wchar_t* section;
        const wchar_t* key;
        const wchar_t* value;
    };
    // Values are compared as text, so case counts: FixLum and TimerLum hold "False", the other
    // switches "false".
    const Row rows[] = {
        {L"Customize", L"Enable_dvi_Icon", L"false"},  {L"FixLum", L"Enable", L"False"},
        {L"FixLum", L"Red", L"128"},                   {L"FixLum", L"Green", L"128"},
        {L"FixLum", L"Blue", L"128"},                  {L"TimerLum", L"Enable", L"False"},
        {L"StartupParameter", L"StartupMinimize", L"false"},
        {L"StartupParameter", L"StartupAutoLoadFile", L"false"},
        {L"StartupParameter", L"AutoStartupPlay", L"false"},
        {L"StartupParameter", L"MaualStartupPlay", L"false"},
    };
    for (const Row& row : rows) {
        // A new buffer for each row, so a failed read shows up as empty text and not as the value
        // of the row before.
        wchar_t buffer[260] = L"";
        EXPECT_TRUE(service.GetString(row.section, row.key, buffer, 260, SETTING_SCOPE_PATH, system.c_str()))
            << std::string(row.key, row.key + wcslen(row.key));
        EXPECT_STREQ(buffer, row.value);
    }

    const std::wstring runInfo = DataPath("player", "runinfo.ini");
    const Row iniRows[] = {
        {L"StartupSplash", L"show", L"true"}, {L"monitor", L"monitor", L"true"}, {L"autoreset", L"reset", L"true"},
        {L"autoreset", L"timer", L"3000"},    {L"autoreset", L"synmsg", L"true"}, {L"autoreset", L"playtimer", L"50"},
    };
    for (const Row& row : iniRows) {
        wchar_t buffer[260] = L"";
        EXPECT_TRUE(service.ReadIni(row.section, row.key, buffer, 260, runInfo.c_str()))
            << std::string(row.key, row.key + wcslen(row.key));
        EXPECT_STREQ(buffer, row.value);
    }
    // For an entry without a value ReadIni answers false. Only that answer is checked, not the
    // buffer.
    for (const Row& empty : {Row{L"AppName", L"name", L""}, Row{L"Owner", L"owner", L""}, Row{L"hardsetting", L"pwd", L""}}) {
        wchar_t buffer[260] = L"#";
        EXPECT_FALSE(service.ReadIni(empty.section, empty.key, buffer, 260, runInfo.c_str()))
            << std::string(empty.key, empty.key + wcslen(empty.key)) << " ships empty";
    }
}

}  // namespace
