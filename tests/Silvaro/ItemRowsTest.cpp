// The item row sets: how effect codes and times show and are stored, the Office rows
// by document type, the media aspect ratios, the video input's consented changes, the
// single-line text's rows by play mode, the file and colour buttons, and bad input —
// text where a number belongs, values out of range, an edit that arrives after its
// object was deleted.

#include "PanelFixture.h"

#include "Silvaro/PanelDialogs.h"

#include "Dunmoray/model/FlashPropertyImpl.h"
#include "Dunmoray/model/LineTXTPropertyImpl.h"
#include "Dunmoray/model/MediaPropertyImpl.h"
#include "Dunmoray/model/OfficePropertyImpl.h"
#include "Dunmoray/model/PicturePropertyImpl.h"
#include "Dunmoray/model/ScreenPropertyImpl.h"
#include "Dunmoray/model/SolutionPropertyImpl.h"
#include "Dunmoray/model/TextPropertyImpl.h"
#include "Dunmoray/model/VideoInputPropertyImpl.h"

#include "platform/WideFormat.h"

#include <array>
#include <memory>

namespace {

using ItemRowsTest = PanelFixture;

TEST_F(ItemRowsTest, EffectsShowByCodeAndAreStoredByName)
{
    CTextPropertyImpl text;
    text.SetInEffect(3);
    text.SetOutEffect(99);
    core.ShowProperty(&text, -1);
    EXPECT_EQ(Shown(16), L"Horizontal blinds");
    EXPECT_EQ(Shown(256), L"random") << "an unknown code shows as random";
    EXPECT_EQ(Row(16).Options().size(), 45u);
    // The entry effect takes only options from its list, while the exit effect also takes free
    // text. That is why the "no such effect" case uses row 256: the text is accepted and stored as
    // 0, which shows as "random".
    EXPECT_FALSE(Row(16).AllowsTyping());
    EXPECT_TRUE(Row(256).AllowsTyping());

    struct Case {
        uint32_t row;
        std::wstring typed;
        std::function<int()> stored;
        int expected;
        std::wstring shownAfterRefresh;
    };
    // The casts to uint16_t read the sixteen stored bits as unsigned. Read as signed, 40000 would
    // come out as -25536 and 65535 as -1.
    const Case cases[] = {
        {16, SilvaroText(L"IDS_EFFECT_MODE_NONE"), [&] { return int{text.GetInEffect()}; }, 1, L"Static display"},
        {256, L"no such effect", [&] { return int{text.GetOutEffect()}; }, 0, L"random"},
        {256, SilvaroText(L"IDS_EFFECT_MODE_MOSAIC"), [&] { return int{text.GetOutEffect()}; }, 2, L"Mosaics"},
        {32, L"1000", [&] { return int{static_cast<uint16_t>(text.GetInTime())}; }, 1000, L"1000"},
        {64, L"40000", [&] { return int{static_cast<uint16_t>(text.GetStayTime())}; }, 40000, L"40000"},
        {512, L"65535", [&] { return int{static_cast<uint16_t>(text.GetOutTime())}; }, 65535, L"65535"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Type(c.row, c.typed)) << c.row;
        EXPECT_EQ(c.stored(), c.expected) << c.row << " " << std::string(c.typed.begin(), c.typed.end());
        // The refresh reads the row's value back from the object. Without it the check would see
        // only the text that was typed, for instance "no such effect" in place of "random".
        EXPECT_TRUE(core.UpdateProperty(&text, static_cast<int>(c.row)));
        EXPECT_EQ(Shown(c.row), c.shownAfterRefresh) << c.row;
    }
    // The end mode: "Playing time" stores 1 and leaves the end info alone.
    text.SetEndInfo(7);
    EXPECT_TRUE(Choose(4, L"IDS_TEXT_END_TIME"));
    EXPECT_EQ(text.GetEndMode(), 1);
    int info = 0;
    EXPECT_EQ(*text.GetEndInfo(&info), 7);
}

TEST_F(ItemRowsTest, OfficeRowsFollowTheDocumentType)
{
    COfficePropertyImpl slides(OFFICE_POWERPOINT);
    slides.SetDocumentType(OFFICE_POWERPOINT);
    slides.SetName(L"Deck");
    core.ShowProperty(&slides, -1);
    // Labels() lists the group captions in brackets among the row labels, so this comparison fixes
    // the order of the rows as well as their presence.
    EXPECT_EQ(Labels(), (std::vector<std::wstring>{L"[Basic]", L"File type", L"Name", L"File path", L"File format",
                                                   L"[Play]", L"End mode", L"times/time(s)"}));
    EXPECT_EQ(Shown(0x8000), L"Office-Powerpoint");
    EXPECT_TRUE(core.UpdateProperty(&slides, -1));

    COfficePropertyImpl sheet(OFFICE_EXCEL);
    sheet.SetDocumentType(OFFICE_EXCEL);
    // The slides are still the current item here. Showing the sheet has to replace their rows with
    // the set of its own document type.
    core.ShowProperty(&sheet, -1);
    EXPECT_EQ(Shown(0x8000), L"Office-Excel");
    EXPECT_TRUE(Has(8) && Has(1024) && Has(2048));
    EXPECT_TRUE(Choose(1024, L"IDS_OFFICE_FONT_COLOR"));
    EXPECT_FALSE(sheet.GetUseFontColor()) << "\"Unsupport\" turns the font colour off";

    COfficePropertyImpl unknown(OFFICE_WORD);
    // The object is made as a valid type and then given 3, which has no row set. ShowProperty has
    // to report this with false.
    unknown.SetDocumentType(3);
    core.SetCurrent(nullptr);
    // Letting go of the current item leaves its rows standing, as the test of the deleted object
    // relies on. The empty grid checked next is therefore the work of this failed call.
    EXPECT_FALSE(core.ShowProperty(&unknown, -1));
    EXPECT_TRUE(Grid().Groups().empty()) << "no rows for an unknown document type";
}

TEST_F(ItemRowsTest, OfficeColoursTellTheItemBeforeOrAfterTheyAreStored)
{
    COfficePropertyImpl word(OFFICE_WORD);
    word.SetBkColor(0x000000);
    word.SetFontColor(0x0000FF);
    core.ShowProperty(&word, -1);
    std::vector<std::pair<int, int>> seen;  // background and font colour when 20484 arrived
    // The callback runs while a button press is still being handled. It records both colours at
    // that moment, which is the only way to see whether the notice came before or after the store.
    listener.onRendering = [&](IProperty*) { seen.emplace_back(word.GetBkColor(), word.GetFontColor()); };
    services.colour = 0x00FF00;
    Press(512);  // background: told before it is stored
    Press(2048); // font colour: told after
    ASSERT_EQ(seen.size(), 2u);
    // The first pair still holds the old background, so the notice came first. The second already
    // holds the new font colour, so there the store came first; its background is the one stored
    // after the first notice.
    EXPECT_EQ(seen[0], (std::pair<int, int>{0x000000, 0x0000FF}));
    EXPECT_EQ(seen[1], (std::pair<int, int>{0x00FF00, 0x00FF00}));
    EXPECT_EQ(word.GetBkColor(), 0x00FF00);
}

TEST_F(ItemRowsTest, MediaAspectRatiosShowAndStoreByText)
{
    CMediaPropertyImpl media;
    // The texts are compared exactly, including the leading space in " 4 : 3" and " 5 : 4". Code 7
    // is unknown and shows the same text as code 1.
    const std::pair<int, std::wstring> shown[] = {{0, L"Default"}, {1, L"Full window"}, {2, L" 4 : 3"},
                                                  {3, L"16 : 9"},  {4, L" 5 : 4"},      {7, L"Full window"}};
    for (const auto& [code, text] : shown) {
        media.SetAspectRatio(code);
        // Each round starts with no current item, so ShowProperty has to read the new ratio
        // although the object is the same.
        core.SetCurrent(nullptr);
        core.ShowProperty(&media, -1);
        EXPECT_EQ(Shown(64), text) << code;
    }
    // Storing goes by the text alone: "Full window" stores 1, even though an unknown code such as
    // 7 shows the same words.
    const std::pair<std::wstring, int> stored[] = {{L"Default", 0}, {L"Full window", 1}, {L"16 : 9", 3}};
    for (const auto& [text, code] : stored) {
        EXPECT_TRUE(Type(64, text));
        EXPECT_EQ(media.GetAspectRatio(), code) << std::string(text.begin(), text.end());
    }
    // Showing another media item refreshes the rows and tells the editor once.
    CMediaPropertyImpl other;
    // The calls made so far are dropped, so that the count covers only the switch to the other
    // item.
    bus.calls.clear();
    core.ShowProperty(&other, -1);
    ASSERT_EQ(EditorNotifications(), 1);
    // This notice is posted to the bus, whereas the file button, tested further down, sends its
    // own directly.
    EXPECT_TRUE(bus.calls.front().posted);
}

TEST_F(ItemRowsTest, VideoInputChangesAskTheEditorAndARefusalPutsThemBack)
{
    CVideoInputPropertyImpl input;
    input.SetDeviceName(L"Camera A");
    input.SetChannel(12);
    core.ShowProperty(&input, -1);
    // Row(1) is looked up only if the row exists; the order of the two conditions matters.
    EXPECT_FALSE(Has(1) && Row(1).HasButton()) << "row 1 is the end mode: video input has no file row";

    // Type returns true because the grid accepts the text. The panel then finds the same value in
    // the item and leaves the listener alone.
    EXPECT_TRUE(Type(4, L"Camera A"));
    EXPECT_TRUE(Type(32, L"12"));
    EXPECT_TRUE(listener.changes.empty()) << "the same device and channel again ask nothing";

    EXPECT_TRUE(Type(32, L"13"));
    EXPECT_EQ(input.GetChannel(), 13);
    // The listener's answer has not been set yet, and the change goes through: the channel is 13
    // and exactly one question was asked. The answer 1 below is a refusal.
    ASSERT_EQ(listener.changes.size(), 1u);
    EXPECT_EQ(listener.changes[0].notification, NOTIFY_VIDEO_CHANNEL_CHANGED);
    EXPECT_EQ(listener.changes[0].detail, 32);

    listener.answer = 1;
    EXPECT_TRUE(Type(4, L"Capture card 2")) << "a device that is not in the list can be typed";
    // A refusal has to reach two places: the item keeps its old device and the row drops the typed
    // text. The true from Type only says that the grid accepted the text.
    EXPECT_EQ(std::wstring(input.GetDeviceName()), L"Camera A");
    EXPECT_EQ(Shown(4), L"Camera A");
    EXPECT_EQ(listener.changes.back().notification, NOTIFY_VIDEO_DEVICE_CHANGED);
    EXPECT_EQ(listener.changes.back().detail, 4);

    // The value is set on the item directly, so only the refresh is tested here, with no question
    // to the listener.
    input.SetChannel(0);
    EXPECT_TRUE(core.UpdateProperty(&input, 32));
    EXPECT_EQ(Shown(32), L"0") << "a stored channel 0 shows as it is";
}

TEST_F(ItemRowsTest, FlashEndRowsNeedConsent)
{
    CFlashPropertyImpl flash;
    flash.SetEndInfo(3);
    core.ShowProperty(&flash, -1);
    listener.answer = 1;
    // With the answer set to 1 both end rows are refused. Each row has to go back to the item's
    // value: 3 for the number, and the text of mode 0 for the choice.
    EXPECT_TRUE(Type(4, L"9"));
    int info = 0;
    EXPECT_EQ(*flash.GetEndInfo(&info), 3);
    EXPECT_EQ(Row(4).NumberValue(), 3);
    EXPECT_TRUE(Choose(2, L"IDS_FLASH_END_TIME"));
    EXPECT_EQ(flash.GetEndMode(), 0);
    EXPECT_EQ(Shown(2), SilvaroText(L"IDS_FLASH_END_TIMES"));
    // Each edit was offered exactly once and in the order made, so putting the old value back does
    // not raise a question of its own.
    EXPECT_EQ(listener.Offered(), (std::vector<int>{4, 2}));
}

TEST_F(ItemRowsTest, TheSingleLineTextRowsFollowThePlayMode)
{
    CLineTXTPropertyImpl line;
    line.SetPlayStyle(0);
    line.SetSpeed(100);
    // Effect 60 is an unknown code and shows as "random". End mode 2 has no option in its row and
    // shows blank, so the two rows treat an unknown value differently.
    line.SetInEffect(60);
    line.SetEndMode(2);
    core.ShowProperty(&line, -1);
    EXPECT_TRUE(Row(4).IsEnabled());
    // The effect rows are still present while the text scrolls, only disabled, and they go on
    // showing the stored values.
    for (uint32_t id : {32u, 64u, 128u, 256u, 512u, 1024u})
        EXPECT_FALSE(Row(id).IsEnabled()) << "the effect rows do not apply while scrolling: " << id;
    EXPECT_EQ(Shown(32), L"random");
    EXPECT_EQ(Shown(8), L"") << "an end mode that is not offered shows no text";
    EXPECT_EQ(Row(16).NumberValue(), 0);

    // Changing the play mode swaps which rows are enabled: speed goes off and the effect rows come
    // on. Row(4) is looked up again after the change because the rows were rebuilt.
    EXPECT_TRUE(Choose(2, L"IDS_LINETXT_COMMAND"));
    EXPECT_EQ(line.GetPlayStyle(), 1);
    EXPECT_FALSE(Row(4).IsEnabled()) << "rebuilt for the new mode";
    EXPECT_TRUE(Row(32).IsEnabled());
    // A disabled row refuses the text itself, so Type returns false and the speed stays at 100.
    EXPECT_FALSE(Type(4, L"50")) << "a disabled row takes nothing";
    EXPECT_EQ(line.GetSpeed(), 100);

    // Going back to a scrolling mode enables the speed row again; the next checks could not type
    // into it otherwise.
    EXPECT_TRUE(Choose(2, L"IDS_LINETXT_ALLLEFTWARD"));
    // Both texts are valid numbers, so the grid accepts them and Type returns true. It is the
    // panel that insists on at least 1, puts 100 back and gives the reason in the row.
    for (const wchar_t* typed : {L"0", L"-3"}) {
        EXPECT_TRUE(Type(4, typed));
        EXPECT_EQ(line.GetSpeed(), 100) << typed;
        EXPECT_EQ(Row(4).NumberValue(), 100) << typed;
        EXPECT_EQ(Row(4).Refusal(), SilvaroText(L"IDS_PROPERTY_AT_LEAST_ONE"));
    }
    EXPECT_TRUE(Choose(0x4000, L"IDS_LINETXT_BOTTOM_SHOW"));
    EXPECT_EQ(line.GetAlign(), 2);

    // The whole record is compared below, so it starts zeroed and only the face and the height are
    // filled in.
    LOGFONTW font{};
    SetFaceName(font, L"DejaVu Sans");
    font.lfHeight = -24;
    services.font = font;
    Press(2048);
    EXPECT_EQ(*line.GetFont(), font);
    // A negative lfHeight gives the character height in pixels. At 96 pixels to the inch, 24 * 72
    // / 96 is the 18 points shown.
    EXPECT_EQ(Shown(2048), L"DejaVu Sans, 18");
}

TEST_F(ItemRowsTest, BadInputIsRefusedInTheRowAndChangesNothing)
{
    CPicturePropertyImpl picture;
    picture.SetInTime(100);
    core.ShowProperty(&picture, -1);
    // Cleared after the picture is shown, so that the empty list at the end speaks only of the
    // typed texts.
    listener.changes.clear();
    struct Case {
        uint32_t row;
        std::wstring typed;
        const wchar_t* reason;
    };
    // "1e3" is refused because the row does not read exponent notation. 4294967296 is 2 to the
    // power of 32, made up of digits only, so the reason is the range and not the form.
    const Case cases[] = {
        {16, L"ten", L"IDS_GRID_NOT_A_NUMBER"},
        {16, L"1e3", L"IDS_GRID_NOT_A_NUMBER"},
        {16, L"4294967296", L"IDS_GRID_OUT_OF_RANGE"},
        {8, L"sideways", L"IDS_GRID_NOT_AN_OPTION"},  // the entry effect is list-only
        {1024, L"Maybe", L"IDS_GRID_NOT_AN_OPTION"},
    };
    for (const Case& c : cases) {
        // In these cases the grid itself turns the text down and Type returns false. Rules that
        // the panel checks later, such as the lowest speed, let Type return true and appear only
        // in Refusal().
        EXPECT_FALSE(Type(c.row, c.typed)) << c.row;
        EXPECT_EQ(Row(c.row).Refusal(), SilvaroText(c.reason)) << c.row;
        // If the reason's text were missing, both sides of the comparison above could be empty and
        // still match. This line rules that out.
        EXPECT_FALSE(Row(c.row).Refusal().empty());
    }
    EXPECT_EQ(picture.GetInTime(), 100);
    EXPECT_EQ(Shown(16), L"100");
    EXPECT_TRUE(listener.changes.empty()) << "the editor heard of no change";
}

// A time is kept in 16 bits: a number it cannot hold would come back as another one
// (70000 as 4464), so every time row of every kind refuses it and keeps the time.
TEST_F(ItemRowsTest, TimesThatSixteenBitsCannotHoldAreRefusedInTheirRow)
{
    CTextPropertyImpl text;
    CPicturePropertyImpl picture;
    COfficePropertyImpl word(OFFICE_WORD);
    CLineTXTPropertyImpl line;
    line.SetPlayStyle(1);  // with effects: its time rows are shown
    // The same time sits under a different id in each kind of item: the entry time is 32 for the
    // text, 16 for the picture and 64 for the single-line text. The ids therefore travel with the
    // item.
    struct Kind {
        const char* name;
        IProperty* item;
        uint32_t inId, stayId, outId;
        std::function<std::array<int, 3>()> times;
    };
    // One generic reader serves all four classes, which need only share the names of the getters.
    // It reads the times as unsigned, since 65535 would be -1 in a signed 16-bit value.
    const auto read = [](const auto& item) {
        return std::array<int, 3>{static_cast<uint16_t>(item.GetInTime()), static_cast<uint16_t>(item.GetStayTime()),
                                  static_cast<uint16_t>(item.GetOutTime())};
    };
    const Kind kinds[] = {
        {"text", &text, 32, 64, 512, [&] { return read(text); }},
        {"picture", &picture, 16, 32, 256, [&] { return read(picture); }},
        {"word", &word, 16, 32, 256, [&] { return read(word); }},
        {"single-line text", &line, 64, 128, 1024, [&] { return read(line); }},
    };
    // The expected reason is built from the same text and limits that the row should use, so the
    // comparison covers the numbers filled in as well as the wording.
    const std::wstring reason =
        platform::FormatWide(SilvaroText(L"IDS_GRID_NOT_IN_RANGE").c_str(), 0, 65535);
    ASSERT_NE(reason.find(L"65535"), std::wstring::npos) << "the user is told what fits";
    for (const Kind& kind : kinds) {
        SCOPED_TRACE(kind.name);
        core.SetCurrent(nullptr);
        ASSERT_TRUE(core.ShowProperty(kind.item, -1));
        const std::array<int, 3> before = kind.times();
        for (const uint32_t id : {kind.inId, kind.stayId, kind.outId}) {
            const std::wstring shown = Shown(id);
            // Cut to sixteen bits, each of these would turn into a time that looks valid: 65536
            // into 0 and -1 into 65535.
            for (const wchar_t* typed : {L"70000", L"65536", L"-1"}) {
                EXPECT_FALSE(Type(id, typed)) << id << " " << std::wstring(typed).size();
                EXPECT_EQ(Row(id).Refusal(), reason) << id;
                EXPECT_EQ(Shown(id), shown) << id << ": the row keeps the time in force";
            }
        }
        // All three times are compared together after all refusals, so a text typed into one row
        // that changed another time would be noticed too.
        EXPECT_EQ(kind.times(), before) << "no time was changed";
        // The largest time that fits is taken as typed and shown so after a refresh.
        for (const uint32_t id : {kind.inId, kind.stayId, kind.outId}) {
            EXPECT_TRUE(Type(id, L"65535")) << id;
            EXPECT_TRUE(Row(id).Refusal().empty()) << id;
        }
        EXPECT_EQ(kind.times(), (std::array<int, 3>{65535, 65535, 65535}));
        // The refresh makes the rows read the item again. The stay time shows 65535 afterwards
        // only if the row treats the stored bits as unsigned.
        EXPECT_TRUE(core.UpdateProperty(kind.item, -1));
        EXPECT_EQ(Shown(kind.stayId), L"65535");
    }
}

TEST_F(ItemRowsTest, AnEditAfterItsObjectWasDeletedIsRefused)
{
    auto picture = std::make_unique<CPicturePropertyImpl>();
    picture->SetName(L"Logo");
    core.ShowProperty(picture.get(), -1);
    // The reference is taken while the picture is alive and used after it is gone. This works only
    // because letting go of the object leaves the rows in place.
    propgrid::PropertyRow& name = Row(0x80000000);
    // The editor lets the panel go of the object before deleting it; the row the user
    // is editing still shows it.
    core.SetCurrent(nullptr);
    picture.reset();
    // The grid still accepts the text, so Type returns true. The refusal comes from the panel,
    // which finds no object behind the row and must not reach for the deleted one.
    EXPECT_TRUE(Type(0x80000000, L"Renamed"));
    EXPECT_EQ(name.Refusal(), SilvaroText(L"IDS_PROPERTY_OBJECT_GONE"));
    EXPECT_TRUE(listener.changes.empty());
    // The list of requested filters stays empty, which shows that the button stopped before it
    // asked for a file.
    Press(1);  // the file button of the deleted item opens nothing
    EXPECT_TRUE(services.filters.empty());
}

TEST_F(ItemRowsTest, TheFileButtonRenamesTheItemAfterTheChosenFile)
{
    CMediaPropertyImpl media;
    media.SetName(L"old");
    core.ShowProperty(&media, -1);
    // The file service answers with this path. The item keeps the full path, and its name becomes
    // the last part, "intro.avi", in place of "old".
    services.file = L"/srv/clips/intro.avi";
    bus.calls.clear();
    Press(1);
    ASSERT_EQ(services.filters.size(), 1u);
    EXPECT_EQ(services.filters[0], SilvaroText(L"IDS_PROPERTY_FILTER_MEDIA"));
    EXPECT_EQ(std::wstring(media.GetFilePath()), L"/srv/clips/intro.avi");
    EXPECT_EQ(std::wstring(media.GetName()), L"intro.avi");
    EXPECT_EQ(Shown(0x80000000), L"intro.avi");
    EXPECT_EQ(Shown(1), L"/srv/clips/intro.avi");
    // The number of notices is left open. What counts is that the last call on the bus was sent
    // and not posted.
    EXPECT_GE(EditorNotifications(), 1);
    EXPECT_FALSE(bus.calls.back().posted) << "the file button sends 4106 at once";

    // Cancel changes nothing and tells nobody.
    services.file.reset();
    bus.calls.clear();
    Press(1);
    EXPECT_EQ(std::wstring(media.GetName()), L"intro.avi");
    EXPECT_TRUE(bus.calls.empty());
}

TEST_F(ItemRowsTest, AColourChosenForAScreenGoesThroughItsConsent)
{
    CScreenPropertyImpl screen;
    screen.SetBackgroundColor(0x000000);
    core.ShowProperty(&screen, -1);
    services.colour = 0x00FF00;
    // The colour is chosen in both rounds and only the listener's answer differs. When refused,
    // the screen and the row both keep the old colour; when allowed, both take the new one.
    listener.answer = 1;
    Press(16);
    EXPECT_EQ(screen.GetBackgroundColor(), 0x000000);
    EXPECT_EQ(Row(16).ColourValueOf(), 0x000000u);
    listener.answer = 0;
    Press(16);
    EXPECT_EQ(screen.GetBackgroundColor(), 0x00FF00);
    EXPECT_EQ(Row(16).ColourValueOf(), 0x00FF00u);
    EXPECT_EQ(listener.Offered(), (std::vector<int>{16, 16}));
}

TEST_F(ItemRowsTest, ATypedSolutionNameRenamesTheSolution)
{
    CSolutionPropertyImpl solution;
    solution.SetName(L"Mall");
    core.ShowProperty(&solution, -1);
    // The grid accepts an empty text, and the panel then refuses it as a name: "Mall" goes back
    // into the row together with a reason.
    EXPECT_TRUE(Type(0x80000000, L""));
    EXPECT_EQ(std::wstring(solution.GetName()), L"Mall");
    EXPECT_EQ(Shown(0x80000000), L"Mall");
    EXPECT_EQ(Row(0x80000000).Refusal(), SilvaroText(L"IDS_PROPERTY_NAME_EMPTY"));
    EXPECT_TRUE(Type(0x80000000, L"Plaza"));
    EXPECT_EQ(std::wstring(solution.GetName()), L"Plaza");
    EXPECT_NE(Shown(2).find(L"Plaza.slw"), std::wstring::npos) << "the path follows the name";
    // Only the rename to "Plaza" was reported. The refused empty name before it left no entry.
    ASSERT_EQ(listener.changes.size(), 1u);
    EXPECT_EQ(listener.changes[0].origin, PROPERTY_CHANGE_STORED) << "reported to the editor, not offered";
}

TEST_F(ItemRowsTest, EditorRowsAreButtonsThatAskForTheirEditor)
{
    CTextPropertyImpl text;
    core.ShowProperty(&text, -1);
    propgrid::PropertyRow* edit = nullptr;
    // The button is found by its label in the last group, so the test does not depend on the row's
    // id.
    for (const auto& row : Grid().Groups().back()->SubRows())
        if (row->Label() == SilvaroText(L"IDS_TEXT_EDITCONTENT"))
            edit = row.get();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->Kind(), propgrid::RowKind::Button);
    // The generation shows whether the grid was built again. No editor has run at this point, so
    // the press has to request the rich text editor and leave the rows alone.
    const unsigned generation = Grid().Generation();
    Grid().PressButton(*edit);
    EXPECT_EQ(services.editors, std::vector<silvaro::EditorKind>{silvaro::EditorKind::RichText});
    EXPECT_EQ(Grid().Generation(), generation) << "no editor ran: nothing to refresh";
    services.editorRan = true;
    bus.calls.clear();
    Grid().PressButton(*edit);
    EXPECT_EQ(EditorNotifications(), 1) << "a closed editor refreshes the rows and tells the editor";
}

}  // namespace

namespace {

// The stored filters ("caption|patterns||") as the Qt file dialog takes them.
TEST(FileFilterTest, StoredFiltersBecomeQtNameFilters)
{
    // A stored filter alternates captions and pattern lists, separated by bars. The patterns are
    // joined by spaces for Qt, several pairs by ";;". The patterns already in a caption are not
    // repeated, a trailing semicolon adds no empty pattern, and a caption without patterns gives
    // an empty filter.
    const std::pair<std::wstring, QString> cases[] = {
        {L"TXT files (*.txt;*.rtf)|*.txt;*.rtf||", QStringLiteral("TXT files (*.txt *.rtf)")},
        {L"Flash files(*.swf)|*.swf;||", QStringLiteral("Flash files (*.swf)")},
        {L"Image files(*.bmp; *.gif; *.jpg; *.png)|*.bmp;*.gif;*.jpg;*.png||",
         QStringLiteral("Image files (*.bmp *.gif *.jpg *.png)")},
        {L"Word|*.doc|Excel|*.xls;*.xlsx||", QStringLiteral("Word (*.doc);;Excel (*.xls *.xlsx)")},
        {L"", QString()},
        {L"no patterns", QString()},
    };
    for (const auto& [stored, expected] : cases)
        EXPECT_EQ(silvaro::PanelDialogs::QtFilter(stored), expected) << QString::fromStdWString(stored).toStdString();
    // Every filter the panel ships converts to at least one pattern list.
    for (const wchar_t* key : {L"IDS_PROPERTY_FILTER_TXT", L"IDS_PROPERTY_FILTER_FLASH", L"IDS_PROPERTY_FILTER_WORD",
                               L"IDS_PROPERTY_FILTER_EXCEL", L"IDS_PROPERTY_FILTER_PPT", L"IDS_PROPERTY_FILTER_PIC",
                               L"IDS_PROPERTY_FILTER_IMAGE", L"IDS_PROPERTY_FILTER_SINGLETXT",
                               L"IDS_PROPERTY_FILTER_MEDIA"})
        EXPECT_TRUE(silvaro::PanelDialogs::QtFilter(SilvaroText(key)).contains(QStringLiteral("(*.")))
            << QString::fromWCharArray(key).toStdString();
}

}  // namespace
