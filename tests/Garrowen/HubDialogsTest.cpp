// The new hub dialog, the STR address window and the toolbar.
#include "Garrowen/CHubDesignToolbarDlg.h"
#include "support/ScriptedPrompts.h"
#include "Garrowen/CNewHUBDlg.h"
#include "Garrowen/CSTRAddressDlg.h"
#include "Garrowen/NewHubCheck.h"
#include "HubFixture.h"
#include "common/SupportHelpers.h"
#include "platform/WindowHandle.h"

#include <QAbstractButton>
#include <QListWidget>

#include <gtest/gtest.h>

#include <fstream>

using namespace garrowen;

// Tests the parts of the hub designer beside the board itself: the rule that accepts or refuses a
// set of sockets, the dialog that gathers them, the window of STR addresses and the toolbar.
// Scripted prompts, a fake address owner and plain widgets take the design tool's place, so
// messages, addresses and commands end in lists that can be compared. Pin type 15 is an STR pin,
// and address 64 stands for no address. The dialog test writes its socket files before it builds
// the dialog.
TEST(NewHubCheck, SocketsMustCarryTheSameSignalPins)
{
    auto with = [](std::vector<uint8_t> types, int count) { return Choices(types, count); };
    auto join = [](std::vector<SocketChoice> a, const std::vector<SocketChoice>& b) {
        a.insert(a.end(), b.begin(), b.end());
        return a;
    };
    const std::vector<uint8_t> strPins22(22, 15), strPins32(32, 15);
    // An empty message means the set is accepted. Types 15 and 255 are left out of the comparison,
    // so {16, 15, 255} and {16, 15, 15} both come down to {16}; the rest must match in kind and
    // number, not in order. STR pins are counted over the whole set: 32 + 30 = 62 pass, while 3 x
    // 22 = 66 and 2 x 32 = 64 are refused.
    const struct {
        const char* name;
        std::vector<SocketChoice> chosen;
        QString message;
    } cases[] = {
        {"nothing chosen", {}, QStringLiteral("HUB参数不正确.")},
        {"the same socket four times", with({15, 16, 47, 15}, 4), QString()},
        {"same types in another order", join(with({16, 47, 15}, 1), with({47, 15, 16}, 1)), QString()},
        {"differing only in STR and 255 pins", join(with({16, 15, 255}, 1), with({16, 15, 15}, 1)), QString()},
        {"another signal type", join(with({16, 47}, 1), with({16, 63}, 1)),
         QStringLiteral("请检查插座极性类型是否一致.")},
        {"one signal pin more", join(with({16}, 1), with({16, 16}, 1)), QStringLiteral("请检查插座极性类型是否一致.")},
        {"three of 22 STR pins", with(strPins22, 3), QStringLiteral("请检查HUB颜色信号数量.")},
        {"62 STR pins: can still be saved", join(with(strPins32, 1), with(std::vector<uint8_t>(30, 15), 1)),
         QString()},
        {"two of 32 STR pins: could never be saved", with(strPins32, 2), QStringLiteral("请检查HUB颜色信号数量.")},
    };
    for (const auto& c : cases)
        EXPECT_EQ(NewHubCheck::Check(c.chosen), c.message) << c.name;
}

using NewHubDialog = HubFixture;

TEST_F(NewHubDialog, ListsTheSocketLibraryAndKeepsItemsTiedToTheirEntries)
{
    WriteSocket("PinLib/a.mjk", {15, 16});
    WriteSocket("PinLib/sub/b.mjk", {15, 15, 47});
    WriteSocket("PinLib/.hidden.mjk", {15});
    WriteSocket("PinLib/.hiddendir/c.mjk", {15});
    std::ofstream(Root() / "PinLib" / "notes.txt") << "not a socket";

    // Only a.mjk and sub/b.mjk count: files and folders whose names start with a dot are passed
    // over, and so is another extension.
    CNewHUBDlg dialog(&m_host);
    ASSERT_EQ(dialog.Available().size(), 2u);
    EXPECT_EQ(dialog.Available()[0].name, L"a.mjk");
    EXPECT_EQ(dialog.Available()[1].name, L"b.mjk");
    EXPECT_EQ(dialog.Available()[1].pins[2], (design::HubPin{47, 64, 2}));

    QListWidget* available = dialog.AvailableList();
    available->setCurrentRow(0);
    for (int i = 0; i < 3; ++i)
        dialog.ChooseSelected();
    available->setCurrentRow(1);
    dialog.ChooseSelected();
    ASSERT_EQ(dialog.Chosen().size(), 4u);

    // The chosen list is a, a, a, b, and loses its second row. Copies share a name, so a row is
    // tied to its entry by key, and the rows that moved up must still match.
    dialog.ChosenList()->setCurrentRow(1);
    dialog.UnchooseSelected();
    ASSERT_EQ(dialog.Chosen().size(), 3u);
    for (int row = 0; row < 3; ++row)
        EXPECT_EQ(dialog.ChosenList()->item(row)->data(Qt::UserRole).toInt(), dialog.Chosen()[row].key) << row;
    EXPECT_EQ(dialog.Chosen()[2].name, L"b.mjk");

    // Deleting takes the socket out of the library list; the copies already chosen stay, as the
    // refusal at the end shows.
    available->setCurrentRow(0);
    dialog.DeleteSelected();
    ASSERT_EQ(dialog.Available().size(), 1u);
    EXPECT_EQ(available->item(0)->data(Qt::UserRole).toInt(), dialog.Available()[0].key);
    EXPECT_TRUE(std::filesystem::exists(Root() / "PinLib" / "a.mjk")) << "the file stays";

    testsupport::ScriptedPrompts prompts;
    dialog.SetPrompts(prompts);
    const QStringList& messages = prompts.told;
    dialog.AddSocketFile(Wide(Root() / "PinLib" / "notes.txt"));
    EXPECT_EQ(messages, (QStringList{QStringLiteral("文件格式不正确.")}));
    dialog.accept();  // a.mjk twice and b.mjk: other signal pins
    EXPECT_EQ(messages.back(), QStringLiteral("请检查插座极性类型是否一致."));
    // A dialog's result starts at 0 and accepting makes it 1, so 0 shows that the refused set did
    // not close it.
    EXPECT_EQ(dialog.result(), 0);
}

namespace {

// Stands in for the panel: a granted request returns 0, a refused one returns -1 and leaves the
// used list alone, and 64 takes the address off the selected pin.
class FakeOwner final : public StrAddressOwner {
public:
    bool PanelShown() const override { return shown; }
    std::vector<int> UsedStrAddresses() const override { return used; }
    int AssignStrAddress(int address) override
    {
        assigned.push_back(address);
        if (!accept)
            return -1;
        // The pin gives up its old address first, so moving from 5 to 6 frees 5. With 64 there is
        // nothing to remove, as 64 is not put in the list.
        std::erase(used, selectedAddress);
        if (address != 64)
            used.push_back(address);
        selectedAddress = address;
        return 0;
    }
    bool shown = true, accept = true;
    int selectedAddress = 64;
    std::vector<int> used, assigned;
};

}  // namespace

// Numbers run down a column of two, then one column to the left: address 30 is in column 15, at
// 512 - 15 x 32 = 32. From 32 on this repeats in a lower pair of rows starting at y = 92, so 63
// lies at 92 + 32 = 124.
TEST(StrAddressWindow, CellsLieRightToLeftInFourRows)
{
    const std::pair<int, QRect> table[] = {{0, QRect(512, 20, 32, 32)},  {1, QRect(512, 52, 32, 32)},
                                           {30, QRect(32, 20, 32, 32)},  {31, QRect(32, 52, 32, 32)},
                                           {32, QRect(512, 92, 32, 32)}, {63, QRect(32, 124, 32, 32)}};
    for (const auto& [address, rect] : table)
        EXPECT_EQ(CSTRAddressDlg::CellRect(address), rect) << address;
}

TEST(StrAddressWindow, ClicksAssignFreeAddressesAndTheMarkClears)
{
    FakeOwner owner;
    owner.used = {7};
    QWidget parent;
    parent.resize(800, 600);
    CSTRAddressDlg window(owner, &parent);
    EXPECT_FALSE(window.Cells()[7].available);
    const QPoint number7 = CSTRAddressDlg::CellRect(7).topLeft() + QPoint(5, 5);
    // The brightest pixel of a cell's number: white for free, grey for used.
    auto greyIn = [&](int a) {
        const QRect r = CSTRAddressDlg::CellRect(a);
        int brightest = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                brightest = std::max(brightest, qRed(window.Image().pixel(x, y)));
        // Any other brightness means the number was drawn in neither colour, which the comparison
        // below would take for a free cell.
        EXPECT_TRUE(brightest == 0x80 || brightest == 0xFF) << "cell " << a << ": " << brightest;
        return brightest == 0x80;
    };
    EXPECT_TRUE(greyIn(7));
    EXPECT_FALSE(greyIn(5));

    window.ClickAt(number7);
    EXPECT_TRUE(owner.assigned.empty()) << "a used cell does nothing";
    window.ClickAt(CSTRAddressDlg::CellRect(5).center());
    EXPECT_EQ(owner.assigned, (std::vector<int>{5}));
    EXPECT_TRUE(greyIn(5));

    window.ClickAt(QPoint(25, 15));  // right of the mark: no cell either
    EXPECT_EQ(owner.assigned.size(), 1u);
    // The mark sends 64. The fake's selected pin holds 5 by now, so 5 leaves the used list and its
    // number must turn white again.
    window.ClickAt(QPoint(10, 15));
    EXPECT_EQ(owner.assigned.back(), 64);
    EXPECT_FALSE(greyIn(5));
    EXPECT_TRUE(window.Cells()[5].available);

    // A refused click must leave the picture as it was: 6 may not turn grey just because it was
    // clicked.
    owner.accept = false;  // no STR pin selected
    window.ClickAt(CSTRAddressDlg::CellRect(6).center());
    EXPECT_TRUE(window.Cells()[6].available);
    EXPECT_FALSE(greyIn(6));
}

TEST(HubToolbar, LaysOutTheFirstOwnersButtonsAndSendsThemItsCommands)
{
    // The folder does not exist, so the toolbar must work without pictures. An owner has to be
    // registered before buttons are added or the window is created.
    CHubDesignToolbarDlg toolbar(QStringLiteral("/nonexistent/"));
    EXPECT_EQ(toolbar.Create(nullptr, 0, 0, 600, 34), -1);
    EXPECT_FALSE(toolbar.IsVisible());
    EXPECT_FALSE(toolbar.AddToolbarButton(QStringLiteral("t"), 1, QStringLiteral("a.png"))) << "no owner yet";
    EXPECT_TRUE(toolbar.BackgroundPicture().isNull()) << "no background bitmap";

    QWidget owner, second, frame;
    std::vector<int> commands;
    toolbar.RegisterToolbarOwner(&owner, [&](int c) {
        commands.push_back(c);
        return 7;
    });
    EXPECT_TRUE(toolbar.AddToolbarButton(QStringLiteral("显示地址选择窗口"), 0x5400, QStringLiteral("a.png")));
    EXPECT_TRUE(toolbar.AddToolbarButton(QStringLiteral("删除地址"), 0x5401, QStringLiteral("b.png")));
    EXPECT_FALSE(toolbar.AddToolbarButton(QStringLiteral("again"), 0x5401, QStringLiteral("b.png")));
    // Buttons added from here on belong to the second owner: they are accepted and created, but
    // stay hidden and out of reach of Button().
    toolbar.RegisterToolbarOwner(&second, [&](int) { return 0; });
    EXPECT_TRUE(toolbar.AddToolbarButton(QStringLiteral("other"), 0x6000, QStringLiteral("c.png")));

    frame.resize(600, 100);
    EXPECT_EQ(toolbar.Create(platform::ToHandle(&frame), 0, 0, 600, 34), 0);
    EXPECT_TRUE(toolbar.IsVisible());
    QAbstractButton* const first[] = {toolbar.Button(0x5400), toolbar.Button(0x5401)};
    ASSERT_TRUE(first[0] && first[1]);
    // Buttons are 28 wide with a gap of 5, so the second starts at 5 + 28 + 5 = 38. Margins of 3
    // above and below fill the height of 34.
    EXPECT_EQ(first[0]->geometry(), QRect(5, 3, 28, 28));
    EXPECT_EQ(first[1]->geometry(), QRect(38, 3, 28, 28));
    EXPECT_EQ(first[1]->toolTip(), QStringLiteral("删除地址"));
    EXPECT_EQ(first[1]->property(kControlIdProperty).toInt(), 0x5401);
    EXPECT_EQ(toolbar.Button(0x6000), nullptr) << "only the first owner's buttons are served";
    QAbstractButton* other = nullptr;
    for (QAbstractButton* button : toolbar.findChildren<QAbstractButton*>())
        if (button->property(kControlIdProperty).toInt() == 0x6000)
            other = button;
    ASSERT_NE(other, nullptr);
    EXPECT_TRUE(other->isHidden()) << "only the first owner's buttons";
    // Without the bitmap the strip is plain grey beside the buttons.
    EXPECT_EQ(toolbar.grab().toImage().pixel(300, 10) & 0xFFFFFF, 0x646464u);

    toolbar.Create(platform::ToHandle(&frame), 50, 50, 300, 34);
    EXPECT_EQ(toolbar.geometry(), QRect(0, 0, 600, 34)) << "a visible toolbar is left alone";

    first[1]->click();
    EXPECT_EQ(commands, (std::vector<int>{0x5401}));
    EXPECT_EQ(toolbar.Command(0x6000), 0) << "not the first owner's command";
    EXPECT_EQ(commands.size(), 1u);
    // The toolbar and the frame are both locals, and the frame is destroyed first. As parent it
    // would delete the toolbar, which does not live on the heap.
    toolbar.setParent(nullptr);
}

TEST(HubToolbar, ShippedButtonPicturesLoad)
{
    // A picture that cannot be loaded is a null image of size 0 x 0, so the size check also proves
    // that the file was found and read.
    for (const char* name : {"HUBAddressBkImage.png", "ToolbarDel.png"}) {
        const QImage picture(QStringLiteral(SHIPPED_DATA_DIR "/design/Modules/Garrowen/") + QLatin1String(name));
        EXPECT_EQ(picture.size(), QSize(24, 24)) << name;
    }
}
