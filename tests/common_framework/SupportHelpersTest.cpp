// The support helpers against fake services registered in the in-process host.
#include "FakePlugins.h"

#include "common/widgets/ItemLanguageText.h"
#include "platform/Folders.h"
#include "platform/WindowHandle.h"
#include "support/InProcessHost.h"

#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

namespace fs = std::filesystem;

namespace {

// The core service plug-ins, all served by one FakeServices.
class SupportHelpersTest : public ::testing::Test {
protected:
    // Look-up results are kept for the whole module, so anything an earlier test left there, such
    // as a missing trace plug-in, would change this one.
    void SetUp() override
    {
        ResetSupportCachesForTest();
        // PartOf picks the base part of services that belongs to the interface, because the
        // address handed out differs from one interface to the next.
        Add(CLSID_NOTIFY_SERVICE, IID_NOTIFY_SERVICE, PartOf<INotifyService>(services));
        Add(CLSID_CONFIG_FILE, IID_CONFIG_FILE, PartOf<IConfigFilebase>(services));
        Add(CLSID_MULTILINGUAL, IID_MULTILINGUAL, PartOf<IMultilingualInterface>(services));
    }
    void TearDown() override
    {
        // The host pointer and the caches refer to members of this fixture, so both are cleared
        // before those members are destroyed.
        SetPluginHost(nullptr);
        platform::SetProgramFolderOverride("");
        ResetSupportCachesForTest();
    }
    // The fixture owns the plug-in through plugins, and the host gets only a plain pointer to it.
    void Add(const char* clsid, int iid, IBaseInterface* part)
    {
        plugins.push_back(std::make_unique<FakePlugin>(clsid));
        plugins.back()->Serve(iid, part);
        host.Register(plugins.back().get());
    }
    // Kept out of SetUp so that tests can run with the trace plug-in absent or let it appear late.
    void AddTrace() { Add(CLSID_TRACE, IID_TRACE, PartOf<IQuibTraceInterface>(services)); }

    // Declared first and so destroyed last, after the plug-ins that hold pointers into it.
    FakeServices services;
    InProcessHost host;
    std::vector<std::unique_ptr<FakePlugin>> plugins;
};

TEST_F(SupportHelpersTest, GettersFindTheirServiceOrAnswerNull)
{
    // The last row of the table needs the trace plug-in, which SetUp does not add.
    AddTrace();
    struct Row {
        const char* name;
        const char* clsid;
        int iid;
        // The fixed form knows its own GUID and id, while the general form takes both from the
        // caller.
        std::function<const void*(IPluginHost*)> fixed;
        std::function<const void*(const char*, int, IPluginHost*)> general;
        // Holds the address of one interface part. Each row casts before storing it, since a void
        // pointer made straight from services would not point at the right part.
        const void* expected;
    };
    const Row rows[] = {
        {"notify", CLSID_NOTIFY_SERVICE, IID_NOTIFY_SERVICE, [](IPluginHost* h) { return GetNotifyService(h); },
         [](const char* c, int i, IPluginHost* h) { return GetNotifyService(c, i, h); },
         static_cast<INotifyService*>(&services)},
        {"config", CLSID_CONFIG_FILE, IID_CONFIG_FILE, [](IPluginHost* h) { return GetConfigFileInterface(h); },
         [](const char* c, int i, IPluginHost* h) { return GetConfigFileInterface(c, i, h); },
         static_cast<IConfigFilebase*>(&services)},
        {"multilingual", CLSID_MULTILINGUAL, IID_MULTILINGUAL,
         [](IPluginHost* h) { return GetMultilingualInterface(h); },
         [](const char* c, int i, IPluginHost* h) { return GetMultilingualInterface(c, i, h); },
         static_cast<IMultilingualInterface*>(&services)},
        {"trace", CLSID_TRACE, IID_TRACE, [](IPluginHost* h) { return GetTraceInterface(h); },
         [](const char* c, int i, IPluginHost* h) { return GetTraceInterface(c, i, h); },
         static_cast<IQuibTraceInterface*>(&services)},
    };
    for (const Row& row : rows) {
        // Each interface is a different part of the one object: the getter must hand
        // out the part of its own interface.
        EXPECT_EQ(row.fixed(&host), row.expected) << row.name;
        EXPECT_EQ(row.general(row.clsid, row.iid, &host), row.expected) << row.name << " (general form)";
        // The module-wide pointer is not set yet either, so there is no host to fall back on.
        EXPECT_EQ(row.fixed(nullptr), nullptr) << row.name << " without host";
        // Each fake plug-in serves a single id, so the next number is refused although the plug-in
        // itself is found.
        EXPECT_EQ(row.general(row.clsid, row.iid + 1, &host), nullptr) << row.name << " with an unserved id";
        EXPECT_EQ(row.general("00000000-0000-0000-0000-000000000000", row.iid, &host), nullptr)
            << row.name << " with an absent plug-in";
    }

    // The interfaces of the later plug-ins: null while their plug-ins are absent.
    SetPluginHost(&host);
    EXPECT_EQ(GetLayoutControlInterface(), nullptr);
    EXPECT_EQ(GetSlideShowPlayInterface(), nullptr);
    EXPECT_EQ(GetPhysicsScreenDataInterface(), nullptr);
    // One recorded query shows that the getter really asked the host and did not answer null by
    // itself.
    EXPECT_EQ(host.QueryCount(CLSID_LAYOUT_CONTROL), 1);
    EXPECT_EQ(host.QueryCount(CLSID_SLIDE_SHOW_PLAY), 1);
    EXPECT_EQ(host.QueryCount(CLSID_PHYSICS_SCREEN_DATA), 1);
}

TEST_F(SupportHelpersTest, HelpersWithoutHostDegrade)
{
    wchar_t buffer[16] = L"untouched";
    // No part of a version can come out as -7, because only values from 0 to 255 are stored, so -7
    // means the variable was not written.
    int major = -7, minor = -7, build = -7;
    EXPECT_FALSE(ReadUserSetting(L"s", L"k", buffer, 16));
    EXPECT_FALSE(ReadSystemSetting(L"s", L"k", buffer, 16));
    EXPECT_FALSE(WriteUserSetting(L"s", L"k", L"v"));
    EXPECT_EQ(ReadRunInfoVersion(&major, &minor, &build), 0);
    EXPECT_EQ(major, -7);
    EXPECT_EQ(GetModuleLanguageText(L"Ostrelle", L"IDS_X"), L"");
    // Nothing is checked here: the call only has to return with no host to ask.
    WriteTraceA(TracePosition {}, "nobody %d", 1);
    EXPECT_STREQ(buffer, L"untouched");
    // The config service is registered with the host, but without the module-wide pointer no call
    // may reach it.
    EXPECT_TRUE(services.settingCalls.empty());
}

TEST_F(SupportHelpersTest, StringConversionOfNullIsEmpty)
{
    EXPECT_EQ(AnsiToWide(nullptr), L"");
    EXPECT_EQ(WideToAnsi(nullptr), "");
    EXPECT_EQ(MultiByteToWide(nullptr, platform::CP_UTF8), L"");
    EXPECT_EQ(WideToMultiByte(nullptr, platform::CP_UTF8), "");
    // Two non-ASCII characters go to the narrow form and back, so a conversion that dropped or
    // replaced them would fail.
    EXPECT_EQ(AnsiToWide(WideToAnsi(L"\u5C4F\u5E55 12").c_str()), L"\u5C4F\u5E55 12");
}

TEST_F(SupportHelpersTest, ModuleFolderEndings)
{
    // Without an override the folder depends on the machine, so only its closing slash can be
    // checked.
    EXPECT_EQ(GetModuleFolder(nullptr).back(), L'/') << "the real program folder";
    platform::SetProgramFolderOverride("/opt/led/player/");
    EXPECT_EQ(GetModuleFolder(), L"/opt/led/player/");
    EXPECT_EQ(GetModuleFolder(L"Ostrelle"), L"/opt/led/player/Modules/Ostrelle/");
    // This is the name of the test program itself, so renaming the build target means changing
    // this text.
    EXPECT_EQ(GetOwnModuleName(), L"common_framework_tests");
}

TEST_F(SupportHelpersTest, SettingShortCutsUseTheirScope)
{
    // The fake keys its store by section and key with a slash between them, and not by scope.
    services.settings[L"FixLum/Red"] = L"128";
    SetPluginHost(&host);
    wchar_t buffer[8] = {};
    EXPECT_TRUE(ReadUserSetting(L"FixLum", L"Red", buffer, 8));
    EXPECT_STREQ(buffer, L"128");
    // The system read finds the same value because the store ignores scope; only the recorded
    // calls tell the two apart.
    EXPECT_TRUE(ReadSystemSetting(L"FixLum", L"Red", buffer, 8));
    // The missing key answers false but is still recorded, as call 2.
    EXPECT_FALSE(ReadUserSetting(L"FixLum", L"Green", buffer, 8));
    EXPECT_TRUE(WriteUserSetting(L"FixLum", L"Blue", L"7"));

    ASSERT_EQ(services.settingCalls.size(), 4u);
    const int scopes[] = {SETTING_SCOPE_USER, SETTING_SCOPE_SYSTEM, SETTING_SCOPE_USER, SETTING_SCOPE_USER};
    for (size_t i = 0; i < 4; ++i)
        EXPECT_EQ(services.settingCalls[i].scope, scopes[i]) << "call " << i;
    // The size travels in characters, 8 as the caller passed it, not in bytes.
    EXPECT_EQ(services.settingCalls[0].size, 8u);
    EXPECT_EQ(services.settingCalls[3].op, L"SetString");
    EXPECT_EQ(services.settingCalls[3].value, L"7");
}

TEST_F(SupportHelpersTest, RunInfoVersionCases)
{
    struct Row {
        const char* name;
        bool answered;
        const wchar_t* text;
        int result;
        int major, minor, build;  // -7: untouched
    };
    // Parts are written as they are parsed, so "1.6" stores major 1 before it fails on the missing
    // second dot. Each part keeps its low eight bits: 300 - 256 = 44, -1 becomes 255 and 256
    // becomes 0.
    const Row rows[] = {
        {"shipped 1.6.8", true, L"1.6.8", 1, 1, 6, 8},
        {"2.10.300 keeps the low eight bits", true, L"2.10.300", 1, 2, 10, 44},
        {"1.6 has no second dot", true, L"1.6", 0, 1, -7, -7},
        {"7 has no dot", true, L"7", 0, -7, -7, -7},
        {"negative minor", true, L" 3.-1.256", 1, 3, 255, 0},
        {"letters read as 0", true, L"x.y.z", 1, 0, 0, 0},
        {"no such key", false, L"", 0, -7, -7, -7},
    };
    platform::SetProgramFolderOverride("/opt/led/player/");
    SetPluginHost(&host);
    for (const Row& row : rows) {
        // Without this, the first row that succeeds would stay cached and answer for all the later
        // ones.
        ResetSupportCachesForTest();
        services.iniAnswer = row.answered;
        services.iniValue = row.text;
        services.iniReads = 0;
        int major = -7, minor = -7, build = -7;
        EXPECT_EQ(ReadRunInfoVersion(&major, &minor, &build), row.result) << row.name;
        EXPECT_EQ(major, row.major) << row.name;
        EXPECT_EQ(minor, row.minor) << row.name;
        EXPECT_EQ(build, row.build) << row.name;
        // The path is the overridden program folder followed by the file name.
        EXPECT_EQ(services.iniFile, L"/opt/led/player/runinfo.ini") << row.name;
        EXPECT_EQ(services.iniSection, L"version") << row.name;
        EXPECT_EQ(services.iniKey, L"version") << row.name;
        EXPECT_EQ(services.iniSize, 260) << row.name;

        // A success is cached for the module; a failure reads the file again.
        services.iniValue = L"9.9.9";
        // From here the file holds a valid version for every row, including the one that had no
        // such key, so a second read would give major 9.
        services.iniAnswer = true;
        int again = -1;
        // Null is accepted for parts the caller does not want.
        ReadRunInfoVersion(&again, nullptr, nullptr);
        // After "1.6.8" the cached 1 comes back, while after the failed "1.6" the file is read
        // again and gives 9.
        EXPECT_EQ(again, row.result == 1 ? row.major : 9) << row.name << " (second call)";
        EXPECT_EQ(services.iniReads, row.result == 1 ? 1 : 2) << row.name << " (second call)";
    }
}

TEST_F(SupportHelpersTest, LanguageTextUsesA520CharacterBuffer)
{
    services.texts[L"Ostrelle:IDS_MAIN_LANGUAGE"] = L"English";
    // The text is already in the fake, so the empty answer comes from the missing host alone.
    EXPECT_EQ(GetModuleLanguageText(L"Ostrelle", L"IDS_MAIN_LANGUAGE"), L"") << "without host";
    SetPluginHost(&host);
    // Succeeding right after the failed call shows that the earlier empty answer was not kept.
    EXPECT_EQ(GetModuleLanguageText(L"Ostrelle", L"IDS_MAIN_LANGUAGE"), L"English");
    EXPECT_EQ(services.languageSize, 520);
    EXPECT_EQ(GetModuleLanguageText(L"Ostrelle", L"IDS_MISSING"), L"");
}

TEST_F(SupportHelpersTest, ItemLanguageTextFindsControlsByTheirId)
{
    // SetItemLanguageText takes no module name and looks texts up under the module's own, so they
    // must be stored under that name.
    const std::wstring module = GetOwnModuleName();
    services.texts[module + L":IDS_OK"] = L"OK";
    services.texts[module + L":IDS_NAME"] = L"Name";
    services.texts[module + L":IDS_GROUP"] = L"Group";
    SetPluginHost(&host);

    QWidget dialog;
    auto* button = new QPushButton("old", &dialog);
    // The control id lives in a dynamic Qt property, and the look-up goes by that instead of the
    // object name.
    button->setProperty(kControlIdProperty, 1);
    auto* label = new QLabel("old", &dialog);
    label->setProperty(kControlIdProperty, 2);
    auto* group = new QGroupBox("old", &dialog);
    group->setProperty(kControlIdProperty, 3);
    // Its parent is the group box, not the dialog, so it is found only if the search also goes
    // into children of children.
    auto* nested = new QLabel("old", group);
    nested->setProperty(kControlIdProperty, 4);

    SetItemLanguageText(&dialog, 1, L"IDS_OK");
    SetItemLanguageText(&dialog, 2, L"IDS_NAME");
    SetItemLanguageText(&dialog, 3, L"IDS_GROUP");
    // The form that takes a window handle must reach the same controls as the one that takes a
    // widget.
    SetItemLanguageText(platform::ToHandle(&dialog), 4, L"IDS_NAME");
    SetItemLanguageText(&dialog, 99, L"IDS_OK");  // no such control
    // The cast selects the widget overload, as a bare nullptr could match the handle form too. The
    // call must simply return.
    SetItemLanguageText(static_cast<QWidget*>(nullptr), 1, L"IDS_OK");

    EXPECT_EQ(button->text(), "OK");
    EXPECT_EQ(label->text(), "Name");
    // A group box shows its caption as a title, so it needs other handling than a button or a
    // label.
    EXPECT_EQ(group->title(), "Group");
    EXPECT_EQ(nested->text(), "Name");
    EXPECT_EQ(dialog.windowTitle(), "") << "an unknown id must change nothing";
}

TEST_F(SupportHelpersTest, MissingTracePluginIsAskedForOnce)
{
    // A call made without a host must not be remembered as a missing plug-in, or the count below
    // would be 0 instead of 2.
    WriteTraceA(TracePosition {}, "before the host %d", 1);
    EXPECT_EQ(host.QueryCount(CLSID_TRACE), 0) << "without a host nobody is asked";
    SetPluginHost(&host);
    for (int i = 0; i < 3; ++i) {
        WriteTraceA(TracePosition {__FILE__, __LINE__, TRACE_LEVEL_INFO}, "narrow %d", i);
        WriteTraceW(TracePosition {__FILE__, __LINE__, TRACE_LEVEL_INFO}, L"wide %d", i);
    }
    // Six calls lead to two queries, because the narrow and the wide function each remember the
    // absence for themselves.
    EXPECT_EQ(host.QueryCount(CLSID_TRACE), 2) << "one look-up per trace function";
    AddTrace();  // appearing later changes nothing: the absence is kept
    WriteTraceA(TracePosition {}, "late");
    // The plug-in is registered by now, but the remembered absence lasts until the caches are
    // reset.
    EXPECT_EQ(host.QueryCount(CLSID_TRACE), 2);
    EXPECT_TRUE(services.traces.empty());
}

TEST_F(SupportHelpersTest, TraceHandsFormatAndArgumentsToThePlugin)
{
    AddTrace();
    SetPluginHost(&host);
    // Held in a variable so that the same pointer can be compared with the recorded one below.
    const char* format = "card %d of %s";
    WriteTraceA(TracePosition {"Monitor.cpp", 42, TRACE_LEVEL_ERROR_CODE}, format, 3, "port 1");
    WriteTraceW(TracePosition {nullptr, -1, TRACE_LEVEL_EXCEPTION}, L"%ls: %d", L"wide", -5);
    WriteTraceA(TracePosition {"Monitor.cpp", 43, TRACE_LEVEL_INFO}, "again");

    ASSERT_EQ(services.traces.size(), 3u);
    EXPECT_EQ(services.traces[0].file, "Monitor.cpp");
    EXPECT_EQ(services.traces[0].line, 42);
    EXPECT_EQ(services.traces[0].level, TRACE_LEVEL_ERROR_CODE);
    EXPECT_EQ(services.traces[0].format, format) << "the caller's format is passed, not a copy";
    EXPECT_EQ(services.traces[0].text, "card 3 of port 1");
    // The null file name passed above shows up as empty text in the record.
    EXPECT_EQ(services.traces[1].file, "");
    EXPECT_EQ(services.traces[1].line, -1);
    EXPECT_EQ(services.traces[1].text, "wide: -5");
    // Three releases against two queries: the kept pointer is released after each call and used
    // again, so Release of this service must not destroy it.
    EXPECT_EQ(services.releases, 3) << "released after every call";
    EXPECT_EQ(host.QueryCount(CLSID_TRACE), 2) << "the kept pointer is reused";
}

// CreateDirectoryTree against a real temporary folder.
class DirectoryTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp writes the final name into this array, so it cannot be a pointer to a string
        // literal.
        char pattern[] = "/tmp/dirtree-XXXXXX";
        ASSERT_NE(::mkdtemp(pattern), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }
    // The function under test takes a wide path, while the checks use the narrow one, so both are
    // built from the same root.
    std::wstring W(const std::string& relative) const { return platform::Utf8ToWide(root + "/" + relative); }
    bool Exists(const std::string& relative) const { return fs::exists(root + "/" + relative); }

    std::string root;
};

TEST_F(DirectoryTreeTest, CreatesLevelsOrRemovesWhatItCreated)
{
    // The name is refused by the file system itself, so creation fails at that level whatever
    // rights the test runs with.
    const std::string tooLong(300, 'n');  // longer than a file name may be
    fs::create_directory(root + "/old");
    std::ofstream(root + "/file").put('x');

    struct Row {
        const char* name;
        std::string path;
        int result;
        std::vector<std::string> present, absent;
    };
    // The rows share one folder and depend on their order: the fifth expects old/x from the third.
    // In the fourth, p and q are made before the long name fails, and both must go again. In the
    // fifth only n1 is new, so old stays.
    const Row rows[] = {
        {"three new levels", "a/b/c", 1, {"a/b/c"}, {}},
        {"trailing slash", "t/u/", 1, {"t/u"}, {}},
        {"existing levels kept", "old/x", 1, {"old/x"}, {}},
        {"third level fails", "p/q/" + tooLong + "/r", 0, {}, {"p"}},
        {"failure keeps older folders", "old/n1/" + tooLong, 0, {"old", "old/x"}, {"old/n1"}},
        {"a file in the way", "file/sub", 0, {"file"}, {"file/sub"}},
    };
    for (const Row& row : rows) {
        EXPECT_EQ(CreateDirectoryTree(W(row.path).c_str()), row.result) << row.name;
        for (const auto& p : row.present)
            EXPECT_TRUE(Exists(p)) << row.name << ": " << p << " missing";
        for (const auto& p : row.absent)
            EXPECT_FALSE(Exists(p)) << row.name << ": " << p << " left behind";
    }
    // The file in the way must be left as it was, neither removed nor replaced by a folder.
    EXPECT_TRUE(fs::is_regular_file(root + "/file"));
    // A null path counts as a failure and answers 0.
    EXPECT_EQ(CreateDirectoryTree(nullptr), 0);
}

}  // namespace
