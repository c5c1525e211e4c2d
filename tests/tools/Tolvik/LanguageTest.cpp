/*
 * Checks how the tool finds its language files, reads texts by key and remembers the chosen
 * language. The language comes from the user's copy of Run.ini, and its value is the suffix of a
 * file in the MonitorLanguage folder. A choice acts at once on the object but is written only when
 * the object is destroyed, so the tests use inner scopes to set that moment. Each test works on a
 * fresh program folder and a user folder beside it.
 */
#include "TolvikFixture.h"
#include "platform/Folders.h"
#include "platform/IniFile.h"
#include "platform/UserFolders.h"
#include "tools/Tolvik/CLanguageClass.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <set>

namespace fs = std::filesystem;
using namespace tolvik_test;

namespace {

// Head and tail of a well-formed language file. The items go between them, so a test writes only
// the entries that matter to it.
const char* const kLangHead = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<doc type=\"resource\">\r\n<module name=\"Tolvik\">\r\n";
const char* const kLangTail = "</module>\r\n</doc>\r\n";

std::string LangFile(const std::string& items) { return kLangHead + items + kLangTail; }

// The tool's program folder is the running program's, its user folders lie beside it.
class LanguageTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = MakeProgramFolder();
        // Both overrides are set before a language object is built, since building it reads
        // Run.ini; without them the test would touch the real user's settings.
        platform::SetProgramFolderOverride(folder.string());
        platform::SetUserFolderOverride(folder.string() + "-user");
    }
    void TearDown() override
    {
        platform::SetProgramFolderOverride("");
        platform::SetUserFolderOverride("");
        fs::remove_all(folder);
        // The user folder lies beside the program folder, not in it, so it has to be removed
        // separately.
        fs::remove_all(folder.string() + "-user");
    }
    // The user's copy of the shipped Run.ini, which the tool reads and writes.
    fs::path UserRunIni() const { return folder.string() + "-user/config/Run.ini"; }
    fs::path folder;
};

}  // namespace

TEST_F(LanguageTest, SuffixOfAFileName)
{
    EXPECT_EQ(CLanguageClass::SuffixOf(L"Resource_en-us.lang"), std::wstring(L"_en-us"));
    // The suffix runs from the first underscore to the first dot, so the second underscore and the
    // .x part do not cut it differently.
    EXPECT_EQ(CLanguageClass::SuffixOf(L"a_b_c.x.lang"), std::wstring(L"_b_c"));
    EXPECT_EQ(CLanguageClass::SuffixOf(L"plain.lang"), std::nullopt);
    // The underscore comes after the first dot and does not count.
    EXPECT_EQ(CLanguageClass::SuffixOf(L"a.b_c.lang"), std::nullopt);
}

TEST_F(LanguageTest, TextsOfTheCurrentLanguageAndNoneWithoutOne)
{
    {
        CLanguageClass language(folder);
        EXPECT_EQ(language.CurrentLanguage(), L"_en-us");
        EXPECT_EQ(language.GetText("IDS_MAIN_ITEM1"), QStringLiteral("Gray"));
        EXPECT_EQ(language.GetText("IDS_GRAY_BTN_AUTO"), QStringLiteral("&Auto"));  // entity decoded
        EXPECT_EQ(language.GetText("ids_main_item1"), std::nullopt);               // names are case-sensitive
        EXPECT_EQ(language.GetText("IDS_NOT_THERE"), std::nullopt);
    }
    // Written while no language object is alive: the next one reads it when it is built, and none
    // writes its own choice over it.
    platform::IniFile(UserRunIni()).WriteString(L"basic", L"language", L"_xx-xx");
    {
        CLanguageClass language(folder);
        EXPECT_EQ(language.GetText("IDS_MAIN_ITEM1"), std::nullopt);  // no file for the language
    }
    // Both files go, because the user's copy is made from the shipped one and could come back from
    // it.
    fs::remove(folder / "Run.ini");
    fs::remove(UserRunIni());
    CLanguageClass language(folder);
    EXPECT_EQ(language.CurrentLanguage(), L"");
    EXPECT_EQ(language.GetText("IDS_MAIN_ITEM1"), std::nullopt);
}

TEST_F(LanguageTest, LanguageNamesStopAtAnUnreadableFileAndSkipFilesWithoutAName)
{
    // The shipped files are replaced by a set whose name order matters: A and C have a name, B has
    // none, D is broken XML, and E stands behind D.
    fs::remove_all(folder / "MonitorLanguage");
    WriteFile(folder / "MonitorLanguage/A_aa.lang", LangFile("<item name=\"IDS_MAIN_LANGUAGE_NAME\">Aa</item>\r\n"));
    WriteFile(folder / "MonitorLanguage/B_bb.lang", LangFile("<item name=\"IDS_MAIN_ITEM1\">no name</item>\r\n"));
    WriteFile(folder / "MonitorLanguage/C_cc.lang", LangFile("<item name=\"IDS_MAIN_LANGUAGE_NAME\">Cc</item>\r\n"));
    WriteFile(folder / "MonitorLanguage/D_dd.lang", "<doc><module><item name=\"x\">broken");
    WriteFile(folder / "MonitorLanguage/E_ee.lang", LangFile("<item name=\"IDS_MAIN_LANGUAGE_NAME\">Ee</item>\r\n"));
    WriteFile(folder / "MonitorLanguage/nosuffix.lang", LangFile("<item name=\"IDS_MAIN_LANGUAGE_NAME\">No</item>\r\n"));
    CLanguageClass language(folder);
    std::map<std::wstring, QString> names;
    // The broken file ends the reading but not the success: the names found before it are kept,
    // and _ee is missing only because it comes later.
    EXPECT_TRUE(language.GetLanguageNames(names));
    EXPECT_EQ(names, (std::map<std::wstring, QString>{{L"_aa", "Aa"}, {L"_cc", "Cc"}}));

    fs::remove_all(folder / "MonitorLanguage");
    CLanguageClass none(folder);
    names.clear();
    // Without the folder there is nothing to list, and this alone is reported as false.
    EXPECT_FALSE(none.GetLanguageNames(names));
}

TEST_F(LanguageTest, ChoiceReachesRunIniAtTheEndOnlyWhenItChanged)
{
    const std::string shipped = ReadFile(folder / "Run.ini");
    {
        CLanguageClass language(folder);
        std::map<std::wstring, QString> names;
        ASSERT_TRUE(language.GetLanguageNames(names));
        ASSERT_EQ(names.size(), 3u);
        // Map order: _en-us, _zh-cn, _zh-tw.
        EXPECT_EQ(names.begin()->second, QStringLiteral("English"));
        // SelectLanguage tells whether the language changed. Position 0 is the current _en-us, and
        // 3 is one past the last of three entries, so both give false and nothing is written at
        // the end.
        EXPECT_FALSE(language.SelectLanguage(0));  // already current
        EXPECT_FALSE(language.SelectLanguage(3));
    }
    EXPECT_EQ(ReadFile(UserRunIni()), shipped);
    {
        CLanguageClass language(folder);
        // Works without a call of GetLanguageNames before it; the position counts in the same map
        // order, so 2 is _zh-tw.
        EXPECT_TRUE(language.SelectLanguage(2));
        EXPECT_EQ(language.CurrentLanguage(), L"_zh-tw");
        EXPECT_EQ(language.GetText("IDS_MAIN_ITEM5"), QString::fromUtf8("掃描"));
        EXPECT_EQ(ReadFile(UserRunIni()), shipped);  // not before the end
    }
    EXPECT_EQ(platform::IniFile(UserRunIni()).ReadString(L"basic", L"language"), L"_zh-tw");
    // Only the language key is rewritten; the other settings in the file are kept.
    EXPECT_EQ(platform::IniFile(UserRunIni()).ReadString(L"font", L"size"), L"18");
    EXPECT_EQ(ReadFile(folder / "Run.ini"), shipped) << "the program folder's file stays as it was";
}

TEST_F(LanguageTest, ALanguageFileIsParsedOnce)
{
    CLanguageClass language(folder);
    EXPECT_EQ(language.GetText("IDS_MAIN_ITEM2"), QStringLiteral("Gamma"));
    // Replaced on disk while the program runs: the texts read first stay.
    WriteFile(folder / "MonitorLanguage/Resource_en-us.lang", LangFile("<item name=\"IDS_MAIN_ITEM2\">Changed</item>\r\n"));
    EXPECT_EQ(language.GetText("IDS_MAIN_ITEM2"), QStringLiteral("Gamma"));
    // This key was not asked for before the file was replaced, and the new file lacks it. It is
    // still found, so the whole file was taken in at the first request.
    EXPECT_EQ(language.GetText("IDS_MAIN_ITEM3"), QStringLiteral("Lightness"));
}

// Every key the tool asks for has a text in each shipped language.
TEST_F(LanguageTest, EveryKeyOfTheSourcesIsInEveryShippedLanguage)
{
    std::set<QString> keys;
    QDirIterator sources(QStringLiteral(TOLVIK_SOURCES), {QStringLiteral("*.cpp")});
    // Matches complete string literals in the source text, quotes included. The percent sign is
    // allowed so that names put together at run time are found too.
    const QRegularExpression literal(QStringLiteral("\"(IDS_[A-Z0-9_%]+)\""));
    while (sources.hasNext()) {
        QFile file(sources.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        for (const QRegularExpressionMatch& match : literal.globalMatch(text)) {
            const QString key = match.captured(1);
            // A name with a placeholder is no key itself; the five menu item keys it can become
            // are checked in its place.
            if (key.contains(u'%'))
                for (int i = 1; i <= 5; ++i)
                    keys.insert(QStringLiteral("IDS_MAIN_ITEM%1").arg(i));
            else
                keys.insert(key);
        }
    }
    // Guards against a scan that finds nothing, for instance with a wrong source path, after which
    // the loops below would pass without checking a key.
    ASSERT_GE(keys.size(), 35u);
    for (int position = 0; position < 3; ++position) {
        CLanguageClass language(folder);
        // Position 0 is already current, so selecting it would return false. Each later round
        // starts from the language the round before wrote at its end, so its position is a real
        // change.
        if (position > 0) {
            ASSERT_TRUE(language.SelectLanguage(position));
        }
        for (const QString& key : keys) {
            EXPECT_TRUE(language.GetText(key).has_value())
                << key.toStdString() << " in " << QString::fromStdWString(language.CurrentLanguage()).toStdString();
        }
    }
}
