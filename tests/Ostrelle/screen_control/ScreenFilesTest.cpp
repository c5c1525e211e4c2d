// The files the screen-control dialogs write, against bytes laid out by hand and
// read back by the frame's own loaders: the timed brightness schedule with its
// rules, the power plan, and the colour temperature table.

#include "ScreenControlSupport.h"

#include "Ostrelle/controller_manager/DeviceMonitor.h"
#include "Ostrelle/screen_control/ACScreenPlanSettingDlg.h"
#include "Ostrelle/screen_control/BrightnessSliders.h"
#include "Ostrelle/screen_control/ColorTemperatureParameterConfigDlg.h"
#include "Ostrelle/screen_control/ColourTemperatureTable.h"
#include "Ostrelle/screen_control/DisconnectDisplaySettingDlg.h"
#include "Ostrelle/screen_control/GlobalACScreenDlg.h"
#include "Ostrelle/screen_control/GlobalAdjustLUMDlg.h"
#include "Ostrelle/screen_control/GlobalBPVSettingDlg.h"
#include "Ostrelle/screen_control/GlobalScreenDriverSettingDlg.h"
#include "Ostrelle/screen_control/GlobalScreenOffsetDlg.h"
#include "Ostrelle/screen_control/ScheduleFiles.h"
#include "Ostrelle/screen_control/TimerLUMConfigDlg.h"
#include "Ostrelle/screen_control/WeekSpanEditor.h"
#include "platform/AtomicFile.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <sys/stat.h>

using namespace screentest;
namespace fs = std::filesystem;

namespace {

// Bytes come back as stored, carriage returns included, so comparisons cover line ends too. A
// failed read is not reported here; the caller's expectation on the content has to catch it.
std::string Read(const fs::path& file)
{
    std::string bytes;
    platform::ReadWholeFile(file, bytes);
    return bytes;
}

// Arguments run begin, end, then red, green, blue, while the file text puts the colours first. The
// casts are needed because brace initialisation refuses to narrow int to int16_t. Ranges are not
// checked.
TimedBrightnessItem Row(int bd, int bh, int bm, int ed, int eh, int em, int r, int g, int b)
{
    return {static_cast<int16_t>(bd), static_cast<int16_t>(bh), static_cast<int16_t>(bm), static_cast<int16_t>(ed),
            static_cast<int16_t>(eh), static_cast<int16_t>(em), static_cast<int16_t>(r), static_cast<int16_t>(g),
            static_cast<int16_t>(b)};
}

class FilesTest : public ::testing::Test {
protected:
    fs::path Path(const char* name) const { return fs::path(folder.path().toStdString()) / name; }
    QTemporaryDir folder;
    NullPipes pipes;
    Recorder recorder;
};

}  // namespace

TEST_F(FilesTest, TimedBrightnessFileIsTheSkeletonWithItsRowsAndTheFrameReadsItBack)
{
    const std::string skeleton = TimerLumSkeleton();
    EXPECT_EQ(skeleton, std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TL>\r\n</TL>"));
    // 38 bytes of declaration, 4 and 5 for the root's two tags and two line ends of 2 make 51;
    // nothing follows the closing tag.
    EXPECT_EQ(skeleton.size(), 51u);
    EXPECT_EQ(TimerLumFileText({}), skeleton);
    // Each item goes in front of the closing root tag and brings its own CR LF, so files with and
    // without rows share one skeleton.
    EXPECT_EQ(TimerLumFileText({Row(1, 8, 0, 5, 18, 30, 128, 64, 1)}),
              "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TL>\r\n"
              "<Item red=\"128\" green=\"64\" blue=\"1\" begin_week=\"1\" begin_hour=\"8\" begin_minute=\"0\" "
              "end_week=\"5\" end_hour=\"18\" end_minute=\"30\"/>\r\n</TL>");

    // The Wednesday row lies wholly inside the first, so the lookups below can tell which of two
    // matches is returned. Brightness 0 in the third is a valid value, not a sign of a missing
    // row.
    const std::vector<TimedBrightnessItem> rows = {Row(1, 8, 0, 5, 18, 0, 100, 100, 100), Row(3, 0, 0, 3, 23, 59, 10, 20, 30),
                                                   Row(6, 0, 0, 7, 23, 59, 0, 0, 0)};
    const fs::path file = Path("Timerluminance.tl");
    ASSERT_TRUE(WriteScheduleFile(file, TimerLumFileText(rows)));
    std::vector<TimedBrightnessItem> back;
    LoadTimedBrightness(file.wstring(), back);
    EXPECT_EQ(back, rows);

    // The first row that covers the minute wins: Wednesday noon lies in both of the
    // first two rows; the end minute is still inside, the next one is not.
    struct Case {
        int day, hour, minute;
        int row;  // -1: none
    };
    // Friday 18:00 equals the first row's end and gives 0, 18:01 gives none. Monday 07:59 is a
    // minute too early, 08:00 gives 0. Sunday 23:59 is the third row's last minute and gives 2.
    for (const Case& c : std::vector<Case>{{3, 12, 0, 0}, {5, 18, 0, 0}, {5, 18, 1, -1}, {1, 7, 59, -1}, {7, 23, 59, 2}, {1, 8, 0, 0}}) {
        // The result points into back, so subtracting its data pointer yields the row's index;
        // that holds only while back is not reloaded. Null means no row covers the minute.
        const TimedBrightnessItem* found = CurrentTimedBrightness(back, ScheduleKey(c.day, c.hour, c.minute));
        const int index = found ? static_cast<int>(found - back.data()) : -1;
        EXPECT_EQ(index, c.row) << c.day << " " << c.hour << ":" << c.minute;
    }
}

TEST_F(FilesTest, TimedBrightnessDialogRefusesWrappingRowsAndKeepsAReadOnlyFileSo)
{
    const fs::path file = Path("Timerluminance.tl");
    // The dialog reads its file when it is built. A missing one gives no rows and no message: the
    // first message counted below is that of the refused row.
    CTimerLUMConfigDlg dialog(recorder.Services(pipes), file);
    EXPECT_TRUE(dialog.Rows().empty()) << "no file yet";

    // Friday 22:00 to Monday 06:00 would wrap over the week's end.
    dialog.Span().SetSpan(5, 22, 0, 1, 6, 0);
    EXPECT_FALSE(dialog.AddRow());
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].first, QStringLiteral("IDS_OSTREL_LUM_TIMER_ERROR_PROMPT"));
    // The same night as two rows, and a one-minute row.
    dialog.Sliders().SetCodes({102, 102, 102});
    dialog.Span().SetSpan(5, 22, 0, 7, 23, 59);
    EXPECT_TRUE(dialog.AddRow());
    dialog.Sliders().SetCodes({128, 64, 0});
    dialog.Span().SetSpan(1, 0, 0, 1, 6, 0);
    EXPECT_TRUE(dialog.AddRow());
    // Begin and end may be equal, because the end minute is included. The sliders were not moved,
    // so this row has the codes of the one before.
    dialog.Span().SetSpan(1, 8, 0, 1, 8, 0);
    EXPECT_TRUE(dialog.AddRow());
    ASSERT_EQ(dialog.Rows().size(), 3u);
    EXPECT_EQ(dialog.List().topLevelItem(0)->text(0), QStringLiteral("79%,79%,79%"));
    EXPECT_EQ(dialog.List().topLevelItem(1)->text(0), QStringLiteral("100%,50%,0%"));
    EXPECT_EQ(dialog.List().topLevelItem(0)->text(1), QStringLiteral("IDS_OSTREL_LUM_TIMER_FRIDAY 22:00"));

    ASSERT_TRUE(dialog.Save());
    std::vector<TimedBrightnessItem> back;
    LoadTimedBrightness(file.wstring(), back);
    EXPECT_EQ(back, dialog.Rows());

    // Read-only: written, and read-only again.
    ASSERT_EQ(::chmod(file.c_str(), 0444), 0);
    // Without the one-minute row the content differs from the last save, so reading two rows
    // proves that the read-only file was really written. The loader replaces what back held;
    // appending would give five.
    dialog.List().topLevelItem(2)->setSelected(true);
    dialog.DeleteSelected();
    ASSERT_TRUE(dialog.Save());
    LoadTimedBrightness(file.wstring(), back);
    EXPECT_EQ(back.size(), 2u);
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::owner_write, fs::perms::none);

    // What the file holds beside its rows stays; an unreadable file stays as it is and
    // the dialog keeps its rows.
    ASSERT_EQ(::chmod(file.c_str(), 0644), 0);
    // None of the dialog's rows begins on day 2 (they begin on 5 and 1), so that text surviving
    // Save would mean the old item was kept. The note and the trailing XML comment must come
    // through, so Save has to work on the file's present content and not write from the rows
    // alone.
    const std::string other = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<TL>\r\n<Note>kept</Note>\r\n"
                              "<Item red=\"1\" green=\"1\" blue=\"1\" begin_week=\"2\"/>\r\n</TL>\r\n<!-- tail -->";
    ASSERT_TRUE(platform::WriteFileAtomically(file, other));
    ASSERT_TRUE(dialog.Save());
    const std::string saved = Read(file);
    EXPECT_NE(saved.find("<Note>kept</Note>"), std::string::npos) << saved;
    EXPECT_NE(saved.find("<!-- tail -->"), std::string::npos) << saved;
    EXPECT_EQ(saved.find("begin_week=\"2\""), std::string::npos) << "the old rows went";
    LoadTimedBrightness(file.wstring(), back);
    EXPECT_EQ(back, dialog.Rows());
    // The XML breaks off inside a tag. Save can't keep the rest of a file it can't parse, so it
    // has to fail with one message instead of starting over from the skeleton.
    ASSERT_TRUE(platform::WriteFileAtomically(file, "<TL><Item"));
    recorder.messages.clear();
    EXPECT_FALSE(dialog.Save());
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].first, QStringLiteral("IDS_OSTREL_LUM_TIMER_FAILEDTOFILE"));
    EXPECT_EQ(Read(file), "<TL><Item");
    EXPECT_EQ(dialog.Rows().size(), 2u);

    // A file row with weekday 0 lists with an empty name.
    std::ofstream(Path("odd.tl")) << "<TL><Item begin_week=\"0\" begin_hour=\"7\" end_week=\"1\"/></TL>";
    // The temporary stream above closes at the end of its statement, so the text is on disk before
    // Import reads it. Import replaces the two rows there were. The missing begin minute reads as
    // 0.
    dialog.Import(Path("odd.tl"));
    ASSERT_EQ(dialog.Rows().size(), 1u);
    EXPECT_EQ(dialog.List().topLevelItem(0)->text(1), QStringLiteral(" 07:00"));
}

TEST_F(FilesTest, PowerPlanIsStoredWholeAndReadBackByTheFrame)
{
    const fs::path file = Path("ACScreen.xml");
    {
        CACScreenPlanSettingDlg dialog(recorder.Services(pipes), file);
        // Monday 08:00 to 07:59 and Sunday 22:00 to Monday 06:00 go backwards.
        for (auto span : std::vector<std::array<int, 6>>{{1, 8, 0, 1, 7, 59}, {7, 22, 0, 1, 6, 0}}) {
            // Both spans end at a lower key than they begin with, one within a day, one across the
            // week's end. Each refusal brings its own message, hence two.
            dialog.Span().SetSpan(span[0], span[1], span[2], span[3], span[4], span[5]);
            EXPECT_FALSE(dialog.AddItem());
        }
        EXPECT_EQ(recorder.messages.size(), 2u);
        EXPECT_EQ(recorder.messages[0].first, QStringLiteral("结束时间小于开始时间"));
        // An empty plan still writes the file and tells the frame.
        ASSERT_TRUE(dialog.Store());
        EXPECT_EQ(Read(file), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<acscreen>\r\n<globalswitch status=\"off\">\r\n"
                              "</globalswitch>\r\n</acscreen>");
        ASSERT_EQ(recorder.notifications.size(), 1u);
        EXPECT_EQ(std::get<0>(recorder.notifications[0]), NTF_UPDATE_SWITCH_PLAN);

        // Monday 00:00 to Sunday 23:59 is the longest span that does not wrap. The index in the
        // event box is stored as the switch value, so 3 becomes switch 3.
        dialog.Span().SetSpan(1, 0, 0, 7, 23, 59);
        dialog.Event().setCurrentIndex(3);
        EXPECT_TRUE(dialog.AddItem());
        dialog.Span().SetSpan(2, 18, 30, 2, 23, 0);
        dialog.Event().setCurrentIndex(0);
        EXPECT_TRUE(dialog.AddItem());
        ASSERT_TRUE(dialog.Store());
    }
    // A key is day * 16777216 + hour * 65536 + minute, so integer order is week order. Monday
    // 00:00 is 16777216; Sunday 23:59 is 117440512 + 1507328 + 59 = 118947899.
    EXPECT_NE(Read(file).find("<item time=\"16777216\" switch=\"3\" end_time=\"118947899\"/>"), std::string::npos);
    std::vector<PowerPlanItem> plan;
    ASSERT_TRUE(LoadPowerPlan(file.wstring(), plan));
    ASSERT_EQ(plan.size(), 2u);
    EXPECT_EQ(plan[1], (PowerPlanItem{0, ScheduleKey(2, 18, 30), ScheduleKey(2, 23, 0), 0}));

    // A plan item without its end lasts its start minute.
    std::ofstream(file, std::ios::trunc) << "<acscreen><globalswitch><item time=\"16908288\" switch=\"1\"/></globalswitch></acscreen>";
    // 16908288 is 16777216 + 2 * 65536, Monday 02:00. The list still holds two items from the load
    // before and must hold one now: the loader replaces, it does not append.
    ASSERT_TRUE(LoadPowerPlan(file.wstring(), plan));
    ASSERT_EQ(plan.size(), 1u);
    EXPECT_EQ(plan[0].end, plan[0].begin);

    // Delete without a selection changes nothing.
    CACScreenPlanSettingDlg again(recorder.Services(pipes), file);
    // This dialog has read the one-item plan when it was built, without an explicit load.
    again.DeleteSelected();
    EXPECT_EQ(again.Plan().size(), 1u);
}

TEST(ColourTemperatureTable, GoldenBytesAndCodes)
{
    // The table is encoded without entries, which fixes the header, then with one, which fixes the
    // record. The expected bytes don't go through the encoder, so an error made alike in encoding
    // and decoding still shows.
    ColourTemperatureTable table;
    table.version = {1, 2, 3};
    table.coordinates = {1.0f, 0, 0, 0, 0, -2.0f};
    table.maxima = {1000, 1000, 1000};
    std::string empty = EncodeColourTable(table);
    // Behind the 3 signature bytes come three version numbers, six floats, three maxima and the
    // count, 4 bytes each: 3 + 12 + 24 + 12 + 4 = 55. Nothing pads the signature, so the numbers
    // lie at unaligned offsets.
    std::string golden = ".CT";
    // Low byte first, whatever the machine's byte order: 1000 = 0x3E8 becomes E8 03 00 00.
    const auto u32 = [&golden](uint32_t v) {
        for (int i = 0; i < 4; ++i)
            golden.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
    };
    u32(1), u32(2), u32(3);
    // Floats go in as their IEEE 754 bits: 1.0 is 0x3F800000, -2.0 is 0xC0000000.
    u32(0x3F800000), u32(0), u32(0), u32(0), u32(0), u32(0xC0000000);
    u32(1000), u32(1000), u32(1000);
    u32(0);
    EXPECT_EQ(empty, golden);
    EXPECT_EQ(empty.size(), 55u);

    table.entries.push_back({6500, {800, 900, 1000}, u"Daylight"});
    const std::string one = EncodeColourTable(table);
    // An entry takes 4 bytes for the temperature, 3 * 4 for the luminances and 128 * 2 for the
    // text, 272 in all, however short the text is.
    ASSERT_EQ(one.size(), 55u + 272u);
    // The entry is appended to the header already built, so the count in it has to be patched.
    // Twelve numbers precede it: 3 + 12 * 4 = 51 is its low byte.
    golden[51] = 1;  // the count
    u32(6500), u32(800), u32(900), u32(1000);
    const std::u16string text = u"Daylight";
    for (size_t i = 0; i < 128; ++i) {
        const char16_t c = i < text.size() ? text[i] : u'\0';
        golden.push_back(static_cast<char>(c & 0xFF));
        golden.push_back(static_cast<char>(c >> 8));
    }
    EXPECT_EQ(one, golden);
    ASSERT_EQ(DecodeColourTable(one), table);
    // A code is the luminance's share of its maximum on a scale to 128, fraction dropped: 800 *
    // 128 / 1000 = 102.4 gives 102, and 900 gives 115.2, so 115.
    EXPECT_EQ(ColourCodes(table, table.entries[0]), (BrightnessCodes{102, 115, 128}));

    // A damaged count or a short file is refused; a zero maximum gives zero, not a fault.
    std::string damaged = one;
    // Two entries would need 55 + 2 * 272 = 599 bytes, but there are 327. The next case cuts off
    // the last byte of the count itself.
    damaged[51] = 2;
    EXPECT_FALSE(DecodeColourTable(damaged).has_value());
    EXPECT_FALSE(DecodeColourTable(one.substr(0, 54)).has_value());
    table.maxima = {0, 1000, 1000};
    EXPECT_EQ(ColourCodes(table, table.entries[0]), (BrightnessCodes{0, 115, 128}));
}

TEST(BrightnessTexts, PercentagesAndDeviceIds)
{
    // The fraction is dropped: 102 * 100 / 128 = 79.7 shows 79. Code 1 comes to 0.8 and shows 0,
    // the same as off.
    for (auto [code, percent] : std::vector<std::pair<uint16_t, int>>{{128, 100}, {102, 79}, {64, 50}, {1, 0}, {0, 0}})
        EXPECT_EQ(BrightnessPercent(code), percent) << code;
    // 0xFFFF (the boxes have no brightness in common), or any code above 128, is no
    // brightness: it shows as unknown, never as 51199%.
    const QString format = QStringLiteral("red(%d%%),green(%d%%),blue(%d%%)");
    // Channels are judged one by one: 129, the first code above the scale, shows as unknown while
    // the 64 beside it still gives 50%. The unknown text replaces the number together with its
    // percent sign.
    const struct {
        BrightnessCodes codes;
        QString shown;
    } texts[] = {
        {{128, 102, 0}, QStringLiteral("red(100%),green(79%),blue(0%)")},
        {{0xFFFF, 0xFFFF, 0xFFFF}, QStringLiteral("red(unknown),green(unknown),blue(unknown)")},
        {{129, 64, 0xFFFF}, QStringLiteral("red(unknown),green(50%),blue(unknown)")},
    };
    for (const auto& t : texts)
        EXPECT_EQ(BrightnessText(format, t.codes, QStringLiteral("unknown")), t.shown);
    // The unknown text holds format codes itself. If the result were scanned again, its %d would
    // take green's 50 and shift the values behind it.
    EXPECT_EQ(BrightnessText(format, {0xFFFF, 64, 1}, QStringLiteral("%d%%?")), QStringLiteral("red(%d%%?),green(50%),blue(0%)"))
        << "a text put in is not taken for the next code";
    // The first and last of the eight bytes are left out. The six between are hexadecimal without
    // leading zeros, 0x0A giving A, so the text has no fixed length.
    EXPECT_EQ(DeviceIdText({0xFF, 1, 2, 3, 4, 5, 6, 0xFF}), QStringLiteral("123456"));
    EXPECT_EQ(DeviceIdText({0, 0x0A, 0x1B, 0x2C, 0x3D, 0x4E, 0x5F, 0}), QStringLiteral("A1B2C3D4E5F"));
}

TEST_F(FilesTest, ColourTemperatureTableDialogChecksItsEntriesAndStoresTheTable)
{
    // The fresh temporary folder has no userdata folder, so Store further down also has to create
    // it.
    const fs::path file = Path("userdata/config.ct");
    CColorTemperatureParameterConfigDlg dialog(recorder.Services(pipes), file);
    EXPECT_FALSE(dialog.Model().Configured()) << "a new installation has no table";
    const auto enter = [&](const char* temperature, std::array<const char*, 3> luminance, const QString& description) {
        dialog.Temperature().setText(QString::fromLatin1(temperature));
        for (int c = 0; c < 3; ++c)
            dialog.Luminance(c).setText(QString::fromLatin1(luminance[static_cast<size_t>(c)]));
        dialog.Description().setText(description);
        return dialog.AddEntry();
    };
    EXPECT_FALSE(enter("6500", {"800", "900", "1000"}, QStringLiteral("Daylight")));
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].first, QStringLiteral("IDS_OSTREL_CT_SETTING_STATIC_NOCONFIG"));

    EXPECT_FALSE(dialog.Configure({1000, 0, 1000}, {})) << "a maximum of 0";
    ASSERT_TRUE(dialog.Configure({1000, 1000, 1000}, {}));
    struct Case {
        const char* name;
        const char* temperature;
        std::array<const char*, 3> luminance;
        QString description;
        bool added;
    };
    // The order matters, as the cases share one table: 6500 must be in before it is tried again. A
    // description of 127 characters leaves room for a closing zero in the record's 128 units, one
    // of 128 does not.
    const std::vector<Case> cases = {
        {"entry", "6500", {"800", "900", "1000"}, QStringLiteral("Daylight"), true},
        {"the same temperature again", "6500", {"1", "1", "1"}, QStringLiteral("again"), false},
        {"a luminance above its maximum", "7000", {"1001", "1", "1"}, QString(), false},
        {"temperature 0", "0", {"1", "1", "1"}, QString(), false},
        {"127 characters", "9300", {"1000", "1000", "1000"}, QString(127, QLatin1Char('d')), true},
        {"128 characters", "9400", {"1", "1", "1"}, QString(128, QLatin1Char('d')), false},
        {"lower temperature goes first", "3200", {"1000", "500", "250"}, QStringLiteral("Warm"), true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(enter(c.temperature, c.luminance, c.description), c.added) << c.name;
    // The count includes the message from before the configuration. Of the four refused cases,
    // three return false without a message.
    ASSERT_EQ(recorder.messages.size(), 2u) << "only the existing temperature is told";
    EXPECT_EQ(recorder.messages[1].first, QStringLiteral("IDS_OSTREL_CT_SETTING_STATIC_CONFIGED"));
    ASSERT_EQ(dialog.List().topLevelItemCount(), 3);
    EXPECT_EQ(dialog.List().topLevelItem(0)->text(0), QStringLiteral("3200"));
    EXPECT_EQ(dialog.List().topLevelItem(1)->text(1), QStringLiteral("800,900,1000"));

    ASSERT_TRUE(dialog.Store());
    // The list is keyed by temperature and has the luminances already turned into codes: for 3200,
    // 1000, 500 and 250 of 1000 become 128, 64 and 32.
    const std::map<uint32_t, ColourTemperatureCode> list = ColourTemperatureList(file);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.at(6500).codes, (BrightnessCodes{102, 115, 128}));
    EXPECT_EQ(list.at(3200).codes, (BrightnessCodes{128, 64, 32}));

    // Reconfiguring empties the table even with the same maxima; an empty table is 55 bytes.
    ASSERT_TRUE(dialog.Configure({1000, 1000, 1000}, {}));
    EXPECT_EQ(dialog.List().topLevelItemCount(), 0);
    // The empty table goes to a file of its own, because OpenFile below still needs the three
    // entries in config.ct.
    ASSERT_TRUE(dialog.SaveFile(Path("empty.ct")));
    EXPECT_EQ(Read(Path("empty.ct")).size(), 55u);

    // Opening a table replaces maxima and entries; a damaged one gives an empty table.
    ASSERT_TRUE(dialog.OpenFile(file));
    EXPECT_EQ(dialog.Model().Table().entries.size(), 3u);
    std::string damaged = Read(file);
    // Three entries make 55 + 3 * 272 = 871 bytes; with one less the size no longer fits the
    // count. The table that was open is cleared, not kept.
    damaged.resize(damaged.size() - 1);
    ASSERT_TRUE(platform::WriteFileAtomically(Path("damaged.ct"), damaged));
    EXPECT_FALSE(dialog.OpenFile(Path("damaged.ct")));
    EXPECT_EQ(dialog.List().topLevelItemCount(), 0);
    EXPECT_TRUE(ColourTemperatureList(Path("damaged.ct")).empty());
}

// The dialogs of the controllers say so when no sending card is connected, in place of
// an empty list; a controller's group takes the line's place.
TEST_F(FilesTest, AControllerListWithoutControllersSaysThatNoCardIsConnected)
{
    DeviceStatusEntry entry;
    entry.id = {0, 1, 2, 3, 4, 5, 6, 0};
    entry.brightness = {128, 128, 128};
    using Make = std::function<std::pair<std::unique_ptr<QWidget>, CControllerGrid*>(std::vector<DeviceStatusEntry>)>;
    const auto with = [](auto dialog) {
        // The address is taken before the dialog moves into the pair. Only ownership moves, not
        // the object, so the pointer holds as long as the pair's first half lives.
        CControllerGrid* grid = &dialog->Grid();
        return std::pair<std::unique_ptr<QWidget>, CControllerGrid*>(std::move(dialog), grid);
    };
    // The dialogs' constructors differ; each lambda brings them to one form, a device list in and
    // an owner with its grid out, so one loop can check them alike.
    const std::pair<const char*, Make> dialogs[] = {
        {"brightness", [&](auto devices) { return with(std::make_unique<CGlobalAdjustLUMDlg>(recorder.Services(pipes), devices, CGlobalAdjustLUMDlg::Files{Path("config.ct"), Path("t.tl")})); }},
        {"screen power", [&](auto devices) { return with(std::make_unique<CGlobalACScreenDlg>(recorder.Services(pipes), devices, Path("AC.xml"))); }},
        {"offsets", [&](auto devices) { return with(std::make_unique<CGlobalScreenOffsetDlg>(recorder.Services(pipes), devices)); }},
        {"driver files", [&](auto devices) { return with(std::make_unique<CGlobalScreenDriverSettingDlg>(recorder.Services(pipes), devices, Path("d.xml"))); }},
        {"correction", [&](auto devices) { return with(std::make_unique<CGlobalBPVSettingDlg>(recorder.Services(pipes), devices)); }},
        {"break-line display", [&](auto devices) { return with(std::make_unique<CDisconnectDisplaySettingDlg>(recorder.Services(pipes), devices)); }},
    };
    for (const auto& [name, make] : dialogs) {
        SCOPED_TRACE(name);
        auto [empty, grid] = make({});
        ASSERT_NE(grid->EmptyLine(), nullptr);
        EXPECT_EQ(grid->EmptyLine()->text(), QStringLiteral("IDS_OSTREL_NO_SENDING_CARD"));
        // The test doesn't show the dialog, so isVisible would be false here. isVisibleTo asks
        // whether the line would appear if the dialog did.
        EXPECT_TRUE(grid->EmptyLine()->isVisibleTo(empty.get()));
        EXPECT_EQ(grid->EmptyLine()->geometry(), grid->viewport()->rect()) << "it fills the list's place";
        auto [listed, full] = make({entry});
        EXPECT_EQ(full->EmptyLine(), nullptr) << "a controller is listed";
        EXPECT_EQ(full->topLevelItemCount(), 1);
    }
}
