// The controller manager's picture-quality settings as a user makes them from the
// staged program's own window on the simulated card: the property grid's brightness
// and gamma lines and the box grid's context menu open their popups, whose own
// widgets write every receiving card (or the one box's card) the user chose, and
// whose Cancel (or close box) leaves the cards as they were.

#include "ControllerHarness.h"

#include "Halvern/carddata/BoxNumberBlock.h"
#include "Halvern/dialogs/CBoxSerialNumberCtrl.h"
#include "Halvern/dialogs/CColorCorrectConfigDlg.h"
#include "common/widgets/CPromptMessageDlg.h"
#include "Halvern/dialogs/CUserGMATabDlg.h"
#include "Halvern/carddata/BoxNumberWriter.h"
#include "Halvern/carddata/UserGammaTable.h"
#include "Halvern/dialogs/CGAMAddjustCtrl.h"
#include "Halvern/dialogs/CLUMAddjustCtrl.h"
#include "Halvern/models/BoxGridLayout.h"
#include "Halvern/models/PhysicsScreenPropertyModel.h"
#include "Halvern/plugin/CMCBPhysicsScreenCtrl.h"
#include "Halvern/ui/PropertyGridWidget.h"
#include "common/usb/sim/SimulatedReceiverCard.h"
#include "common/usb/sim/SimulatedSendingCard.h"
#include "common/usb/sim/StandInBus.h"
#include "platform/LedCardFirmware.h"
#include "support/Eventually.h"
#include "support/UiRobot.h"

#include <QApplication>
#include <QComboBox>
#include <QCheckBox>
#include <QLabel>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QTableWidget>
#include <QTableView>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

using Bytes = std::vector<uint8_t>;
using stagedtest::ButtonOf;
using stagedtest::ControllerHarness;
using stagedtest::UiRobot;

namespace {

QString Plain(QString text) { return text.remove(u'&'); }

// A press and release of the left button at `at` (the widget's coordinates).
void LeftClick(QWidget& widget, QPoint at)
{
    const QPointF global = widget.mapToGlobal(QPointF(at));
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(at), global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &release);
}

class ControllerPictureRoad : public ::testing::Test {
protected:
    explicit ControllerPictureRoad(int deviceType = 1) : program("_en-us", deviceType) {}

    void SetUp() override
    {
        ASSERT_EQ(program.Problem(), "");
        screen = program.WaitForScreen();
        ASSERT_NE(screen, nullptr) << "the card's tab with every box's card found";
        grid = screen->findChild<QTableView*>(QStringLiteral("MCBViewGridCtrl"));
        ASSERT_NE(grid, nullptr);
    }

    // The dialog button of a property grid line, as the user clicks it.
    QToolButton* LineButton(int line) const
    {
        QWidget* editor = screen->PropertyGrid()->Editor(line);
        return editor ? editor->findChild<QToolButton*>(QStringLiteral("dialogButton")) : nullptr;
    }
    // A step that clicks the line's button (the popup it opens is the next step's).
    void OpenFromLine(UiRobot& robot, int line)
    {
        robot.Then("the property grid's line " + std::to_string(line), [] { return UiRobot::ActiveModal() == nullptr; },
                   [this, line] { UiRobot::Click(LineButton(line)); });
    }
    // A step that right-clicks a box grid cell (row from 0, the grid's 1-based
    // column) and one that chooses `entry` in the menu that opens.
    void FromGridMenu(UiRobot& robot, int row, int column, const QString& entry)
    {
        robot.Then("a right click on the box grid", [] { return UiRobot::ActiveModal() == nullptr; }, [this, row, column] {
            const QPoint at = grid->visualRect(grid->model()->index(row, column - 1)).center();
            UiRobot::Later([this, at] {
                QMouseEvent press(QEvent::MouseButtonPress, QPointF(at), grid->viewport()->mapToGlobal(QPointF(at)),
                                  Qt::RightButton, Qt::RightButton, Qt::NoModifier);
                QApplication::sendEvent(grid->viewport(), &press);
                QContextMenuEvent menu(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
                QApplication::sendEvent(grid->viewport(), &menu);
            });
        });
        ChooseInMenu(robot, entry);
    }
    // A step that chooses `entry` in the menu that is open.
    static void ChooseInMenu(UiRobot& robot, const QString& entry)
    {
        robot.Then(
            "the menu entry " + entry.toStdString(), [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
            [entry] {
                auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
                for (QAction* action : menu->actions())
                    if (Plain(action->text()) == Plain(entry)) {
                        menu->setActiveAction(action);
                        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
                        QApplication::sendEvent(menu, &enter);
                        return;
                    }
                menu->close();  // no such entry: the next step times out and names it
            });
    }
    // A step that selects the cells of one column from `first` to `last` (rows from
    // 0, the grid's 1-based column) as a user does: a click on the first, a
    // shift-click on the last.
    void Select(UiRobot& robot, int first, int last, int column)
    {
        robot.Then("the cells to change", [] { return UiRobot::ActiveModal() == nullptr; }, [this, first, last, column] {
            LeftClick(*grid->viewport(), grid->visualRect(grid->model()->index(first, column - 1)).center());
            const QPointF at(grid->visualRect(grid->model()->index(last, column - 1)).center());
            const QPointF global = grid->viewport()->mapToGlobal(at);
            QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
            QApplication::sendEvent(grid->viewport(), &press);
            QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::ShiftModifier);
            QApplication::sendEvent(grid->viewport(), &release);
        });
    }
    // Steps in the gamma popup that opens: gamma A `value` for the three colours
    // (they follow red), OK, and `answer` to the read-back check's question.
    void ApplyGammaA(UiRobot& robot, const std::string& what, const QString& value, QMessageBox::StandardButton answer,
                     std::function<void(CGAMAddjustCtrl&)> check = {})
    {
        robot.OnModal<CGAMAddjustCtrl>(what, [this, value, check](CGAMAddjustCtrl& popup) {
            if (check)
                check(popup);
            if (!popup.SyncCheck()->isChecked())
                popup.SyncCheck()->click();
            popup.TypeBox(0)->setCurrentIndex(0);  // "A"
            popup.ValueBox(0)->setCurrentIndex(popup.ValueBox(0)->findText(value));
            UiRobot::Click(ButtonOf(popup, program.Text(L"IDS_MCBMAN_GMA_IDOK")));
        });
        robot.OnModal<QMessageBox>("the check's question", [answer](QMessageBox& question) {
            // Titled as a prompt, over the window it asks for (not at the screen's corner).
            EXPECT_EQ(question.windowTitle(), QStringLiteral("Prompt"));
            QWidget* over = question.parentWidget() ? question.parentWidget()->window() : nullptr;
            ASSERT_NE(over, nullptr);
            EXPECT_TRUE(over->isVisible());
            EXPECT_TRUE(over->frameGeometry().contains(question.frameGeometry().center()))
                << "the question at " << question.x() << "," << question.y() << " " << question.width() << "x"
                << question.height() << ", its window at " << over->x() << "," << over->y() << " " << over->width()
                << "x" << over->height();
            UiRobot::Click(question.button(answer));
        });
    }
    // Once the popup is up again with what it wrote in the cards, its Cancel; then
    // every window closed.
    template <typename Popup>
    static void CancelOnceWritten(UiRobot& robot, const std::string& what, std::function<bool()> written,
                                  const QString& cancel)
    {
        robot.Then(
            what, [written] { return dynamic_cast<Popup*>(UiRobot::ActiveModal()) && written(); },
            [cancel] { UiRobot::Click(ButtonOf(*UiRobot::ActiveModal(), cancel)); });
        Closed(robot, "the popup closed");
    }
    // A step that waits for every window to close.
    static void Closed(UiRobot& robot, const std::string& what)
    {
        robot.Then(what, [] { return UiRobot::ActiveModal() == nullptr && !QApplication::activePopupWidget(); }, [] {});
    }
    static void Play(UiRobot& robot) { ASSERT_TRUE(robot.Play()) << robot.FailureText(); }

    // Every box's receiving card, read under the card's lock.
    std::vector<uint32_t> Registers(uint32_t address)
    {
        std::vector<uint32_t> values;
        EachCard([&](int, sim::SimulatedReceiverCard& card) { values.push_back(card.Register32(address)); });
        return values;
    }
    // Every box's receiving card, in the grid's order of rows.
    void EachCard(const std::function<void(int row, sim::SimulatedReceiverCard&)>& use)
    {
        program.Card()->Locked([&](sim::SimulatedSendingCard& card) {
            int row = 0;
            for (int port = 0; port < 2; ++port)
                for (int i = 0; i < (port == 0 ? sim::kStandInCardsPort0 : sim::kStandInCardsPort1); ++i)
                    use(row++, *card.Port(port).Card(i));
        });
    }
    static std::vector<uint32_t> Everywhere(uint32_t value)
    {
        return std::vector<uint32_t>(sim::kStandInCardsPort0 + sim::kStandInCardsPort1, value);
    }

    ControllerHarness program;
    CMCBPhysicsScreenCtrl* screen = nullptr;
    QTableView* grid = nullptr;
};

}  // namespace

TEST_F(ControllerPictureRoad, BrightnessFromThePropertyGridReachesEveryCardAndCancelKeepsIt)
{
    const QString apply = program.Text(L"IDS_MCBMAN_LUM_IDOK"), cancel = program.Text(L"IDS_MCBMAN_LUM_CANCEL");
    UiRobot robot(std::chrono::seconds(30));
    OpenFromLine(robot, PhysicsScreenPropertyModel::kBrightness);
    robot.OnModal<CLUMAddjustCtrl>("the brightness popup", [&](CLUMAddjustCtrl& popup) {
        EXPECT_EQ(popup.CaptionTitle(), program.Text(L"IDS_MCBMAN_LUM_TITLE"));
        if (!popup.SyncCheck()->isChecked())
            UiRobot::Click(popup.SyncCheck());
        UiRobot::Later([&popup, apply] {
            popup.Slider(0)->setValue(64);  // green and blue follow red
            UiRobot::Click(ButtonOf(popup, apply));
        });
    });
    CancelOnceWritten<CLUMAddjustCtrl>(
        robot, "the brightness written behind the prompt",
        [this] { return Registers(ledcard::kRegisterBrightness) == Everywhere(0xFF404040u); }, cancel);
    // Moved again, and cancelled.
    OpenFromLine(robot, PhysicsScreenPropertyModel::kBrightness);
    robot.OnModal<CLUMAddjustCtrl>("the brightness popup again", [&](CLUMAddjustCtrl& popup) {
        popup.Slider(0)->setValue(10);
        UiRobot::Click(ButtonOf(popup, cancel));
    });
    Closed(robot, "the popup cancelled");
    robot.Holds("the cards kept after Cancel", [this] { return Registers(ledcard::kRegisterBrightness) == Everywhere(0xFF404040u); });
    Play(robot);

    EXPECT_EQ(Registers(ledcard::kRegisterBrightness), Everywhere(0xFF404040u)) << "64, 64, 64 kept in every card";
    QWidget* line = screen->PropertyGrid()->Editor(PhysicsScreenPropertyModel::kBrightness);
    const QLabel* shown = line ? line->findChild<QLabel*>() : nullptr;
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(), QStringLiteral("50%,50%,50%")) << "the grid's line shows the applied percentages";
}

TEST_F(ControllerPictureRoad, GammaFromThePropertyGridIsCheckedIntoEveryCardAndCancelKeepsIt)
{
    const QString cancel = program.Text(L"IDS_MCBMAN_GMA_CANCEL");
    UiRobot robot(std::chrono::seconds(60));
    OpenFromLine(robot, PhysicsScreenPropertyModel::kGamma);
    // The operator agrees to the read-back check.
    ApplyGammaA(robot, "the gamma popup", QStringLiteral("2.2"), QMessageBox::Yes, [this](CGAMAddjustCtrl& popup) {
        EXPECT_EQ(popup.CaptionTitle(), program.Text(L"IDS_MCBMAN_GMA_TITLE"));
    });
    CancelOnceWritten<CGAMAddjustCtrl>(
        robot, "the gamma written and checked",
        [this] { return Registers(ledcard::kRegisterPage) == Everywhere(0xFF434343u); }, cancel);
    OpenFromLine(robot, PhysicsScreenPropertyModel::kGamma);
    robot.OnModal<CGAMAddjustCtrl>("the gamma popup again", [&](CGAMAddjustCtrl& popup) {
        popup.TypeBox(0)->setCurrentIndex(2);  // "Custom", code 63, never applied
        UiRobot::Click(ButtonOf(popup, cancel));
    });
    Closed(robot, "the popup cancelled");
    robot.Holds("the cards kept after Cancel", [this] { return Registers(ledcard::kRegisterPage) == Everywhere(0xFF434343u); });
    Play(robot);

    EXPECT_EQ(Registers(ledcard::kRegisterPage), Everywhere(0xFF434343u)) << "A 2.2 is code 67 in every card";
    program.Card()->Locked([](sim::SimulatedSendingCard& card) {
        for (int port = 0; port < 2; ++port)
            for (int i = 0; i < (port == 0 ? sim::kStandInCardsPort0 : sim::kStandInCardsPort1); ++i)
                EXPECT_EQ(card.Port(port).Card(i)->Flash().Read(0x220000, 4), (Bytes{0x80, 67, 67, 67}))
                    << "kept in the flash of card " << i << " behind port " << port;
    });
}

TEST_F(ControllerPictureRoad, ABoxNumberFromTheBoxGridsMenuReachesItsCardAndTheCloseBoxKeepsIt)
{
    const auto stored = [&](int port, int index) {
        Bytes bytes;
        program.Card()->Locked([&](sim::SimulatedSendingCard& card) {
            bytes = card.Port(port).Card(index)->Flash().Read(BoxNumberBlock::kFlashSector * 4096, BoxNumberBlock::kSize);
        });
        return bytes;
    };
    const auto block = BoxNumberBlock::Build(L"123456789012");
    const Bytes expected(block.begin(), block.end());
    const Bytes before = stored(0, 2);
    const QString entry = program.Text(L"IDS_MCBMAN_SYSTEM_MENU_SETBOXSERIALNUMBER");
    ASSERT_FALSE(entry.isEmpty());

    UiRobot robot(std::chrono::seconds(30));
    FromGridMenu(robot, 1, 8, entry);  // the second box, P0-2: card 1 behind port 0
    robot.OnModal<CBoxSerialNumberCtrl>("the box number editor", [&](CBoxSerialNumberCtrl& editor) {
        EXPECT_TRUE(editor.CaptionTitle().endsWith(program.Text(L"IDS_MCBMAN_BOXSN_TITLE")))
            << editor.CaptionTitle().toStdString();
        editor.NumberBox()->setText(QStringLiteral("123456789012"));
        UiRobot::Click(editor.UpdateButton());
    });
    Closed(robot, "the editor closed by its successful write");
    // The third box's number typed, and the editor left by its close box.
    FromGridMenu(robot, 2, 8, entry);
    robot.OnModal<CBoxSerialNumberCtrl>("the box number editor again", [&](CBoxSerialNumberCtrl& editor) {
        editor.NumberBox()->setText(QStringLiteral("999999999999"));
        UiRobot::Later([&editor] { LeftClick(editor, editor.CloseBox().center()); });
    });
    Closed(robot, "the editor closed by its close box");
    robot.Holds("the third box's card kept after the close box", [&] { return stored(0, 2) == before; });
    Play(robot);

    EXPECT_EQ(stored(0, 1), expected) << "the second box's card took the number and keeps it in flash";
    EXPECT_EQ(stored(0, 2), before) << "the third box's card is as it was";
    EXPECT_TRUE(testsupport::EventuallyWithEvents(
        [&] { return grid->model()->index(1, 7).data().toString() == QStringLiteral("123456789012"); }))
        << "the grid shows it at its next refresh";
}

TEST_F(ControllerPictureRoad, TheBoxGridsGammaAndBrightnessWriteOnlyTheSelectedCardsOfOneVersion)
{
    // The third box's card is of version 2 (its own gamma list), the others of version 1.
    // Each card's gamma A 2.2 in its own list: code 67 in list 1, 3 in list 2.
    EachCard([](int row, sim::SimulatedReceiverCard& card) {
        card.SetInfoByte(ledcard::kInfoFirmwareVersion + 1, row == 2 ? 2 : 1);
        for (int colour = 1; colour <= 3; ++colour)
            card.SetInfoByte(colour, row == 2 ? 3 : 67);
    });
    ASSERT_TRUE(testsupport::EventuallyWithEvents(
        [&] {
            for (int row = 0; row < grid->model()->rowCount(); ++row)
                if (grid->model()->index(row, boxgrid::kColumnGamma - 1).data().toString() != QStringLiteral("A2.2,A2.2,A2.2"))
                    return false;
            return true;
        },
        std::chrono::seconds(20)))
        << "the detection has read every card's version and gamma";
    const std::vector<uint32_t> gammaBefore = Registers(ledcard::kRegisterPage);
    const std::vector<uint32_t> brightnessBefore = Registers(ledcard::kRegisterBrightness);
    const QString gammaEntry = program.Text(L"IDS_MCBMAN_SYSTEM_MENU_ADDJUST_GMA");
    const QString brightnessEntry = program.Text(L"IDS_MCBMAN_SYSTEM_MENU_ADDJUST_LUM");
    const QString cancel = program.Text(L"IDS_MCBMAN_GMA_CANCEL");
    ASSERT_FALSE(gammaEntry.isEmpty());
    ASSERT_FALSE(brightnessEntry.isEmpty());

    UiRobot robot(std::chrono::seconds(30));
    // The second and third boxes: two versions, refused with the text that says so.
    QString refusal, refusalTitle;
    Select(robot, 1, 2, boxgrid::kColumnGamma);
    FromGridMenu(robot, 2, boxgrid::kColumnGamma, gammaEntry);
    robot.OnModal<QMessageBox>("the refusal of two versions", [&](QMessageBox& box) {
        refusal = box.text();
        refusalTitle = box.windowTitle();
        UiRobot::Click(box.button(QMessageBox::Ok));
    });
    Closed(robot, "the refusal closed");
    // The first two boxes, both of version 1: A 2.5 (code 70), the check declined.
    Select(robot, 0, 1, boxgrid::kColumnGamma);
    FromGridMenu(robot, 1, boxgrid::kColumnGamma, gammaEntry);
    ApplyGammaA(robot, "the gamma popup for two cards", QStringLiteral("2.5"), QMessageBox::No);
    CancelOnceWritten<CGAMAddjustCtrl>(
        robot, "the two cards' gamma written",
        [this] { return (Registers(ledcard::kRegisterPage)[1] & 0xFFFFFFu) == 0x464646u; }, cancel);
    // The fourth box's gamma changed in the popup and cancelled.
    Select(robot, 3, 3, boxgrid::kColumnGamma);
    FromGridMenu(robot, 3, boxgrid::kColumnGamma, gammaEntry);
    robot.OnModal<CGAMAddjustCtrl>("the gamma popup cancelled", [&](CGAMAddjustCtrl& popup) {
        popup.ValueBox(0)->setCurrentIndex(popup.ValueBox(0)->findText(QStringLiteral("2.8")));
        UiRobot::Click(ButtonOf(popup, cancel));
    });
    Closed(robot, "the gamma popup closed");
    // The boxes behind port 1 but the last: brightness 64.
    Select(robot, 4, 5, boxgrid::kColumnBrightness);
    FromGridMenu(robot, 5, boxgrid::kColumnBrightness, brightnessEntry);
    robot.OnModal<CLUMAddjustCtrl>("the brightness popup for two cards", [&](CLUMAddjustCtrl& popup) {
        if (!popup.SyncCheck()->isChecked())
            UiRobot::Click(popup.SyncCheck());
        UiRobot::Later([&popup, this] {
            popup.Slider(0)->setValue(64);
            UiRobot::Click(ButtonOf(popup, program.Text(L"IDS_MCBMAN_LUM_IDOK")));
        });
    });
    CancelOnceWritten<CLUMAddjustCtrl>(
        robot, "the two cards' brightness written",
        [this] { return Registers(ledcard::kRegisterBrightness)[5] == 0xFF404040u; }, program.Text(L"IDS_MCBMAN_LUM_CANCEL"));
    Play(robot);

    EXPECT_EQ(refusal, program.Text(L"IDS_MCBMAN_VERSION_DIFF"));
    EXPECT_EQ(refusalTitle, program.Text(L"IDS_MCBMAN_VERSION_PROMPT"));
    std::vector<uint32_t> gamma = Registers(ledcard::kRegisterPage), brightness = Registers(ledcard::kRegisterBrightness);
    for (size_t row = 0; row < gamma.size(); ++row) {
        if (row < 2)
            EXPECT_EQ(gamma[row] & 0xFFFFFFu, 0x464646u) << "A 2.5 in the selected card of row " << row;
        else
            EXPECT_EQ(gamma[row], gammaBefore[row]) << "the gamma of the card of row " << row << " is as it was";
        if (row == 4 || row == 5)
            EXPECT_EQ(brightness[row], 0xFF404040u) << "64, 64, 64 in the selected card of row " << row;
        else
            EXPECT_EQ(brightness[row], brightnessBefore[row]) << "the brightness of the card of row " << row << " is as it was";
    }
}

TEST_F(ControllerPictureRoad, TheUserGammaTableFromTheBoxGridsMenuReachesEveryCardAndTheCloseBoxKeepsIt)
{
    const auto tables = [&] {
        std::vector<Bytes> read;
        EachCard([&](int, sim::SimulatedReceiverCard& card) {
            read.push_back(card.Sdram().Read(BoxNumberWriter::kUserGammaAddress, BoxNumberWriter::kUserGammaSize));
            read.push_back(card.Flash().Read(BoxNumberWriter::kUserGammaSector * 4096, BoxNumberWriter::kUserGammaSize));
        });
        return read;
    };
    const std::vector<Bytes> before = tables();
    // A rising table: value k is 64 k (the last ones kept below 65536).
    UserGammaTable typed;
    for (int k = 0; k < UserGammaTable::kValues; ++k)
        typed.SetCell(k / UserGammaTable::kColumns + 1, k % UserGammaTable::kColumns + 1, std::to_wstring(k * 64));
    const UserGammaTable::Bytes packed = typed.Pack();
    const Bytes expected(packed.begin(), packed.end());
    const QString entry = program.Text(L"IDS_MCBMAN_SYSTEM_USERGMA_TITLE");
    const auto type = [&typed](CUserGMATabDlg& editor, int shift) {
        for (int row = 1; row <= UserGammaTable::kRows; ++row)
            for (int column = 1; column <= UserGammaTable::ColumnsOfRow(row); ++column)
                editor.Grid()->item(row - 1, column - 1)->setText(
                    QString::number(std::stoi(typed.Cell(row, column)) + shift));
    };

    UiRobot robot(std::chrono::seconds(30));
    FromGridMenu(robot, 0, 1, entry);
    robot.OnModal<CUserGMATabDlg>("the user gamma table editor", [&](CUserGMATabDlg& editor) {
        EXPECT_EQ(editor.windowTitle(), entry);
        type(editor, 0);
        UiRobot::Later([&editor] { LeftClick(editor, editor.IconButton().center()); });
    });
    ChooseInMenu(robot, program.Text(L"IDS_MCBMAN_SYSTEM_USERGMA_MENU_UPDATETODEVICE"));
    robot.Then(
        "the table sent, its prompt closed",
        [] {
            // The editor on top is not enough: it stays the modal window while its
            // send's prompt shows.
            auto* editor = dynamic_cast<CUserGMATabDlg*>(UiRobot::ActiveModal());
            return editor && editor->SendsEnded() > 0;
        },
        [] {
            auto& editor = dynamic_cast<CUserGMATabDlg&>(*UiRobot::ActiveModal());
            EXPECT_TRUE(editor.LastSendOk()) << "every controller took the table";
            UiRobot::Later([&editor] { LeftClick(editor, editor.CloseBox().center()); });
        });
    Closed(robot, "the editor closed by its close box");
    // Changed again, and left by the close box without a send.
    FromGridMenu(robot, 0, 1, entry);
    robot.OnModal<CUserGMATabDlg>("the editor again", [&](CUserGMATabDlg& editor) {
        type(editor, 1);
        UiRobot::Later([&editor] { LeftClick(editor, editor.CloseBox().center()); });
    });
    Closed(robot, "the editor closed unsent");
    robot.Holds("the cards kept after the close box", [&] { return tables() == std::vector<Bytes>(before.size(), expected); });
    Play(robot);

    const std::vector<Bytes> after = tables();
    ASSERT_EQ(after.size(), before.size());
    for (size_t row = 0; row < after.size(); ++row) {
        // Each card's memory, then its flash.
        const std::string where = (row % 2 == 0 ? "the memory" : "the flash") + std::string(" of the card of row ") +
                                  std::to_string(row / 2);
        EXPECT_NE(before[row], expected) << where << " did not hold the table before";
        EXPECT_EQ(after[row], expected) << "the table typed in " << where;
    }
}

// The pixel colour correction from the box grid's menu, for a sending card of each
// device type: the four values reach every receiving card, and Exit after a change
// sends nothing. Each box's correction image size comes from its type, which the
// session builds from the loaded driver file's box designs.
class ControllerColourRoad : public ControllerPictureRoad, public ::testing::WithParamInterface<int> {
protected:
    ControllerColourRoad() : ControllerPictureRoad(GetParam()) {}
};

TEST_P(ControllerColourRoad, TheColourCorrectionFromTheBoxGridsMenuReachesEveryCardAndExitKeepsIt)
{
    // Cards that keep a correction image.
    EachCard([](int, sim::SimulatedReceiverCard& card) { card.SetInfoByte(ledcard::kInfoVerifyMode, 0x0A); });
    const auto values = [&] {
        std::vector<Bytes> read;
        EachCard([&](int, sim::SimulatedReceiverCard& card) {
            read.push_back(card.Sdram().Read(ledcard::kVerifyDataAddress + 4, 4));
        });
        return read;
    };
    const QString entry = program.Text(L"IDS_MCBMAN_SYSTEM_MENU_COLORCORRECT");
    const QString apply = QStringLiteral("应用(&A)"), exit = QStringLiteral("退出(&E)");
    ASSERT_FALSE(entry.isEmpty());

    UiRobot robot(std::chrono::seconds(40));
    FromGridMenu(robot, 0, 1, entry);
    robot.OnModal<CColorCorrectConfigDlg>("the colour correction", [&](CColorCorrectConfigDlg& dialog) {
        if (!dialog.EnableCheck()->isChecked())
            UiRobot::Click(dialog.EnableCheck());
        for (int i = 0; i < CColorCorrectConfigDlg::kValues; ++i)
            dialog.ValueBox(i)->setValue(20 + i);
        UiRobot::Click(ButtonOf(dialog, apply));
    });
    robot.OnModal<CPromptMessageDlg>("the correction's prompt", [](CPromptMessageDlg&) {});
    robot.Then(
        "the correction written, its prompt closed",
        [] { return dynamic_cast<CColorCorrectConfigDlg*>(UiRobot::ActiveModal()) != nullptr; },
        [&] {
            auto& dialog = dynamic_cast<CColorCorrectConfigDlg&>(*UiRobot::ActiveModal());
            EXPECT_EQ(dialog.Task().Prompt().Message(), L"完成") << "the prompt says every card took it";
            UiRobot::Click(ButtonOf(dialog, exit));
        });
    Closed(robot, "the colour correction closed");
    std::vector<Bytes> written;
    robot.Then("the cards read", [] { return true; }, [&] { written = values(); });
    // Changed and left by Exit.
    FromGridMenu(robot, 0, 1, entry);
    robot.OnModal<CColorCorrectConfigDlg>("the colour correction again", [&](CColorCorrectConfigDlg& dialog) {
        EXPECT_EQ(dialog.ValueBox(0)->value(), 20) << "it shows the values applied";
        dialog.ValueBox(0)->setValue(99);
        UiRobot::Click(ButtonOf(dialog, exit));
    });
    Closed(robot, "the colour correction left");
    robot.Holds("the cards kept after Exit", [&] { return values() == written; });
    Play(robot);

    const std::vector<Bytes> after = values();
    for (size_t row = 0; row < written.size(); ++row)
        EXPECT_EQ(written[row], (Bytes{20, 21, 22, 23})) << "bg, gb, gr, rg in the card of row " << row;
    EXPECT_EQ(after, written) << "Exit sent nothing";
}

INSTANTIATE_TEST_SUITE_P(EveryDeviceType, ControllerColourRoad, ::testing::Values(1, 2, 3),
                         [](const ::testing::TestParamInfo<int>& info) { return "Type" + std::to_string(info.param); });
