// The chip and the lamp library, extended from the staged design tool's window as a
// user extends them: Tools > Chip library adds a driver chip, Tools > Lamp library a
// red lamp of a picture of the user's; then File > New > Module offers the chip in
// the new module's driver chip list, and the cell designer of the module's layout
// page offers the lamp in its list of red lamps. Both are written to the user's
// copies of the libraries; the program folder's stay as shipped.

#include "DesignToolHarness.h"
#include "support/UiRobot.h"

#include "Fennick/CChipManDlg.h"
#include "Oakhurn/CLightManDlg.h"
#include "Tesmara/cell/CCellDesignCtrl.h"
#include "Tesmara/ui/NewModuleDialog.h"
#include "outside/AppFrame/design/DesignFrameWindow.h"
#include "platform/AtomicFile.h"
#include "support/FixtureHelpers.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <filesystem>

namespace fs = std::filesystem;
using stagedtest::DesignToolHarness;
using stagedtest::UiRobot;

namespace {

// The items of a combo box, in order.
QStringList Items(const QComboBox* combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}

// The texts of the first column of a tree, in order.
QStringList Rows(const QTreeWidget* tree)
{
    QStringList rows;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        rows << tree->topLevelItem(i)->text(0);
    return rows;
}


// The accepting button of a dialog's button box.
QAbstractButton* AcceptButton(QDialog& dialog)
{
    for (QDialogButtonBox* box : dialog.findChildren<QDialogButtonBox*>())
        for (QAbstractButton* button : box->buttons())
            if (box->buttonRole(button) == QDialogButtonBox::AcceptRole)
                return button;
    return nullptr;
}

class DesignLibrariesTest : public ::testing::Test {
protected:
    void TearDown() override { fs::remove_all(folder); }
    fs::path folder = fixture::MakeTemporaryFolder("design-libraries");
};

}  // namespace

TEST_F(DesignLibrariesTest, AChipAndALampAddedFromTheToolsMenuAppearInTheModuleDesignersLists)
{
    DesignToolHarness tool(folder, "_zh-cn");
    ASSERT_TRUE(tool.Problem().empty()) << tool.Problem();
    const fs::path shippedChips = tool.ProgramFolder() / "Modules" / "Fennick" / "ChipLib.xml";
    const fs::path shippedLamps = tool.ProgramFolder() / "Modules" / "Oakhurn" / "lightlibconfig.xml";
    std::string chipsBefore, lampsBefore;
    ASSERT_TRUE(platform::ReadWholeFile(shippedChips, chipsBefore));
    ASSERT_TRUE(platform::ReadWholeFile(shippedLamps, lampsBefore));
    // The user's lamp picture: 16 x 16, red.
    const QString picture = QString::fromStdString((folder / "dot.bmp").string());
    QImage dot(16, 16, QImage::Format_RGB32);
    dot.fill(Qt::red);
    ASSERT_TRUE(dot.save(picture, "BMP"));

    UiRobot robot;
    QStringList chipRows, lampRows, driverChips, redLamps;
    // Tools > Chip library: the driver chip "TC5020" of type A.
    robot.Then("Tools > Chip library", [] { return true; }, [&] { UiRobot::Trigger(tool.Action("ToolsChipLibrary")); });
    robot.OnModal<QDialog>(
        "the chip library",
        [&](QDialog& dialog) {
            fennick::CChipManDlg* editor = UiRobot::Find<fennick::CChipManDlg>(&dialog);
            editor->Library()->setCurrentIndex(editor->Library()->findText(QStringLiteral("驱动芯片库")));
            editor->NameEdit()->setText(QStringLiteral("TC5020"));
            editor->Button(4011)->click();  // "增加芯片"
            chipRows = Rows(editor->List());
            UiRobot::Click(AcceptButton(dialog));
        },
        [](QDialog& dialog) { return UiRobot::Find<fennick::CChipManDlg>(&dialog) != nullptr; });
    // Tools > Lamp library: a red lamp of 3 x 3 mm of the picture, chosen with "浏览...".
    robot.Then("Tools > Lamp library", [] { return UiRobot::ActiveModal() == nullptr; },
               [&] { UiRobot::Trigger(tool.Action("ToolsLampLibrary")); });
    robot.OnModal<QDialog>(
        "the lamp library",
        [](QDialog& dialog) {
            oakhurn::CLightManDlg* editor = UiRobot::Find<oakhurn::CLightManDlg>(&dialog);
            editor->Edit(5001)->setText(QStringLiteral("3.0"));
            editor->Edit(5002)->setText(QStringLiteral("3.0"));
            editor->Combo(5003)->setCurrentIndex(editor->Combo(5003)->findText(QStringLiteral("红")));
            editor->Edit(5004)->setText(QStringLiteral("DOT"));
            UiRobot::Click(editor->Button(5011));  // "浏览..."
        },
        [](QDialog& dialog) { return UiRobot::Find<oakhurn::CLightManDlg>(&dialog) != nullptr; });
    robot.OnModal<QFileDialog>("the lamp's picture", [&](QFileDialog& dialog) { UiRobot::ChooseFile(dialog, picture); });
    robot.OnModal<QDialog>(
        "the lamp library with the picture",
        [&](QDialog& dialog) {
            oakhurn::CLightManDlg* editor = UiRobot::Find<oakhurn::CLightManDlg>(&dialog);
            editor->Button(5007)->click();  // "添加"
            lampRows = Rows(editor->List());
            UiRobot::Click(AcceptButton(dialog));
        },
        [](QDialog& dialog) {
            const oakhurn::CLightManDlg* editor = UiRobot::Find<oakhurn::CLightManDlg>(&dialog);
            return editor && !editor->Edit(5006)->text().isEmpty();
        });
    // File > New > Module: a module of 16 x 8 points, one scan row, with the new chip.
    robot.Then("File > New > Module", [] { return UiRobot::ActiveModal() == nullptr; },
               [&] { UiRobot::Trigger(tool.Action("FileNew_Tesmara")); });
    robot.OnModal<tesmara::NewModuleDialog>("the new module", [&](tesmara::NewModuleDialog& dialog) {
        driverChips = Items(dialog.DriverChips());
        dialog.PinsField()->setText(QStringLiteral("16"));
        dialog.ScansField()->setText(QStringLiteral("1"));
        dialog.WidthField()->setText(QStringLiteral("16"));
        dialog.HeightField()->setText(QStringLiteral("8"));
        dialog.NameField(0)->setText(QStringLiteral("DOT16"));
        dialog.DriverChips()->setCurrentIndex(dialog.DriverChips()->findText(QStringLiteral("TC5020")));
        UiRobot::Click(AcceptButton(dialog));
    });
    // The layout page, then its cell design button: the cell designer's lamp lists.
    robot.Then("the module's layout page",
               [&] { return UiRobot::ActiveModal() == nullptr && UiRobot::ToolButton(&tool.Window(), QStringLiteral("模块布局")); },
               [&] { UiRobot::Click(UiRobot::ToolButton(&tool.Window(), QStringLiteral("模块布局"))); });
    robot.Then("the cell design button", [&] { return UiRobot::ToolButton(&tool.Window(), QStringLiteral("模块最小单元设计")); },
               [&] { UiRobot::Click(UiRobot::ToolButton(&tool.Window(), QStringLiteral("模块最小单元设计"))); });
    robot.OnModal<tesmara::CCellDesignCtrl>("the cell designer", [&](tesmara::CCellDesignCtrl& cells) {
        redLamps = Items(cells.LampList(0));
        UiRobot::Click(cells.ExitButton());
    });
    robot.Then("the cell designer closed", [] { return UiRobot::ActiveModal() == nullptr; }, [] {});
    ASSERT_TRUE(robot.Play()) << robot.FailureText();

    const QString lamp = QStringLiteral("dot_30_30_DOT.bmp");
    EXPECT_TRUE(chipRows.contains(QStringLiteral("TC5020"))) << chipRows.join(u',').toStdString();
    EXPECT_TRUE(lampRows.contains(lamp)) << lampRows.join(u',').toStdString();
    EXPECT_TRUE(driverChips.contains(QStringLiteral("TC5020")))
        << "the new module's driver chips: " << driverChips.join(u',').toStdString();
    EXPECT_TRUE(redLamps.contains(lamp)) << "the cell designer's red lamps: " << redLamps.join(u',').toStdString();
    EXPECT_TRUE(redLamps.contains(QStringLiteral("Quadrate_Red_125_250_H_rect_25_12_RED.bmp")))
        << "the shipped lamp stays";

    // Written to the user's libraries, the shipped ones as they were.
    std::string chips, lamps, chipsAfter, lampsAfter;
    ASSERT_TRUE(platform::ReadWholeFile(tool.UserData() / "Modules" / "Fennick" / "ChipLib.xml", chips));
    EXPECT_NE(chips.find("TC5020"), std::string::npos);
    ASSERT_TRUE(platform::ReadWholeFile(tool.UserData() / "Modules" / "Oakhurn" / "lightlibconfig.xml", lamps));
    EXPECT_NE(lamps.find(lamp.toStdString()), std::string::npos);
    EXPECT_TRUE(fs::is_regular_file(tool.UserData() / "Lightlibrary" / lamp.toStdString())) << "the lamp's picture";
    ASSERT_TRUE(platform::ReadWholeFile(shippedChips, chipsAfter));
    ASSERT_TRUE(platform::ReadWholeFile(shippedLamps, lampsAfter));
    EXPECT_EQ(chipsAfter, chipsBefore);
    EXPECT_EQ(lampsAfter, lampsBefore);
}
