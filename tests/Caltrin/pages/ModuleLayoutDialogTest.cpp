// The module connection layout dialog over the grid kit: what the grid shows, the plug
// address sent to the controller manager's window, Update, Check and Finish, manual
// runs chosen with the mouse, and the texts it asks for in the shipped language files.

#include "Caltrin/pages/CBoxModuleLayoutDesignDlg.h"

#include "common/widgets/GridView.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>

#include <gtest/gtest.h>

#include <set>

using namespace caltrin;

namespace {

// Size of one module in points. It shows in the coordinates below: the fourth column starts at 3 x
// 64 = 192 and the second row at 32.
constexpr int kW = 64;
constexpr int kH = 32;

// A COLORREF keeps red in its lowest byte and blue in the third, the reverse of a QRgb, so the
// channels are taken out one by one.
QRgb Rgb(COLORREF c)
{
    return qRgb(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

struct LayoutDialogFixture : ::testing::Test {
    std::vector<std::vector<uint8_t>> sent;
    std::vector<std::pair<QString, QString>> messages;
    std::set<std::wstring> keys;
    // The window's answer to a message. It is read at each call, so a test can change it after
    // opening; 0 counts as a refusal.
    int32_t reply = 200;
    // Declared last and so destroyed first, because the functions handed to it write to the
    // members above.
    std::unique_ptr<CBoxModuleLayoutDesignDlg> dialog;

    // Makes a dialog for a box of across x down modules. The layout and the counts are set before
    // Initialise(), which fills the grid from them. Without a controller the window function stays
    // empty.
    void Open(int across, int down, uint16_t plugs, bool controller = true)
    {
        CBoxModuleLayoutDesignDlg::Services services;
        services.text = [this](const wchar_t* key) {
            // Remembers each key asked for, so that the language files can be checked against the
            // list.
            keys.insert(key);
            const std::wstring k = key;
            // The doubled backslash leaves the two characters \n in the text, as in a language
            // file; the dialog has to turn them into real line breaks.
            if (k == L"IDS_BOX_SETTING_LAYOUT_FORMATSHOW")
                return std::wstring(L"Plug      :%d\\nNumber    :%d\\nCoordinate:%d,%d");
            return k;
        };
        if (controller)
            services.controllerWindow = [this](const std::vector<uint8_t>& bytes) {
                sent.push_back(bytes);
                return reply;
            };
        services.message = [this](const QString& title, const QString& text) { messages.emplace_back(title, text); };
        dialog = std::make_unique<CBoxModuleLayoutDesignDlg>(services);
        dialog->SetLayoutParameters(kW, kH, {kW, kH, 0x00120000, 0x34, 1}, 0x0156);
        // The number of plugs is also the number of addresses offered, counted from 0.
        dialog->SetModuleCounts(across, down, plugs);
        dialog->Initialise();
    }
    gridkit::GridModel& Grid() { return dialog->Grid()->Model(); }
    // Clicks the middle of a cell through the grid model, as the view hands it the mouse.
    void ClickCell(int row, int column, gridkit::Modifiers modifiers = {})
    {
        const gridkit::PixelRect r = Grid().CellRect({row, column});
        Grid().Click(r.x + r.width / 2, r.y + r.height / 2, gridkit::MouseButton::Left, modifiers);
    }
    QRgb PixelOf(const QImage& image, int row, int column)
    {
        const gridkit::PixelRect r = Grid().CellRect({row, column});
        // Close to the top right corner, where the background of the cell can be read without
        // hitting a letter.
        return image.pixel(r.x + r.width - 4, r.y + 3);  // a corner the text does not reach
    }
};

}  // namespace

TEST_F(LayoutDialogFixture, GridShowsTheModulesOfTheBoxNumberedRightToLeft)
{
    Open(4, 2, 2);
    // One header row and one header column come on top of the 2 x 4 modules, so module cells start
    // at row 1, column 1.
    ASSERT_EQ(Grid().RowCount(), 3);
    ASSERT_EQ(Grid().ColumnCount(), 5);
    EXPECT_EQ(Grid().FixedRowCount(), 1);
    EXPECT_EQ(Grid().Text({0, 3}), L" 3 ");
    EXPECT_EQ(Grid().Text({2, 0}), L" 2 ");
    EXPECT_EQ(Grid().Text({0, 0}), L"");
    EXPECT_EQ(Grid().At({0, 3}).format, 0x20015u);
    // Column 1 is the left edge, so x is 0, and row 2 is the second module row, so y is 32. The
    // numbers run from the right: column 4 is 1 and column 1 is 4.
    EXPECT_EQ(Grid().Text({2, 1}), L"Plug      :0\nNumber    :4\nCoordinate:0,32");
    EXPECT_EQ(Grid().Text({1, 4}), L"Plug      :0\nNumber    :1\nCoordinate:192,0");
    EXPECT_EQ(Grid().At({1, 4}).format, 0x20014u);
    // The cell points to the layout's own record and not to a copy, so the grid sees every change
    // to it.
    EXPECT_EQ(reinterpret_cast<const ModuleCellRecord*>(Grid().Data({2, 3})), &dialog->Layout()->Record(2, 3));
    EXPECT_EQ(dialog->ModeCombo()->currentIndex(), 1);
    EXPECT_EQ(dialog->AddressCombo()->count(), 2);
    EXPECT_TRUE(sent.empty()) << "opening sends nothing";

    // The picture: grey headers, the heads of column 4 in the dark plug-0 colour, the
    // rest in the light one; the three text lines lie inside the module cell.
    const QImage image = dialog->Grid()->RenderImage();
    EXPECT_EQ(PixelOf(image, 0, 2), Rgb(0xCFCFCF));
    EXPECT_EQ(PixelOf(image, 1, 4), qRgb(242, 109, 125));
    EXPECT_EQ(PixelOf(image, 2, 1), qRgb(245, 152, 157));
    const gridkit::PixelRect cell = Grid().CellRect({2, 2});
    EXPECT_GT(cell.height, 3 * 10) << "sized to three lines";
    // Counts the pixel rows holding at least one dark pixel. The backgrounds are far lighter than
    // the limit of 80, so only text gets below it.
    int inkRows = 0;
    for (int y = cell.y; y < cell.y + cell.height; ++y)
        for (int x = cell.x; x < cell.x + cell.width; ++x)
            if (qGray(image.pixel(x, y)) < 80) {
                // One hit is enough, so a row is counted once however much text it holds.
                ++inkRows;
                break;
            }
    EXPECT_GT(inkRows, cell.height / 3) << "dark text over most of the cell's height";
}

// Starts with both rows of the box on plug 0, which is a conflict, and follows it until each row
// has its own plug and the dialog can be finished.
TEST_F(LayoutDialogFixture, AddressesGoToTheCardsAndUpdateGivesTheFocusedChainItsPlug)
{
    Open(4, 2, 2);
    EXPECT_FALSE(dialog->OnCheckLayout());
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].first, QStringLiteral("IDS_BOX_SETTING_PROMPT"));
    EXPECT_EQ(messages[0].second, QStringLiteral("IDS_BOX_SETTING_LAYOUT_ERROR"));
    // The check does not only fail, it also moves the focus to the offending head, so the user can
    // press Update there straight away.
    EXPECT_EQ(Grid().FocusCell(), (gridkit::CellId{2, 4})) << "the second head on address 0";
    EXPECT_TRUE(Grid().IsSelected({2, 4}));

    // The spinner: down at address 0 and up at the last address send nothing.
    dialog->OnPlugAddressSpin(-1);
    EXPECT_TRUE(sent.empty());
    dialog->OnPlugAddressSpin(1);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0], (std::vector<uint8_t>{19, 0, 0, 0, 0xA0, 0x12, 0x00, 0x34, 0x07, 0xFF, 0x56, 0xF3}));
    dialog->OnPlugAddressSpin(1);
    // With two plugs the last address is 1, so the second step up has nowhere to go and sends
    // nothing.
    EXPECT_EQ(sent.size(), 1u);
    EXPECT_EQ(dialog->AddressCombo()->currentIndex(), 1);
    reply = 0;
    EXPECT_FALSE(dialog->SendPlugAddress()) << "a window that answers 0";

    // Update on a module that is not a head changes nothing; on the head its row.
    ClickCell(2, 2);
    // The address list stands at 1 now, so a wrongly accepted update would show as plug 1 in this
    // record.
    dialog->OnUpdateChain();
    EXPECT_EQ(dialog->Layout()->Record(2, 2).plugAddress, 0);
    ClickCell(2, 4);
    // The whole chain behind the head takes the address, which is why the text of column 1 is
    // checked.
    dialog->OnUpdateChain();
    EXPECT_EQ(Grid().Text({2, 1}), L"Plug      :1\nNumber    :4\nCoordinate:0,32");
    const QImage image = dialog->Grid()->RenderImage();
    EXPECT_EQ(PixelOf(image, 2, 4), qRgb(240, 110, 170));
    EXPECT_EQ(PixelOf(image, 2, 1), qRgb(244, 154, 193));
    // The first row keeps the colour of plug 0.
    EXPECT_EQ(PixelOf(image, 1, 1), qRgb(245, 152, 157));

    messages.clear();
    EXPECT_TRUE(dialog->OnCheckLayout());
    EXPECT_EQ(messages.at(0).second, QStringLiteral("IDS_BOX_SETTING_LAYOUT_SUCCESSFUL"));
    dialog->OnFinish();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    std::vector<PlugConnection> connections;
    dialog->GetPlugConnections(connections);
    // Each chain is listed from its head on, so it begins at the right: x = 192, 128, 64, 0, with
    // y = 0 for the first row and 32 for the second.
    const std::vector<PlugConnection> expected = {
        {0, {{3 * kW, 0}, {2 * kW, 0}, {kW, 0}, {0, 0}}},
        {1, {{3 * kW, kH}, {2 * kW, kH}, {kW, kH}, {0, kH}}},
    };
    EXPECT_EQ(connections, expected);

    // A click outside the cells clears selection and focus: Update then does nothing.
    Grid().Click(Grid().TotalWidth() + 5, 5);
    EXPECT_FALSE(Grid().FocusCell().IsValid());
    EXPECT_EQ(Grid().SelectedCount(), 0u);
    dialog->AddressCombo()->setCurrentIndex(0);
    // Address 0 is selected but no cell has the focus, so the row stays on plug 1.
    dialog->OnUpdateChain();
    EXPECT_EQ(dialog->Layout()->Record(2, 4).plugAddress, 1);

    // A new mode puts the addresses back to 0.
    dialog->ModeCombo()->setCurrentIndex(0);
    EXPECT_EQ(dialog->Layout()->Record(2, 4).plugAddress, 0);
    // Mode 0 also numbers the other way: column 1 was 4 and is now 1.
    EXPECT_EQ(Grid().Text({2, 1}), L"Plug      :0\nNumber    :1\nCoordinate:0,32");
}

TEST_F(LayoutDialogFixture, ManualRunsAreChosenWithTheMouseAndFinishNeedsEveryModule)
{
    // Three columns, two rows, four plugs and no controller window, so nothing can be sent.
    Open(3, 2, 4, false);
    dialog->ManualBox()->click();
    ASSERT_TRUE(dialog->Layout()->ManualMode());
    QImage image = dialog->Grid()->RenderImage();
    // Gold marks a module that belongs to no run yet; in manual mode that is where all of them
    // begin.
    EXPECT_EQ(PixelOf(image, 1, 1), qRgb(255, 215, 0));
    EXPECT_EQ(PixelOf(image, 2, 3), qRgb(255, 215, 0));

    // Row 1 dragged from column 1 to 3, mode 1: column 3 becomes the head.
    const gridkit::PixelRect a = Grid().CellRect({1, 1});
    const gridkit::PixelRect b = Grid().CellRect({1, 3});
    // Press, drag and release go through the grid model as the mouse would and select the three
    // cells of the row.
    Grid().Press(a.x + 2, a.y + 2, gridkit::MouseButton::Left);
    Grid().DragTo(b.x + 2, b.y + 2);
    Grid().Release(b.x + 2, b.y + 2, gridkit::MouseButton::Left);
    dialog->OnUpdateChain();
    EXPECT_TRUE(dialog->Layout()->Record(1, 3).isHead);
    image = dialog->Grid()->RenderImage();
    EXPECT_EQ(PixelOf(image, 1, 3), qRgb(242, 109, 125));
    EXPECT_EQ(PixelOf(image, 1, 1), qRgb(245, 152, 157));

    // A range with a hole (Ctrl took a cell out) is not a run.
    dialog->AddressCombo()->setCurrentIndex(1);
    ClickCell(2, 1);
    // The first modifier extends the selection from the cell clicked before, here over columns 1
    // to 3; the second, used on the next line, takes a single cell out again.
    ClickCell(2, 3, {true, false});
    ClickCell(2, 2, {false, true});
    dialog->OnUpdateChain();
    EXPECT_FALSE(dialog->Layout()->Record(2, 1).assigned);

    EXPECT_FALSE(dialog->OnCheckLayout());
    // The first message comes from the refused update, the second from the check, which fails
    // because the second row has no plug.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], (std::pair<QString, QString>(QStringLiteral("Error"), QStringLiteral("error!!!"))));
    EXPECT_EQ(messages[1].second, QStringLiteral("IDS_BOX_SETTING_LAYOUT_ERROR"));
    dialog->OnFinish();
    EXPECT_NE(dialog->result(), QDialog::Accepted);

    // A plain click starts a new selection, so this time the range has no hole. The address is
    // still 1 from before.
    ClickCell(2, 1);
    ClickCell(2, 3, {true, false});
    dialog->OnUpdateChain();
    dialog->OnFinish();
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    std::vector<PlugConnection> connections;
    dialog->GetPlugConnections(connections);
    // The heads are in column 3, so each chain starts at x = 2 x 64 = 128.
    const std::vector<PlugConnection> expected = {
        {0, {{2 * kW, 0}, {kW, 0}, {0, 0}}},
        {1, {{2 * kW, kH}, {kW, kH}, {0, kH}}},
    };
    EXPECT_EQ(connections, expected);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(dialog->SendPlugAddress()) << "no controller window";
}

TEST_F(LayoutDialogFixture, EveryTextItAsksForIsInTheShippedLanguageFiles)
{
    Open(2, 2, 2);
    // The check finds both rows on plug 0 and asks for the texts of its message, which adds their
    // keys to the list.
    dialog->OnCheckLayout();
    // Guards the loops below, which would pass without checking anything if no key had been
    // recorded.
    ASSERT_GT(keys.size(), 10u);
    for (const char* language : {"en-us", "zh-cn", "zh-tw"}) {
        QFile file(QStringLiteral(CALTRIN_LANGUAGE_FOLDER "/Caltrin_%1.lang").arg(QLatin1String(language)));
        ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << language;
        const QString content = QString::fromUtf8(file.readAll());
        // A missing key is reported with its language, and the remaining keys are still checked.
        for (const std::wstring& key : keys)
            EXPECT_TRUE(content.contains(QStringLiteral("name=\"%1\"").arg(QString::fromStdWString(key))))
                << language << " lacks " << QString::fromStdWString(key).toStdString();
        if (QLatin1String(language) == QLatin1String("en-us")) {
            // The same format that the fixture hands out, so the cell texts expected in the other
            // tests are those of the shipped English file.
            EXPECT_TRUE(content.contains(QStringLiteral("Plug      :%d\\nNumber    :%d\\nCoordinate:%d,%d")));
        }
    }
}
