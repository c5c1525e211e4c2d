// The windows that show a controller's state on the simulated card: the flash-data
// state dialog, the status bar with its box counts, and the power card dialog
// with its switches.

#include "DialogFixture.h"

#include "Halvern/carddata/NoSignalLogo.h"
#include "Halvern/detect/SpecialCards.h"
#include "Halvern/dialogs/CPowerCardManDlg.h"
#include "Halvern/dialogs/CSenderFlashDataStatusDlg.h"
#include "Halvern/dialogs/CStatusBarMgr.h"
#include "Halvern/files/ControllerFiles.h"
#include "Halvern/files/ControllerIdText.h"
#include "Halvern/files/OffsetSettings.h"
#include "Halvern/link/LinkOperationState.h"
#include "Halvern/startup/SenderMemoryData.h"
#include "Halvern/startup/SenderParameterWriter.h"
#include "platform/CodePage.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QScreen>
#include <QImage>
#include <QLabel>
#include <QPushButton>

#include <functional>
#include <iterator>
#include <thread>

namespace {

// Turns a text key into a QString for comparison with a label. The tests expect the labels to show
// the keys themselves. fromWCharArray copes with both two-byte and four-byte wchar_t.
QString Key(const wchar_t* key)
{
    return QString::fromWCharArray(key);
}

}  // namespace

using FlashDataStatusTest = DialogFixture;

TEST_F(FlashDataStatusTest, StateTextsFollowTheCardAndChangeOnlyWhenTheCodesDo)
{
    struct Case {
        uint16_t code;
        const wchar_t* key;
    };
    // Codes 0 to 5 have their own place in the list; 6, the first one beyond them, and 65535, the
    // largest, fall back to the text of code 0.
    const Case codes[] = {{0, L"IDS_MCBMAN_SENDER_FLASHDATA_INIT"},     {1, L"IDS_MCBMAN_SENDER_FLASHDATA_QUERY"},
                          {2, L"IDS_MCBMAN_SENDER_FLASHDATA_ERASE"},    {3, L"IDS_MCBMAN_SENDER_FLASHDATA_SYN"},
                          {4, L"IDS_MCBMAN_SENDER_FLASHDATA_FINISH"},   {5, L"IDS_MCBMAN_SENDER_FLASHDATA_RESET_SYN"},
                          {6, L"IDS_MCBMAN_SENDER_FLASHDATA_INIT"},     {65535, L"IDS_MCBMAN_SENDER_FLASHDATA_INIT"}};
    for (const Case& c : codes)
        EXPECT_STREQ(CSenderFlashDataStatusDlg::StateKey(c.code), c.key) << c.code;

    CSenderFlashDataStatusDlg dialog;
    dialog.SetControl(control.get());
    dialog.show();
    EXPECT_TRUE(dialog.Polling());
    // Before the first timer pass the label holds a fixed text that is not a text key.
    EXPECT_EQ(dialog.StateLabel(0)->text(), QStringLiteral("查询中"));
    // The parameter sector written for real: its state becomes "completed".
    ASSERT_TRUE(SenderParameterWriter(*core, settings, L"TQX_X_Parameter").WriteAvFlag(false));
    // Slots 2 to 15 walk through the table by i % 8: slot 5 gets code 5, slot 7 gets 65535 and
    // slot 8 starts again with 0. Slots 0 and 1 keep what the real write left in them.
    for (size_t i = 2; i < 16; ++i)
        core->MemoryData().usFlashStatus[i] = codes[i % 8].code;
    core->MemoryData().changed = {};
    // The timer handler is called directly, so the test does not have to wait for a polling
    // interval.
    dialog.OnTimer();
    EXPECT_EQ(dialog.StateLabel(0)->text(), Key(L"IDS_MCBMAN_SENDER_FLASHDATA_FINISH"));
    for (int i = 2; i < 16; ++i)
        EXPECT_EQ(dialog.StateLabel(i)->text(), Key(codes[i % 8].key)) << i;
    // The update is counted once per pass, not once per label, although many labels changed
    // together.
    EXPECT_EQ(dialog.ControlUpdates(), 1);
    dialog.OnTimer();
    EXPECT_EQ(dialog.ControlUpdates(), 1) << "the same codes: the controls are not updated";

    dialog.SetControl(nullptr);
    dialog.OnTimer();
    EXPECT_FALSE(dialog.Polling()) << "no partner: the polling stops, the texts stay";
    EXPECT_EQ(dialog.StateLabel(0)->text(), Key(L"IDS_MCBMAN_SENDER_FLASHDATA_FINISH"));
}

TEST_F(FlashDataStatusTest, CardWithoutFlashDataKeepsTheFirstTexts)
{
    StartCard(1);
    CSenderFlashDataStatusDlg dialog;
    dialog.SetControl(control.get());
    dialog.show();
    dialog.OnTimer();
    // A timer pass without flash data neither replaces a text nor counts as an update.
    for (int i = 0; i < CSenderFlashDataStatusDlg::kStates; ++i)
        EXPECT_EQ(dialog.StateLabel(i)->text(), QStringLiteral("查询中")) << i;
    EXPECT_EQ(dialog.ControlUpdates(), 0);
    dialog.Abandon();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.Polling());
}

namespace {

// Builds a controller control on box counts taken from one logic screen with three connected boxes
// and one disconnected box. Tests change the boxes in groups and let the status bar read the
// counts again. Despite its name, bar is the control the status bar asks, not the status bar.
class StatusBarTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        state.runMode = 1;
        state.boardInitOk = true;
        state.driverLoaded = true;
        groups.resize(1);
        groups[0].screens.push_back(std::make_unique<LogicScreenRecord>());
        for (int i = 0; i < 3; ++i)
            AddBox(true);
        AddBox(false);
        SenderCardControlParts parts;
        parts.core = core.get();
        parts.settings = &settings;
        parts.counts = &counts;
        bar = std::make_unique<SenderCardControl>(parts);
    }

    // Only the connected flag differs between the boxes. With the mode and link state set here
    // none of them counts as faulty, so that pane stays at 0.
    void AddBox(bool connected)
    {
        LogicScreenBoxRecord box;
        box.link.connected = connected ? 1 : 0;
        box.link.cardMode = 2;  // running normally
        box.status.linkState = 1;
        groups[0].screens[0]->boxes.push_back(box);
    }

    LinkOperationState state;
    std::vector<LogicScreenGroup> groups;
    std::vector<ScanPortEntry> scan;
    // Built before SetUp fills the groups and still sees the boxes added later, so it refers to
    // the members above rather than holding copies. They must stay declared before it.
    BoxStateCounts counts{state, groups, scan};
    std::unique_ptr<SenderCardControl> bar;
};

}  // namespace

TEST_F(StatusBarTest, CountsRefreshedOnlyWhenTheyChange)
{
    CStatusBarMgr status(bar.get());
    EXPECT_EQ(status.Pane(CStatusBarMgr::kText).text, L"IDS_MCBMAN_SYSTEM_STATUS_DEFAULTERROR");
    for (int pane : {1, 2, 3})
        EXPECT_EQ(status.Pane(pane).text, L"0");
    status.RefreshCounts();
    EXPECT_EQ(status.Pane(CStatusBarMgr::kConnected).text, L"0") << "hidden: no refresh";

    status.ShowBar(CStatusBarMgr::kShow);
    QApplication::processEvents();
    // Taken after the pending events have run, so the copies caused by showing the bar are not
    // counted with those of the refresh.
    const int copies = status.ScreenCopies();
    status.RefreshCounts();
    QApplication::processEvents();
    EXPECT_EQ(status.Pane(CStatusBarMgr::kConnected).text, L"3");
    EXPECT_EQ(status.Pane(CStatusBarMgr::kDisconnected).text, L"1");
    EXPECT_EQ(status.Pane(CStatusBarMgr::kFaulty).text, L"0");
    // The connected and disconnected panes both changed, yet the screen is copied only once for
    // the refresh.
    EXPECT_EQ(status.ScreenCopies(), copies + 1);
    status.RefreshCounts();
    QApplication::processEvents();
    EXPECT_EQ(status.ScreenCopies(), copies + 1) << "unchanged counts: no redraw";

    // The second box goes off, which turns 3 and 1 into 2 and 2.
    std::next(groups[0].screens[0]->boxes.begin())->link.connected = 0;
    status.RefreshCounts();
    QApplication::processEvents();
    EXPECT_EQ(status.Pane(CStatusBarMgr::kConnected).text, L"2");
    EXPECT_EQ(status.Pane(CStatusBarMgr::kDisconnected).text, L"2");
    EXPECT_EQ(status.ScreenCopies(), copies + 2);

    bar->SetOpen(false);
    // With another box off the count would be 1; the pane keeps 2 because the control is no longer
    // open.
    groups[0].screens[0]->boxes.front().link.connected = 0;
    status.RefreshCounts();
    EXPECT_EQ(status.Pane(CStatusBarMgr::kConnected).text, L"2") << "the controller's dialog is gone";
}

TEST_F(StatusBarTest, PanesFollowTheWidth)
{
    CStatusBarMgr status(bar.get());
    status.ShowBar(CStatusBarMgr::kShow);
    status.resize(800, CStatusBarMgr::kHeight);
    QApplication::processEvents();
    // The three count panes take 50 pixels each at the right end and the text pane gets the rest:
    // 800 - 150 = 650.
    EXPECT_EQ(status.Pane(CStatusBarMgr::kText).width, 650);
    EXPECT_EQ(status.Pane(CStatusBarMgr::kText).x, 0);
    EXPECT_EQ(status.Pane(CStatusBarMgr::kConnected).x, 650);
    EXPECT_EQ(status.Pane(CStatusBarMgr::kDisconnected).x, 700);
    EXPECT_EQ(status.Pane(CStatusBarMgr::kFaulty).x, 750);
    EXPECT_EQ(status.BarPicture().pixelColor(640, 5), QColor(200, 200, 200));
}

// What the bar shows at its right end, also when it is wider than the screen: the
// three counts in their colours (connected yellow, disconnected grey, faulty red)
// on the bar's grey, nothing black.
TEST_F(StatusBarTest, TheCountsShowAtEveryWidth)
{
    const int screen = QGuiApplication::primaryScreen()->geometry().width();
    // The second width exceeds the screen by 700 pixels, so the right end with the counts lies
    // beyond the screen's width.
    for (const int width : {800, screen + 700}) {
        SCOPED_TRACE(width);
        CStatusBarMgr status(bar.get());
        status.ShowBar(CStatusBarMgr::kShow);
        status.resize(width, CStatusBarMgr::kHeight);
        QApplication::processEvents();
        status.RefreshCounts();
        QApplication::processEvents();
        const QImage seen = status.grab().toImage();
        // Fatal on purpose: the loops below index pixels up to width - 1 and would leave a
        // narrower picture.
        ASSERT_EQ(seen.width(), width);
        // Looks through a strip 50 columns wide, one count pane, over the full height. A single
        // pixel of exactly the given colour is enough, so blended glyph edges do not matter.
        const auto found = [&](int from, QColor colour) {
            for (int y = 0; y < seen.height(); ++y)
                for (int x = from; x < from + 50; ++x)
                    if (seen.pixelColor(x, y) == colour)
                        return true;
            return false;
        };
        EXPECT_TRUE(found(width - 150, QColor(255, 255, 0))) << "the connected count";
        EXPECT_TRUE(found(width - 100, QColor(153, 153, 153))) << "the disconnected count";
        EXPECT_TRUE(found(width - 50, QColor(255, 0, 0))) << "the faulty count";
        // Samples every seventh column of row 1 across the three panes, 22 points in all.
        for (int x = width - 150; x < width; x += 7)
            EXPECT_NE(seen.pixelColor(x, 1), QColor(0, 0, 0)) << "black at " << x;
    }
}

TEST_F(StatusBarTest, StatusTextDrawnOnTheBarsThread)
{
    CStatusBarMgr status(bar.get());
    // A copy of part of the text area, kept for comparison with the same area once the new text is
    // drawn.
    const QImage before = status.BarPicture().copy(0, 0, 600, 27);
    status.SetStatusText(L"Running");
    EXPECT_EQ(status.Pane(CStatusBarMgr::kText).text, L"Running") << "hidden, own thread: drawn at once";
    EXPECT_NE(status.BarPicture().copy(0, 0, 600, 27), before);
    EXPECT_EQ(status.ScreenCopies(), 0) << "the screen is not touched while hidden";
    status.ShowBar(CStatusBarMgr::kShow);
    // Showing the bar brings the picture to the screen within the call; no events need to run
    // first.
    EXPECT_EQ(status.ScreenCopies(), 1);

    // From a worker thread while visible: only stored, drawn by the bar's thread.
    std::thread worker([&] { status.SetStatusText(L"Detecting"); });
    // After the join the new text is stored, but this thread has not run its events yet, so the
    // pane still shows the old one. processEvents then draws it, with one more screen copy.
    worker.join();
    EXPECT_EQ(status.Pane(CStatusBarMgr::kText).text, L"Running");
    QApplication::processEvents();
    EXPECT_EQ(status.Pane(CStatusBarMgr::kText).text, L"Detecting");
    EXPECT_EQ(status.ScreenCopies(), 2);
    status.ShowBar(0);
    EXPECT_FALSE(status.BarVisible());
}

namespace {

// Adds a power card to port 0, switches its outputs on and lets one patrol read the state before
// the dialog is built. Prompts go to messages instead of a message box, so no test waits for a
// click.
class PowerCardDialogTest : public DialogFixture {
protected:
    void SetUp() override
    {
        DialogFixture::SetUp();
        powerCard = &card->Port(0).AddPowerCard();
        // If this fails, SetUp ends here and GoogleTest skips the test body, so no test reaches
        // the dialog while it is still null.
        ASSERT_TRUE(power->SetPowerCardSwitch(special_cards::kPowerOn));
        power->PatrolPowerCard(true, false, PowerCardControl::kScreenOn);  // reads the state
        dialog = std::make_unique<CPowerCardManDlg>(control.get());
        dialog->SetMessageFunctionForTest([this](const QString& text, const QString&) { messages.push_back(text); });
    }

    // The switch byte in the card's flash holds one bit per output, set for on. Output 1 is bit 0,
    // so switching output 3 off turns 0xFF into 0xFB.
    uint8_t CardSwitch() { return powerCard->Flash().Read(0x227001, 1)[0]; }

    // Clears all eight boxes first, so a selection from an earlier step does not carry over.
    // Outputs are numbered from 1, and the "All" box is left alone.
    void Select(std::initializer_list<int> outputs)
    {
        for (int i = 1; i <= 8; ++i)
            dialog->OutputCheck(i)->setChecked(false);
        for (int output : outputs)
            dialog->OutputCheck(output)->setChecked(true);
    }

    // One character per output with output 1 on the left, the reverse of the usual way to write
    // the byte: 0xFB is 11111011 in binary and reads 11011111 here. A text that is neither the on
    // nor the off key becomes a question mark.
    QString Shown()
    {
        QString text;
        for (int i = 1; i <= 8; ++i)
            text += dialog->OutputState(i)->text() == Key(L"IDS_MCBMAN_POWER_CONFIG_STATUS_ON")    ? QLatin1Char('1')
                    : dialog->OutputState(i)->text() == Key(L"IDS_MCBMAN_POWER_CONFIG_STATUS_OFF") ? QLatin1Char('0')
                                                                                                     : QLatin1Char('?');
        return text;
    }

    sim::SimulatedReceiverCard* powerCard = nullptr;
    std::unique_ptr<CPowerCardManDlg> dialog;
    std::vector<QString> messages;
};

}  // namespace

TEST_F(PowerCardDialogTest, SelectedOutputsSwitchedOnTheCard)
{
    EXPECT_FALSE(dialog->OnButton()->isEnabled()) << "patrol off";
    EXPECT_EQ(Shown(), QStringLiteral("????????"));

    // The dialog shows states and enables its buttons only while the patrol is on, so the flag has
    // to be set before the update.
    patrolPower = 1;
    dialog->UpdatePowerState();
    QApplication::processEvents();
    EXPECT_TRUE(dialog->OnButton()->isEnabled());
    EXPECT_TRUE(dialog->OffButton()->isEnabled());
    EXPECT_EQ(Shown(), QStringLiteral("11111111"));

    struct Step {
        std::initializer_list<int> outputs;
        bool on;
        uint8_t card;
        const char* shown;
    };
    // The steps build on each other, so their order matters: 0xFF without bit 2 is 0xFB, without
    // bits 0 and 1 as well it is 0xF8, and with bit 1 set again 0xFA. Outputs that are not
    // selected keep their state.
    const Step steps[] = {
        {{3}, false, 0xFB, "11011111"},
        {{1, 2}, false, 0xF8, "00011111"},
        {{2}, true, 0xFA, "01011111"},
    };
    for (const Step& step : steps) {
        Select(step.outputs);
        (step.on ? dialog->OnButton() : dialog->OffButton())->click();
        // The card already holds the new byte when click() returns; the displayed states are
        // compared only after UpdatePowerState.
        EXPECT_EQ(CardSwitch(), step.card) << step.shown;
        dialog->UpdatePowerState();
        QApplication::processEvents();
        EXPECT_EQ(Shown(), QString::fromLatin1(step.shown));
    }

    // "All" selects every output.
    dialog->AllCheck()->click();
    EXPECT_TRUE(dialog->OutputCheck(8)->isChecked());
    dialog->OnButton()->click();
    // Outputs 1 and 3 were still off, so this takes the byte from 0xFA back to 0xFF.
    EXPECT_EQ(CardSwitch(), 0xFF);
    EXPECT_TRUE(messages.empty());

    patrolPower = 0;
    dialog->UpdatePowerState();
    QApplication::processEvents();
    EXPECT_FALSE(dialog->OffButton()->isEnabled());
    // The card still has all outputs on, but with the patrol off the dialog no longer claims to
    // know their state.
    EXPECT_EQ(Shown(), QStringLiteral("????????"));
}

TEST_F(PowerCardDialogTest, NothingSelectedAsksForAnOutput)
{
    // setChecked() does not emit clicked(), unlike the click() in the test above, so the output
    // boxes stay clear.
    dialog->AllCheck()->setChecked(true);  // "all" alone selects nothing
    const int before = PassedPackets();
    dialog->SwitchOn();
    dialog->SwitchOff();
    EXPECT_EQ(messages, (std::vector<QString>{Key(L"IDS_MCBMAN_POWER_CONFIG_PROMPT_1"),
                                              Key(L"IDS_MCBMAN_POWER_CONFIG_PROMPT_2")}));
    // Neither call sent a packet towards the receiving cards; the prompt came instead of a
    // command. The switch byte is still the one SetUp left.
    EXPECT_EQ(PassedPackets(), before);
    EXPECT_EQ(CardSwitch(), 0xFF);
}

namespace {

class CardFileNamesTest : public DialogFixture {};

}  // namespace

// Id bytes below 0x10 (the fixture's key is 00 01 02 03 0A 0B 0C 00): every name
// made for one card carries two digits a byte, so ids that read alike unpadded
// ("123ABC") keep apart.
TEST_F(CardFileNamesTest, EveryPerCardNameUsesThePaddedId)
{
    // The id is made of the six middle bytes of the key; the first and the last byte are not part
    // of it.
    const std::string id = "0102030A0B0C";
    ASSERT_TRUE(control->WriteAvFlag(true));
    EXPECT_EQ(settings.values.count(L"TQX_0102030A0B0C_Parameter/AVFlag"), 1u) << "the parameter section";
    ASSERT_TRUE(OffsetSettings::Save(settings, core->DialogState()));
    EXPECT_EQ(settings.values.count(L"TQX_0102030A0B0C_offset/P0_X_Offset"), 1u) << "the offsets section";
    // Ends with a slash because the file names below are appended as plain text.
    const std::string userData = (user.DataOf(ProgramFolder()) / "userdata").string() + "/";
    EXPECT_EQ(control->AvLogoFile(), userData + id + "_av_logo.avf");
    EXPECT_EQ(ControllerFiles::GetColorCorrectDataFile(ProgramFolder(), kKey),
              userData + id + "_color_correct_data.cca");

    // Two ids the unpadded text could not tell apart get names of their own.
    const std::array<uint8_t, 8> a = {0, 0x01, 0x23, 0x04, 0x05, 0x06, 0x07, 0};
    // Without padding, both keys read 1234567: 1, 23, 4, 5, 6, 7 and 12, 3, 4, 5, 6, 7. Padded
    // they are 012304050607 and 120304050607.
    const std::array<uint8_t, 8> b = {0, 0x12, 0x03, 0x04, 0x05, 0x06, 0x07, 0};
    // Section names are wide and file paths narrow; the paths are converted so that one loop can
    // compare both kinds.
    const std::function<std::wstring(const std::array<uint8_t, 8>&)> names[] = {
        [](const auto& key) { return OffsetSettings::Section(key); },
        [](const auto& key) { return ControllerSection(key, L"Parameter"); },
        [&](const auto& key) { return platform::AnsiToWideString(NoSignalLogo::ControllerLogoFile(ProgramFolder(), key)); },
        [&](const auto& key) {
            return platform::AnsiToWideString(ControllerFiles::GetColorCorrectDataFile(ProgramFolder(), key));
        },
    };
    for (const auto& name : names)
        EXPECT_NE(name(a), name(b));
}

TEST_F(CardFileNamesTest, WhatEarlierVersionsLeftUnderTheUnpaddedIdIsStillRead)
{
    // The offsets: a value kept only under the old section is read; one kept under
    // both is read from the new one.
    settings.values[L"TQX_123ABC_offset/P0_X_Offset"] = L"17";
    // This offset exists under both sections with different values, 5 and 9, so the loaded value
    // tells which section won.
    settings.values[L"TQX_123ABC_offset/P1_Y_Offset"] = L"5";
    settings.values[L"TQX_0102030A0B0C_offset/P1_Y_Offset"] = L"9";
    OffsetSettings::Load(settings, core->DialogState());
    EXPECT_EQ(core->DialogState().offsetP0X, 17);
    EXPECT_EQ(core->DialogState().offsetP1Y, 9);
    ASSERT_TRUE(OffsetSettings::Save(settings, core->DialogState()));
    // Saving carries the value that was found only under the old section over to the padded one.
    EXPECT_EQ(settings.values[L"TQX_0102030A0B0C_offset/P0_X_Offset"], L"17") << "written under the new name";

    // The logo: the old file is read until the new one is written.
    const std::string legacy = ControllerFiles::UserDataFolder(ProgramFolder()) + "123ABC_av_logo.avf";
    QImage red(NoSignalLogo::kSide, NoSignalLogo::kSide, QImage::Format_RGB32);
    red.fill(Qt::red);
    // The format is named explicitly because Qt would otherwise derive it from the file extension,
    // and .avf is not an image format it knows.
    ASSERT_TRUE(red.save(QString::fromStdString(legacy), "PNG"));
    EXPECT_EQ(NoSignalLogo::ExistingControllerLogoFile(ProgramFolder(), kKey), legacy);
    std::array<uint8_t, NoSignalLogo::kSize> area{};
    ASSERT_TRUE(NoSignalLogo::ConvertLogoFile(ProgramFolder(), kKey, area.data()));
    // The picture has a single colour, so the first converted byte is enough to tell which file
    // was read.
    EXPECT_EQ(area[0], NoSignalLogo::ColourByte(255, 0, 0)) << "the old logo, not the fallback picture";
    // The copy shares its pixels with red until fill() detaches it, so red itself stays red.
    QImage blue = red;
    blue.fill(Qt::blue);
    ASSERT_TRUE(blue.save(QString::fromStdString(control->AvLogoFile()), "PNG"));
    // Both files exist now, and the one with the padded name takes precedence.
    EXPECT_EQ(NoSignalLogo::ExistingControllerLogoFile(ProgramFolder(), kKey), control->AvLogoFile());
    ASSERT_TRUE(NoSignalLogo::ConvertLogoFile(ProgramFolder(), kKey, area.data()));
    EXPECT_EQ(area[0], NoSignalLogo::ColourByte(0, 0, 255));
}
