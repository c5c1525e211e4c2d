// Defaults from the settings files: the user file wins over the system file per key, a
// key in neither keeps the built-in value, the readers' buffer sizes and text rules,
// and the system file parsed once until it changes.

#include "../ModelTestEnvironment.h"

#include "Dunmoray/model/CalTimePropertyImpl.h"
#include "Dunmoray/model/DateTimePropertyImpl.h"
#include "Dunmoray/model/FlashPropertyImpl.h"
#include "Dunmoray/model/LineTXTPropertyImpl.h"
#include "Dunmoray/model/MediaPropertyImpl.h"
#include "Dunmoray/model/OfficePropertyImpl.h"
#include "Dunmoray/model/PicturePropertyImpl.h"
#include "Dunmoray/model/ProgramPropertyImpl.h"
#include "Dunmoray/model/ProgramWndPropertyImpl.h"
#include "Dunmoray/model/ScreenPropertyImpl.h"
#include "Dunmoray/model/SystemSettingsCache.h"
#include "Dunmoray/model/TextPropertyImpl.h"

#include <gtest/gtest.h>

// Checks the values that model objects hold right after construction, when the settings are
// applied. All tests but the last put a ModelTestEnvironment in place, write the system file or a
// user value through it, and then build property objects and read their getters. The settings must
// be written before the object is built, so a test that changes them builds a new object to see
// the effect. Values come from the user file, then the system file, then the constructor's own
// fallback, and a text that a key's reader does not accept falls back as well. The last test needs
// no environment because it calls a static date function directly.
TEST(Defaults, UserWinsOverSystemAndMissingKeysKeepTheBuiltInValue)
{
    ModelTestEnvironment environment;
    environment.WriteSystemSettings({{L"programwindow", {{L"width", L"300"}, {L"height", L"200"}, {L"xpos", L"7"}}}});
    environment.SetUser(L"programwindow", L"width", L"640");
    CProgramWndPropertyImpl window;
    EXPECT_EQ(window.GetWidth(), 640) << "user setting wins";
    EXPECT_EQ(window.GetHeight(), 200) << "system setting where the user file has none";
    EXPECT_EQ(window.GetXPos(), 7);
    EXPECT_EQ(window.GetBorderColor(), 0) << "built-in value where neither file has the key";
    EXPECT_EQ(environment.Config().systemScopeReads, 0) << "the system file is read from the cache";

    // The values set above, 640 for the user and 300 for the system, no longer count once the
    // service is gone: a new window falls back to 0.
    environment.RemoveSettingsService();
    CProgramWndPropertyImpl withoutService;
    EXPECT_EQ(withoutService.GetWidth(), 0) << "no settings service: built-in values";
}

// The player's shipped settings file holds each kind's defaults: a new item of every
// kind takes them (the scrolling line's speed 100, effects of half a second, ...)
// rather than its built-in fall-backs.
TEST(Defaults, NewItemsOfEveryKindTakeTheShippedDefaults)
{
    ModelTestEnvironment environment;
    environment.UseShippedSystemSettings();
    // Must be set before the clock is built below, since the new clock takes its label from this
    // text.
    environment.Language().texts[L"IDS_LAYOUT_DATETIME_NAME"] = L"New York";
    const CScreenPropertyImpl screen;
    CProgramPropertyImpl program;
    const CProgramWndPropertyImpl window;
    const CTextPropertyImpl text;
    const CFlashPropertyImpl flash;
    const COfficePropertyImpl word(OFFICE_WORD);
    const CMediaPropertyImpl media;
    const CPicturePropertyImpl picture;
    const CLineTXTPropertyImpl line;
    const CDateTimePropertyImpl clock;
    // GetEndInfo answers through a pointer. Starting from -1 makes a getter that writes nothing
    // fail against the expected 1.
    const auto endInfo = [](const auto& item) {
        int info = -1;
        item.GetEndInfo(&info);
        return info;
    };
    // Flags go through the same int fields as numbers: false is compared as 0 and true as 1.
    struct Case {
        const char* what;
        int got, shipped;
    };
    // Entry and exit times count tenths of a second, so 5 is the half second mentioned above.
    // Colours are 0x00BBGGRR, so 255 is pure red.
    const Case cases[] = {
        {"screen width", screen.GetWidth(), 400},
        {"screen height", screen.GetHeight(), 400},
        {"screen border width", screen.GetBorderWidth(), 2},
        {"programme play mode", program.GetPlayMode(), 0},
        {"programme loops", program.GetLoopCount(), 1},
        {"window width", window.GetWidth(), 300},
        {"window height", window.GetHeight(), 300},
        {"window border width", window.GetBorderWidth(), 2},
        {"window border colour", window.GetBorderColor(), 255},
        {"text entry time", text.GetInTime(), 5},
        {"text stay time", text.GetStayTime(), 20},
        {"text exit", text.GetOutEffectEnabled(), false},
        {"text exit time", text.GetOutTime(), 5},
        {"text passes", endInfo(text), 1},
        {"Flash passes", endInfo(flash), 1},
        {"Word entry time", word.GetInTime(), 5},
        {"Word stay time", word.GetStayTime(), 10},
        {"Word exit time", word.GetOutTime(), 100},
        {"media entry time", media.GetInTime(), 5},
        {"media passes", endInfo(media), 1},
        {"picture entry time", picture.GetInTime(), 5},
        {"picture stay time", picture.GetStayTime(), 5},
        {"picture exit", picture.GetOutEffectEnabled(), true},
        {"picture exit time", picture.GetOutTime(), 5},
        {"line alignment", line.GetAlign(), 1},
        {"line speed", line.GetSpeed(), 100},
        {"line text colour", line.GetTextColor(), 255},
        {"clock hour scale colour", clock.GetHourScaleColor(), 255},
    };
    // EXPECT rather than ASSERT, so that one run names every default that differs.
    for (const Case& c : cases)
        EXPECT_EQ(c.got, c.shipped) << c.what;
    EXPECT_EQ(GetFaceName(*line.GetFont()), L"Microsoft Sans Serif");
    EXPECT_EQ(std::wstring(clock.GetClockLabel()), L"New York") << "a new clock is labelled with the language text";
}

TEST(Defaults, TheSystemFileIsParsedOnceUntilItChanges)
{
    ModelTestEnvironment environment;
    environment.WriteSystemSettings({{L"picture", {{L"bkcolor", L"17"}}}});
    // The cache is reached through a static accessor and may have parsed files for earlier tests,
    // so only the difference from this baseline means anything.
    const int before = CSystemSettingsCache::Module().ParseCount();
    // Each pass builds a new picture, which looks up its defaults again. Twenty constructions may
    // add just one parse, the first.
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(CPicturePropertyImpl().GetBkColor(), 17);
    EXPECT_EQ(CSystemSettingsCache::Module().ParseCount(), before + 1);

    // The new text is as long as the old one (17 becomes 99), so the file's size alone would not
    // give the change away.
    environment.WriteSystemSettings({{L"picture", {{L"bkcolor", L"99"}}}});
    EXPECT_EQ(CPicturePropertyImpl().GetBkColor(), 99) << "a changed file is read again";
    EXPECT_EQ(CSystemSettingsCache::Module().ParseCount(), before + 2);
}

// Ten characters include the terminator, which leaves nine for the value. "400" fits, while the 16
// characters of the image name do not and the name stays empty instead of being cut.
TEST(Defaults, ScreenReadsTenCharacterBuffers)
{
    ModelTestEnvironment environment;
    environment.WriteSystemSettings(
        {{L"systemscreen", {{L"width", L"400"}, {L"imagename", L"/a/long/name.png"}, {L"enableimage", L"True"}}}});
    CScreenPropertyImpl screen;
    EXPECT_EQ(screen.GetWidth(), 400);
    EXPECT_STREQ(screen.GetImageName(), L"") << "a value of more than 9 characters counts as missing";
    EXPECT_EQ(screen.GetBorderColor(), 255) << "no bordercolor gives red";
    // The section has no borderwidth, so this is the built-in 0, not the 2 that the shipped file
    // gives.
    EXPECT_EQ(screen.GetBorderWidth(), 0);
    EXPECT_FALSE(screen.GetEnableImage()) << "only \"true\" enables the screen's image";

    // Ten digits are one too many. Cutting the text to 123456789 would give some other colour; the
    // result has to be the same 255 as for a missing key.
    environment.WriteSystemSettings({{L"systemscreen", {{L"bordercolor", L"1234567890"}}}});
    EXPECT_EQ(CScreenPropertyImpl().GetBorderColor(), 255);
}

// Flag texts are compared with their case, and each key tests for one particular word. "False"
// therefore does not switch off a flag that looks for "false", and "True" does not switch on one
// that looks for "true"; the flag then keeps its default side.
TEST(Defaults, FlagTextsPerKey)
{
    ModelTestEnvironment environment;
    environment.WriteSystemSettings({
        {L"programwindow", {{L"enableimage", L"False"}}},
        {L"text", {{L"isendeffect", L"False"}, {L"endmode", L"2"}}},
        {L"picture", {{L"isendeffect", L"false"}, {L"endmode", L"1"}}},
        {L"media", {{L"mix", L"True"}}},
        {L"datetime", {{L"bktransparent", L"True"}}},
    });
    EXPECT_TRUE(CProgramWndPropertyImpl().GetEnableImage()) << "only \"false\" disables a window's image";
    // The text's "False" leaves the exit effect on, while the picture's "false" below turns it
    // off. The two sections differ here only in the capital letter.
    EXPECT_TRUE(CTextPropertyImpl().GetOutEffectEnabled());
    EXPECT_EQ(CTextPropertyImpl().GetEndMode(), 0) << "an end mode other than 1 reads as 0";
    EXPECT_FALSE(CPicturePropertyImpl().GetOutEffectEnabled());
    EXPECT_EQ(CPicturePropertyImpl().GetEndMode(), 1);
    EXPECT_FALSE(CMediaPropertyImpl().GetMixMode()) << "only \"true\" turns mixed mode on";
    EXPECT_FALSE(CDateTimePropertyImpl().GetBkTransparent());
}

TEST(Defaults, ProgrammeEndInfoFollowsTheEndMode)
{
    ModelTestEnvironment environment;
    struct Case {
        const wchar_t* endMode;
        const wchar_t* endInfo;
        int loops;
        int playTime;
    };
    // The end mode decides where endinfo goes: mode 0 makes it the loop count and mode 1 the play
    // time. The value not addressed keeps its fallback, 0 for loops and 1 for play time, and in
    // mode 2 the 7 reaches neither.
    for (const Case& c : {Case{L"0", L"5", 5, 1}, Case{L"1", L"90", 0, 90}, Case{L"2", L"7", 0, 1}}) {
        SCOPED_TRACE(c.endMode);
        // Every pass rewrites the same file, so the test also depends on the cache noticing each
        // change.
        environment.WriteSystemSettings({{L"programinfo", {{L"endmode", c.endMode}, {L"endinfo", c.endInfo}}}});
        CProgramPropertyImpl program;
        EXPECT_EQ(program.GetLoopCount(), c.loops);
        EXPECT_EQ(program.GetPlayTime(), c.playTime);
    }
}

TEST(Defaults, SingleLineTextAndCountdownFonts)
{
    ModelTestEnvironment environment;
    // The font section holds just a name, so the height, weight, precisions and quality checked
    // below are built-in values.
    environment.WriteSystemSettings({{L"font", {{L"name", L"Microsoft Sans Serif"}}},
                                     {L"linetxt", {{L"lineshowmode", L"5"}, {L"speed", L"100"}}}});
    CLineTXTPropertyImpl line;
    EXPECT_EQ(line.GetAlign(), -1) << "only 0, 1 and 2 are taken";
    EXPECT_EQ(line.GetSpeed(), 100);
    const LOGFONTW& font = *line.GetFont();
    EXPECT_EQ(GetFaceName(font), L"Microsoft Sans Serif");
    EXPECT_EQ(font.lfHeight, -13);
    EXPECT_EQ(font.lfOutPrecision, 3);
    EXPECT_EQ(font.lfClipPrecision, 2);
    EXPECT_EQ(font.lfQuality, 1);
    EXPECT_EQ(font.lfPitchAndFamily, 2);
    EXPECT_EQ(font.lfWeight, 0);
    // The countdown has no font settings of its own here, and its whole LOGFONTW has to equal the
    // line's, not just the face name.
    EXPECT_EQ(*CCalTimePropertyImpl().GetFont(), font);

    // A new countdown's text shows on its ground: red on black, as a new line's.
    const CCalTimePropertyImpl countdown;
    EXPECT_EQ(countdown.GetBkColor(), 0);
    EXPECT_FALSE(countdown.GetTransparent());
    EXPECT_EQ(countdown.GetTextColor(), line.GetTextColor());
    EXPECT_EQ(countdown.GetTextColor(), 0x0000FF) << "red (0x00BBGGRR)";

    // The system file still says 5, which is refused. The user's 2 is within the accepted 0 to 2
    // and takes its place.
    environment.SetUser(L"linetxt", L"lineshowmode", L"2");
    EXPECT_EQ(CLineTXTPropertyImpl().GetAlign(), 2);
}

TEST(Defaults, ClockFontsLabelAndColours)
{
    ModelTestEnvironment environment;
    environment.Language().texts[L"IDS_LAYOUT_DATETIME_NAME"] = L"New York";
    // The hour-scale colour is given twice on purpose, as 65280 (green) in the clock's section and
    // 255 (red) in the font's, to show which one is used.
    environment.WriteSystemSettings({
        {L"analogclock", {{L"label", L""}, {L"hourscalecolor", L"65280"}}},
        {L"analogclockhourscalefont", {{L"color", L"255"}, {L"size", L"12"}, {L"bold", L"true"}}},
        {L"datetimetimeformatfont", {{L"name", L"Arial"}, {L"italic", L"true"}, {L"color", L"7"}}},
        {L"datetimetimeformat", {{L"visiblelunarday", L"true"}, {L"visiblehour", L"false"}}},
    });
    CDateTimePropertyImpl clock;
    EXPECT_STREQ(clock.GetClockLabel(), L"New York");
    EXPECT_EQ(clock.GetHourScaleColor(), 255) << "the hour-scale font's colour wins";
    // Points become pixels as 12 * 96 / 72 = 16. The sign is negative because LOGFONT takes a
    // negative height as character height rather than cell height.
    EXPECT_EQ(clock.GetHourScaleFont()->lfHeight, -16) << "12 points at 96 dpi";
    EXPECT_EQ(clock.GetHourScaleFont()->lfWeight, 700);
    EXPECT_EQ(GetFaceName(*clock.GetFormatFont()), L"Arial");
    EXPECT_EQ(clock.GetFormatFont()->lfItalic, 1);
    EXPECT_EQ(clock.GetFormatColor(), 7);
    EXPECT_TRUE(clock.GetShowLunarDay());
    EXPECT_FALSE(clock.GetShowHour());
    EXPECT_STREQ(clock.GetName(), L"\u65F6\u95F4") << "built-in name";
    // None of the sections above sets the minute hand, so 204 (0x0000CC, a darker red) is the
    // built-in colour.
    EXPECT_EQ(clock.GetMinuteHandColor(), 204);
}

// One office section serves all three kinds, but the kind decides what is used. The spreadsheet
// keeps its own background 0x003300 and a red font colour that is switched on, whereas the other
// two take the 16 from the file.
TEST(Defaults, OfficeDocumentKinds)
{
    ModelTestEnvironment environment;
    environment.WriteSystemSettings({{L"office", {{L"bkcolor", L"16"}, {L"reversebk", L"false"}}}});
    COfficePropertyImpl excel(OFFICE_EXCEL);
    EXPECT_FALSE(excel.GetBkTransparent());
    EXPECT_EQ(excel.GetBkColor(), 0x003300);
    EXPECT_EQ(excel.GetFontColor(), 255);
    EXPECT_TRUE(excel.GetUseFontColor());
    COfficePropertyImpl word(OFFICE_WORD);
    EXPECT_TRUE(word.GetBkTransparent());
    EXPECT_EQ(word.GetBkColor(), 16);
    COfficePropertyImpl slides(OFFICE_POWERPOINT);
    EXPECT_EQ(slides.GetBkColor(), 16);
    EXPECT_FALSE(slides.GetUseFontColor());
    EXPECT_EQ(slides.GetFontColor(), 0);
}

// Two years are added and the day is kept where the target month has it. 29 February 2024 would
// land on 29 February 2026, which does not exist, so it becomes the 28th; 31 December stays as it
// is.
TEST(Defaults, CountdownArrivesTwoYearsOn)
{
    // SYSTEMTIME lists year, month, day of week and then day, so the third number of each expected
    // value is the weekday, which is left 0.
    struct Case {
        int year, month, day;
        SYSTEMTIME expected;
    };
    for (const Case& c : {Case{2024, 2, 29, {2026, 2, 0, 28, 0, 0, 0, 0}}, Case{2025, 3, 1, {2027, 3, 0, 1, 0, 0, 0, 0}},
                          Case{2023, 12, 31, {2025, 12, 0, 31, 0, 0, 0, 0}}}) {
        EXPECT_EQ(CCalTimePropertyImpl::DefaultArrival(c.year, c.month, c.day), c.expected)
            << c.year << "-" << c.month << "-" << c.day;
    }
}
