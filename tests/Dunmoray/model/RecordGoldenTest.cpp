// Every kind's record against bytes laid out by hand from its table: the record reads
// to the expected values, and the current writer gives the same bytes back. Older
// file versions read with the fields their layout holds.

#include "ByteBuilder.h"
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
#include "Dunmoray/model/TextPropertyImpl.h"
#include "Dunmoray/model/VideoInputPropertyImpl.h"
#include "platform/Archive.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

using platform::CArchive;

namespace {

// Reads the whole record; the record must use every byte.
void ReadAll(IProperty& object, const std::string& bytes, bool expectResult = true)
{
    CArchive ar = CArchive::ForLoading(bytes);
    bool result = false;
    try {
        result = object.Serialize(ar);
    } catch (const platform::CArchiveException& e) {
        // FAIL returns from this helper only, not from the test that called it, so the caller goes
        // on to its own checks on a half-read object. It also needs a function returning void,
        // which is why ReadAll reports through the test framework and not through a return value.
        FAIL() << "the record threw: " << e.what();
    }
    // Checked before the leftover bytes: when the answer is not the expected one, the assertion
    // leaves here and the byte count is not reported on top of it.
    ASSERT_EQ(result, expectResult);
    // A read that answers false may stop at any point of the record, so leftover bytes mean
    // something only after an expected success.
    if (expectResult) {
        EXPECT_EQ(ar.Remaining(), 0u) << "bytes left after the record";
    }
}

// Storing goes through the same Serialize call as loading; the kind of archive picks the
// direction. The result is checked with EXPECT, not ASSERT, so the bytes are returned even after a
// failed write and the caller's comparison still runs.
std::string Write(IProperty& object)
{
    CArchive ar = CArchive::ForStoring();
    EXPECT_TRUE(object.Serialize(ar));
    return ar.Bytes();
}

// Works for any property type whose GetEndInfo fills an int through a pointer. The number comes
// back as wide text, so callers compare it with literals such as L"30" or with to_wstring. If
// GetEndInfo writes nothing, the result is L"0".
std::wstring EndInfoOf(const auto& item)
{
    int info = 0;
    item.GetEndInfo(&info);
    return std::to_wstring(info);
}

// The values mostly differ from one field to the next, so two fields read in the wrong order show
// up in the getters.
ByteBuilder ScreenRecord()
{
    ByteBuilder b;
    b.I32(10).I32(20).I32(640).I32(480).I32(0x112233).Bool(true).I32(2).Text("bg.png");
    // The border colour takes two slots. Both hold the same value here, so this record cannot tell
    // which one the object keeps; ScreenKeepsTheSecondBorderColour stores two different colours
    // for that.
    b.I32(3).I32(0x00FF00).I32(0x00FF00).I32(1).Text("Main").Text("{01234567-89AB-CDEF-0123-456789ABCDEF}");
    b.Bool(true);
    return b;
}

// Builds the programme record as a file of the given version holds it. The common part is the same
// for every version; play time joins at 1.3.22 and music at 1.3.24. So 1.3.21 ends after the pause
// flag, 1.3.22 ends with the 90, and 1.3.24 and later hold everything.
ByteBuilder ProgramRecordUpTo(const SolutionFileVersion& version)
{
    ByteBuilder b;
    // The first flag says that an insert setting follows; its four 16-bit values are 5, 30, 0 and
    // 1. With the flag false those values are absent and the period count comes next, as in
    // ProgrammeWithNoStoredPeriodsKeepsItsOwn.
    b.Text("Prog").I32(1).Bool(true).I16(5).I16(30).I16(0).I16(1);
    // The number of play periods that follow. It must match the two periods written below,
    // otherwise the reader takes period bytes for the end mode or the other way round.
    b.U16(2);
    // In a period, start date, end date and time each begin with a flag, and their numbers are
    // stored only when it is true. This one has the start date 2024-1-2, no end date, the time
    // 8:30 and the weekday mask 0x41.
    b.Bool(true).I16(2024).I16(1).I16(2).Bool(false).Bool(true).I16(8).I16(30).I16(0x41);
    // The opposite mix: no start date, the end date 2025-12-31, no time. Between them the two
    // periods cover each optional part both present and absent.
    b.Bool(false).Bool(true).I16(2025).I16(12).I16(31).Bool(false).I16(0x1F);
    // End mode 1, loop count 3 and the pause flag: the last fields that every programme version
    // shares.
    b.I32(1).I32(3).Bool(false);
    if (version.AtLeast(1, 3, 22))
        b.I32(90);
    if (version.AtLeast(1, 3, 24))
        b.Bool(true).I32(2).Text("a.mp3").Text("b.mp3");
    return b;
}

// Unlike the screen record, this one stores the border colour once and has a transparency value,
// 40, between the name and the lock flag.
ByteBuilder WindowRecord()
{
    ByteBuilder b;
    b.I32(5).I32(6).I32(300).I32(200).I32(0xABCDEF).Bool(false).I32(1).Text("w.png");
    b.I32(2).I32(255).I32(2).Text("Win").I32(40).Bool(true);
    return b;
}

// The sheet parameters are an optional tail: files from 1.4 have them, older ones end at the spare
// text.
ByteBuilder OfficeRecord(bool withSheet)
{
    ByteBuilder b;
    b.Text("O").Text("/d/a.docx").I32(1).I32(9).I16(2).I16(20).I16(30).Bool(true).I16(5).I16(25);
    // The 1 before the spare text is the document type. The cases construct the object as
    // OFFICE_POWERPOINT and expect OFFICE_EXCEL after the read, which proves that the stored type
    // replaces the constructed one.
    b.I32(0x003300).Bool(true).I32(255).Bool(false).Bool(true).I32(1).Text("spare");
    // The font here follows directly on a flag, with no count in front of it, unlike the fonts in
    // the single-line text and clock records.
    if (withSheet)
        b.I32(3).Bool(true).Font(-16, 700, 1, "Arial").I32(200).I32(7).Bool(false).I32(90).I32(30);
    return b;
}

// The three switches tell which version-dependent fields the record holds. Mute, which joined last
// (1.3.22), stands first, before aspect ratio (1.3.0) and mixed mode (1.3.14). A wrong version
// test for mute therefore shifts the fields behind it instead of only leaving bytes at the end.
ByteBuilder MediaRecord(bool mute, bool aspect, bool mixed)
{
    ByteBuilder b;
    b.Text("M").Text("/d/a.mp4").I32(0).I32(2).I16(6).I16(70);
    if (mute)
        b.Bool(true);
    if (aspect)
        b.I32(3);
    if (mixed)
        b.Bool(true);
    return b;
}

// The defaults give a valid record. The play style can be set to a value the reader changes, and
// the font count to one it refuses.
ByteBuilder LineRecord(bool endRule, bool effects, int32_t playStyle = 1, int32_t fontCount = 92)
{
    ByteBuilder b;
    b.Text("L").Text("/d/a.txt").I32(2).I32(100);
    // End mode 1 and end info 60, stored from file version 1.1 on. They stand in the middle of the
    // record, so an older record is not simply a shorter one.
    if (endRule)
        b.I32(1).I32(60);
    b.I32(fontCount).Font(-13, 0, 0, "Tahoma").I32(255).I32(0).Bool(true);
    // The flag for the exit effect comes last here, after the effect numbers and times. In the
    // text, office and picture records it stands before the exit effect.
    if (effects)
        b.I32(playStyle).I16(3).I16(4).I16(5).I16(6).I16(7).Bool(true);
    return b;
}

// Without the capture part the record ends after the channel, as files before 1.4.9 do. The format
// length and the input type are parameters so that tests can reach the limits of the format block
// and store an empty or a long port name.
ByteBuilder VideoRecord(bool capture, uint16_t formatLength = 1000, const char* inputType = "Composite")
{
    ByteBuilder b;
    b.Text("V").I32(1).I32(100).Text("Cam").Text(inputType).I16(5);
    if (capture) {
        // After the advanced mode, the audio device and values A to C comes a 16-bit count of
        // routing pairs, here one pair (10, 11), and then value D as a 16-bit 7.
        b.I32(1).Text("Line In").I32(2).I32(3).I32(4).U16(1).I32(10).I32(11).I16(7);
        // Nine values in a row, E to M, so E reads as 20 and M as 28.
        for (int v = 20; v <= 28; ++v)
            b.I32(v);
        // The stored length is not the number of bytes that follow: 1024 minus the length is. A
        // length of 1000 is followed by 24 bytes, a length of 0 by 1024.
        b.U16(formatLength);
        // The subtraction is done in int, so a length of 1025 gives -1 and the loop writes nothing
        // rather than wrapping to a huge count. The bytes count up from 1, which makes a shifted
        // block visible.
        for (int i = 0; i < 1024 - formatLength; ++i)
            b.Byte(static_cast<uint8_t>(i + 1));
    }
    return b;
}

// Each font in this record has a count in front of it, 92 in a valid record. Only the last one can
// be changed by the caller, so a bad count is met after all the earlier fields have been read.
ByteBuilder ClockRecord(int32_t lastFontCount = 92)
{
    ByteBuilder b;
    b.Text("Clk").I32(0x010203).Bool(false).Text("c.png").I32(1).Bool(true).I32(2).I32(3600).I32(1);
    // The fonts differ in face name, and several in height, weight or italics too, so a font that
    // lands in the wrong member is caught by the getters or by the bytes written back.
    b.Text("NY").I32(92).Font(-12, 400, 0, "Label").I32(1).I32(2).I32(3).I32(4).I32(1);
    b.I32(92).Font(-14, 700, 0, "Scale").I32(3).I32(5).I32(6).I32(7).I32(1).I32(8).I32(9).I32(10);
    b.Bool(false).Bool(true).I32(92).Font(-10, 0, 1, "Date").Bool(false).I32(11);
    b.I32(92).Font(-11, 0, 0, "Week").I32(12);
    b.Text("yyyy").I32(0).I32(0).I32(1);
    // Eleven display flags, true at even positions. Neighbours always differ, so a reader that
    // slips by one flag gets year, month and the rest wrong.
    for (int i = 0; i < 11; ++i)
        b.Bool(i % 2 == 0);
    b.I32(lastFontCount).Font(-20, 400, 0, "Format").I32(13);
    b.Text("sp");
    return b;
}

// The texts of this record are written with LongText, not with the Text used by the other records.
// The show text is a parameter so that a test can store an empty one.
ByteBuilder CountdownRecord(std::string_view showText)
{
    ByteBuilder b;
    b.LongText("Count").I32(0x55).Bool(true).Bool(true).LongText("c.png");
    // Eight 16-bit fields in SYSTEMTIME order: year, month, day of week, day, hour, minute,
    // second, milliseconds. The 0 in third place is the day of week, so the moment is 2030-5-17,
    // 8:30.
    b.U16(2030).U16(5).U16(0).U16(17).U16(8).U16(30).U16(0).U16(0);
    b.LongText(showText).Bool(true).Bool(true).Bool(false).Bool(true).Bool(false).Bool(true).I32(0xFF00);
    b.Font(-13, 0, 0, "Sans");
    return b;
}

// One row of the table. It holds a factory and not an object, because each use needs a freshly
// constructed one; the truncation test makes one for every length it tries.
struct GoldenCase {
    const char* name;
    std::optional<SolutionFileVersion> version;  // nothing: no listener installed
    std::function<std::unique_ptr<IProperty>()> make;
    std::string bytes;
    // True where the stored layout is the one the writer produces and no value changes on reading.
    // Where it is false, the test only asks that something was written.
    bool writesSameBytes;
    // Gets the base class and casts it down with static_cast, which checks nothing at run time.
    // The type named here must therefore be the one that make builds.
    std::function<void(IProperty&)> check;
};

// The file version the case's record is read under: its listener, or none.
void UseVersionOf(const GoldenCase& c, ModelTestEnvironment& environment)
{
    // Both branches act, because one environment serves all cases of a test. Without the removal,
    // a case that wants no listener would be read under the version of the case before it.
    if (c.version)
        environment.InstallListener(*c.version);
    else
        environment.RemoveListener();
}

// Builds the whole table anew on each call. A row is an aggregate, so its values must follow the
// member order of GoldenCase: name, version, factory, bytes, writesSameBytes, check.
std::vector<GoldenCase> Cases()
{
    const SolutionFileVersion current{1, 6, 8};
    std::vector<GoldenCase> cases;

    cases.push_back({"screen", current, [] { return std::make_unique<CScreenPropertyImpl>(); },
                     ScreenRecord().Str(), true, [](IProperty& p) {
                         auto& s = static_cast<CScreenPropertyImpl&>(p);
                         EXPECT_EQ(s.GetXPos(), 10);
                         EXPECT_EQ(s.GetYPos(), 20);
                         EXPECT_EQ(s.GetWidth(), 640);
                         EXPECT_EQ(s.GetHeight(), 480);
                         EXPECT_EQ(s.GetBackgroundColor(), 0x112233);
                         EXPECT_TRUE(s.GetEnableImage());
                         EXPECT_EQ(s.GetImageStyle(), 2);
                         EXPECT_STREQ(s.GetImageName(), L"bg.png");
                         EXPECT_EQ(s.GetBorderWidth(), 3);
                         EXPECT_EQ(s.GetBorderColor(), 0x00FF00);
                         EXPECT_EQ(s.GetBorderStyle(), 1);
                         EXPECT_STREQ(s.GetName(), L"Main");
                         EXPECT_STREQ(s.GetIdentity(), L"{01234567-89AB-CDEF-0123-456789ABCDEF}");
                         EXPECT_TRUE(s.IsLocked());
                     }});

    // 1.3.24 is the first version with every programme field, so it gives the same bytes as the
    // current one. Running both pins the lower edge of the full layout.
    for (const SolutionFileVersion& v : {current, SolutionFileVersion{1, 3, 24}}) {
        cases.push_back({"programme current", v, [] { return std::make_unique<CProgramPropertyImpl>(); },
                         ProgramRecordUpTo(v).Str(), true, [](IProperty& p) {
                             auto& g = static_cast<CProgramPropertyImpl&>(p);
                             EXPECT_STREQ(g.GetName(), L"Prog");
                             EXPECT_EQ(g.GetPlayMode(), 1);
                             ASSERT_NE(g.GetInsertSetting(), nullptr);
                             EXPECT_EQ(*g.GetInsertSetting(), (ProgramInsertSetting{5, 30, 0, 1}));
                             ASSERT_EQ(g.Periods().Count(), 2u);
                             const tagPlayTimeInfo& first = g.Periods().At(0);
                             ASSERT_TRUE(first.startDate.has_value());
                             EXPECT_EQ(*first.startDate, (PlayDate{2024, 1, 2}));
                             EXPECT_FALSE(first.endDate.has_value());
                             ASSERT_TRUE(first.time.has_value());
                             EXPECT_EQ(*first.time, (PlayClock{8, 30}));
                             // 0x41 in the record must come out as Monday and Sunday. The mask of
                             // the second period, 0x1F, has no check of its own here; the
                             // comparison of the written bytes covers it.
                             EXPECT_EQ(first.weekdays, WEEKDAY_MONDAY | WEEKDAY_SUNDAY);
                             const tagPlayTimeInfo& second = g.Periods().At(1);
                             EXPECT_FALSE(second.startDate.has_value());
                             ASSERT_TRUE(second.endDate.has_value());
                             EXPECT_EQ(*second.endDate, (PlayDate{2025, 12, 31}));
                             EXPECT_FALSE(second.time.has_value());
                             EXPECT_EQ(g.GetEndMode(), 1);
                             EXPECT_EQ(g.GetLoopCount(), 3);
                             EXPECT_FALSE(g.GetPauseOnTimedStart());
                             EXPECT_EQ(g.GetPlayTime(), 90);
                             EXPECT_TRUE(g.GetMusicEnabled());
                             std::vector<std::wstring> music;
                             g.GetMusicList(music);
                             EXPECT_EQ(music, (std::vector<std::wstring>{L"a.mp3", L"b.mp3"}));
                         }});
    }
    // Between the two version steps: play time is stored and must read as 90, while music is
    // absent and must stay off. The bytes are not compared after writing, since this is an older
    // layout.
    cases.push_back({"programme 1.3.22: play time, no music", SolutionFileVersion{1, 3, 22},
                     [] { return std::make_unique<CProgramPropertyImpl>(); },
                     ProgramRecordUpTo({1, 3, 22}).Str(), false, [](IProperty& p) {
                         auto& g = static_cast<CProgramPropertyImpl&>(p);
                         EXPECT_EQ(g.GetPlayTime(), 90);
                         EXPECT_FALSE(g.GetMusicEnabled());
                     }});
    // A programme read with no listener is treated like the oldest layout, so both cases share one
    // record that ends after the pause flag. Loop count 3 shows that the common fields were still
    // read in place, and play time 1 is what the object has when none is stored.
    for (const std::optional<SolutionFileVersion>& v :
         {std::optional<SolutionFileVersion>{{1, 3, 21}}, std::optional<SolutionFileVersion>{}}) {
        cases.push_back({v ? "programme 1.3.21: no play time, no music" : "programme without listener", v,
                         [] { return std::make_unique<CProgramPropertyImpl>(); },
                         ProgramRecordUpTo({1, 3, 21}).Str(), false, [](IProperty& p) {
                             auto& g = static_cast<CProgramPropertyImpl&>(p);
                             EXPECT_EQ(g.GetPlayTime(), 1);
                             EXPECT_FALSE(g.GetMusicEnabled());
                             EXPECT_EQ(g.GetLoopCount(), 3);
                         }});
    }

    cases.push_back({"programme window", current, [] { return std::make_unique<CProgramWndPropertyImpl>(); },
                     WindowRecord().Str(), true, [](IProperty& p) {
                         auto& w = static_cast<CProgramWndPropertyImpl&>(p);
                         EXPECT_EQ(w.GetXPos(), 5);
                         EXPECT_EQ(w.GetYPos(), 6);
                         EXPECT_EQ(w.GetWidth(), 300);
                         EXPECT_EQ(w.GetHeight(), 200);
                         EXPECT_EQ(w.GetBackgroundColor(), 0xABCDEF);
                         EXPECT_FALSE(w.GetEnableImage());
                         EXPECT_EQ(w.GetImageStyle(), 1);
                         EXPECT_STREQ(w.GetImageName(), L"w.png");
                         EXPECT_EQ(w.GetBorderWidth(), 2);
                         EXPECT_EQ(w.GetBorderColor(), 255);
                         EXPECT_EQ(w.GetBorderStyle(), 2);
                         EXPECT_STREQ(w.GetName(), L"Win");
                         EXPECT_EQ(w.GetTransparent(), 40);
                         EXPECT_TRUE(w.IsLocked());
                     }});

    // The numbers in this record are chosen to be different, so that effects (3 and 4) and times
    // (40, 50 and 60) cannot be swapped unnoticed. The background fields come last: colour,
    // transparency, image switch, image name.
    cases.push_back(
        {"text", current, [] { return std::make_unique<CTextPropertyImpl>(); },
         ByteBuilder()
             .Text("T").Text("/d/a.rtf").I32(7).I32(1).I32(30).I16(3).I16(40).I16(50).Bool(true).I16(4).I16(60)
             .I32(0x10).Bool(false).Bool(true).Text("bk.png").Str(),
         true, [](IProperty& p) {
             auto& t = static_cast<CTextPropertyImpl&>(p);
             EXPECT_STREQ(t.GetName(), L"T");
             EXPECT_STREQ(t.GetFilePath(), L"/d/a.rtf");
             EXPECT_EQ(t.GetTextOption(), 7);
             EXPECT_EQ(t.GetEndMode(), 1);
             EXPECT_EQ(EndInfoOf(t), L"30");
             EXPECT_EQ(t.GetInEffect(), 3);
             EXPECT_EQ(t.GetInTime(), 40);
             EXPECT_EQ(t.GetStayTime(), 50);
             EXPECT_TRUE(t.GetOutEffectEnabled());
             EXPECT_EQ(t.GetOutEffect(), 4);
             EXPECT_EQ(t.GetOutTime(), 60);
             EXPECT_EQ(t.GetBkColor(), 0x10);
             EXPECT_FALSE(t.GetBkTransparent());
             EXPECT_TRUE(t.GetEnableBkImage());
             EXPECT_STREQ(t.GetBkImage(), L"bk.png");
         }});

    // Here the end rule comes before the name and the path; in the other records that have one it
    // comes after them.
    cases.push_back({"flash", current, [] { return std::make_unique<CFlashPropertyImpl>(); },
                     ByteBuilder().I32(1).I32(12).Text("F").Text("/d/a.swf").Str(), true, [](IProperty& p) {
                         auto& f = static_cast<CFlashPropertyImpl&>(p);
                         EXPECT_EQ(f.GetEndMode(), 1);
                         EXPECT_EQ(EndInfoOf(f), L"12");
                         EXPECT_STREQ(f.GetName(), L"F");
                         EXPECT_STREQ(f.GetFilePath(), L"/d/a.swf");
                     }});

    // Returns the check for one of the two layouts. The inner lambda must capture withSheet by
    // value: it runs long after the outer call and its parameter have ended.
    auto officeCheck = [](bool withSheet) {
        return [withSheet](IProperty& p) {
            auto& o = static_cast<COfficePropertyImpl&>(p);
            EXPECT_STREQ(o.GetName(), L"O");
            EXPECT_STREQ(o.GetFilePath(), L"/d/a.docx");
            EXPECT_EQ(o.GetEndMode(), 1);
            EXPECT_EQ(EndInfoOf(o), L"9");
            EXPECT_EQ(o.GetInEffect(), 2);
            EXPECT_EQ(o.GetInTime(), 20);
            EXPECT_EQ(o.GetStayTime(), 30);
            EXPECT_TRUE(o.GetOutEffectEnabled());
            EXPECT_EQ(o.GetOutEffect(), 5);
            EXPECT_EQ(o.GetOutTime(), 25);
            EXPECT_EQ(o.GetBkColor(), 0x003300);
            EXPECT_TRUE(o.GetUseFontColor());
            EXPECT_EQ(o.GetFontColor(), 255);
            EXPECT_FALSE(o.GetBkTransparent());
            EXPECT_TRUE(o.GetSecondFlag());
            EXPECT_EQ(o.GetDocumentType(), OFFICE_EXCEL);
            EXPECT_EQ(o.GetSpareText(), L"spare");
            if (withSheet) {
                EXPECT_EQ(o.GetDisplayMode(), 3);
                EXPECT_TRUE(o.GetSheetFlag1());
                EXPECT_EQ(GetFaceName(*o.GetSheetFont()), L"Arial");
                EXPECT_EQ(o.GetSheetFont()->lfHeight, -16);
                EXPECT_EQ(o.GetSheetFont()->lfWeight, 700);
                EXPECT_EQ(o.GetSheetValue2(), 200);
                EXPECT_EQ(o.GetSheetValue3(), 7);
                EXPECT_FALSE(o.GetSheetFlag2());
                EXPECT_EQ(o.GetSheetValue4(), 90);
                EXPECT_EQ(o.GetSheetValue5(), 30);
            } else {
                // With no sheet part in the record, these are the values the object must already
                // have had before the read.
                EXPECT_EQ(o.GetSheetValue1(), 0);
                EXPECT_TRUE(o.GetSheetFlag2());
                EXPECT_EQ(o.GetSheetValue2(), 255);
                EXPECT_EQ(o.GetSheetValue5(), 25);
            }
        };
    };
    // 1.4.0 and 1.3.99 stand on either side of the step that adds the sheet part. The second also
    // shows that versions compare part by part: a high last number does not lift 1.3 over 1.4.
    cases.push_back({"office 1.4: sheet parameters", SolutionFileVersion{1, 4, 0},
                     [] { return std::make_unique<COfficePropertyImpl>(OFFICE_POWERPOINT); },
                     OfficeRecord(true).Str(), true, officeCheck(true)});
    cases.push_back({"office 1.3.99: no sheet parameters", SolutionFileVersion{1, 3, 99},
                     [] { return std::make_unique<COfficePropertyImpl>(OFFICE_POWERPOINT); },
                     OfficeRecord(false).Str(), false, officeCheck(false)});

    // A file version together with the fields its media record holds. The same three flags build
    // the bytes and set the expected values, so the two cannot drift apart.
    struct MediaGate {
        const char* name;
        SolutionFileVersion version;
        bool mute, aspect, mixed;
    };
    // The versions come in pairs around each step: 1.3.22 and 1.3.21 for mute, 1.3.14 and 1.3.13
    // for mixed mode, 1.3.0 and 1.2.9 for aspect ratio. When a field gets a new version limit,
    // both neighbours belong here.
    for (const MediaGate& g : {MediaGate{"media current", current, true, true, true},
                               MediaGate{"media 1.3.22", {1, 3, 22}, true, true, true},
                               MediaGate{"media 1.3.21: no mute", {1, 3, 21}, false, true, true},
                               MediaGate{"media 1.3.20: no mute", {1, 3, 20}, false, true, true},
                               MediaGate{"media 1.3.14", {1, 3, 14}, false, true, true},
                               MediaGate{"media 1.3.13: no mixed mode", {1, 3, 13}, false, true, false},
                               MediaGate{"media 1.3.0: aspect only", {1, 3, 0}, false, true, false},
                               MediaGate{"media 1.2.9: none", {1, 2, 9}, false, false, false}}) {
        // The name is a pointer to a string literal, so it stays valid after the loop. The check
        // captures g by copy because the loop's list is gone by the time it runs.
        cases.push_back({g.name, g.version, [] { return std::make_unique<CMediaPropertyImpl>(); },
                         MediaRecord(g.mute, g.aspect, g.mixed).Str(), g.mute && g.aspect && g.mixed,
                         [g](IProperty& p) {
                             auto& m = static_cast<CMediaPropertyImpl&>(p);
                             EXPECT_STREQ(m.GetFilePath(), L"/d/a.mp4");
                             EXPECT_EQ(m.GetEndMode(), 0);
                             EXPECT_EQ(EndInfoOf(m), L"2");
                             EXPECT_EQ(m.GetInEffect(), 6);
                             EXPECT_EQ(m.GetInTime(), 70);
                             EXPECT_EQ(m.GetMute(), g.mute);
                             // A stored aspect ratio reads as 3; where the version has none, the
                             // object must show ASPECT_FULL.
                             EXPECT_EQ(m.GetAspectRatio(), g.aspect ? 3 : ASPECT_FULL);
                             // No "mix" key in the settings: the default is off.
                             EXPECT_EQ(m.GetMixMode(), g.mixed);
                         }});
    }
    cases.push_back({"media without listener stops after the entry time", std::nullopt,
                     [] { return std::make_unique<CMediaPropertyImpl>(); },
                     MediaRecord(false, false, false).Str(), false, [](IProperty& p) {
                         EXPECT_EQ(static_cast<CMediaPropertyImpl&>(p).GetInTime(), 70);
                     }});

    // The part after the end rule is the same for each picture version, so it is built once and
    // appended with Raw. The records then differ only in the one I32 for the end info.
    const std::string pictureTail =
        ByteBuilder().I16(9).I16(10).I16(11).Bool(false).I16(12).I16(13).I32(0x123456).Bool(false).Str();
    auto pictureCheck = [](int endMode, int endInfo) {
        return [endMode, endInfo](IProperty& p) {
            auto& pic = static_cast<CPicturePropertyImpl&>(p);
            EXPECT_STREQ(pic.GetName(), L"P");
            EXPECT_STREQ(pic.GetFilePath(), L"/d/a.png");
            EXPECT_EQ(pic.GetEndMode(), endMode);
            EXPECT_EQ(EndInfoOf(pic), std::to_wstring(endInfo));
            EXPECT_EQ(pic.GetInEffect(), 9);
            EXPECT_EQ(pic.GetInTime(), 10);
            EXPECT_EQ(pic.GetStayTime(), 11);
            EXPECT_FALSE(pic.GetOutEffectEnabled());
            EXPECT_EQ(pic.GetOutEffect(), 12);
            EXPECT_EQ(pic.GetOutTime(), 13);
            EXPECT_EQ(pic.GetBkColor(), 0x123456);
            EXPECT_FALSE(pic.GetBkTransparent());
        };
    };
    const std::string pictureFull = ByteBuilder().Text("P").Text("/d/a.png").I32(1).I32(8).Raw(pictureTail).Str();
    cases.push_back({"picture", current, [] { return std::make_unique<CPicturePropertyImpl>(); }, pictureFull, true,
                     pictureCheck(1, 8)});
    // Having no listener means different things for different kinds. A picture and a single-line
    // text then read their full layout, while programme, media and video input read the shortest
    // one. Changing the handling in one kind must not be carried over to the others.
    cases.push_back({"picture without listener holds both", std::nullopt,
                     [] { return std::make_unique<CPicturePropertyImpl>(); }, pictureFull, true,
                     pictureCheck(1, 8)});
    // Only one I32 stands between the path and the effects. Were the end info read here as well,
    // it would swallow the first two effect fields, 9 and 10, and the rest would shift. It is
    // expected to be 1 instead of the 8 in the full record.
    cases.push_back({"picture 1.0: end mode only", SolutionFileVersion{1, 0, 5},
                     [] { return std::make_unique<CPicturePropertyImpl>(); },
                     ByteBuilder().Text("P").Text("/d/a.png").I32(1).Raw(pictureTail).Str(), false,
                     pictureCheck(1, 1)});

    // One check for all layouts of this kind; what depends on the version comes in as parameters,
    // captured by value. With no effects stored, entry effect 0, exit time 10 and a switched-off
    // exit effect are expected.
    auto lineCheck = [](int endMode, int endInfo, int playStyle, bool effects) {
        return [=](IProperty& p) {
            auto& l = static_cast<CLineTXTPropertyImpl&>(p);
            EXPECT_STREQ(l.GetName(), L"L");
            EXPECT_STREQ(l.GetFilePath(), L"/d/a.txt");
            EXPECT_EQ(l.GetAlign(), 2);
            EXPECT_EQ(l.GetSpeed(), 100);
            EXPECT_EQ(l.GetEndMode(), endMode);
            EXPECT_EQ(EndInfoOf(l), std::to_wstring(endInfo));
            EXPECT_EQ(GetFaceName(*l.GetFont()), L"Tahoma");
            EXPECT_EQ(l.GetTextColor(), 255);
            EXPECT_TRUE(l.GetBkTransparent());
            EXPECT_EQ(l.GetPlayStyle(), playStyle);
            EXPECT_EQ(l.GetInEffect(), effects ? 3 : 0);
            EXPECT_EQ(l.GetOutTime(), effects ? 7 : 10);
            EXPECT_EQ(l.GetOutEffectEnabled(), effects);
        };
    };
    cases.push_back({"single-line text", current, [] { return std::make_unique<CLineTXTPropertyImpl>(); },
                     LineRecord(true, true).Str(), true, lineCheck(1, 60, 1, true)});
    cases.push_back({"single-line text without listener reads every field", std::nullopt,
                     [] { return std::make_unique<CLineTXTPropertyImpl>(); }, LineRecord(true, true).Str(), true,
                     lineCheck(1, 60, 1, true)});
    // The record is well formed and the read succeeds, but style 7 is replaced by 1. Writing back
    // cannot give the golden bytes, hence the false.
    cases.push_back({"single-line text play style 7 reads as 1", current,
                     [] { return std::make_unique<CLineTXTPropertyImpl>(); }, LineRecord(true, true, 7).Str(),
                     false, lineCheck(1, 60, 1, true)});
    cases.push_back({"single-line text 1.1: end rule, no effects", SolutionFileVersion{1, 1, 0},
                     [] { return std::make_unique<CLineTXTPropertyImpl>(); }, LineRecord(true, false).Str(), false,
                     lineCheck(1, 60, 0, false)});
    // Align and speed are followed directly by the font count. End mode 0, end info 1 and play
    // style 0 are expected with nothing stored for them.
    cases.push_back({"single-line text 1.0: neither", SolutionFileVersion{1, 0, 9},
                     [] { return std::make_unique<CLineTXTPropertyImpl>(); }, LineRecord(false, false).Str(), false,
                     lineCheck(0, 1, 0, false)});

    auto videoCheck = [](bool capture) {
        return [capture](IProperty& p) {
            auto& v = static_cast<CVideoInputPropertyImpl&>(p);
            EXPECT_STREQ(v.GetName(), L"V");
            EXPECT_EQ(v.GetEndMode(), 1);
            EXPECT_EQ(EndInfoOf(v), L"100");
            EXPECT_STREQ(v.GetDeviceName(), L"Cam");
            EXPECT_STREQ(v.GetInputPort(), L"Composite");
            EXPECT_EQ(v.GetChannel(), 5);
            // A record that ends at the channel must leave the capture members as constructed. The
            // early return keeps the checks for stored values from running on it.
            if (!capture) {
                EXPECT_EQ(v.GetAdvancedMode(), 0);
                EXPECT_STREQ(v.GetAudioDevice(), L"");
                EXPECT_EQ(v.GetCaptureValueA(), -1);
                EXPECT_EQ(v.GetCaptureValueD(), 1);
                EXPECT_EQ(v.GetCaptureValueM(), 86);
                EXPECT_TRUE(v.GetRouting().empty());
                return;
            }
            EXPECT_EQ(v.GetAdvancedMode(), 1);
            EXPECT_STREQ(v.GetAudioDevice(), L"Line In");
            EXPECT_EQ(v.GetCaptureValueA(), 2);
            EXPECT_EQ(v.GetCaptureValueB(), 3);
            EXPECT_EQ(v.GetCaptureValueC(), 4);
            EXPECT_EQ(v.GetRouting(), (std::vector<CVideoInputPropertyImpl::RoutingPair>{{10, 11}}));
            EXPECT_EQ(v.GetCaptureValueD(), 7);
            EXPECT_EQ(v.GetCaptureValueE(), 20);
            EXPECT_EQ(v.GetCaptureValueM(), 28);
            EXPECT_EQ(v.GetFormatLength(), 1000);
            // Length 1000 means 24 stored bytes, so the first is 1 and the last, at index 23, is
            // 24.
            EXPECT_EQ(v.GetFormatBlock()[0], 1);
            EXPECT_EQ(v.GetFormatBlock()[23], 24);
        };
    };
    // 1.4.9 is the first version with the capture part; the 1.4.8 case below reads a record that
    // stops before it.
    cases.push_back({"video input 1.4.9", SolutionFileVersion{1, 4, 9},
                     [] { return std::make_unique<CVideoInputPropertyImpl>(); }, VideoRecord(true).Str(), true,
                     videoCheck(true)});
    cases.push_back({"video input 1.4.8 ends after the channel", SolutionFileVersion{1, 4, 8},
                     [] { return std::make_unique<CVideoInputPropertyImpl>(); }, VideoRecord(false).Str(), false,
                     videoCheck(false)});
    cases.push_back({"video input without listener ends after the channel", std::nullopt,
                     [] { return std::make_unique<CVideoInputPropertyImpl>(); }, VideoRecord(false).Str(), false,
                     videoCheck(false)});
    cases.push_back({"video input format length 0 holds 1024 bytes", current,
                     [] { return std::make_unique<CVideoInputPropertyImpl>(); }, VideoRecord(true, 0).Str(), true,
                     [](IProperty& p) {
                         auto& v = static_cast<CVideoInputPropertyImpl&>(p);
                         EXPECT_EQ(v.GetFormatLength(), 0);
                         // The last of the 1024 bytes is written as 1024 cut to eight bits, which
                         // is 0; the cast here cuts the same way. The other bytes are covered by
                         // comparing the written record.
                         EXPECT_EQ(v.GetFormatBlock()[1023], static_cast<uint8_t>(1024));
                     }});

    cases.push_back({"clock", current, [] { return std::make_unique<CDateTimePropertyImpl>(); },
                     ClockRecord().Str(), true, [](IProperty& p) {
                         auto& c = static_cast<CDateTimePropertyImpl&>(p);
                         EXPECT_STREQ(c.GetName(), L"Clk");
                         EXPECT_EQ(c.GetBkColor(), 0x010203);
                         EXPECT_FALSE(c.GetEnableBkImage());
                         EXPECT_STREQ(c.GetBkImage(), L"c.png");
                         EXPECT_EQ(c.GetImageStyle(), 1);
                         EXPECT_TRUE(c.GetBkTransparent());
                         EXPECT_EQ(c.GetShowMode(), 2);
                         EXPECT_EQ(c.GetTimeDifference(), 3600);
                         EXPECT_EQ(c.GetTimeDirection(), 1);
                         EXPECT_STREQ(c.GetClockLabel(), L"NY");
                         EXPECT_EQ(GetFaceName(*c.GetLabelFont()), L"Label");
                         EXPECT_EQ(c.GetLabelColor(), 1);
                         EXPECT_EQ(c.GetHourScaleColor(), 2);
                         // The 1 comes from the fifth number after the label font, two places
                         // behind the hour scale colour, and just before the count of the scale
                         // font.
                         EXPECT_EQ(c.GetHourScaleStyle(), 1);
                         EXPECT_EQ(c.GetHourScaleFont()->lfWeight, 700);
                         EXPECT_EQ(c.GetDialShape(), 3);
                         EXPECT_EQ(c.GetSecondHandColor(), 10);
                         EXPECT_FALSE(c.GetShowSolarDate());
                         EXPECT_TRUE(c.GetShowLunarDate());
                         EXPECT_EQ(c.GetDateFont()->lfItalic, 1);
                         EXPECT_FALSE(c.GetShowWeek());
                         EXPECT_EQ(c.GetDateColor(), 11);
                         EXPECT_EQ(GetFaceName(*c.GetWeekFont()), L"Week");
                         EXPECT_EQ(c.GetWeekColor(), 12);
                         EXPECT_STREQ(c.GetFormatText(), L"yyyy");
                         EXPECT_EQ(c.GetHourStyle(), 0);
                         EXPECT_EQ(c.GetRowStyle(), 1);
                         EXPECT_TRUE(c.GetShowYear());
                         EXPECT_FALSE(c.GetShowMonth());
                         EXPECT_TRUE(c.GetShowSecond());
                         EXPECT_EQ(c.GetFormatFont()->lfHeight, -20);
                         EXPECT_EQ(c.GetFormatColor(), 13);
                         EXPECT_STREQ(c.GetSpareText(), L"sp");
                     }});

    cases.push_back({"countdown", std::nullopt, [] { return std::make_unique<CCalTimePropertyImpl>(); },
                     CountdownRecord("Left").Str(), true, [](IProperty& p) {
                         auto& c = static_cast<CCalTimePropertyImpl&>(p);
                         EXPECT_STREQ(c.GetName(), L"Count");
                         EXPECT_EQ(c.GetBkColor(), 0x55);
                         EXPECT_TRUE(c.GetEnableBkImage());
                         EXPECT_TRUE(c.GetTransparent());
                         EXPECT_STREQ(c.GetBkImage(), L"c.png");
                         EXPECT_EQ(*c.GetArriveTime(), (SYSTEMTIME{2030, 5, 0, 17, 8, 30, 0, 0}));
                         EXPECT_STREQ(c.GetShowText(), L"Left");
                         EXPECT_TRUE(c.GetSingleLine());
                         EXPECT_TRUE(c.GetShowDay());
                         EXPECT_FALSE(c.GetShowHour());
                         EXPECT_TRUE(c.GetShowMinute());
                         EXPECT_FALSE(c.GetShowSecond());
                         EXPECT_TRUE(c.GetExtraUnit());
                         EXPECT_EQ(c.GetTextColor(), 0xFF00);
                         EXPECT_EQ(GetFaceName(*c.GetFont()), L"Sans");
                     }});
    return cases;
}

}  // namespace

// For each case the order matters: the version is set first, since reading and writing both depend
// on it, and the getters are checked on the object as read, before it is written again.
TEST(RecordGolden, EveryKindReadsItsTableAndWritesItBack)
{
    ModelTestEnvironment environment;
    for (const GoldenCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        UseVersionOf(c, environment);
        std::unique_ptr<IProperty> object = c.make();
        ReadAll(*object, c.bytes);
        c.check(*object);
        const std::string written = Write(*object);
        if (c.writesSameBytes)
            EXPECT_EQ(written, c.bytes) << "the current writer must give the golden bytes back";
        else
            EXPECT_GT(written.size(), 0u);
    }
}

TEST(RecordGolden, EveryRecordCutShortFails)
{
    // Each golden record cut at every length before its end: the read throws or
    // answers false, never succeeds on part of a record.
    ModelTestEnvironment environment;
    // The cut must fail even where the shortened bytes equal an older layout. The current media
    // record cut after the entry time is the same as the 1.2.9 record, yet under the current
    // version it has to fail: the version decides which fields exist, not the end of the data.
    for (const GoldenCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        UseVersionOf(c, environment);
        for (size_t length = 0; length < c.bytes.size(); ++length) {
            // A new object for each length, so nothing read from a longer or shorter cut can
            // influence the next. Length 0, the empty record, is included; the full length is not.
            std::unique_ptr<IProperty> object = c.make();
            CArchive ar = CArchive::ForLoading(c.bytes.substr(0, length));
            bool result = true;
            try {
                result = object->Serialize(ar);
            } catch (const platform::CArchiveException&) {
                // Throwing and answering false count alike. Only CArchiveException is caught, so
                // another exception type would end the test as a failure.
                result = false;
            }
            EXPECT_FALSE(result) << "cut at " << length << " of " << c.bytes.size();
        }
    }
}

TEST(RecordGolden, ScreenKeepsTheSecondBorderColour)
{
    ModelTestEnvironment environment;
    ByteBuilder b;
    // The image name, and further on the name and identity, are stored as empty texts, so this one
    // record tests both the border colour and what an empty identity does.
    b.I32(0).I32(0).I32(1).I32(1).I32(0).Bool(false).I32(0).Text("");
    b.I32(1).I32(0x0000FF).I32(0x00FF00).I32(0).Text("").Text("").Bool(false);
    CScreenPropertyImpl screen;
    // Copied into a string before the read, because the object may change its own text while
    // reading and a kept pointer would then not show the earlier value.
    const std::wstring identity = screen.GetIdentity();
    ReadAll(screen, b.Str());
    EXPECT_EQ(screen.GetBorderColor(), 0x00FF00);
    EXPECT_EQ(screen.GetIdentity(), identity) << "an empty stored identity keeps the built one";
}

TEST(RecordGolden, EmptyStoredTextsKeepTheConstructedValues)
{
    ModelTestEnvironment environment;
    environment.InstallListener();
    CProgramWndPropertyImpl window;
    // Set to a value of the test's own, so that finding it after the read proves the empty stored
    // name was skipped and not replaced by some default.
    window.SetName(L"Built");
    ByteBuilder b;
    b.I32(1).I32(2).I32(3).I32(4).I32(5).Bool(true).I32(0).Text("").I32(0).I32(0).I32(0).Text("").I32(0).Bool(false);
    ReadAll(window, b.Str());
    EXPECT_STREQ(window.GetName(), L"Built");

    CCalTimePropertyImpl countdown;
    countdown.SetShowText(L"Kept");
    ReadAll(countdown, CountdownRecord("").Str());
    EXPECT_STREQ(countdown.GetShowText(), L"Kept");

    // The video input's port: kept when none is stored, any length read and copied.
    CVideoInputPropertyImpl video;
    // The stored port is empty, and the object answers with the name it has had since
    // construction.
    ReadAll(video, VideoRecord(true, 1000, "").Str());
    EXPECT_STREQ(video.GetInputTypeName(), L"Video Tuner In");
    // Read into the same object again: a stored text that is not empty must replace the port. The
    // name is long so that a reader or a copy with a short fixed buffer would cut it.
    ReadAll(video, VideoRecord(true, 1000, "Composite input on the second card").Str());
    // Copied while the video holds the long name, and checked for the full text.
    const CVideoInputPropertyImpl copy(video);
    EXPECT_STREQ(copy.GetInputTypeName(), L"Composite input on the second card");
    video.SetInputTypeName(nullptr);
    EXPECT_STREQ(video.GetInputTypeName(), L"Composite input on the second card") << "a null port changes nothing";
    video.SetInputTypeName(L"Video SVideo In");
    EXPECT_STREQ(video.GetInputTypeName(), L"Video SVideo In");
}

TEST(RecordGolden, ProgrammeWithNoStoredPeriodsKeepsItsOwn)
{
    ModelTestEnvironment environment;
    environment.InstallListener();
    CProgramPropertyImpl program;
    // Handed over by raw pointer and not deleted here. It gives the programme one period before
    // the read.
    program.AddTimeRecord(new tagPlayTimeInfo{});
    ByteBuilder b;
    // The 0 after the insert flag is the period count, so no periods follow it. The last 0 is the
    // number of music files, which is stored even though the music flag before it is false.
    b.Text("P").I32(0).Bool(false).U16(0).I32(0).I32(1).Bool(true).I32(5).Bool(false).I32(0);
    ReadAll(program, b.Str());
    EXPECT_EQ(program.Periods().Count(), 1u);
}

TEST(RecordGolden, DamagedRecordsFail)
{
    ModelTestEnvironment environment;
    environment.InstallListener();
    struct Damaged {
        const char* name;
        std::function<std::unique_ptr<IProperty>()> make;
        std::string bytes;
    };
    // The first three records are otherwise valid and break one limit each: font counts 91 and 93
    // lie just beside the accepted 92, and format length 1025 just above the 1024 bytes of the
    // block. The last three end before their data is complete.
    const std::vector<Damaged> cases = {
        {"single-line font count 91", [] { return std::make_unique<CLineTXTPropertyImpl>(); },
         LineRecord(true, true, 1, 91).Str()},
        {"clock format font count 93", [] { return std::make_unique<CDateTimePropertyImpl>(); },
         ClockRecord(93).Str()},
        {"video format length 1025", [] { return std::make_unique<CVideoInputPropertyImpl>(); },
         VideoRecord(true, 1025).Str()},
        {"screen cut short", [] { return std::make_unique<CScreenPropertyImpl>(); },
         ScreenRecord().Str().substr(0, 30)},
        {"office cut short", [] { return std::make_unique<COfficePropertyImpl>(2); },
         OfficeRecord(true).Str().substr(0, 60)},
        {"countdown show text longer than the record", [] { return std::make_unique<CCalTimePropertyImpl>(); },
         ByteBuilder().LongText("Count").I32(0x55).Bool(true).Bool(true).I32(100000).Str()},
    };
    // As in the truncation test, an exception and a false answer both count as refusal. The
    // listener installed above stays the same for all rows, so none of them can fail or pass
    // because of an older layout.
    for (const Damaged& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<IProperty> object = c.make();
        CArchive ar = CArchive::ForLoading(c.bytes);
        bool result = true;
        try {
            result = object->Serialize(ar);
        } catch (const platform::CArchiveException&) {
            result = false;
        }
        EXPECT_FALSE(result);
    }
}
