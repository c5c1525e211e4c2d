// The sending card's settings behind their password, as an installer reaches them
// from the staged controller manager's window on the simulated card of each device
// type: a card of type 2 or 3 has the page under the property grid, whose
// configuration button opens the no-signal picture (type 2) or, for type 3, the
// colour configuration, as the label beside it says. The configuration's password
// (set as the launcher's --set-password sets it) is asked first and a wrong one
// opens nothing; Exit leaves the card as it was, and an imported profile's Apply
// puts its GMA tables into the type-3 card's AV memory and flash.

#include "ControllerHarness.h"

#include "Halvern/carddata/ColourTableWriter.h"
#include "Halvern/dialogs/CColorCorrectGMAConfigDlg.h"
#include "Halvern/dialogs/CNODviLogoSettingDlg.h"
#include "common/widgets/CPromptMessageDlg.h"
#include "Halvern/dialogs/CSystemCardPanelDlg.h"
#include "Halvern/dialogs/CSystemOptionDlg.h"
#include "Halvern/dialogs/ControllerPasswordGate.h"
#include "Halvern/dialogs/Passwordauthentication.h"
#include "Halvern/files/ColourParameterFile.h"
#include "Halvern/plugin/CMCBPhysicsScreenCtrl.h"
#include "Halvern/startup/SenderParameterWriter.h"
#include "common/gate/PasswordGate.h"
#include "common/usb/sim/CardStateFile.h"
#include "common/usb/sim/SimulatedSendingCard.h"
#include "platform/UserFiles.h"
#include "support/Eventually.h"
#include "support/UiRobot.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

#include <gtest/gtest.h>

#include <fstream>
#include <tuple>

using Bytes = std::vector<uint8_t>;
using stagedtest::ButtonOf;
using stagedtest::ControllerHarness;
using stagedtest::UiRobot;

namespace {

constexpr const char* kPassword = "road-3";

// The AV memory of the sending card where the positive and negative GMA tables lie,
// and the same bytes of its flash sector.
struct AvTables {
    Bytes memory, flash;
    bool operator==(const AvTables&) const = default;
};

AvTables TablesOf(sim::SimulatedSendingCard& card)
{
    AvTables tables;
    card.Locked([&](sim::SimulatedSendingCard& locked) {
        tables.memory = locked.Memory().Read(ColourTableWriter::kAvSramAddress + 0x200, 1536);
        tables.flash = locked.Flash().Read(ColourTableWriter::kAvFlashSector * 0x1000 + 0xA00, 1536);
    });
    return tables;
}

// Every written page of the sending card's flash and memory: area, address, bytes.
std::vector<std::tuple<bool, uint32_t, Bytes>> Captured(sim::SimulatedSendingCard& card)
{
    sim::CardState state;
    card.Locked([&](sim::SimulatedSendingCard& locked) { state = sim::CaptureCardState(locked); });
    std::vector<std::tuple<bool, uint32_t, Bytes>> pages;
    for (const sim::CardState::Page& page : state.pages)
        pages.emplace_back(page.memory, page.address, Bytes(page.bytes.begin(), page.bytes.end()));
    return pages;
}

}  // namespace

TEST(ControllerSenderRoad, TheColourConfigurationIsBehindItsPasswordForTheTypesThatHaveIt)
{
    for (const int type : {1, 2, 3}) {
        SCOPED_TRACE("device type " + std::to_string(type));
        ControllerHarness program("_en-us", type);
        ASSERT_EQ(program.Problem(), "");
        CMCBPhysicsScreenCtrl* screen = program.WaitForScreen();
        ASSERT_NE(screen, nullptr);
        auto* page = screen->findChild<CSystemCardPanelDlg*>();
        ASSERT_NE(page, nullptr) << "the sending card's page";
        QPushButton* configure = page->Page().ConfigureButton();
        if (type == 1) {
            EXPECT_FALSE(configure->isVisibleTo(screen)) << "a card of type 1 has no such page";
            continue;
        }
        ASSERT_TRUE(testsupport::EventuallyWithEvents([&] { return configure->isVisible(); }));
        // The label beside the button says what it opens once the card's type is known.
        const QString expectedLabel = program.Text(type == 3 ? L"IDS_MCBMAN_SYSTEM_SENDERCONFIG_COLOR_CONFIG"
                                                             : L"IDS_MCBMAN_SYSTEM_SENDERCONFIG_NOSIGNAL_DVI");
        EXPECT_TRUE(testsupport::EventuallyWithEvents(
            [&] { return page->Page().ConfigureLabel()->text() == expectedLabel; }, std::chrono::seconds(5)))
            << "the label reads \"" << page->Page().ConfigureLabel()->text().toStdString() << "\"";
        if (type != 3) {
            // The no-signal picture, with no password; left with its own cancel.
            const auto before = Captured(*program.Card());
            UiRobot robot(std::chrono::seconds(30));
            robot.Then("the configuration button", [] { return true; }, [configure] { UiRobot::Click(configure); });
            robot.OnModal<CNODviLogoSettingDlg>("the no-signal picture", [](CNODviLogoSettingDlg& dialog) {
                UiRobot::Later([&dialog] { dialog.reject(); });
            });
            robot.Then("the dialog closed", [] { return UiRobot::ActiveModal() == nullptr; }, [] {});
            robot.Holds("the card as it was", [&] { return Captured(*program.Card()) == before; });
            ASSERT_TRUE(robot.Play()) << robot.FailureText();
            EXPECT_TRUE(Captured(*program.Card()) == before) << "the card is as it was";
            continue;
        }
        // The installer set the password with the launcher.
        std::ofstream(platform::UserPathOf(program.ProgramFolder().string() + "/", ControllerPasswordGate::kFileName),
                      std::ios::binary)
            << passwordgate::HashPassword(QString::fromLatin1(kPassword)).toStdString();
        const AvTables before = TablesOf(*program.Card());
        // An exported colour profile: both tables and the nine values.
        ColourParameterFile::Block exported{};
        for (size_t i = 0; i < exported.size(); ++i)
            exported[i] = static_cast<uint8_t>(i * 7 + 3);
        const std::filesystem::path profile = program.Folder() / "hall.cca";
        ASSERT_TRUE(ColourParameterFile::Save(profile, exported));

        UiRobot robot(std::chrono::seconds(30));
        QString title;
        AvTables afterExit, applied;
        Bytes block;
        const QString apply = program.Text(L"IDS_MCBMAN_CST_BTN_OK"), exit = program.Text(L"IDS_MCBMAN_CST_BTN_CANCEL");
        const auto enter = [&robot](const char* password, const std::string& what) {
            robot.OnModal<Passwordauthentication>(what, [password](Passwordauthentication& gate) {
                gate.PasswordEdit()->setText(QString::fromLatin1(password));
                UiRobot::Click(gate.EnterButton());
            });
        };
        const auto closed = [&robot](const std::string& what) {
            robot.Then(what, [] { return UiRobot::ActiveModal() == nullptr; }, [] {});
        };
        robot.Then("the configuration button", [] { return true; }, [configure] { UiRobot::Click(configure); });
        enter("guess", "the password, wrong");
        robot.OnModal<QMessageBox>("the refusal", [&](QMessageBox& refusal) {
            EXPECT_EQ(refusal.text(), program.Text(L"IDS_MCBMAN_PWD_INVALID"));
            UiRobot::Click(refusal.button(QMessageBox::Ok));
        });
        enter(kPassword, "the password, right");
        // Left with Exit: nothing reaches the card.
        robot.OnModal<CColorCorrectGMAConfigDlg>("the colour configuration", [&](CColorCorrectGMAConfigDlg& dialog) {
            title = dialog.windowTitle();
            UiRobot::Click(ButtonOf(dialog, exit));
        });
        closed("the configuration left");
        robot.Holds("the card kept after Exit", [&] { return TablesOf(*program.Card()) == before; });
        robot.Then("the card read", [] { return true; }, [&] { afterExit = TablesOf(*program.Card()); });
        if (type == 3) {
            robot.Then("the configuration button again", [] { return true; }, [configure] { UiRobot::Click(configure); });
            enter(kPassword, "the password again");
            // The shipped program has no tables of its own: a profile another
            // installation exported is imported first.
            robot.OnModal<CColorCorrectGMAConfigDlg>("the colour configuration again", [&](CColorCorrectGMAConfigDlg& dialog) {
                UiRobot::Click(ButtonOf(dialog, program.Text(L"IDS_MCBMAN_CST_BTN_LOAD")));
            });
            robot.OnModal<QFileDialog>("the profile to import", [&](QFileDialog& dialog) {
                UiRobot::ChooseFile(dialog, QString::fromStdString(profile.string()));
            });
            robot.Then(
                "the profile's tables loaded",
                [] {
                    auto* dialog = dynamic_cast<CColorCorrectGMAConfigDlg*>(UiRobot::ActiveModal());
                    return dialog && dialog->TablesLoaded();
                },
                [&] {
                    auto& dialog = dynamic_cast<CColorCorrectGMAConfigDlg&>(*UiRobot::ActiveModal());
                    block.assign(dialog.Block().begin(), dialog.Block().begin() + 1536);
                    UiRobot::Click(ButtonOf(dialog, apply));
                });
            robot.Then(
                "the tables written behind the prompt",
                [&] { return dynamic_cast<CColorCorrectGMAConfigDlg*>(UiRobot::ActiveModal()) && TablesOf(*program.Card()) != before; },
                [&] {
                    applied = TablesOf(*program.Card());
                    UiRobot::Click(ButtonOf(*UiRobot::ActiveModal(), exit));
                });
            closed("the configuration closed");
        }
        ASSERT_TRUE(robot.Play()) << robot.FailureText();

        EXPECT_EQ(title, program.Text(L"IDS_MCBMAN_CST_NAME"));
        EXPECT_EQ(afterExit, before) << "Exit keeps the card as it was";
        if (type == 3) {
            EXPECT_EQ(block, Bytes(exported.begin(), exported.begin() + 1536)) << "the dialog took the profile";
            EXPECT_EQ(applied.memory, block) << "the positive and negative tables in the card's AV memory";
            EXPECT_EQ(applied.flash, block) << "and in its flash";
        }
    }
}

TEST(ControllerSenderRoad, TheSenderPageShowsTheCardsModesAndItsRadiosAndBackupBoxWriteThem)
{
    ControllerHarness program("_en-us", 2);
    ASSERT_EQ(program.Problem(), "");
    CMCBPhysicsScreenCtrl* screen = program.WaitForScreen();
    ASSERT_NE(screen, nullptr);
    auto* panel = screen->findChild<CSystemCardPanelDlg*>();
    ASSERT_NE(panel, nullptr) << "the sending card's page";
    CSystemOptionDlg& page = panel->Page();
    // The card attached with what it keeps: DVI backup off (AV flag 0xA0) and the
    // horizontal screen mode, as the page shows once it opens.
    ASSERT_TRUE(testsupport::EventuallyWithEvents([&] { return page.HorizontalRadio()->isChecked(); }))
        << "the page shows the card's screen mode";
    EXPECT_FALSE(page.VerticalRadio()->isChecked());
    EXPECT_FALSE(page.DviBackupCheck()->isChecked());

    const auto modeAndFlag = [&] {
        Bytes memory, flash;
        program.Card()->Locked([&](sim::SimulatedSendingCard& card) {
            memory = card.Memory().Read(SenderParameterWriter::kVideoBlockAddress, 2);
            flash = card.Flash().Read(SenderParameterWriter::kParameterSector * 0x1000 + SenderParameterWriter::kVideoBlockOffset, 2);
            flash.push_back(card.Flash().Read(SenderParameterWriter::kParameterSector * 0x1000 +
                                                  SenderParameterWriter::kAvFlagOffset, 1)[0]);
        });
        return std::make_pair(memory, flash);
    };
    // The mode the card already has: a click writes nothing.
    const auto untouched = Captured(*program.Card());
    page.HorizontalRadio()->click();
    EXPECT_TRUE(Captured(*program.Card()) == untouched) << "the horizontal mode the card has is not written again";

    UiRobot robot(std::chrono::seconds(30));
    const auto written = [&robot](const std::string& what) {
        robot.Then(what + ", its prompt closed", [] { return UiRobot::ActiveModal() == nullptr; }, [] {});
    };
    robot.Then("the vertical radio", [] { return true; }, [&] { UiRobot::Click(page.VerticalRadio()); });
    robot.OnModal<CPromptMessageDlg>("the prompt of the mode's write", [](CPromptMessageDlg&) {});
    written("the vertical mode");
    robot.Then("the DVI backup box", [] { return true; }, [&] { UiRobot::Click(page.DviBackupCheck()); });
    robot.OnModal<CPromptMessageDlg>("the prompt of the backup's write", [](CPromptMessageDlg&) {});
    written("the DVI backup");
    ASSERT_TRUE(robot.Play()) << robot.FailureText();

    EXPECT_TRUE(page.VerticalRadio()->isChecked());
    EXPECT_FALSE(page.HorizontalRadio()->isChecked());
    EXPECT_TRUE(page.DviBackupCheck()->isChecked());
    const auto [memory, flash] = modeAndFlag();
    EXPECT_EQ(memory, (Bytes{0x00, 0x20})) << "the vertical mode in the card's video block";
    EXPECT_EQ(flash, (Bytes{0x00, 0x20, 0x00})) << "the mode and the backup (no-signal picture off) in its flash";
}
