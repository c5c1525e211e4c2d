/*
 * Checks how a new name is taken over by an object, and how the volume store reads, limits and
 * writes its two values. The rename test runs a table of edits in order on the same objects, so a
 * refused name must leave what an earlier row set. The store tests run against an in-memory
 * configuration that answers reads from a map and logs each accepted write. That map outlives a
 * single store, so a second store on the same configuration stands for the next program start.
 */
#include "EditorFixture.h"

#include "Dunmoray/editor/ObjectRenamer.h"
#include "Dunmoray/editor/VolumeStore.h"
#include "support/SilentConfigService.h"

#include <cwchar>

using ::testing::ElementsAre;

namespace {

using RenameTest = EditorFixture;

TEST_F(RenameTest, ANameIsTakenAndShownButAnEmptyOneIsIgnored)
{
    CProgramWndPropertyImpl* window = NewWindowOnNewScreen();
    IProperty* item = NewItem(window, L"/p/a.png", PROPERTY_PICTURE);
    ObjectRenamer renamer(context);
    struct Case {
        IProperty* object;
        const wchar_t* name;
        bool taken;
        const wchar_t* after;
        bool labelRefreshed;
    };
    // An item's new name is taken but refreshes no label in the tree, unlike a window's or the
    // solution's. Null is treated like the empty name.
    const Case cases[] = {
        {window, L"Left half", true, L"Left half", true},
        {window, L"", false, L"Left half", false},
        {window, nullptr, false, L"Left half", false},
        {item, L"Logo", true, L"Logo", false},
        {item, L"", false, L"Logo", false},
        {solution, L"Evening", true, L"Evening", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.after);
        tree.labelUpdates.clear();
        services.shown.clear();
        EXPECT_EQ(renamer.OnObjectNameEdited(c.object, c.name), c.taken);
        EXPECT_EQ(std::wstring(c.object->GetName()), c.after);
        // Looking up an object that had no update inserts a zero, so the comparison also works for
        // the rows without a refresh.
        EXPECT_EQ(tree.labelUpdates[c.object], c.labelRefreshed ? 1 : 0);
        EXPECT_EQ(services.shown.size(), c.taken ? 1u : 0u);
    }
}

// User settings in memory, recording every write.
class MemoryConfig final : public SilentConfigService {
public:
    std::map<std::wstring, std::wstring> values;  // key of section "VolumeControl"
    std::vector<std::pair<std::wstring, std::wstring>> writes;

    // The size counts the terminator, so "125" needs room for four characters. When a value is
    // missing or too long the buffer stays untouched and the caller has to use its default.
    bool GetString(const wchar_t* section, const wchar_t* key, wchar_t* buffer, unsigned size, int scope,
                   const wchar_t*) override
    {
        auto found = values.find(key);
        if (std::wstring(section) != L"VolumeControl" || scope != SETTING_SCOPE_USER || found == values.end() ||
            found->second.size() + 1 > size)
            return false;
        std::wcscpy(buffer, found->second.c_str());
        return true;
    }
    // A write to another section or scope is refused and not logged, so a store that used the
    // wrong place would fail the tests.
    bool SetString(const wchar_t* section, const wchar_t* key, const wchar_t* value, int scope, const wchar_t*) override
    {
        if (std::wstring(section) != L"VolumeControl" || scope != SETTING_SCOPE_USER)
            return false;
        values[key] = value;
        writes.emplace_back(key, value);
        return true;
    }
};

TEST(VolumeStoreTest, StoredValuesAreReadWithinRangeAndMissingOnesWritten)
{
    struct Case {
        std::map<std::wstring, std::wstring> stored;
        unsigned volume;
        bool mute;
        std::vector<std::pair<std::wstring, std::wstring>> writes;
    };
    // A missing value falls back to its default and is written; a stored one outside 0 to 255,
    // such as 300 or -1, also reads as 125 but is left as it stands. Any of the mute texts 1 and 2
    // means on.
    const Case cases[] = {
        {{}, 125, false, {{L"Volume", L"125"}, {L"Mute", L"0"}}},
        {{{L"Volume", L"255"}, {L"Mute", L"2"}}, 255, true, {}},
        {{{L"Volume", L"300"}, {L"Mute", L"0"}}, 125, false, {}},
        {{{L"Volume", L"-1"}, {L"Mute", L"1"}}, 125, true, {}},
        {{{L"Volume", L"0"}}, 0, false, {{L"Mute", L"0"}}},
    };
    for (const Case& c : cases) {
        MemoryConfig config;
        config.values = c.stored;
        VolumeStore store(&config);
        store.Load();
        EXPECT_EQ(store.Volume(), c.volume);
        EXPECT_EQ(store.Mute(), c.mute);
        EXPECT_EQ(config.writes, c.writes);
    }
}

TEST(VolumeStoreTest, EveryChangeIsStoredWhenItIsMade)
{
    MemoryConfig config;
    config.values = {{L"Volume", L"125"}, {L"Mute", L"0"}};
    VolumeStore store(&config);
    store.Load();
    EXPECT_TRUE(store.SetVolume(40));
    EXPECT_FALSE(store.SetVolume(40));
    EXPECT_FALSE(store.SetVolume(256));
    EXPECT_TRUE(store.SetMute(true));
    EXPECT_FALSE(store.SetMute(true));
    // Five calls, but two writes: repeating a value and going past 255 both return false and store
    // nothing.
    EXPECT_THAT(config.writes, ElementsAre(std::make_pair(std::wstring(L"Volume"), std::wstring(L"40")),
                                           std::make_pair(std::wstring(L"Mute"), std::wstring(L"1"))));
    VolumeStore next(&config);  // the next start reads what was stored
    next.Load();
    EXPECT_EQ(next.Volume(), 40u);
    EXPECT_TRUE(next.Mute());

    // Without a configuration the store still works, keeping its values in memory.
    VolumeStore unstored(nullptr);
    unstored.Load();
    EXPECT_TRUE(unstored.SetVolume(10));
    EXPECT_EQ(unstored.Volume(), 10u);
}

}  // namespace
