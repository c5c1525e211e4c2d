// The INI pass-through of the settings service, with the rules of the Windows
// private-profile functions.

#include "Jasmor/ConfigFileImpl.h"
#include "SettingsFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class ProfileTest : public ::testing::Test {
protected:
    std::wstring File() const { return m_folder.Wide(m_folder.Root() / "runinfo.ini"); }
    void Put(const std::string& bytes) const { SettingsFolder::Put(m_folder.Root() / "runinfo.ini", bytes); }
    std::string Get() const { return SettingsFolder::Get(m_folder.Root() / "runinfo.ini"); }

    SettingsFolder m_folder;
    CConfigFileImpl m_service;
};

TEST_F(ProfileTest, ReadsWhatWasWrittenWithNamesInAnyCase)
{
    ASSERT_TRUE(m_service.WriteIni(L"version", L"version", L"1.6.8", File().c_str()));
    EXPECT_EQ(Get(), "[version]\r\nversion=1.6.8\r\n");
    struct Case {
        const wchar_t* section;
        const wchar_t* key;
    };
    for (const Case& c : {Case{L"version", L"version"}, Case{L"VERSION", L"Version"}, Case{L"Version", L"VERSION"}}) {
        wchar_t buffer[260] = L"#";
        EXPECT_TRUE(m_service.ReadIni(c.section, c.key, buffer, 260, File().c_str()));
        EXPECT_STREQ(buffer, L"1.6.8");
    }
    EXPECT_EQ(m_service.GetStatus(), -1) << "the INI operations do not load the user settings";
}

TEST_F(ProfileTest, TrueOnlyWhenACharacterWasCopied)
{
    Put("[language]\r\nactive=\r\n[version]\r\nversion=1.6.8\r\n");
    struct Case {
        const char* name;
        const wchar_t* section;
        const wchar_t* key;
        int size;
        bool read;
        const wchar_t* expected;
    };
    const Case cases[] = {
        {"empty value", L"language", L"active", 260, false, L""},
        {"missing key", L"language", L"other", 260, false, L""},
        {"missing section", L"none", L"active", 260, false, L""},
        {"value cut to size - 1", L"version", L"version", 4, true, L"1.6"},
        {"size 1 copies nothing", L"version", L"version", 1, false, L""},
    };
    for (const Case& c : cases) {
        wchar_t buffer[260] = L"#####";
        EXPECT_EQ(m_service.ReadIni(c.section, c.key, buffer, c.size, File().c_str()), c.read) << c.name;
        EXPECT_STREQ(buffer, c.expected) << c.name;
    }
    wchar_t buffer[8] = L"#";
    const std::wstring missing = m_folder.Wide(m_folder.Root() / "missing.ini");
    EXPECT_FALSE(m_service.ReadIni(L"version", L"version", buffer, 8, missing.c_str())) << "missing file";
    EXPECT_FALSE(m_service.ReadIni(L"version", L"version", buffer, 8, nullptr)) << "no file";
    EXPECT_FALSE(m_service.ReadIni(L"version", L"version", nullptr, 8, File().c_str())) << "no buffer";
}

TEST_F(ProfileTest, NullArgumentsFollowThePrivateProfileRules)
{
    Put("[a]\r\nx=1\r\ny=2\r\n[b]\r\nz=3\r\n");
    wchar_t buffer[32];
    // A null key lists the key names, a null section the section names: each name
    // ends with a zero and the list with a second one.
    ASSERT_TRUE(m_service.ReadIni(L"a", nullptr, buffer, 32, File().c_str()));
    EXPECT_EQ(std::wstring(buffer, 5), std::wstring(L"x\0y\0\0", 5));
    ASSERT_TRUE(m_service.ReadIni(nullptr, nullptr, buffer, 32, File().c_str()));
    EXPECT_EQ(std::wstring(buffer, 5), std::wstring(L"a\0b\0\0", 5));
    ASSERT_TRUE(m_service.ReadIni(nullptr, nullptr, buffer, 4, File().c_str())) << "cut list";
    EXPECT_EQ(std::wstring(buffer, 4), std::wstring(L"a\0\0\0", 4));

    // A null value deletes the key, a null key the section.
    ASSERT_TRUE(m_service.WriteIni(L"a", L"x", nullptr, File().c_str()));
    EXPECT_EQ(Get(), "[a]\r\ny=2\r\n[b]\r\nz=3\r\n");
    ASSERT_TRUE(m_service.WriteIni(L"b", nullptr, nullptr, File().c_str()));
    EXPECT_EQ(Get(), "[a]\r\ny=2\r\n");
    EXPECT_FALSE(m_service.WriteIni(nullptr, L"k", L"v", File().c_str())) << "no section";
    EXPECT_FALSE(m_service.WriteIni(L"a", L"k", L"v", nullptr)) << "no file";
    EXPECT_FALSE(m_service.WriteIni(L"a", L"k", L"line\r\nbreak", File().c_str())) << "a value that breaks the file";
    EXPECT_EQ(Get(), "[a]\r\ny=2\r\n");
}

}  // namespace
