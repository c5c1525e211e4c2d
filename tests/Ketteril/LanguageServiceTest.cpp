// The language service: file lookup and cache, the run-info language, and the
// pending language stored at the end.

#include "Ketteril/KetterilImpl.h"
#include "Ketteril/LanguageSuffix.h"
#include "Ketteril/MultilingualImpl.h"
#include "ProgramFolderFixture.h"
#include "platform/IniFile.h"

#include <gtest/gtest.h>

#include <cwchar>
#include <memory>
#include <string>

namespace {

// Tests how CMultilingualImpl picks its language from runinfo.ini, finds and caches language
// files, and stores the pending language. Tests lay out the files first and then make the service.
// The pending language is stored when the service ends, so a test that checks written files lets
// the service go before it looks. The last two tests cover the suffix parser and the plug-in
// object that hands out the service and the page. The array names the run-info files, relative to
// the program folder, that a changed language goes to.
constexpr const char* kRunInfoFiles[] = {
    "runinfo.ini",
    "Dravenholt/runinfo.ini",
    "Dravenholt/OrvaneTool/runinfo.ini",
};

class LanguageServiceTest : public ProgramFolderFixture {
protected:
    // Returned as a unique_ptr so that a test decides when the service ends: at the end of a
    // block, or at the end of the statement when the result is not kept.
    std::unique_ptr<CMultilingualImpl> MakeService() const { return std::make_unique<CMultilingualImpl>(RootText()); }

    // The text of key, or "<0>" when the service answers 0.
    static std::wstring Lookup(CMultilingualImpl& service, const wchar_t* module, const wchar_t* key, int size = 520)
    {
        // Filled with '#', so a service that answers 1 without writing yields a row of '#' and
        // cannot pass for empty text.
        std::wstring buffer(static_cast<size_t>(size), L'#');
        if (!service.GetString(module, key, buffer.data(), size))
            return L"<0>";
        // Goes through c_str() to cut the text at its terminator; the buffer itself keeps its full
        // size.
        return std::wstring(buffer.c_str());
    }

    std::wstring ActiveIn(const char* relative) const
    {
        return platform::IniFile(UserFile(relative)).ReadString(L"language", L"active", L"<none>");
    }

    // The service skips a run-info file whose program folder does not exist, so a test about all
    // three files needs these folders, even when it expects that nothing is written.
    void MakeApplicationFolders() const
    {
        std::filesystem::create_directories(Root() / "Dravenholt/OrvaneTool");
    }
};

TEST_F(LanguageServiceTest, WithoutLanguageSectionReadsDefaultFilesAndWritesNothing)
{
    // A run-info file without a [language] section, for which the service falls back to _zh-cn.
    const std::string runInfo = "[version]\r\nversion=1.6.8\r\n";
    WriteFile("runinfo.ini", runInfo);
    MakeApplicationFolders();
    WriteLangFile("Ostrelle", "_zh-cn", R"(<item name="IDS_A">简体</item>)");
    WriteLangFile("Ostrelle", "_en-us", R"(<item name="IDS_A">English</item>)");
    {
        // The block ends the service before the files are checked, as this is the moment when it
        // would store a language.
        auto service = MakeService();
        EXPECT_EQ(service->CurrentLanguage(), L"_zh-cn");
        EXPECT_STREQ(service->GetPendingLanguage(), L"_zh-cn");
        EXPECT_EQ(Lookup(*service, L"Ostrelle", L"IDS_A"), L"简体");
    }
    // Compared byte for byte, so even a rewrite with the same settings but other line breaks would
    // show.
    EXPECT_EQ(ReadFile("runinfo.ini"), runInfo);
    EXPECT_FALSE(Exists("Dravenholt/runinfo.ini"));
    EXPECT_FALSE(Exists("Dravenholt/OrvaneTool/runinfo.ini"));
    EXPECT_EQ(ActiveIn("runinfo.ini"), L"<none>") << "the user's copy holds what the shipped file holds";
    EXPECT_FALSE(std::filesystem::exists(UserFile("Dravenholt/runinfo.ini")));
    EXPECT_FALSE(std::filesystem::exists(UserFile("Dravenholt/OrvaneTool/runinfo.ini")));
}

TEST_F(LanguageServiceTest, PendingLanguageIsWrittenToAllThreeRunInfoFiles)
{
    MakeApplicationFolders();
    // The temporary service is destroyed at the end of this statement, which writes the files the
    // loop reads.
    MakeService()->SetPendingLanguage(L"_en-us");
    for (const char* file : kRunInfoFiles)
        EXPECT_EQ(ActiveIn(file), L"_en-us") << file;
}

TEST_F(LanguageServiceTest, PendingLanguageSetBackWritesNothing)
{
    struct Case {
        const char* name;
        // A plain function pointer is enough, since the lambdas below capture nothing.
        void (*setBack)(CMultilingualImpl&);
    };
    const Case cases[] = {
        {"set to the current suffix", [](CMultilingualImpl& s) { s.SetPendingLanguage(L"_zh-cn"); }},
        {"ResetPendingLanguage", [](CMultilingualImpl& s) { s.ResetPendingLanguage(); }},
    };
    MakeApplicationFolders();
    for (const Case& c : cases) {
        {
            auto service = MakeService();
            service->SetPendingLanguage(L"_en-us");
            // The pending language equals the current one again, so the end of the service has
            // nothing to store, although _en-us was set in between.
            c.setBack(*service);
            EXPECT_STREQ(service->GetPendingLanguage(), L"_zh-cn") << c.name;
        }
        // Looks in both places: Exists in the program folder, UserFile in the user's area.
        for (const char* file : kRunInfoFiles)
            EXPECT_FALSE(Exists(file) || std::filesystem::exists(UserFile(file))) << c.name << ": " << file;
    }
}

// The shipped run-info file speaks until the user has a copy; the choice goes into the
// copy and the shipped file stays as it was (the program folder may be read-only).
TEST_F(LanguageServiceTest, TheShippedLanguageSpeaksUntilTheUsersChoiceIsStoredInTheUsersCopy)
{
    const std::string shipped = "[language]\r\nactive=_en-us\r\n[version]\r\nversion=1.6.8\r\n";
    WriteFile("runinfo.ini", shipped);
    {
        auto service = MakeService();
        EXPECT_EQ(service->CurrentLanguage(), L"_en-us");
        service->SetPendingLanguage(L"_zh-tw");
    }
    // The program folder's file must be unchanged after the service has ended, while the user's
    // copy has the new language.
    EXPECT_EQ(ReadFile("runinfo.ini"), shipped);
    EXPECT_EQ(ActiveIn("runinfo.ini"), L"_zh-tw");
    // The service changes only the language entry, so the copy has to start from the shipped
    // file's content.
    EXPECT_EQ(platform::IniFile(UserFile("runinfo.ini")).ReadString(L"version", L"version"), L"1.6.8")
        << "the copy keeps the other settings of the shipped file";
    // A new service now finds both files, _en-us in the shipped one and _zh-tw in the user's copy,
    // and the copy wins.
    EXPECT_EQ(MakeService()->CurrentLanguage(), L"_zh-tw");
}

TEST_F(LanguageServiceTest, RunInfoFileWhoseFolderIsMissingIsNotWritten)
{
    // The first two files can be written, the third cannot. One missing folder must not keep the
    // others from being stored.
    std::filesystem::create_directories(Root() / "Dravenholt");  // no OrvaneTool below it
    MakeService()->SetPendingLanguage(L"_zh-tw");
    EXPECT_EQ(ActiveIn("runinfo.ini"), L"_zh-tw");
    EXPECT_EQ(ActiveIn("Dravenholt/runinfo.ini"), L"_zh-tw");
    // The service does not create the missing program folder either.
    EXPECT_FALSE(std::filesystem::exists(Root() / "Dravenholt/OrvaneTool"));
    EXPECT_FALSE(std::filesystem::exists(UserFile("Dravenholt/OrvaneTool/runinfo.ini")));
}

TEST_F(LanguageServiceTest, ActiveLanguageFromRunInfo)
{
    struct Case {
        const char* active;  // null: no [language] section
        const wchar_t* expected;
    };
    // The suffix becomes part of a file name, so only the exact form '_', two lower-case letters,
    // '-', two lower-case letters is used here. A path, upper case, text after a good suffix, a
    // second '_' or a missing first '_' all lead to _zh-cn, just as an empty or absent value does.
    const Case cases[] = {
        {nullptr, L"_zh-cn"},  {"", L"_zh-cn"},      {"_en-us", L"_en-us"}, {"_zh-tw", L"_zh-tw"},
        {"../x", L"_zh-cn"},   {"_EN-US", L"_zh-cn"}, {"_en-us/../../etc", L"_zh-cn"},
        {"_en_us", L"_zh-cn"}, {"en-us", L"_zh-cn"},
    };
    WriteLangFile("Ostrelle", "_zh-cn", R"(<item name="IDS_A">zh-cn</item>)");
    WriteLangFile("Ostrelle", "_zh-tw", R"(<item name="IDS_A">zh-tw</item>)");
    WriteLangFile("Ostrelle", "_en-us", R"(<item name="IDS_A">en-us</item>)");
    for (const Case& c : cases) {
        const std::string label = c.active ? std::string("active=") + c.active : "no section";
        // Without a section the file is written empty, which also replaces the copy left by the
        // round before.
        WriteUserFile("runinfo.ini", c.active ? std::string("[language]\r\nactive=") + c.active + "\r\n" : "");
        auto service = MakeService();
        EXPECT_EQ(service->CurrentLanguage(), c.expected) << label;
        EXPECT_STREQ(service->GetPendingLanguage(), c.expected) << label;
        // Each language file holds its own suffix without the '_' as text, so _en-us must give
        // "en-us". This shows which file was read, not only which language is reported.
        EXPECT_EQ(Lookup(*service, L"Ostrelle", L"IDS_A"), std::wstring(c.expected).substr(1)) << label;
    }
}

TEST_F(LanguageServiceTest, ReloadReadsTheActiveLanguageAgain)
{
    WriteLangFile("Ostrelle", "_zh-cn", R"(<item name="IDS_A">zh-cn</item>)");
    WriteLangFile("Ostrelle", "_en-us", R"(<item name="IDS_A">en-us</item>)");
    auto service = MakeService();
    EXPECT_EQ(Lookup(*service, L"Ostrelle", L"IDS_A"), L"zh-cn");
    // Reload drops this choice: the pending language afterwards is the _en-us from the file, not
    // _zh-tw.
    service->SetPendingLanguage(L"_zh-tw");
    // Changed while the service is running; it takes effect with Reload, which also makes the next
    // lookup use the English file.
    WriteUserFile("runinfo.ini", "[language]\r\nactive=_en-us\r\n");
    service->Reload();
    EXPECT_EQ(service->CurrentLanguage(), L"_en-us");
    EXPECT_STREQ(service->GetPendingLanguage(), L"_en-us");
    EXPECT_EQ(Lookup(*service, L"Ostrelle", L"IDS_A"), L"en-us");
}

TEST_F(LanguageServiceTest, MalformedPendingLanguageIsRefused)
{
    MakeApplicationFolders();
    {
        auto service = MakeService();
        // The suffix is stored in an ini file, where the line break in the fourth value would
        // start a new section line. The last value is one letter too long.
        for (const wchar_t* bad : {L"../x", L"_EN-US", L"", L"_en-us\r\n[x]", L"_en-usa"}) {
            service->SetPendingLanguage(bad);
            // The message gives the length of the refused value, which is enough to tell them
            // apart: 4, 6, 0, 11 and 7.
            EXPECT_STREQ(service->GetPendingLanguage(), L"_zh-cn") << std::wstring(bad).size();
        }
        // Null is refused like a malformed suffix and leaves the pending language alone.
        service->SetPendingLanguage(nullptr);
        EXPECT_STREQ(service->GetPendingLanguage(), L"_zh-cn");
    }
    // After the refusals pending and current language are still equal, so nothing is stored at the
    // end.
    for (const char* file : kRunInfoFiles)
        EXPECT_FALSE(Exists(file) || std::filesystem::exists(UserFile(file))) << file;
}

TEST_F(LanguageServiceTest, LookupTable)
{
    WriteLangFile("Ostrelle", "_zh-cn",
                  R"(<item name="IDS_MAIN_LANGUAGE">first</item>)"
                  R"(<item name="IDS_MAIN_LANGUAGE">second</item>)"
                  R"(<item name="IDS_EMPTY"></item>)"
                  R"(<item name="IDS_MENU">restore(&amp;R)</item>)");
    // A module element naming another module is still read.
    WriteFile("Modules/Other/Other_zh-cn.lang",
              R"(<doc><module name="Ostrelle"><item name="IDS_X">other</item></module></doc>)");
    // An item directly below doc, without a module element, does not count as a language file.
    WriteFile("Modules/NoModule/NoModule_zh-cn.lang", R"(<doc><item name="IDS_X">x</item></doc>)");
    // The root element has to be doc.
    WriteFile("Modules/NoDoc/NoDoc_zh-cn.lang", R"(<root><module><item name="IDS_X">x</item></module></root>)");
    // The module element is closed before its item, so the file does not parse and even the item
    // in front of the error is not used.
    WriteFile("Modules/Broken/Broken_zh-cn.lang", R"(<doc><module><item name="IDS_X">x</module>)");
    WriteFile("Modules/Second/Second_zh-cn.lang",
              R"(<doc><module><item name="IDS_X">first module</item></module>)"
              R"(<module><item name="IDS_Y">second module</item></module></doc>)");
    struct Case {
        const wchar_t* module;
        const wchar_t* key;
        const wchar_t* expected;  // "<0>": the service answers 0
    };
    // Two kinds of miss have to stay apart. A file that is absent or unusable gives "<0>", while a
    // usable file without the key gives a successful answer with empty text.
    const Case cases[] = {
        {L"Ostrelle", L"IDS_MAIN_LANGUAGE", L"first"},         // the first of two equal keys
        {L"Ostrelle", L"ids_main_language", L""},              // keys compare case-sensitively
        {L"Ostrelle", L"IDS_MISSING", L""},                    // a key the file does not hold: empty text
        {L"Ostrelle", L"IDS_EMPTY", L""},
        {L"Ostrelle", L"IDS_MENU", L"restore(&R)"},
        {L"Other", L"IDS_X", L"other"},
        {L"Missing", L"IDS_X", L"<0>"},
        {L"NoModule", L"IDS_X", L"<0>"},
        {L"NoDoc", L"IDS_X", L"<0>"},
        {L"Broken", L"IDS_X", L"<0>"},
        {L"Second", L"IDS_X", L"first module"},
        {L"Second", L"IDS_Y", L""},                            // only the first module is read
    };
    // One service for all rows, so rows of the same module also check lookups from the cache.
    auto service = MakeService();
    for (const Case& c : cases)
        EXPECT_EQ(Lookup(*service, c.module, c.key), c.expected) << "module " << c.module << " key " << c.key;
}

TEST_F(LanguageServiceTest, TextMustBeShorterThanTheBuffer)
{
    WriteLangFile("Ostrelle", "_zh-cn", R"(<item name="IDS_A">12345</item>)");
    auto service = MakeService();
    struct Case {
        int size;
        int result;
    };
    // "12345" needs 6 characters with its terminator: size 6 succeeds, size 5 does not. Sizes 1
    // and 0 have to be refused in the same way.
    for (const Case c : {Case{6, 1}, Case{5, 0}, Case{1, 0}, Case{0, 0}}) {
        // Larger than any size passed in, so a write beyond the given size would stay inside the
        // array and show in the comparison.
        wchar_t buffer[8];
        std::wmemset(buffer, L'#', 8);
        EXPECT_EQ(service->GetString(L"Ostrelle", L"IDS_A", buffer, c.size), c.result) << "size " << c.size;
        // On failure all 8 characters must still be '#', so a caller can put a default text in the
        // buffer beforehand and keep it. No shortened text is delivered.
        if (c.result)
            EXPECT_STREQ(buffer, L"12345");
        else
            EXPECT_EQ(std::wstring(buffer, 8), L"########") << "size " << c.size << ": buffer touched";
    }
}

TEST_F(LanguageServiceTest, FileCreatedAfterTheFirstLookupIsFoundLater)
{
    auto service = MakeService();
    // A failed lookup is not remembered: the service looks for the file again at the next call,
    // unlike a file it has read, which stays cached.
    EXPECT_EQ(Lookup(*service, L"Late", L"IDS_A"), L"<0>");
    WriteLangFile("Late", "_zh-cn", R"(<item name="IDS_A">now</item>)");
    EXPECT_EQ(Lookup(*service, L"Late", L"IDS_A"), L"now");
}

TEST_F(LanguageServiceTest, ChangedFileIsReadAgainOnlyAfterReloadOrWithoutCache)
{
    WriteLangFile("Ostrelle", "_zh-cn", R"(<item name="IDS_A">old</item>)");
    auto service = MakeService();
    EXPECT_EQ(Lookup(*service, L"Ostrelle", L"IDS_A"), L"old");
    WriteLangFile("Ostrelle", "_zh-cn", R"(<item name="IDS_A">new</item>)");
    EXPECT_EQ(Lookup(*service, L"Ostrelle", L"IDS_A"), L"old") << "cached";

    // The flag makes a lookup read the file and pass over the cache.
    service->SetNoCache(1);
    EXPECT_EQ(service->GetNoCache(), 1);
    EXPECT_EQ(Lookup(*service, L"Ostrelle", L"IDS_A"), L"new") << "no-cache flag set";
    // With the flag off again the cached "old" is back, so the read above did not store "new" in
    // the cache.
    service->SetNoCache(0);
    EXPECT_EQ(Lookup(*service, L"Ostrelle", L"IDS_A"), L"old") << "the flag neither empties nor fills the cache";

    // Reload empties the cache, so the next lookup reads the file.
    service->Reload();
    EXPECT_EQ(Lookup(*service, L"Ostrelle", L"IDS_A"), L"new") << "after Reload";
}

TEST_F(LanguageServiceTest, ShippedFilesWithByteOrderMarkParse)
{
    struct Case {
        const char* app;
        const char* suffix;
        const wchar_t* title;
        const wchar_t* name;
        const wchar_t* group;
    };
    const Case cases[] = {
        {"player", "_zh-cn", L"语言设置", L"简体中文", L"语言"},
        {"player", "_zh-tw", L"語言設置", L"繁体中文", L"語言"},
        {"player", "_en-us", L"Language Setting", L"English", L"Language"},
        {"controller", "_en-us", L"Language Setting", L"English", L"Language"},
        {"design", "_zh-cn", L"语言设置", L"简体中文", L"语言"},
    };
    for (const Case& c : cases) {
        const std::string file = std::string(SHIPPED_DATA_DIR) + "/" + c.app + "/Modules/Ketteril/Ketteril" + c.suffix + ".lang";
        // Makes the suffix of this row the active language, so the lookups below use the file
        // copied next.
        WriteUserFile("runinfo.ini", std::string("[language]\r\nactive=") + c.suffix + "\r\n");
        std::filesystem::create_directories(Root() / "Modules/Ketteril");
        // Overwriting is needed because rows share a target name: the _en-us file comes from
        // player and then controller, the _zh-cn file from player and then design.
        std::filesystem::copy_file(file, Root() / "Modules/Ketteril" / std::filesystem::path(file).filename(),
                                   std::filesystem::copy_options::overwrite_existing);
        // Makes sure the file really begins with the UTF-8 byte order mark; without it the lookups
        // would prove nothing about reading past one.
        EXPECT_EQ(ReadFile("Modules/Ketteril/Ketteril" + std::string(c.suffix) + ".lang").substr(0, 3), "\xEF\xBB\xBF")
            << file;
        // A new service for each row, as a kept one would go on with the language and the cached
        // file of an earlier row.
        auto service = MakeService();
        EXPECT_EQ(Lookup(*service, L"Ketteril", L"IDS_MAIN_LANGUAGE"), c.title) << file;
        EXPECT_EQ(Lookup(*service, L"Ketteril", L"IDS_MAIN_LANGUAGE_NAME"), c.name) << file;
        EXPECT_EQ(Lookup(*service, L"Ketteril", L"IDS_MAIN_LANGUAGE_GROUP"), c.group) << file;
    }
}

TEST(LanguageSuffixTest, SuffixOfFileName)
{
    struct Case {
        const wchar_t* file;
        const wchar_t* suffix;
    };
    // The suffix runs from the first '_' up to the first '.', and is empty if no '_' comes before
    // that '.'. In a_b_c.d.lang the '_' is at index 1 and the '.' at index 5, which gives _b_c.
    // The form of the suffix is not checked at this stage.
    const Case cases[] = {
        {L"Ketteril_en-us.lang", L"_en-us"},
        {L"Ketteril_zh-cn.lang", L"_zh-cn"},
        {L"Ketterilen-us.lang", L""},      // no '_' at all
        {L"Ket.teril_en-us.lang", L""},    // the '_' comes after the first '.'
        {L"a_b_c.d.lang", L"_b_c"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ketteril::SuffixOfFileName(c.file), c.suffix) << c.file;
}

TEST_F(LanguageServiceTest, PluginServesServiceAndPageOnceEach)
{
    IBaseUIPlugin* plugin = new CKetterilImpl();
    EXPECT_EQ(plugin->GetKind(), PLUGIN_KIND_UI);
    EXPECT_STREQ(plugin->GetClsid(), "2D5BF83A-F6FE-42e8-8FCD-3FA4770B3C51");
    EXPECT_EQ(plugin->RunModal(), 0);
    // The plug-in itself accepts a null parent and answers 0, unlike the page's Create, which
    // answers -1.
    EXPECT_EQ(plugin->Create(nullptr, 0, 0, 10, 10), 0);
    EXPECT_EQ(plugin->Hide(), 0);

    void* first = nullptr;
    void* second = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_MULTILINGUAL, &first));
    // The caller's reference is given back before the second query. Getting the same pointer again
    // shows that the plug-in holds on to the service itself.
    static_cast<IBaseInterface*>(first)->Release();
    ASSERT_TRUE(plugin->QueryInterface(IID_MULTILINGUAL, &second));
    EXPECT_EQ(first, second) << "the service is kept";

    void* page = nullptr;
    void* pageAgain = nullptr;
    ASSERT_TRUE(plugin->QueryInterface(IID_SETTING_BASE, &page));
    // Asked for again without a release in between; the page too exists once per plug-in.
    ASSERT_TRUE(plugin->QueryInterface(IID_SETTING_BASE, &pageAgain));
    EXPECT_EQ(page, pageAgain);
    EXPECT_NE(page, first);

    // Starts as a non-null value, so the check below can see that a refused query sets the pointer
    // to null.
    void* other = reinterpret_cast<void*>(1);
    EXPECT_FALSE(plugin->QueryInterface(2, &other));
    EXPECT_EQ(other, nullptr);
    // Three pointers from the queries above have not been released here, and the answer is 0 all
    // the same.
    EXPECT_EQ(plugin->Release(), 0);
}

}  // namespace
