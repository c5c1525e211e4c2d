// The layout page's two small dialogs: the pixel decomposition dialog (its seeded
// buttons, the choices it returns and its shipped pictures) with the command that
// shows a colour's LEDs only in the cells its mode names, and the virtual point
// dialog with the command that appends virtual entries to the walk.

#include "support/ScriptedPrompts.h"

#include "Tesmara/document/ModuleDocument.h"
#include "Tesmara/layout/LayoutModel.h"
#include "Tesmara/ui/CIEPToolbar.h"
#include "Tesmara/ui/CLedLayoutCtrl.h"
#include "Tesmara/ui/ModuleDesignPanelDlg.h"
#include "Tesmara/ui/NewModuleDialog.h"
#include "Tesmara/ui/PixelDecompositionDialog.h"
#include "Tesmara/ui/CVirtualPointSettingDlg.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace tesmara;
using testsupport::ScriptedPrompts;

namespace {

const QString kPictures = QStringLiteral(LEDSUITE_SOURCE_DIR "/data/design/Modules/Tesmara/");

// Seeds are mode numbers in the order red, green, blue: 9 checks N, 0 checks TU and 5 checks X0.
// Accepting without a click must return the same numbers.
TEST(PixelDecompositionDialog, SeedsCheckTheirButtonsAndComeBackUnlessTheUserPicksAnother)
{
    PixelDecompositionDialog dialog(kPictures);
    dialog.SetInput(9, 0, 5);
    EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("R_N"))->isChecked());
    EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("G_TU"))->isChecked());
    EXPECT_TRUE(dialog.findChild<QRadioButton*>(QStringLiteral("B_X0"))->isChecked());
    dialog.accept();
    EXPECT_EQ((std::array{dialog.Choice(0), dialog.Choice(1), dialog.Choice(2)}), (std::array{9, 0, 5}));

    PixelDecompositionDialog odd(kPictures);
    // Red is unset, green has a number without a button, and blue is valid but is changed by a
    // click before accepting.
    odd.SetInput(-1, 12, 3);
    // Green falls back to showing TU, yet Choice(1) below still returns 12: the checked button is
    // only a display until the user picks one.
    EXPECT_TRUE(odd.findChild<QRadioButton*>(QStringLiteral("G_TU"))->isChecked());
    QTest::mouseClick(odd.findChild<QRadioButton*>(QStringLiteral("B_X3")), Qt::LeftButton);
    odd.accept();
    EXPECT_EQ(odd.Choice(0), 0) << "an unset choice becomes TU";
    EXPECT_EQ(odd.Choice(1), 12) << "an unknown choice stays unless green is picked";
    EXPECT_EQ(odd.Choice(2), 8);
}

TEST(PixelDecompositionDialog, EachModeShowsItsPictureAndAMissingOneIsWhite)
{
    PixelDecompositionDialog shipped(kPictures);
    const auto labels = shipped.findChildren<QLabel*>();
    // Three colours with ten modes each give 30 labels, found in creation order, so a label's
    // index is row * 10 + mode. Another QLabel in the dialog would shift the lookups below.
    ASSERT_EQ(labels.size(), 30);
    // Green X1 (row 1, mode 6): only variant B, the top right quarter, is green.
    const QImage x1 = labels[1 * 10 + 6]->pixmap().toImage();
    // The two points lie at the same height in the right and left halves, so a picture with its
    // variants swapped would fail.
    EXPECT_EQ(x1.pixelColor(48, 16), QColor(40, 200, 40));
    EXPECT_EQ(x1.pixelColor(16, 16), QColor(235, 235, 235));
    PixelDecompositionDialog missing(QStringLiteral("/nonexistent/"));
    EXPECT_EQ(missing.findChildren<QLabel*>()[0]->pixmap().toImage().pixelColor(30, 30), QColor(Qt::white));
}

// Drives the decomposition command through the panel: without a work area, cancelled, accepted,
// and then through the single-colour views that must not lose the stored choice.
TEST(PixelDecompositionCommand, GreenUnderX1ShowsOnlyInTheOddColumnsOfEvenRows)
{
    ModuleDesignPanelDlg panel;
    auto* prompts = new testsupport::ScriptedPrompts();
    // The panel takes ownership of the prompts; the raw pointer is kept to swap fillDialog between
    // commands and is valid while the panel lives.
    panel.SetPrompts(std::unique_ptr<UserPrompts>(prompts));
    // fillDialog stands in for the user when the panel shows a dialog, so it must finish with
    // accept or reject. The cast holds because New shows the new-module dialog.
    prompts->fillDialog = [](QDialog& d) {
        auto& dialog = static_cast<NewModuleDialog&>(d);
        dialog.PinsField()->setText(QStringLiteral("4"));
        dialog.ScansField()->setText(QStringLiteral("1"));
        dialog.WidthField()->setText(QStringLiteral("4"));
        dialog.HeightField()->setText(QStringLiteral("2"));
        dialog.NameField(0)->setText(QStringLiteral("M"));
        // No host is set up here to supply a chip library, so the test adds a driver chip itself.
        // With one scan row no scan chip is needed.
        dialog.DriverChips()->addItem(QStringLiteral("DRV"));
        dialog.DriverChips()->setCurrentIndex(0);
        dialog.accept();
    };
    ASSERT_EQ(panel.New(), 0);
    ModuleLayoutData& layout = panel.Document().layout;
    CellLed red, green;
    green.colour = 1;
    // All variants get the same two LEDs, so leds[0] is red and leds[1] green in every cell, and
    // any difference between cells comes from the command. BuildCells must follow for the cells to
    // receive them.
    for (auto& list : layout.variants)
        list = {red, green};
    layout.BuildCells(4, 2);
    EXPECT_EQ(panel.LayoutCommand(layoutcommand::kDecompose), -1) << "no work area";
    ASSERT_EQ(panel.LayoutCommand(layoutcommand::kWholeWorkArea), 0);

    // Cancelling must leave the stored modes as they were, here all 0.
    prompts->fillDialog = [](QDialog& d) { d.reject(); };
    EXPECT_EQ(panel.LayoutCommand(layoutcommand::kDecompose), -1);
    EXPECT_EQ(layout.decomposition, (std::array<uint8_t, 3>{0, 0, 0}));

    prompts->fillDialog = [](QDialog& d) {
        QTest::mouseClick(d.findChild<QRadioButton*>(QStringLiteral("G_X1")), Qt::LeftButton);
        d.accept();
    };
    ASSERT_EQ(panel.LayoutCommand(layoutcommand::kDecompose), 0);
    // G_X1 is mode 6 and is stored at green's index 1; the untouched colours keep 0.
    EXPECT_EQ(layout.decomposition, (std::array<uint8_t, 3>{0, 6, 0}));
    for (const LayoutCell& cell : layout.cells) {
        EXPECT_TRUE(cell.leds[0].visible);
        // In this 4 x 2 module only columns 1 and 3 of row 0 keep their green LED, two cells of
        // eight.
        EXPECT_EQ(bool(cell.leds[1].visible), cell.column % 2 == 1 && cell.row % 2 == 0)
            << cell.column << "," << cell.row;
    }

    // The green view and back: the stored choices are applied again on leaving it.
    ASSERT_EQ(panel.LayoutCommand(layoutcommand::kGreenView), 0);
    EXPECT_EQ(panel.LayoutView()->SingleColour(), 1);
    ASSERT_EQ(panel.LayoutCommand(layoutcommand::kRedView), 0);
    EXPECT_EQ(panel.LayoutView()->SingleColour(), 0) << "another colour's view replaces it";
    // Repeating the active view's command switches it off, which leaves no single colour set.
    ASSERT_EQ(panel.LayoutCommand(layoutcommand::kRedView), 0);
    EXPECT_EQ(panel.LayoutView()->SingleColour(), std::nullopt);
    // Cell (0, 0) must have lost its green LED again and cell (1, 0) must show it, as mode 6
    // demands. The temporary LayoutModel serves only to find the second cell's index.
    EXPECT_FALSE(layout.cells[0].leds[1].visible);
    EXPECT_TRUE(layout.cells[*LayoutModel(layout, 4, 2).CellAt(1, 0)].leds[1].visible);
}

}  // namespace

namespace {

// The virtual point dialog: it shows the walk's length and virtual count and takes
// a number; the panel appends that many virtual entries while the first pass is walked.
TEST(CVirtualPointSettingDlg, TheNumberEnteredIsAppendedAsVirtualEntries)
{
    // Starts from a 4 x 1 module made through the panel. The virtual point command is refused
    // until a work area is set and the click walk has begun, in that order.
    ModuleDesignPanelDlg panel;
    auto* prompts = new testsupport::ScriptedPrompts();
    panel.SetPrompts(std::unique_ptr<UserPrompts>(prompts));
    prompts->fillDialog = [](QDialog& d) {
        auto& dialog = static_cast<NewModuleDialog&>(d);
        dialog.PinsField()->setText(QStringLiteral("4"));
        dialog.ScansField()->setText(QStringLiteral("1"));
        dialog.WidthField()->setText(QStringLiteral("4"));
        dialog.HeightField()->setText(QStringLiteral("1"));
        dialog.NameField(0)->setText(QStringLiteral("M"));
        dialog.DriverChips()->addItem(QStringLiteral("DRV"));
        dialog.DriverChips()->setCurrentIndex(0);
        dialog.accept();
    };
    ASSERT_EQ(panel.New(), 0);
    EXPECT_EQ(panel.LayoutCommand(CIEPToolbar::kVirtualPoints), -1) << "not walking";
    ASSERT_EQ(panel.LayoutCommand(layoutcommand::kWholeWorkArea), 0);
    ASSERT_EQ(panel.LayoutCommand(layoutcommand::kClickWalk), 0);
    LayoutModel& model = panel.LayoutView()->Model();
    // Two walked points give the flat walk its starting length of 2, on which the counts below
    // build.
    model.WalkTo(0, 0);
    model.WalkTo(1, 0);

    QStringList shown;
    // entered text -> entries of the flat walk afterwards
    const struct { const char* text; size_t entries; } cases[] = {{"3", 5}, {"abc", 5}, {"-3", 5}, {" 1 ", 6}};
    // The rows add up on one walk: 3 takes it from 2 to 5, abc and -3 append nothing although the
    // command still returns 0, and 1 with spaces around it is read as 1 and gives 6.
    for (const auto& c : cases) {
        prompts->fillDialog = [&](QDialog& d) {
            auto& dialog = static_cast<CVirtualPointSettingDlg&>(d);
            shown << dialog.PositionField()->text() + QStringLiteral("/") + dialog.CountField()->text();
            // The insert field must open at 0 each time, so the number from the previous round is
            // not carried over.
            EXPECT_EQ(dialog.InsertField()->text(), QStringLiteral("0"));
            dialog.InsertField()->setText(QString::fromLatin1(c.text));
            dialog.accept();
        };
        ASSERT_EQ(panel.LayoutCommand(CIEPToolbar::kVirtualPoints), 0);
        EXPECT_EQ(model.FlatWalk().size(), c.entries) << c.text;
    }
    // The texts were noted before each insertion, as walk length and virtual count: 2/0 at first,
    // then 5/3 for the other three rounds. The final length of 6 appears only in the model.
    EXPECT_EQ(shown, (QStringList{"2/0", "5/3", "5/3", "5/3"}));
    // Appended entries are told from walked ones by colour 4; the second walked point still has
    // colour 0.
    EXPECT_EQ(model.FlatWalk().back().colour, 4);
    EXPECT_EQ(model.FlatWalk()[1].colour, 0);

    // The former lambda held a reference to the loop's row, which is gone by now, so it must be
    // replaced before the command runs again.
    prompts->fillDialog = [](QDialog& d) {
        static_cast<CVirtualPointSettingDlg&>(d).InsertField()->setText(QStringLiteral("9"));
        d.reject();
    };
    EXPECT_EQ(panel.LayoutCommand(CIEPToolbar::kVirtualPoints), -1);
    EXPECT_EQ(model.FlatWalk().size(), 6u) << "cancelled: nothing appended";
}

}  // namespace
