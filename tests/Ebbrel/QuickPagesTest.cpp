// The quick-setting pages over real solution objects: what a user types, ticks and
// picks reaches the object at once and is announced to the property panel with the
// row's bit; what does not fit is refused and the value in force is shown again.

#include "QuickFixture.h"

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
#include "Dunmoray/model/TextPropertyImpl.h"
#include "Dunmoray/model/VideoInputPropertyImpl.h"
#include "Dunmoray/model/CaptureDeviceCatalog.h"
#include "Ebbrel/QtQuickServices.h"
#include "Ebbrel/QuickControlIds.h"
#include "Ebbrel/QuickPages.h"
#include "common/editors/EditTextDlg.h"
#include "common/widgets/FileDialogFilter.h"
#include "common/INotifyService.h"
#include "common/IQuickSettingInterface.h"

#include <QDateEdit>
#include <QLabel>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QTest>
#include <QTimer>
#include <QTimeEdit>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

using namespace ebbrel;

// Every test builds a property object and has a Make function put a page over it. It then drives
// the page's controls by their quickid numbers and reads the result in up to three places: the
// object's getters, the control itself, and `panel`, which counts the announcements by row bit.
// The object is declared before its page, so the page is destroyed first; the one test that frees
// the object earlier calls Forget() before doing so.
class QuickPagesTest : public QuickFixture, public ::testing::Test {
protected:
    // The page of a window of 200 x 100 at 0, 0 on a screen of 640 x 480.
    std::unique_ptr<QuickPage> WindowOnAScreen(CProgramWndPropertyImpl& window)
    {
        // The geometry goes in through the object's own setters, before a page exists, so none of
        // it counts as an announcement. It fixes the limits the tests rely on: left may reach 640
        // - 200 = 440 and top 480 - 100 = 380.
        window.SetXPos(0);
        window.SetYPos(0);
        window.SetWidth(200);
        window.SetHeight(100);
        context.screenWidth = 640;
        context.screenHeight = 480;
        return MakeProgramWndPage(&window, context);
    }
};

// A position may be negative, but a width must be a positive number. Each refusal has to leave the
// object, the announcements and the error text consistent with each other.
TEST_F(QuickPagesTest, ScreenPositionsAreTakenAsTypedAndBadSizesAreRefused)
{
    CScreenPropertyImpl screen;
    // A known width set before the page is made gives every refused entry below a value to fall
    // back to.
    screen.SetWidth(800);
    auto page = MakeScreenPage(&screen, context);

    Type(page.get(), quickid::kScreenLeft, QStringLiteral("-100"));
    EXPECT_EQ(screen.GetXPos(), -100);
    Type(page.get(), quickid::kScreenLeft, QStringLiteral("12px"));
    EXPECT_EQ(screen.GetXPos(), 12) << "text after the digits is ignored";
    // One announcement for each Type() call, not one for each character, so the counts in this
    // file can be exact wherever Type() is used.
    EXPECT_EQ(panel.Count(1), 2);

    struct Bad {
        const char* text;
        // False makes no claim about what the edit shows; it only skips the check.
        bool restored;  // the edit shows the value in force again
    };
    // "0" is a number but no usable width, and it is replaced at once. "abc" and "" hold no
    // number, and 99999999999 is beyond a 32-bit int, whose largest value is 2147483647. All four
    // must leave 800 in force.
    for (const Bad bad : {Bad{"0", true}, Bad{"abc", false}, Bad{"", false}, Bad{"99999999999", false}}) {
        SCOPED_TRACE(bad.text);
        Type(page.get(), quickid::kScreenWidth, QString::fromLatin1(bad.text));
        EXPECT_EQ(screen.GetWidth(), 800) << "the width in force stays";
        EXPECT_FALSE(page->ErrorText().empty()) << "the user is told why";
        if (bad.restored) {
            EXPECT_EQ(Shown(page.get(), quickid::kScreenWidth), QStringLiteral("800"));
        }
    }
    EXPECT_EQ(panel.Count(4), 0) << "nothing refused is announced";

    Type(page.get(), quickid::kScreenWidth, QStringLiteral("640"));
    EXPECT_EQ(screen.GetWidth(), 640);
    // An accepted value also clears the message left by the refusal before it.
    EXPECT_TRUE(page->ErrorText().empty());
    EXPECT_EQ(panel.Count(4), 1);

    // The panel refuses a height: the old one goes back into the object and the edit.
    const int height = screen.GetHeight();
    // Here the number itself is acceptable and the refusal comes from the panel's answer, so the
    // page must undo the entry in both places. The height is read beforehand because the test sets
    // none of its own.
    panel.answer = false;
    Type(page.get(), quickid::kScreenHeight, QStringLiteral("333"));
    EXPECT_EQ(screen.GetHeight(), height);
    EXPECT_EQ(Shown(page.get(), quickid::kScreenHeight), QString::number(height));
}

TEST_F(QuickPagesTest, AProgrammeWindowIsKeptInsideItsScreen)
{
    CProgramWndPropertyImpl window;
    auto page = WindowOnAScreen(window);

    // 440 + 200 is exactly 640: touching the right border is still inside the screen.
    Type(page.get(), quickid::kWindowLeft, QStringLiteral("440"));
    EXPECT_EQ(window.GetXPos(), 440);
    Type(page.get(), quickid::kWindowLeft, QStringLiteral("441"));
    EXPECT_EQ(window.GetXPos(), 440) << "441 + 200 leaves the 640 pixels";
    EXPECT_EQ(Shown(page.get(), quickid::kWindowLeft), QStringLiteral("440")) << "the edit shows the left in force again";
    EXPECT_EQ(panel.Count(1), 1) << "only the accepted left is announced";

    // The same rule downwards: 380 + 100 = 480 fits, 381 + 100 = 481 does not.
    Type(page.get(), quickid::kWindowTop, QStringLiteral("380"));
    Type(page.get(), quickid::kWindowTop, QStringLiteral("381"));
    EXPECT_EQ(window.GetYPos(), 380);
    EXPECT_EQ(Shown(page.get(), quickid::kWindowTop), QStringLiteral("380"));
    // At left 440 the window may grow to 200 pixels, not 201.
    Type(page.get(), quickid::kWindowWidth, QStringLiteral("201"));
    // The limit moves with the position: 440 + 201 = 641 is one pixel too wide, although 201 would
    // fit at left 0.
    EXPECT_EQ(window.GetWidth(), 200);
    EXPECT_FALSE(page->ErrorText().empty());
}

// Each keystroke is stored at once; a number that does not fit goes back to the value
// the field held when the user began the edit, in the object and in the field.
TEST_F(QuickPagesTest, ARefusedSizeRestoresTheValueFromBeforeTheEdit)
{
    CProgramWndPropertyImpl window;
    auto page = WindowOnAScreen(window);
    // One row for each field. `stored` reads the object when it is called, not when the table is
    // built, so it sees the value after the keys were typed.
    struct Case {
        const char* name;
        int id;
        int mask;
        std::function<int()> stored;
        int before;
        const char* keys;
    };
    // The first digits of each entry fit and are taken: 8 and 80 are valid widths, 800 is not. The
    // height is already too large at 500, so its last key falls into a field that was restored.
    // Left 50 gives 250, but left 500 gives 700 on 640 pixels.
    const Case cases[] = {
        {"width 800 on a 640 screen", quickid::kWindowWidth, 4, [&] { return window.GetWidth(); }, 200, "800"},
        {"height 5000 on a 480 screen", quickid::kWindowHeight, 8, [&] { return window.GetHeight(); }, 100, "5000"},
        {"left 500 with a width of 200", quickid::kWindowLeft, 1, [&] { return window.GetXPos(); }, 0, "500"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* edit = Control<QLineEdit>(page.get(), c.id);
        ASSERT_NE(edit, nullptr);
        // The panel keeps its updates across the cases, so the count is compared with the one from
        // before this edit.
        const int told = panel.Count(c.mask);
        // Gaining focus begins the edit, and that is the moment whose value must come back.
        // Selecting the text makes the first key replace it; otherwise 8 would be added to 200 and
        // give 2008.
        Focus(edit, true);
        edit->selectAll();
        // Real key events are needed here, because they pass through the intermediate numbers that
        // setting the whole text at once would skip.
        QTest::keyClicks(edit, QString::fromLatin1(c.keys));
        EXPECT_EQ(c.stored(), c.before) << "the object holds the value from before the edit";
        EXPECT_EQ(edit->text(), QString::number(c.before)) << "and so does the field";
        EXPECT_EQ(page->ErrorText(), EbbrelEnglish(L"IDS_DLG_ERROR_OUT_OF_RANGE"));
        // Only "more than before" is required, since the digits that fitted can be announced as
        // well as the restored value.
        EXPECT_GT(panel.Count(c.mask), told) << "the panel shows the restored value";
        // The last update has to be for this row, or the panel would be left showing one of the
        // intermediate numbers.
        EXPECT_EQ(panel.updates.back().second, c.mask);
        // Leaving the field ends this edit, so the next one takes its own starting value.
        Focus(edit, false);
    }

    // A new edit starts from the value then in force: 300 typed and left, then 900.
    auto* width = Control<QLineEdit>(page.get(), quickid::kWindowWidth);
    Type(page.get(), quickid::kWindowWidth, QStringLiteral("300"));
    ASSERT_EQ(window.GetWidth(), 300);
    Focus(width, true);
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("900"));
    // 9 and 90 fit and 900 does not. The way back leads to 300, the value at this focus, and
    // neither to the first width of 200 nor to the intermediate 90.
    EXPECT_EQ(window.GetWidth(), 300);
    EXPECT_EQ(width->text(), QStringLiteral("300"));
}

// The lock must act on the object, on the four edits and on the panel together, in both directions
// and also when a page opens on an object that is locked already.
TEST_F(QuickPagesTest, TheLockDisablesThePositionEditsAndIsStoredBothWays)
{
    CProgramWndPropertyImpl window;
    auto page = MakeProgramWndPage(&window, context);
    const int edits[] = {quickid::kWindowLeft, quickid::kWindowTop, quickid::kWindowWidth, quickid::kWindowHeight};
    Click(page.get(), quickid::kWindowLock);
    EXPECT_TRUE(window.IsLocked());
    for (int id : edits)
        EXPECT_FALSE(Control<QLineEdit>(page.get(), id)->isEnabled()) << id;
    Click(page.get(), quickid::kWindowLock);
    EXPECT_FALSE(window.IsLocked());
    for (int id : edits)
        EXPECT_TRUE(Control<QLineEdit>(page.get(), id)->isEnabled()) << id;
    // Locking and unlocking are each announced, under the same bit.
    EXPECT_EQ(panel.Count(4096), 2);

    // A page opened on a locked screen starts with its edits disabled.
    CScreenPropertyImpl screen;
    // The lock is set before the page exists, so the state of the controls must come from the page
    // reading the object and not from a click.
    screen.SetLocked(true);
    auto screenPage = MakeScreenPage(&screen, context);
    EXPECT_FALSE(Control<QLineEdit>(screenPage.get(), quickid::kScreenLeft)->isEnabled());
    EXPECT_TRUE(Control<QCheckBox>(screenPage.get(), quickid::kScreenLock)->isChecked());
}

TEST_F(QuickPagesTest, ListsAndColoursOfTheContainerPages)
{
    CScreenPropertyImpl screen;
    auto page = MakeScreenPage(&screen, context);
    // The index in the list is itself the stored border style, so the order of the entries must
    // not change.
    Choose(page.get(), quickid::kScreenLineStyle, 2);
    EXPECT_EQ(screen.GetBorderStyle(), 2) << "the dotted line";
    EXPECT_EQ(Control<QComboBox>(page.get(), quickid::kScreenLineStyle)->itemText(2), QStringLiteral(".........."));
    Choose(page.get(), quickid::kImageStyle, 1);
    EXPECT_EQ(screen.GetImageStyle(), 1);
    EXPECT_EQ(Control<QComboBox>(page.get(), quickid::kImageStyle)->itemText(1).toStdWString(), EbbrelEnglish(L"IDS_IMAGE_TILE"));

    // The colour the screen has already: nothing is sent.
    services.colour = static_cast<COLORREF>(screen.GetBackgroundColor());
    Click(page.get(), quickid::kBackgroundColour);
    EXPECT_EQ(panel.Count(16), 0);
    // A COLORREF holds red in its lowest byte: 10 + 20 * 256 + 30 * 65536 = 1971210 is what the
    // object stores. The button's property is written red first, as #0a141e, so the page has to
    // reorder the bytes.
    services.colour = RGB(10, 20, 30);
    Click(page.get(), quickid::kBackgroundColour);
    EXPECT_EQ(screen.GetBackgroundColor(), static_cast<int>(RGB(10, 20, 30)));
    EXPECT_EQ(panel.Count(16), 1);
    EXPECT_EQ(Control<QPushButton>(page.get(), quickid::kBackgroundColour)->property("colour").toString(), QStringLiteral("#0a141e"))
        << "the button shows the picked colour";
}

// The end is stored as one number of seconds and shown in three edits. Changing one edit must
// recompute the total and then spread it over all three again.
TEST_F(QuickPagesTest, ProgrammeEndTimeInHoursMinutesAndSeconds)
{
    CProgramPropertyImpl program;
    // The object keeps one end number for each mode, and SetEndInfo() writes the one of the mode
    // in force. The mode therefore has to be set before its number: 4 plays in mode 0, then 3725
    // seconds in mode 1.
    program.SetEndMode(0);
    program.SetEndInfo(4);
    program.SetEndMode(1);
    program.SetEndInfo(3725);
    auto page = MakeProgramPage(&program, context);
    // 3725 = 1 * 3600 + 2 * 60 + 5.
    EXPECT_EQ(Shown(page.get(), quickid::kEndHours), QStringLiteral("1"));
    EXPECT_EQ(Shown(page.get(), quickid::kEndMinutes), QStringLiteral("2"));
    EXPECT_EQ(Shown(page.get(), quickid::kEndSeconds), QStringLiteral("5"));

    Type(page.get(), quickid::kEndMinutes, QStringLiteral("10"));
    // 1 * 3600 + 10 * 60 + 5 = 4205; hours and seconds are kept.
    EXPECT_EQ(program.GetEndInfo(), 4205);
    EXPECT_EQ(panel.Count(32), 1);
    Type(page.get(), quickid::kEndSeconds, QStringLiteral("75"));
    // More than 59 is allowed and carried over: 4275 = 1 * 3600 + 11 * 60 + 15, so the edits
    // change to 11 and 15 although only the seconds were typed.
    EXPECT_EQ(program.GetEndInfo(), 4205 - 5 + 75) << "75 seconds add to the minutes";
    EXPECT_EQ(Shown(page.get(), quickid::kEndMinutes), QStringLiteral("11"));
    EXPECT_EQ(Shown(page.get(), quickid::kEndSeconds), QStringLiteral("15"));

    // Switching to the play count and back keeps both numbers.
    Click(page.get(), quickid::kEndByCount);
    EXPECT_EQ(program.GetEndMode(), 0);
    EXPECT_EQ(Shown(page.get(), quickid::kEndNumber), QStringLiteral("4"));
    Click(page.get(), quickid::kEndByTime);
    EXPECT_EQ(program.GetEndMode(), 1);
    EXPECT_EQ(program.GetEndInfo(), 4275);
    Click(page.get(), quickid::kEndByCount);
    EXPECT_EQ(program.GetEndInfo(), 4) << "the play count shows again unchanged";
    // Each of the three clicks changed the mode and was announced once.
    EXPECT_EQ(panel.Count(4), 3);
}

// Only play modes 1 and 3 have a schedule. The one button opens a different editor for each of
// them, so it must follow the mode in force when it is clicked.
TEST_F(QuickPagesTest, ProgrammePlayModeScheduleAndMusic)
{
    CProgramPropertyImpl program;
    program.SetPlayMode(0);
    // Music is switched on first so that choosing entry 0 below is a choice of what is already in
    // force.
    program.SetMusicEnabled(true);
    auto page = MakeProgramPage(&program, context);
    auto* schedule = Control<QPushButton>(page.get(), quickid::kSchedule);
    EXPECT_FALSE(schedule->isEnabled());
    Choose(page.get(), quickid::kPlayMode, 2);
    EXPECT_EQ(program.GetPlayMode(), 2);
    EXPECT_FALSE(schedule->isEnabled()) << "Loop has no schedule";
    Choose(page.get(), quickid::kPlayMode, 1);
    EXPECT_TRUE(schedule->isEnabled());
    schedule->click();
    Choose(page.get(), quickid::kPlayMode, 3);
    schedule->click();
    ASSERT_EQ(services.editors.size(), 2u);
    EXPECT_EQ(services.editors[0], QuickEditor::TimingSchedule);
    EXPECT_EQ(services.editors[1], QuickEditor::InsertSchedule);
    // The three mode choices 2, 1 and 3 are announced; the two clicks on the schedule button add
    // nothing here.
    EXPECT_EQ(panel.Count(3), 3);

    // The entries run opposite to the flag: 0 stands for music on and 1 for music off.
    Choose(page.get(), quickid::kBackgroundMusic, 0);
    EXPECT_EQ(panel.Count(128), 0) << "music is on already";
    Choose(page.get(), quickid::kBackgroundMusic, 1);
    EXPECT_FALSE(program.GetMusicEnabled());
    EXPECT_EQ(panel.Count(128), 1);
    Choose(page.get(), quickid::kStyle, 1);
    EXPECT_EQ(program.GetRandomOrder(), 1);
    EXPECT_EQ(panel.Count(512), 1);
}

TEST_F(QuickPagesTest, PictureEffectsTimesAndFile)
{
    CPicturePropertyImpl picture;
    picture.SetFilePath(L"/pictures/a.png");
    // The effect starts switched on, so the single click further down switches it off and its
    // controls have something to lose.
    picture.SetOutEffectEnabled(true);
    auto page = MakePicturePage(&picture, context);
    EXPECT_TRUE(page->CanSystemOpen());

    // Times are kept in 16 bits: what they cannot hold is refused, not wrapped.
    const int16_t inTime = picture.GetInTime();
    // 65536 is the first number that needs a 17th bit. Cut to 16 bits it would become 0, and 70000
    // would become 4464, both of which look like valid times.
    for (const char* typed : {"65536", "70000"}) {
        SCOPED_TRACE(typed);
        Type(page.get(), quickid::kInTime, QString::fromLatin1(typed));
        EXPECT_EQ(picture.GetInTime(), inTime) << "the entry time in force stays";
        EXPECT_EQ(Shown(page.get(), quickid::kInTime), QString::number(inTime));
        EXPECT_EQ(page->ErrorText(), EbbrelEnglish(L"IDS_DLG_ERROR_OUT_OF_RANGE"));
    }
    EXPECT_EQ(panel.Count(16), 0) << "nothing refused is announced";
    Type(page.get(), quickid::kStayTime, QStringLiteral("65535"));
    // The getter returns a signed 16-bit value, so 65535 reads back as -1. The cast to unsigned
    // recovers the number that was typed.
    EXPECT_EQ(static_cast<uint16_t>(picture.GetStayTime()), 65535) << "the largest time that fits is taken";
    EXPECT_TRUE(page->ErrorText().empty());
    Type(page.get(), quickid::kOutTime, QStringLiteral("30"));
    EXPECT_EQ(picture.GetOutTime(), 30);
    EXPECT_EQ(panel.Count(256), 1);

    Click(page.get(), quickid::kOutEffectOn);
    // Switching the effect off must also disable its list and its time, since neither has any use
    // then.
    EXPECT_FALSE(picture.GetOutEffectEnabled());
    EXPECT_FALSE(Control<QComboBox>(page.get(), quickid::kOutEffect)->isEnabled());
    EXPECT_FALSE(Control<QLineEdit>(page.get(), quickid::kOutTime)->isEnabled());
    EXPECT_EQ(panel.Count(64), 1);

    auto* effects = Control<QComboBox>(page.get(), quickid::kInEffect);
    // The index chosen is stored as the effect number, so the length and the order of this list
    // are part of what the object's values mean.
    ASSERT_EQ(effects->count(), 45);
    Choose(page.get(), quickid::kInEffect, 7);
    EXPECT_EQ(picture.GetInEffect(), 7);
    EXPECT_EQ(panel.Count(8), 1);

    // The same path again changes nothing; another one is stored and shown.
    services.file = L"/pictures/a.png";
    Click(page.get(), quickid::kFileBrowse);
    // Picking the file in force is not a change, so the path row stays unannounced.
    EXPECT_EQ(panel.Count(1), 0);
    services.file = L"/pictures/b.png";
    Click(page.get(), quickid::kFileBrowse);
    EXPECT_EQ(std::wstring(picture.GetFilePath()), L"/pictures/b.png");
    EXPECT_EQ(Shown(page.get(), quickid::kFilePath), QStringLiteral("/pictures/b.png"));
    EXPECT_EQ(panel.Count(1), 1);
    // The first entry is the Browse made while a.png was still in force.
    EXPECT_EQ(services.fileStarts.front(), L"/pictures/a.png") << "the picture's Browse starts at its file";
}

// Unlike the programme page, which brings back a separate number for each mode, this page carries
// the one number over: 12 plays become 12 seconds, and the unit label changes with the mode.
TEST_F(QuickPagesTest, EndModeGroupKeepsTheNumberWhenSwitching)
{
    CPicturePropertyImpl picture;
    picture.SetEndMode(0);
    picture.SetEndInfo(3);
    auto page = MakePicturePage(&picture, context);
    EXPECT_EQ(Control<QLabel>(page.get(), quickid::kEndUnit)->text().toStdWString(), EbbrelEnglish(L"IDS_DLG_PICTURE_PLAY_COUNT"));
    Type(page.get(), quickid::kEndNumber, QStringLiteral("12"));
    int info = 0;
    // The getter takes the address of an int and returns a pointer, which is dereferenced for the
    // comparison.
    EXPECT_EQ(*picture.GetEndInfo(&info), 12);
    EXPECT_EQ(panel.Count(4), 1);
    Type(page.get(), quickid::kEndNumber, QStringLiteral("twelve"));
    EXPECT_EQ(*picture.GetEndInfo(&info), 12) << "a text that is no number keeps the number in force";
    // Typing a valid number again replaces the rejected word, so the switch of mode below starts
    // from a field that holds 12.
    Type(page.get(), quickid::kEndNumber, QStringLiteral("12"));
    Click(page.get(), quickid::kEndByTime);
    EXPECT_EQ(picture.GetEndMode(), 1);
    EXPECT_EQ(*picture.GetEndInfo(&info), 12) << "the number becomes seconds";
    EXPECT_EQ(Control<QLabel>(page.get(), quickid::kEndUnit)->text().toStdWString(), EbbrelEnglish(L"IDS_DLG_PICTURE_PLAY_TIME"));
    EXPECT_EQ(panel.Count(2), 1);
}

TEST_F(QuickPagesTest, MediaAspectMuteAndMixedMode)
{
    CMediaPropertyImpl media;
    // Aspect values and list entries do not line up at the start: value 1 is entry 0, and value 0
    // appears as entry 1, "Default". From the choice below, entry 3 is value 3.
    media.SetAspectRatio(0);
    media.SetMute(true);
    media.SetFilePath(L"/clips/a.mp4");
    auto page = MakeMediaPage(&media, context);
    auto* aspect = Control<QComboBox>(page.get(), quickid::kStyle);
    EXPECT_EQ(aspect->currentIndex(), 1);
    EXPECT_EQ(aspect->currentText().toStdWString(), EbbrelEnglish(L"IDS_DLG_MEDIA_DEFAULT_RATE"));
    EXPECT_EQ(aspect->itemText(3), QStringLiteral("16 : 9"));
    Choose(page.get(), quickid::kStyle, 3);
    EXPECT_EQ(media.GetAspectRatio(), 3);
    Choose(page.get(), quickid::kStyle, 0);
    // Entry 0 must be stored as 1. Storing the bare index would give 0, which shows as "Default"
    // when the page is next opened.
    EXPECT_EQ(media.GetAspectRatio(), 1) << "Full window";
    EXPECT_EQ(panel.Count(64), 2);

    // Mute is announced on every click; mixed mode only when it changes.
    Click(page.get(), quickid::kMute);
    Click(page.get(), quickid::kMute);
    // Two clicks bring mute back to where it began, and both of them are counted.
    EXPECT_TRUE(media.GetMute());
    EXPECT_EQ(panel.Count(32), 2);
    Click(page.get(), quickid::kMixMode);
    EXPECT_TRUE(media.GetMixMode());
    EXPECT_EQ(panel.Count(128), 1);

    // No value stands for a dialog the user cancelled. The path stays a.mp4, which SystemOpen()
    // confirms by opening that file.
    services.file = std::nullopt;
    Click(page.get(), quickid::kFileBrowse);
    EXPECT_EQ(services.fileStarts.back(), L"") << "the media Browse opens without a file name";
    page->SystemOpen();
    ASSERT_EQ(services.opened.size(), 1u);
    EXPECT_EQ(services.opened[0], L"/clips/a.mp4");
}

// A stored aspect value the list does not know (a file of another version) shows as
// "Default", as value 0 does; only a choice changes what is stored.
TEST_F(QuickPagesTest, AnUnknownAspectShowsAsDefault)
{
    // 0 is a stored value without an entry of its own, 1 is a listed one, and 5, -1 and 100 are
    // not known to the list.
    const struct {
        int stored;
        const wchar_t* shownKey;
    } cases[] = {{0, L"IDS_DLG_MEDIA_DEFAULT_RATE"}, {1, L"IDS_DLG_MEDIA_FULL_SCREEN"},
                 {5, L"IDS_DLG_MEDIA_DEFAULT_RATE"}, {-1, L"IDS_DLG_MEDIA_DEFAULT_RATE"},
                 {100, L"IDS_DLG_MEDIA_DEFAULT_RATE"}};
    for (const auto& c : cases) {
        CMediaPropertyImpl media;
        media.SetAspectRatio(c.stored);
        auto page = MakeMediaPage(&media, context);
        EXPECT_EQ(Control<QComboBox>(page.get(), quickid::kStyle)->currentText().toStdWString(), EbbrelEnglish(c.shownKey))
            << "stored " << c.stored;
        // Selecting an entry while the page is being filled must not be taken for a choice by the
        // user; otherwise merely opening the page would overwrite the value.
        EXPECT_EQ(media.GetAspectRatio(), c.stored) << "showing it stores nothing";
    }
}

// Each page's Browse offers the files of its kind; the text page only rich text.
TEST_F(QuickPagesTest, BrowseOffersTheFilesOfThePagesKind)
{
    CPicturePropertyImpl picture;
    CTextPropertyImpl text;
    CFlashPropertyImpl flash;
    CMediaPropertyImpl media;
    const struct {
        const char* name;
        IProperty* item;
        // The Make functions share one signature on the common IProperty base, which lets a single
        // loop build all four kinds of page.
        std::unique_ptr<QuickPage> (*make)(IProperty*, const QuickContext&);
        std::wstring filter;
    } cases[] = {
        {"picture", &picture, MakePicturePage, EbbrelEnglish(L"IDS_PROPERTY_FILTER_PIC")},
        {"text", &text, MakeTextPage, L"Text files(*.rtf)|*.rtf||"},
        {"Flash", &flash, MakeFlashPage, L"Flash files(*.swf)|*.swf||"},
        {"media", &media, MakeMediaPage, EbbrelEnglish(L"IDS_PROPERTY_FILTER_MEDIA")},
    };
    // Browse is cancelled every time, so only what was asked for is tested and no path changes.
    services.file = std::nullopt;
    for (const auto& c : cases) {
        auto page = c.make(c.item, context);
        // Emptied after the page is made, so the list holds just the filter of this one click.
        services.fileFilters.clear();
        Click(page.get(), quickid::kFileBrowse);
        EXPECT_EQ(services.fileFilters, std::vector<std::wstring>{c.filter}) << c.name;
    }
    // The filter is written as name|pattern|| pairs, while Qt expects "name (pattern)". The
    // pattern repeated inside the name must not appear twice in the result.
    EXPECT_EQ(FileDialogFilter(L"Text files(*.rtf)|*.rtf||"), QStringLiteral("Text files (*.rtf)"))
        << "the file dialog lists rich text files only";
}

// While a field has the focus it may be empty or hold nonsense without harm to the object. The
// value in force comes back into the field only when the user leaves it.
TEST_F(QuickPagesTest, AnEmptiedFieldKeepsTheObjectsValueAndShowsItWhenLeft)
{
    CPicturePropertyImpl picture;
    picture.SetName(L"Logo");
    auto picturePage = MakePicturePage(&picture, context);
    CProgramWndPropertyImpl window;
    auto windowPage = WindowOnAScreen(window);
    // Two kinds of page share the table. Each is held as a plain QWidget and cast back to
    // QuickPage when the error text is read.
    struct Case {
        const char* name;
        QWidget* page;
        int id;
        QString typed;  // what the field holds when the user leaves it
        QString kept;
        std::function<QString()> stored;
        // True for the number fields, which report "not a number"; an emptied name is put back
        // without a message.
        bool told;  // the refusal says why the value came back
    };
    const Case cases[] = {
        {"the name emptied", picturePage.get(), quickid::kName, QString(), QStringLiteral("Logo"),
         [&] { return QString::fromWCharArray(picture.GetName()); }, false},
        {"the width emptied", windowPage.get(), quickid::kWindowWidth, QString(), QStringLiteral("200"),
         [&] { return QString::number(window.GetWidth()); }, true},
        {"the height not a number", windowPage.get(), quickid::kWindowHeight, QStringLiteral("x1"), QStringLiteral("100"),
         [&] { return QString::number(window.GetHeight()); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* edit = Control<QLineEdit>(c.page, c.id);
        ASSERT_NE(edit, nullptr);
        Focus(edit, true);
        edit->selectAll();
        // With everything selected one Backspace empties the field, so the page sees the empty
        // text before anything else is typed.
        QTest::keyClick(edit, Qt::Key_Backspace);
        if (!c.typed.isEmpty())
            QTest::keyClicks(edit, c.typed);
        // Checked before the focus goes, because the object must never hold the half-finished
        // text, not even for a moment that leaving the field would repair.
        EXPECT_EQ(c.stored(), c.kept) << "the object keeps its value";
        Focus(edit, false);
        EXPECT_EQ(edit->text(), c.kept) << "and the field shows it once left";
        EXPECT_EQ(static_cast<QuickPage*>(c.page)->ErrorText(),
                  c.told ? EbbrelEnglish(L"IDS_DLG_ERROR_NOT_NUMBER") : std::wstring());
    }
    EXPECT_EQ(panel.Count(PROPERTY_ROW_NAME), 0) << "no blank name was announced";
}

// A name has to be accepted by the installed listener. Answer 1 refuses it and answer 0 lets it
// through.
TEST_F(QuickPagesTest, ARefusedNameIsPutBack)
{
    RecordingListener& listener = environment.InstallListener();
    CPicturePropertyImpl picture;
    picture.SetName(L"Logo");
    auto page = MakePicturePage(&picture, context);
    listener.answer = 1;
    Type(page.get(), quickid::kName, QStringLiteral("Taken"));
    EXPECT_EQ(std::wstring(picture.GetName()), L"Logo");
    // Only the object goes back to "Logo". The field behaves differently from a number out of
    // range, so the user can correct the name instead of typing it again.
    EXPECT_EQ(Shown(page.get(), quickid::kName), QStringLiteral("Taken")) << "the edit keeps what was typed";
    EXPECT_EQ(panel.Count(PROPERTY_ROW_NAME), 0);
    // Shows that the listener was really asked, and that the name was not refused for some other
    // reason.
    ASSERT_NE(listener.lastInfo, nullptr);
    listener.answer = 0;
    Type(page.get(), quickid::kName, QStringLiteral("Emblem"));
    EXPECT_EQ(std::wstring(picture.GetName()), L"Emblem");
    EXPECT_EQ(panel.Count(PROPERTY_ROW_NAME), 1);
    environment.RemoveListener();
}

// The object stores a path and not the text, so typing has to produce a file. The page writes to
// one of its own in the temporary folder and points the object there.
TEST_F(QuickPagesTest, SingleLineTextIsWrittenToAFileOfThePageAndNeverIntoTheUsersFile)
{
    CLineTXTPropertyImpl line;
    // With no path there is no file to show, and the first change has to create one.
    line.SetFilePath(L"");
    auto page = MakeLineTextPage(&line, context);
    auto* text = Control<QPlainTextEdit>(page.get(), 21046);
    ASSERT_NE(text, nullptr);
    text->setPlainText(QStringLiteral("Welcome 欢迎"));
    const std::filesystem::path written(line.GetFilePath());
    EXPECT_EQ(written.parent_path(), context.tempFolder);
    // rfind() with position 0 looks only at the start of the name, so this checks the prefix and
    // leaves the rest open.
    EXPECT_EQ(written.filename().string().rfind("singlerow_text_", 0), 0u) << written;
    EXPECT_EQ(panel.Count(1), 1);
    std::ifstream in(written, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file is UTF-8 without a byte order mark: 8 bytes for "Welcome " and 3 for each of the
    // two Chinese characters, 14 in all. It is opened as binary so that no byte is translated on
    // the way.
    EXPECT_EQ(bytes, "Welcome \xe6\xac\xa2\xe8\xbf\x8e");
    text->setPlainText(QStringLiteral("Welcome!"));
    EXPECT_EQ(std::filesystem::path(line.GetFilePath()), written) << "later changes go into the same file";
    // What is announced is the path. The second text changes only the contents of the file, so the
    // count stays at 1.
    EXPECT_EQ(panel.Count(1), 1);

    // The user's own file is shown, and a change leaves it as it was.
    const std::filesystem::path own = environment.Folder() / "news.txt";
    // The unnamed stream is closed at the end of the statement, so the text is on disk before the
    // page reads it.
    std::ofstream(own) << "Old news";
    CLineTXTPropertyImpl other;
    other.SetFilePath(own.wstring().c_str());
    auto otherPage = MakeLineTextPage(&other, context);
    auto* otherText = Control<QPlainTextEdit>(otherPage.get(), 21046);
    EXPECT_EQ(otherText->toPlainText(), QStringLiteral("Old news"));
    otherText->setPlainText(QStringLiteral("New news"));
    std::ifstream ownIn(own);
    std::string ownText;
    std::getline(ownIn, ownText);
    EXPECT_EQ(ownText, "Old news");
    // The object now points to another file; that is how the new text is kept while news.txt still
    // says "Old news".
    EXPECT_NE(std::filesystem::path(other.GetFilePath()), own);

    // A file larger than the page can edit is shown in part and cannot be changed.
    const std::filesystem::path large = environment.Folder() / "large.txt";
    std::ofstream(large) << std::string(100000, 'x');
    CLineTXTPropertyImpl big;
    big.SetFilePath(large.wstring().c_str());
    auto bigPage = MakeLineTextPage(&big, context);
    // Read-only matters here: saving a text that was loaded only in part would lose the rest of
    // the file.
    EXPECT_TRUE(Control<QPlainTextEdit>(bigPage.get(), 21046)->isReadOnly());
    EXPECT_FALSE(bigPage->ErrorText().empty());
    EXPECT_EQ(std::filesystem::file_size(large), 100000u);
}

TEST_F(QuickPagesTest, ClockTimeDifferenceAndShowMode)
{
    CDateTimePropertyImpl clock;
    // 90061 = 86400 + 3661, that is 1 day and 1:01:01. The day goes into one edit and the rest
    // into the time edit.
    clock.SetTimeDifference(90061);
    clock.SetShowMode(3);
    auto page = MakeClockPage(&clock, context);
    EXPECT_EQ(Shown(page.get(), quickid::kDayDifference), QStringLiteral("1"));
    EXPECT_EQ(Control<QTimeEdit>(page.get(), quickid::kTimeDifference)->time(), QTime(1, 1, 1));
    // Mode 3 is entry 2, because the list leaves out mode 1; the index must be translated and not
    // stored as it is.
    EXPECT_EQ(Control<QComboBox>(page.get(), quickid::kShowMode)->currentIndex(), 2);
    // The page is never shown on a screen here, so isVisible() would be false for every control.
    // isVisibleTo() asks whether the control would appear if the page did.
    EXPECT_FALSE(Control<QLineEdit>(page.get(), quickid::kClockLabel)->isVisibleTo(page.get())) << "no analog set for mode 3";
    EXPECT_TRUE(Control<QLineEdit>(page.get(), quickid::kFormatText)->isVisibleTo(page.get()));

    Type(page.get(), quickid::kDayDifference, QStringLiteral("0"));
    // Taking the day away leaves 90061 - 86400 = 3661; the time of day is untouched.
    EXPECT_EQ(clock.GetTimeDifference(), 3661);
    Type(page.get(), quickid::kDayDifference, QStringLiteral("2"));
    EXPECT_EQ(clock.GetTimeDifference(), 3661) << "a day count above 1 is refused";
    Choose(page.get(), quickid::kShowMode, 0);
    EXPECT_EQ(clock.GetShowMode(), 0);
    EXPECT_TRUE(Control<QLineEdit>(page.get(), quickid::kClockLabel)->isVisibleTo(page.get()));
    EXPECT_FALSE(Control<QLineEdit>(page.get(), quickid::kFormatText)->isVisibleTo(page.get()));
    Click(page.get(), quickid::kTimeBehind);
    EXPECT_EQ(clock.GetTimeDirection(), 1);
    EXPECT_EQ(panel.Count(0x80), 1);
}

TEST_F(QuickPagesTest, CountdownArrivalDateAndTimeChangeOnlyTheirOwnFields)
{
    CCalTimePropertyImpl countdown;
    SYSTEMTIME arrive{};
    arrive.wYear = 2026;
    arrive.wMonth = 12;
    arrive.wDay = 31;
    arrive.wHour = 23;
    arrive.wMinute = 59;
    arrive.wSecond = 58;
    countdown.SetArriveTime(&arrive);
    auto page = MakeCountdownPage(&countdown, context);
    // Set on the widget directly, which sends the same change signal as an edit by the user.
    Control<QDateEdit>(page.get(), quickid::kArrivalDate)->setDate(QDate(2027, 3, 5));
    const SYSTEMTIME* stored = countdown.GetArriveTime();
    EXPECT_EQ(stored->wYear, 2027);
    EXPECT_EQ(stored->wMonth, 3);
    EXPECT_EQ(stored->wDay, 5);
    // The date edit knows nothing of the time, so the page must merge its three fields into the
    // stored record and not write a new one with the time at zero.
    EXPECT_EQ(stored->wHour, 23);
    EXPECT_EQ(stored->wSecond, 58);
    Control<QTimeEdit>(page.get(), quickid::kArrivalTime)->setTime(QTime(18, 30, 0));
    // Fetched again after the second change, so the test does not depend on the earlier pointer
    // still showing the current record.
    stored = countdown.GetArriveTime();
    EXPECT_EQ(stored->wDay, 5);
    EXPECT_EQ(stored->wHour, 18);
    EXPECT_EQ(stored->wMinute, 30);
    // Date and time belong to one row of the panel and share its bit.
    EXPECT_EQ(panel.Count(0x10), 2);
}

TEST_F(QuickPagesTest, VideoInputDeviceChannelAndAdvancedMode)
{
    // The two devices exist only while the video object is constructed; the next call empties the
    // list again. The page made later still offers both, so the names must come from the object
    // and not from a new search.
    CCaptureDeviceCatalog::SetEnumerator([] { return std::vector<std::wstring>{L"USB Camera", L"Capture Card"}; });
    CVideoInputPropertyImpl video;
    CCaptureDeviceCatalog::SetEnumerator([] { return std::vector<std::wstring>(); });
    video.SetChannel(7);
    video.SetCaptureValueN(1);
    auto page = MakeVideoInputPage(&video, context);
    EXPECT_EQ(Control<QComboBox>(page.get(), quickid::kVideoChannel)->currentText(), QStringLiteral("7"));
    Choose(page.get(), quickid::kVideoChannel, 11);
    // Channels count from 1 and entries from 0, so entry 11 is channel 12.
    EXPECT_EQ(video.GetChannel(), 12);
    Choose(page.get(), quickid::kVideoChannel, 11);
    EXPECT_EQ(panel.Count(0x20), 1) << "the channel in force again sends nothing";
    auto* devices = Control<QComboBox>(page.get(), quickid::kVideoDevice);
    ASSERT_EQ(devices->count(), 2);
    Choose(page.get(), quickid::kVideoDevice, 1);
    EXPECT_EQ(std::wstring(video.GetDeviceName()), L"Capture Card");
    Choose(page.get(), quickid::kVideoPort, 1);
    EXPECT_EQ(std::wstring(video.GetInputTypeName()), L"Video Composite In");

    Click(page.get(), quickid::kAdvancedMode);
    // The value was set to 1 above, so this one click turns it to 0 and takes the Configure button
    // out of use.
    EXPECT_EQ(video.GetCaptureValueN(), 0);
    EXPECT_FALSE(Control<QPushButton>(page.get(), quickid::kConfigure)->isEnabled());
    // Changing the mode must also stop a running preview, and exactly one message to the media
    // player does that.
    ASSERT_EQ(bus.sent.size(), 1u);
    EXPECT_EQ(bus.sent[0].message, NOTIFY_MEDIA_STOP_PREVIEW);
    EXPECT_EQ(bus.sent[0].target, CLSID_MEDIA_PLAYER);
}

TEST_F(QuickPagesTest, APageCutFromItsObjectChangesNothing)
{
    // Held by a pointer so that it can be destroyed while its page is still alive.
    auto screen = std::make_unique<CScreenPropertyImpl>();
    auto page = MakeScreenPage(screen.get(), context);
    // This has to come before the object is freed; the page gets no other notice that its object
    // is going away.
    page->Forget();
    screen.reset();  // a freed object would be reached below if the page still held it
    // The controls still exist and can still send signals after the page is disabled, so each
    // handler has to cope with having no object. An edit, a check box and a list are tried.
    Type(page.get(), quickid::kScreenWidth, QStringLiteral("123"));
    Click(page.get(), quickid::kScreenLock);
    Choose(page.get(), quickid::kScreenLineStyle, 1);
    EXPECT_TRUE(panel.updates.empty());
    EXPECT_FALSE(page->isEnabled());
}

TEST_F(QuickPagesTest, FontButtonsStoreAChosenFontRecord)
{
    CLineTXTPropertyImpl line;
    auto page = MakeLineTextPage(&line, context);
    // The font dialog's answer is the record in force, field for field, so the page has to compare
    // records and not just see that a font was returned.
    services.font = *line.GetFont();
    Click(page.get(), quickid::kFont);
    EXPECT_EQ(panel.Count(0x800), 0) << "the font in force sends nothing";
    // A copy with two fields changed. In a LOGFONTW a negative height asks for a character height
    // of 24 instead of a cell height, and weight 700 is bold, so the sign has to survive the
    // storing.
    LOGFONTW chosen = *line.GetFont();
    chosen.lfHeight = -24;
    chosen.lfWeight = 700;
    services.font = chosen;
    Click(page.get(), quickid::kFont);
    EXPECT_EQ(line.GetFont()->lfHeight, -24);
    EXPECT_EQ(line.GetFont()->lfWeight, 700);
    EXPECT_EQ(panel.Count(0x800), 1);
    services.font = std::nullopt;  // cancelled
    Click(page.get(), quickid::kFont);
    // A cancelled dialog gives no record, and the font chosen before stays.
    EXPECT_EQ(line.GetFont()->lfHeight, -24);

    Choose(page.get(), quickid::kFlushMode, 2);
    EXPECT_EQ(line.GetAlign(), 2) << "bottom";
    EXPECT_EQ(panel.Count(0x4000), 1);
}

// Which controls a page has depends on the document kind. Controls that do not apply are not
// created at all, so looking them up gives null.
TEST_F(QuickPagesTest, OfficePagesByDocumentKind)
{
    RecordingListener& listener = environment.InstallListener();
    COfficePropertyImpl word(OFFICE_WORD);
    word.SetDocumentType(OFFICE_WORD);
    auto wordPage = MakeOfficePage(&word, context);
    ASSERT_NE(Control<QComboBox>(wordPage.get(), quickid::kInEffect), nullptr);
    services.colour = RGB(1, 2, 3);
    // Constructing the object and the page may already have called the listener; clearing the list
    // leaves only what the colour click causes.
    listener.calls.clear();
    Click(wordPage.get(), quickid::kTextColour);
    EXPECT_EQ(word.GetFontColor(), static_cast<int>(RGB(1, 2, 3)));
    EXPECT_EQ(panel.Count(0x800), 1);
    ASSERT_EQ(listener.calls.size(), 1u) << "the pages drawn in the old colour are dropped";
    EXPECT_EQ(listener.calls[0].first, "OnLineTextChanged");

    // A presentation's page ends below the end mode: no effects, no colours.
    COfficePropertyImpl slides(OFFICE_POWERPOINT);
    slides.SetDocumentType(OFFICE_POWERPOINT);
    auto slidesPage = MakeOfficePage(&slides, context);
    EXPECT_NE(Control<QLineEdit>(slidesPage.get(), quickid::kEndNumber), nullptr);
    EXPECT_EQ(Control<QComboBox>(slidesPage.get(), quickid::kInEffect), nullptr);
    EXPECT_EQ(Control<QPushButton>(slidesPage.get(), quickid::kBackgroundColour), nullptr);
    // The missing groups must also shorten the page, not leave an empty space below the end mode.
    EXPECT_LT(slidesPage->sizeHint().height(), wordPage->sizeHint().height());
    EXPECT_EQ(Control<QComboBox>(slidesPage.get(), quickid::kShowStyle), nullptr) << "no display mode for slides";
    environment.RemoveListener();
}

// The display mode of a document's page images: the stored mode is selected, the one
// chosen is stored, and the property panel, which has no row for it, is told nothing.
TEST_F(QuickPagesTest, OfficeDisplayModeIsChosenFromItsList)
{
    COfficePropertyImpl sheet(OFFICE_EXCEL);
    sheet.SetDocumentType(OFFICE_EXCEL);
    // Set before the page is made, so the selected entry below has to come from the object.
    sheet.SetDisplayMode(2);
    auto page = MakeOfficePage(&sheet, context);
    auto* modes = Control<QComboBox>(page.get(), quickid::kShowStyle);
    ASSERT_NE(modes, nullptr);
    ASSERT_EQ(modes->count(), 4);
    EXPECT_EQ(modes->itemText(3), QStringLiteral("Keep ratio"));
    EXPECT_EQ(modes->currentIndex(), 2);
    Choose(page.get(), quickid::kShowStyle, 3);
    EXPECT_EQ(sheet.GetDisplayMode(), 3);
    Choose(page.get(), quickid::kShowStyle, 0);
    EXPECT_EQ(sheet.GetDisplayMode(), 0);
    // Both choices were stored, yet no row of any kind was announced.
    EXPECT_TRUE(panel.updates.empty());

    COfficePropertyImpl odd(OFFICE_WORD);
    odd.SetDocumentType(OFFICE_WORD);
    odd.SetDisplayMode(9);
    auto oddPage = MakeOfficePage(&odd, context);
    // Unlike the aspect list, which falls back to "Default", this one shows no selection. The 9
    // stays stored until the user picks an entry.
    EXPECT_EQ(Control<QComboBox>(oddPage.get(), quickid::kShowStyle)->currentIndex(), -1) << "an unknown mode selects none";
    EXPECT_EQ(odd.GetDisplayMode(), 9);
}

TEST_F(QuickPagesTest, ClockAnalogAndFormatSets)
{
    CDateTimePropertyImpl clock;
    clock.SetShowMode(1);  // the custom format: both sets are in use
    // These numbers give the radios their starting state: hour style 0 is not the 24-hour clock,
    // year style 0 is four digits and row style 1 is several rows.
    clock.SetHourStyle(0);
    clock.SetYearStyle(0);
    clock.SetRowStyle(1);
    auto page = MakeClockPage(&clock, context);
    EXPECT_TRUE(Control<QComboBox>(page.get(), quickid::kStyle)->isVisibleTo(page.get()));
    EXPECT_TRUE(Control<QCheckBox>(page.get(), quickid::kShowSecond)->isVisibleTo(page.get()));
    // The mode is valid although the list cannot show it, so the page selects nothing and leaves
    // the mode alone.
    EXPECT_EQ(Control<QComboBox>(page.get(), quickid::kShowMode)->currentIndex(), -1) << "mode 1 has no entry";

    Choose(page.get(), quickid::kStyle, 1);
    EXPECT_EQ(clock.GetDialShape(), 1) << "ellipse";
    EXPECT_EQ(panel.Count(0x800), 1);
    Type(page.get(), quickid::kHourScaleWidth, QStringLiteral("17"));
    EXPECT_EQ(clock.GetHourScaleWidth(), 17);
    EXPECT_EQ(panel.Count(0x2000), 1);

    // "24-hour clock" stores hour style 1; the year and row radios stay as stored.
    Click(page.get(), quickid::kTime24);
    EXPECT_EQ(clock.GetHourStyle(), 1);
    EXPECT_EQ(panel.Count(0x200), 1);
    // The hour, year and row radios must be separate groups. In a single group, the click on the
    // 24-hour clock would have cleared these two.
    EXPECT_TRUE(Control<QAbstractButton>(page.get(), quickid::kYear4)->isChecked()) << "four-digit years";
    EXPECT_TRUE(Control<QAbstractButton>(page.get(), quickid::kMultiLine)->isChecked()) << "several rows";
    Click(page.get(), quickid::kYear2);
    EXPECT_EQ(clock.GetYearStyle(), 1) << "two-digit years";

    // Read first because the test does not set it; the click is then checked as a reversal,
    // whatever the starting state.
    const bool seconds = clock.GetShowSecond();
    Click(page.get(), quickid::kShowSecond);
    EXPECT_EQ(clock.GetShowSecond(), !seconds);
    EXPECT_EQ(panel.Count(0x400000), 1);
}

}  // namespace


namespace {

// "Edit contents" runs the shared rich-text editor on the text item itself: what is
// typed there and confirmed lands in the item's file, and the page shows the item's
// path afterwards.
TEST_F(QuickPagesTest, EditContentsOpensTheRichTextEditorOnTheItem)
{
    const std::filesystem::path file = environment.Folder() / "notice.rtf";
    {
        // The block closes the stream, so the file is complete before the editor loads it.
        std::ofstream out(file, std::ios::binary);
        out << "{\\rtf1\\ansi old words\\par}";
    }
    CTextPropertyImpl text;
    text.SetFilePath(file.wstring().c_str());
    // The real services take the place of the recording ones so that the button opens a real
    // dialog. They have to be in the context before the page is made from it.
    QtQuickServices real;
    context.services = &real;
    auto page = MakeTextPage(&text, context);
    ASSERT_NE(Control<QPushButton>(page.get(), quickid::kEditContents), nullptr);

    QString shown;
    // The click below does not return while the modal editor is open, so the editor's part is
    // queued beforehand. The zero timer fires inside the dialog's own event loop, when the editor
    // is the active modal window.
    QTimer::singleShot(0, [&shown] {
        auto* editor = dynamic_cast<editors::CEditTextDlg*>(QApplication::activeModalWidget());
        if (!editor)
            return;
        // Kept in a variable outside and checked after the click. If no editor was found it stays
        // empty, and that check fails.
        shown = editor->Editor()->toPlainText();
        editor->Editor()->selectAll();
        // textCursor() returns a copy, but the copy carries the selection made just before, so the
        // insertion replaces the old text instead of adding to it.
        editor->Editor()->textCursor().insertText(QStringLiteral("new words"));  // as typed
        // Accepting confirms the text and ends the dialog's loop, which lets the click return.
        editor->accept();
    });
    Click(page.get(), quickid::kEditContents);
    EXPECT_TRUE(shown.contains(QStringLiteral("old words"))) << "the editor shows the item's file";

    // Read only after the click has returned, when the confirmed text has been saved. The contents
    // are searched and not compared whole, since the editor writes its own RTF around the words.
    std::ifstream in(file, std::ios::binary);
    const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(written.find("new words"), std::string::npos) << written;
    EXPECT_EQ(written.find("old words"), std::string::npos) << written;
    EXPECT_EQ(std::wstring(text.GetFilePath()), file.wstring());
    EXPECT_EQ(Shown(page.get(), quickid::kFilePath), QString::fromStdWString(file.wstring()));
    // The contents changed but the path did not, and bit 1 stands for the path.
    EXPECT_EQ(panel.Count(1), 0) << "the same file: no path change to announce";
}

}  // namespace
