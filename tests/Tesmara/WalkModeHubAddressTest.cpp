// The walking-point mode dialog, the cell designer's hot keys and the HUB address
// dialog as tables, and the texts of these dialogs and the cell designer in the
// module's three shipped language files.

#include "Tesmara/cell/CellHotKeys.h"
#include "Tesmara/cell/CellTexts.h"
#include "Tesmara/ui/CEPModeDlg.h"
#include "Tesmara/ui/CHUBAddressSelectDlg.h"
#include "support/LanguageFileTexts.h"

#include <QComboBox>
#include <QLabel>
#include <QRadioButton>
#include <QShortcut>
#include <QWidget>

#include <gtest/gtest.h>

using namespace tesmara;

namespace {

// Drives two dialogs and the hot-key set as a user or caller would and compares the outcome with
// small tables of cases, then checks the texts they show against the shipped language files. The
// dialog tests build a fresh dialog per row, while the hot-key test carries one object through its
// whole sequence, so the order of its rows matters. The last test reads the language files from
// the source tree and ties the texts built into the code to the Chinese file.
TEST(CEPModeDlg, TheModeFollowsTheCallerAndEveryClick)
{
    enum class Click { None, One, Two };
    struct Case { bool initial; Click click; bool mode; };
    const Case cases[] = {
        {false, Click::None, false}, {true, Click::None, true}, {false, Click::Two, true},
        {true, Click::One, false},   {true, Click::Two, true},  {false, Click::One, false},
    };
    for (const Case& c : cases) {
        CEPModeDlg dialog;
        dialog.SetMode(c.initial);
        if (c.click == Click::One)
            dialog.ModeOneButton()->click();
        else if (c.click == Click::Two)
            dialog.ModeTwoButton()->click();
        // Cancelling comes before the mode is read, so each row also proves that a click takes
        // effect at once and that closing without OK does not restore the initial mode.
        dialog.reject();
        const std::string name = std::string(c.initial ? "mode two" : "mode one") + ", click " +
                                 std::to_string(int(c.click));
        EXPECT_EQ(dialog.Mode(), c.mode) << name;
        EXPECT_EQ(dialog.ModeOneButton()->isChecked(), !c.mode) << name;
        EXPECT_EQ(dialog.ModeTwoButton()->isChecked(), c.mode) << name;
    }
    CEPModeDlg dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("模式选择"));
    EXPECT_EQ(dialog.ModeOneButton()->text(), QStringLiteral("模式一"));
    EXPECT_EQ(dialog.ModeTwoButton()->text(), QStringLiteral("模式二"));
}

// Compares the table entry by entry, so order counts as well as content: RegisteredIds in the next
// test lists the ids in this same order.
TEST(CellHotKeys, ThreeKeysKnownByTheirIdTexts)
{
    struct Row { const char* id; QKeySequence key; int message; CellHotKeys::Action action; };
    const Row rows[] = {
        {"{5CE924FC-9F72-47fa-87AF-A1E0453BD635}", QKeySequence(QStringLiteral("Ctrl+C")), 1280,
         CellHotKeys::Action::CopyCell},
        {"{30D614BC-3249-46de-9054-752E325C6823}", QKeySequence(QStringLiteral("Ctrl+V")), 1281,
         CellHotKeys::Action::PasteCell},
        {"{ABDF5492-784F-4887-B058-DA958418AB12}", QKeySequence(QStringLiteral("F4")), 1282,
         CellHotKeys::Action::ToggleLabels},
    };
    // Must be an ASSERT: the loop below indexes Table() by the row number, and a shorter table
    // would be read past its end.
    ASSERT_EQ(CellHotKeys::Table().size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        const CellHotKeys::Entry& entry = CellHotKeys::Table()[i];
        EXPECT_STREQ(entry.id, rows[i].id);
        EXPECT_EQ(QKeySequence(entry.key), rows[i].key) << rows[i].id;
        EXPECT_EQ(entry.message, rows[i].message) << rows[i].id;
        EXPECT_EQ(entry.action, rows[i].action) << rows[i].id;
    }
}

// Counts the QShortcut children of the window as well as asking Registered(), so a second Register
// that doubled the shortcuts would show as 6 instead of 3.
TEST(CellHotKeys, RegisteringTwiceRegistersOnceAndUnregisteringTwiceIsHarmless)
{
    QWidget window;
    CellHotKeys keys(&window, {});
    auto shortcuts = [&window] { return window.findChildren<QShortcut*>().size(); };
    // Unregistering before anything was registered must be accepted too.
    keys.Unregister();
    EXPECT_FALSE(keys.Registered());
    keys.Register();
    keys.Register();
    EXPECT_EQ(shortcuts(), 3);
    EXPECT_EQ(keys.RegisteredIds(),
              (std::vector<QString>{QStringLiteral("{5CE924FC-9F72-47fa-87AF-A1E0453BD635}"),
                                    QStringLiteral("{30D614BC-3249-46de-9054-752E325C6823}"),
                                    QStringLiteral("{ABDF5492-784F-4887-B058-DA958418AB12}")}));
    for (const QShortcut* shortcut : window.findChildren<QShortcut*>())
        EXPECT_EQ(shortcut->context(), Qt::WindowShortcut) << "the keys of this window only";
    keys.Unregister();
    keys.Unregister();
    // No event loop runs between Unregister and this count, so the shortcuts have to be gone at
    // once; a deletion left to deleteLater would still show them as children here.
    EXPECT_EQ(shortcuts(), 0);
    EXPECT_TRUE(keys.RegisteredIds().empty());

    struct Case { bool foreground, cellCurrent, registered; };
    // The rows run in sequence on the same object: on, off because the window is not in front,
    // still off because no cell page is current, on again, off. The keys exist only while both
    // conditions hold, and the fourth row shows that they come back after being dropped.
    const Case cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {true, true, true},
                          {false, false, false}};
    for (const Case& c : cases) {
        keys.Update(c.foreground, c.cellCurrent);
        EXPECT_EQ(keys.Registered(), c.registered) << c.foreground << c.cellCurrent;
        EXPECT_EQ(shortcuts(), c.registered ? 3 : 0);
    }
}

// The dialog works on the caller's own int through a reference, so the value is read from the
// local variable after closing and not asked of the dialog.
TEST(CHUBAddressSelectDlg, EveryChoiceIsStoredAtOnce)
{
    // `shown` is the list index expected on opening, with -1 for no selection; a `pick` of -1
    // leaves the list alone. For -2 the list opens empty, and picking 4 then replaces the odd
    // value.
    struct Case { int address; int shown; int pick; bool ok; int after; };
    const Case cases[] = {
        {3, 3, -1, true, 3},    // nothing picked
        {3, 3, 7, false, 7},    // Cancel after a change keeps the new address
        {0, 0, 15, true, 15},
        {16, -1, -1, false, 16},  // outside 0-15: no choice shown, the address stays
        {-2, -1, 4, true, 4},
    };
    for (const Case& c : cases) {
        int address = c.address;
        CHUBAddressSelectDlg dialog(address);
        ASSERT_EQ(dialog.AddressList()->count(), 16);
        EXPECT_EQ(dialog.AddressList()->currentIndex(), c.shown) << "address " << c.address;
        if (c.pick >= 0)
            dialog.AddressList()->setCurrentIndex(c.pick);
        c.ok ? dialog.accept() : dialog.reject();
        EXPECT_EQ(address, c.after) << "address " << c.address << ", pick " << c.pick;
    }
    int address = 0;
    CHUBAddressSelectDlg dialog(address);
    QStringList items;
    for (int i = 0; i < dialog.AddressList()->count(); ++i)
        items << dialog.AddressList()->itemText(i);
    EXPECT_EQ(items.join(','), QStringLiteral("0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15"));
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("模块连接的HUB插头地址选择"));
    EXPECT_EQ(dialog.AddressLabel()->text(), QStringLiteral("HUB插头地址:"));
}

// Collects every key with its built-in Chinese text, then looks each one up in all three files.
// The other two languages need only a non-empty entry; zh-cn must equal the built-in text exactly,
// so changing one of them means changing both.
TEST(CellDesignTexts, EveryKeyIsInTheThreeLanguageFilesTheChineseAsShownWithoutThem)
{
    std::vector<std::pair<std::wstring, QString>> keys;
    for (const CellTextEntry& entry : CellTextTable())
        keys.emplace_back(entry.key, QString::fromUtf8(entry.fallback));
    keys.emplace_back(L"IDS_MODULE_EPMODEDLG_TITLE", QStringLiteral("模式选择"));
    keys.emplace_back(L"IDS_MODULE_EPMODEDLG_MODE1", QStringLiteral("模式一"));
    keys.emplace_back(L"IDS_MODULE_EPMODEDLG_MODE2", QStringLiteral("模式二"));
    keys.emplace_back(L"IDS_MODULE_STEP5DLG_HUBADDRESS_TITLE", QStringLiteral("模块连接的HUB插头地址选择"));
    keys.emplace_back(L"IDS_MODULE_STEP5DLG_STATIC_HUBADDRESS", QStringLiteral("HUB插头地址:"));
    // The position in the table has to equal the id's number, so a new id must be inserted at the
    // same place in both.
    for (size_t i = 0; i < CellTextTable().size(); ++i)
        EXPECT_EQ(size_t(CellTextTable()[i].id), i) << "the table is in the order of its ids";

    const std::string folder = LEDSUITE_SOURCE_DIR "/data/design/Modules/Tesmara/Tesmara_";
    for (const char* language : {"zh-cn", "zh-tw", "en-us"}) {
        const auto texts = testsupport::ReadLanguageFileTexts(folder + language + ".lang");
        ASSERT_FALSE(texts.empty()) << language;
        for (const auto& [key, fallback] : keys) {
            const auto found = texts.find(key);
            // Stops the test on a missing key, because the lines below dereference the iterator.
            ASSERT_NE(found, texts.end()) << QString::fromStdWString(key).toStdString() << " in " << language;
            EXPECT_FALSE(found->second.empty());
            if (std::string(language) == "zh-cn") {
                EXPECT_EQ(QString::fromStdWString(found->second), fallback) << QString::fromStdWString(key).toStdString();
            }
        }
    }
    EXPECT_EQ(CellMessageText({CellModel::Message::LampMissing, L"/lamps/a.bmp"}),
              QStringLiteral("/lamps/a.bmp\" does not exist."));
    // A default-made message has nothing to tell and gives an empty text.
    EXPECT_TRUE(CellMessageText({}).isEmpty());
}

}  // namespace
