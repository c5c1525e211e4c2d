// The dialogs that reach every connected controller through the panel: the
// inspection options and the sender query (on the simulated card), and the card
// panel that hosts the configuration page.

#include "DialogFixture.h"

#include "Halvern/dialogs/CReceiverDetectSettingDlg.h"
#include "Halvern/dialogs/CSendCardInfoQueryDlg.h"
#include "Halvern/dialogs/CSystemCardPanelDlg.h"
#include "Halvern/dialogs/ControllerListPanel.h"
#include "Halvern/link/LinkOperationState.h"
#include "ScopedSettingsService.h"
#include "common/usb/sim/CardCrc.h"

#include <QCheckBox>
#include <QPushButton>

using DetectSettingsTest = DialogFixture;

// Exercises two dialogs that reach controllers through a ControllerListPanel, and a panel that
// hosts a page. The options dialog reads its check boxes from a settings service held in memory;
// OnOK writes the changed values back and sets the options in the controller's state. The sender
// query reads the simulated card, whose flash must hold the receiver table before the query
// starts, and appends a group of rows to a property grid. Formatting and page layout are checked
// without a card.
TEST_F(DetectSettingsTest, OptionsReadUserFirstAndWrittenWhereTheyAreRead)
{
    MemorySettingsService files;
    files.system[L"detect_standbyimage_data/val"] = L"true";  // only the system file has it
    files.user[L"detect_muti_card/val"] = L"false";           // the user's choice wins
    files.system[L"detect_muti_card/val"] = L"true";
    files.user[L"detect_bpv_data/val"] = L"True";             // only exactly "true" counts
    LinkOperationState state;
    ControllerListPanel panel;
    panel.Add({kKey, core.get(), nullptr, &state, {}});

    CReceiverDetectSettingDlg dialog(&files, &panel);
    EXPECT_TRUE(dialog.StandbyPictureCheck()->isChecked());
    EXPECT_FALSE(dialog.MultiCardCheck()->isChecked());
    EXPECT_FALSE(dialog.CorrectionDataCheck()->isChecked());

    dialog.MultiCardCheck()->setChecked(true);
    dialog.CorrectionDataCheck()->setChecked(true);
    // The failure is keyed by the name alone, without the "/val" that the keys of the maps carry.
    files.failWrites.insert(L"detect_muti_card");
    dialog.OnOK();
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    // This option was not changed in the dialog, yet the controller's state gets it: the state
    // takes the whole set, while the files take only the changed values.
    EXPECT_TRUE(state.detectStandbyImageData);
    EXPECT_TRUE(state.detectBpvData) << "every connected controller takes the options";
    EXPECT_EQ(files.user[L"detect_muti_card/val"], L"false") << "that write failed";
    EXPECT_EQ(files.user[L"detect_bpv_data/val"], L"true") << "the next value is still written";
    EXPECT_FALSE(files.user.count(L"detect_standbyimage_data/val")) << "unchanged: not written";

    // Nothing changed: no controller is told, nothing is written.
    state.detectBpvData = false;
    files.user.clear();
    CReceiverDetectSettingDlg again(&files, &panel);
    again.OnOK();
    EXPECT_FALSE(state.detectBpvData);
    EXPECT_TRUE(files.user.empty());
}

namespace {

class SenderQueryTest : public DialogFixture {
protected:
    void SetUp() override
    {
        StartCard(1);
        // Port 0 lists six receiving cards in the sending card's table.
        std::vector<uint8_t> table(1024, 0);
        table[0] = 0x80;
        table[3] = 6;
        // Entries are four bytes each and start at byte 4, so entry 9 begins at 4 + 4 * 9 = 40.
        // The gap after 4 shows that the list prints an entry's index, not a running number.
        for (int index : {0, 1, 2, 3, 4, 9})
            table[4 + 4 * static_cast<size_t>(index)] = 0x80;
        // Computed after the entries are in place, over the first 1020 bytes, and stored high byte
        // first in the last two bytes of the table.
        const uint16_t crc = sim::CardCrc16(table.data(), 1020);
        table[1022] = static_cast<uint8_t>(crc >> 8);
        table[1023] = static_cast<uint8_t>(crc);
        card->Flash().Program(0x110000, table.data(), table.size());
        dialog.SetPauseForTest(RecordPauses());
        dialog.SetPanel(&panel);
    }

    // Declared before the dialog, which is given its address, so that it is destroyed after it.
    ControllerListPanel panel;
    CSendCardInfoQueryDlg dialog;
};

}  // namespace

TEST_F(SenderQueryTest, EachQueryAddsOneGroupPerCard)
{
    CSendCardInfoQueryDlg unset;
    unset.Query();
    EXPECT_EQ(unset.Prompt(), nullptr) << "without a panel nothing runs";

    dialog.Query();
    EXPECT_TRUE(dialog.Items().Groups().empty()) << "no sending card: nothing added";

    panel.Add({kKey, core.get(), nullptr, nullptr, {}});
    dialog.Query();
    dialog.QueryButton()->click();
    ASSERT_EQ(dialog.Items().Groups().size(), 2u) << "the grid keeps the first query's group";
    // Three queries ran on this dialog, counting the one with an empty panel; the dialog without a
    // panel paused for nothing.
    EXPECT_EQ(Pauses(), (std::vector<int>{10, 10, 10})) << "one prompt per query";
    const PropertyGridGroup& group = dialog.Items().Groups()[1];
    EXPECT_EQ(group.label, L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_SENDERINFO");
    // ASSERT, since the loop below indexes rows by the group's size and must not run past its ten
    // entries.
    ASSERT_EQ(group.items.size(), 10u);
    struct Row {
        const wchar_t* label;
        const wchar_t* value;
    };
    const Row rows[] = {
        {L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_DEVICEID", L"123ABC"},
        {L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_GMAP0", L"未配置"},
        {L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_GMAP1", L"未配置"},
        {L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_LUMP0", L""},
        {L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_LUMP1", L""},
        {L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_OFFSETP0", L"6"},
        {L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_OFFSETP1", L"0"},
        {L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_SCREENOFFSET", L"0,0"},
        {L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_FRAME", L"0.00"},
        {L"IDS_MCBMAN_SYSTEM_SENDERINFO_QUERY_RESOLUTION", L"0,0"},
    };
    for (size_t i = 0; i < group.items.size(); ++i) {
        EXPECT_EQ(group.items[i].label, rows[i].label) << i;
        EXPECT_EQ(group.items[i].value, rows[i].value) << i;
        EXPECT_FALSE(group.items[i].enabled) << "read-only " << i;
    }
    EXPECT_EQ(group.items[5].description,
              L"--[  0][   0,   0]----[  1][   0,   0]----[  2][   0,   0]----[  3][   0,   0]----[  4][   0,   0]--"
              L"\n--[  9][   0,   0]--")
        << "a line break before the sixth entry";
    EXPECT_EQ(group.items[0].description, group.items[0].label);
}

TEST(SenderQueryFormat, RecordValuesFormatted)
{
    SenderSettingsRecord record;
    record.deviceId = {0, 0x0F, 0x10, 0, 0xFF, 1, 2, 0};
    record.refreshRate = 5994;
    record.width = 1920;
    record.height = 1080;
    record.screenOffset = {-3, 12};
    int next = 7;
    const PropertyGridGroup group = CSendCardInfoQueryDlg::RecordGroup(record, next);
    // The counter is passed by reference and moves from 7 to 17, one id for each of the ten items,
    // so the next group can carry on from there.
    EXPECT_EQ(next, 17);
    EXPECT_EQ(group.items[0].id, 7);
    // Bytes 1 to 6 in hex without leading zeros: F, 10, 0, FF, 1, 2. The zero bytes at both ends
    // do not appear, and a zero inside gives a single digit.
    EXPECT_EQ(group.items[0].value, L"F100FF12");
    EXPECT_EQ(group.items[7].value, L"-3,12");
    // The rate is held in hundredths: 5994 / 100 = 59.94.
    EXPECT_EQ(group.items[8].value, L"59.94");
    EXPECT_EQ(group.items[9].value, L"1920,1080");
    // The index is padded to three characters and each offset to four, the minus sign included, so
    // that entries line up.
    EXPECT_EQ(CSendCardInfoQueryDlg::ReceiverList({{5, 12, -1}}), L"--[  5][  12,  -1]--");
}

TEST(SystemCardPanel, PageFillsThePanel)
{
    SystemOptionServices services;
    services.programFolder = "/nonexistent/";
    CSystemCardPanelDlg panel(services);
    panel.resize(320, 180);
    panel.show();
    EXPECT_TRUE(panel.Page().isVisible());
    EXPECT_EQ(panel.Page().geometry(), QRect(0, 0, 320, 180));
    // Resized again while shown, to check that the page follows later changes and not just the
    // first layout.
    panel.resize(200, 90);
    EXPECT_EQ(panel.Page().size(), QSize(200, 90));
}
