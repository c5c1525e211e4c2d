// The design tool's road from a module to the card, walked as a user walks it from
// the staged design tool's main window, with the staged controller manager running
// on the simulated card behind it (its card keeping its flash in a file the test
// reads): the intelligent-setting wizard of Tools > Settings makes a module, whose
// first pass is walked in its layout step; the module is saved where the module
// designer proposes; a hub board is made of a socket of the shipped pin library; a
// box of the hub and the module, loaded on the box page of Tools > Settings, its
// display parameters checked, its standby picture set (a fill colour, then a
// picture) and the box sent to the card, whose tables then hold a box per receiving
// card; a large screen of the box; and the connection chart of Tools > Settings
// sends the screen to the card, whose memory then holds the screen's receiver
// tables; the chart is saved, exported as a driver file the controller manager
// then runs, and its saved file loaded back. Then File > New > Physical screen of two of that
// large screen, wired on the canvas with the mouse (the first wired to the
// controller's socket P0 through the port menu, a connection line from it to the
// second), is saved and taken to the card, whose tables then place the boxes of
// both large screens as the large-screen file and the canvas put them.

#include "DesignToolHarness.h"
#include "support/UiRobot.h"

#include "Caltrin/file/BoxFile.h"
#include "Caltrin/model/BoxChainCheck.h"
#include "Caltrin/pages/AutoCreateBoxDlg.h"
#include "Caltrin/pages/CBoxSettingDlg.h"
#include "Caltrin/pages/CBoxSettingParameterCtrl.h"
#include "Caltrin/pages/CSBImageSettingDlg.h"
#include "Caltrin/pages/NewBoxDesignDlg.h"
#include "Garrowen/CGarrowenImpl.h"
#include "Morvessa/PhysicsScreenFileReader.h"
#include "Renquist/model/ScreenFields.h"
#include "Renquist/ui/AutoCreateDialog.h"
#include "Renquist/ui/CRenquistImpl.h"
#include "Renquist/ui/CanvasPainter.h"
#include "Renquist/ui/NewPhysicsScreenDialog.h"
#include "Renquist/ui/PhysicsScreenCanvas.h"
#include "Renquist/ui/PhysicsScreenPanel.h"
#include "Tiberlin/LargeScreenFileReader.h"
#include "Vesperon/ui/CAutoCreateLargeScreenDlg.h"
#include "Vesperon/ui/CNewLargeScreenDlg.h"
#include "Garrowen/CHubDesignDlg.h"
#include "Garrowen/CNewHUBDlg.h"
#include "Garrowen/CSTRAddressDlg.h"
#include "Garrowen/HubGeometry.h"
#include "Tesmara/CTesmaraImpl.h"
#include "Tesmara/ui/CIEPToolbar.h"
#include "Tesmara/ui/CLedLayoutCtrl.h"
#include "Tesmara/ui/ModuleDesignPanelDlg.h"
#include "Tesmara/ui/wizard/CFirstPageSettingDlg.h"
#include "Tesmara/ui/wizard/CISSteThree.h"
#include "Tesmara/ui/wizard/CISStepFirst.h"
#include "Tesmara/ui/wizard/CISStepFour.h"
#include "Tesmara/ui/wizard/CISStepSecond.h"
#include "Tesmara/ui/wizard/CISStepSix.h"
#include "Vesperon/model/ReceivingCardCell.h"
#include "Vesperon/ui/CScreenSettingDlg.h"
#include "common/widgets/GridView.h"
#include "common/widgets/SendProgressDialog.h"
#include "outside/AppFrame/design/DesignFrameWindow.h"
#include "outside/Idrenne/SettingsDialog.h"
#include "common/usb/sim/CardStateFile.h"
#include "common/usb/sim/SenderCardReadout.h"
#include "support/Eventually.h"
#include "support/StagedCardQueries.h"
#include "support/StagedControllerRun.h"
#include "support/ScopedEnv.h"
#include "common/CardSendSession.h"
#include "platform/Archive.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMenu>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <array>
#include <functional>
#include <map>
#include <optional>
#include <poll.h>

namespace fs = std::filesystem;
using stagedtest::DesignToolHarness;
using stagedtest::UiRobot;

namespace {

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The row of the settings dialog's page list whose title is `title`.
int PageRow(idrenne::SettingsDialog& dialog, const QString& title)
{
    for (int i = 0; i < dialog.TitleList()->count(); ++i)
        if (dialog.TitleList()->item(i)->text() == title)
            return i;
    return -1;
}

// The settings dialog's page titled `title`, chosen in its page list as a user
// chooses it: the page, null when the list has no such title or the page shown is
// not a `Page`.
template <typename Page>
Page* ShowSettingsPage(idrenne::SettingsDialog& dialog, const QString& title)
{
    const int row = PageRow(dialog, title);
    if (row < 0)
        return nullptr;
    dialog.TitleList()->setCurrentRow(row);
    Page* page = UiRobot::Find<Page>(&dialog);
    return page && page->isVisible() ? page : nullptr;
}


// The visible push button of a dialog that reads `text`.
QPushButton* DialogButton(QWidget* dialog, const QString& text)
{
    for (QPushButton* button : dialog->findChildren<QPushButton*>())
        if (button->isVisible() && button->text() == text)
            return button;
    return nullptr;
}

// Selects the row of a list that reads `text`; false without one.
bool SelectRow(QListWidget* list, const QString& text)
{
    const QList<QListWidgetItem*> found = list->findItems(text, Qt::MatchExactly);
    if (found.isEmpty())
        return false;
    list->setCurrentItem(found.front());
    found.front()->setSelected(true);
    return true;
}

// The action of a menu whose text is `text`, null without one.
QAction* MenuAction(QMenu* menu, const QString& text)
{
    for (QAction* action : menu ? menu->actions() : QList<QAction*>())
        if (action->text() == text)
            return action;
    return nullptr;
}

// The open pop-up menu (the last one opened), null without one.
QMenu* OpenMenu() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// Request 23 as the player's brightness setting sends it: the card `key`'s boxes get
// the three brightness codes, which the controller manager keeps with the boxes of
// the screen it runs. True when it answered 24 with status 200.
bool SetBrightness(const testsupport::CardKey& key, uint16_t code)
{
    controllerpipes::CLocalControllerPipes pipes(controllerpipes::kStatusPipeEndpoint, HALVERN_COMMAND_PIPE, 60000);
    std::vector<uint8_t> block(halvernpipe::kBlockSize, 0), reply;
    halvernpipe::PutU32(block.data(), 0, halvernpipe::PIPE_CMD_SET_BRIGHTNESS);
    std::copy(key.begin(), key.end(), block.begin() + halvernpipe::brightness::kKeyAt);
    for (const size_t at : halvernpipe::brightness::kCodesAt)
        halvernpipe::PutU16(block.data(), at, code);
    return controllerpipes::SendPipeCommand(pipes, block, 1000, true, &reply) && reply.size() == block.size() &&
           halvernpipe::GetU32(reply.data(), 0) == 24 && halvernpipe::GetU32(reply.data(), 4) == 200;
}

// A receiving card's place: its receiver index and where its box starts.
struct CardPlace {
    int index;
    int x, y;
};

class DesignRoadTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        run.emplace("drt");  // short: socket paths
        ASSERT_TRUE(run->Ready());
        cardState.emplace("LEDSUITE_SIMULATED_CARD_STATE", (run->Folder() / "card.state").string());
        ASSERT_TRUE(run->Start());
        // The user starts once the controller manager shows the card and its receiving cards.
        const std::optional<testsupport::CardKey> found = testsupport::WaitForSimulatedCards(pipes);
        ASSERT_TRUE(found.has_value()) << ReadAll(run->Folder() / "controller.log");
        key = *found;
        tool.emplace(run->Folder() / "tool", "_zh-cn");
        ASSERT_TRUE(tool->Problem().empty()) << tool->Problem();
        module = dynamic_cast<tesmara::CTesmaraImpl*>(tool->Plugin("Tesmara"));
        ASSERT_NE(module, nullptr);
        hub = dynamic_cast<garrowen::CGarrowenImpl*>(tool->Plugin("Garrowen"));
        ASSERT_NE(hub, nullptr);
        physical = dynamic_cast<renquist::CRenquistImpl*>(tool->Plugin("Renquist"));
        ASSERT_NE(physical, nullptr);
        // The stand-in card answers each walking point at once, but a loaded machine
        // may take longer than the real 50 ms to hand the answer over.
        module->Panel()->LayoutView()->SetWalkPointTimeout(std::chrono::seconds(10));
    }
    void TearDown() override
    {
        tool.reset();
        run.reset();
        cardState.reset();
    }
    appframe::DesignFrameWindow& Window() { return tool->Window(); }
    QString TabText() { return Window().Tabs()->tabText(Window().Tabs()->currentIndex()); }

    // Tools > Settings > the intelligent setting: a single-colour module of 16 x 8
    // points in one data line group; the steps answered as the module shows them;
    // its top row walked in the layout step; step six cancelled (the box component
    // file stays in the temporary folder); the dialog closed with OK.
    void MakeModuleWithTheWizard(UiRobot& robot)
    {
        robot.Then("Tools > Settings", [] { return true; }, [this] { UiRobot::Trigger(tool->Action("ToolsSettings")); });
        robot.OnModal<idrenne::SettingsDialog>("the settings dialog", [this](idrenne::SettingsDialog& dialog) {
            auto* first = ShowSettingsPage<tesmara::CFirstPageSettingDlg>(dialog, QStringLiteral("智能设置"));
            ASSERT_NE(first, nullptr);
            first->TypeButton(tesmara::ModuleKind::SingleColour)->click();
            first->HorizontalPoints()->setText(QStringLiteral("16"));
            first->VerticalPoints()->setText(QStringLiteral("8"));
            first->DataLineGroups()->setText(QStringLiteral("1"));
            for (int i = 0; i < first->Sockets()->count(); ++i)
                wizardSockets << first->Sockets()->itemText(i);
            first->Sockets()->setCurrentIndex(first->Sockets()->findText(QStringLiteral("HUB12.mjk")));
            UiRobot::Click(first->NextButton());
        });
        robot.OnModal<tesmara::CISStepFirst>("step one", [](tesmara::CISStepFirst& step) {
            step.Status1Button()->click();
            UiRobot::Click(step.NextButton());
        });
        robot.OnModal<tesmara::CISStepSecond>("step two", [](tesmara::CISStepSecond& step) {
            step.Status1Button()->click();
            UiRobot::Click(step.NextButton());
        });
        robot.OnModal<tesmara::CISSteThree>("step three", [](tesmara::CISSteThree& step) {
            step.Rows()->setCurrentIndex(step.Rows()->findText(QStringLiteral("4")));
            UiRobot::Click(step.NextButton());
        });
        robot.OnModal<tesmara::CISStepFour>("step four", [this](tesmara::CISStepFour& step) {
            // Taken as it opens: line 1 lights red, the others stay dark.
            for (int line = 0; line < 4; ++line)
                stepFourDefaults << step.ColourBox(line)->currentText();
            UiRobot::Click(step.NextButton());
        });
        // Step five: the module's cells walked one by one as they light, then Finish.
        robot.Then(
            "step five, the layout",
            [this] {
                QWidget* modal = UiRobot::ActiveModal();
                return modal && module->Panel()->LayoutView()->window() == modal;
            },
            [] {});
        robot.Repeat(
            "the next walking point", [this] { return !module->Panel()->LayoutView()->Model().Waiting(); },
            [this] {
                tesmara::CLedLayoutCtrl* canvas = module->Panel()->LayoutView();
                const tesmara::LayoutModel& model = canvas->Model();
                const int point = model.NextPointNumber() - 1;  // row by row, as the points light
                const tesmara::LayoutViewport& view = canvas->Viewport();
                QTest::mouseClick(canvas, Qt::LeftButton, {},
                                  view.ToWindow(view.CellRect(point % model.Columns(), point / model.Columns()).center()));
            },
            [this] {
                const tesmara::LayoutModel& model = module->Panel()->LayoutView()->Model();
                return model.NextPointNumber() == model.Parameters().passLength + 1;
            });
        robot.Then("the walk finished", [this] { return !module->Panel()->LayoutView()->Model().Waiting(); },
                   [this] { UiRobot::Click(module->Panel()->WalkPointStrip()->Button(tesmara::CIEPToolbar::kFinish)); });
        robot.OnModal<tesmara::CISStepSix>("step six", [](tesmara::CISStepSix& step) { step.reject(); });
        robot.OnModal<idrenne::SettingsDialog>("the settings dialog again", [](idrenne::SettingsDialog& dialog) {
            dialog.accept();
        });
    }

    // File > Save of the wizard's module: the module designer proposes its file in
    // the user's module library, where it is saved.
    void SaveTheModule(UiRobot& robot)
    {
        robot.Then("File > Save", [] { return true; }, [this] { UiRobot::Trigger(tool->Action("FileSave")); });
        robot.OnModal<QFileDialog>("the module's file", [this](QFileDialog& dialog) {
            proposedModule = dialog.selectedFiles().value(0);
            UiRobot::ChooseFile(dialog, QString::fromStdString((tool->UserData() / "ModLib" / "P16x8.MDR").string()));
        });
    }

    // File > New > Hub board: the HUB12 socket of the shipped socket library, its data
    // pin given STR address 0 in the address window, saved.
    void MakeTheHub(UiRobot& robot)
    {
        robot.Then("File > New > Hub board", [] { return true; }, [this] { UiRobot::Trigger(tool->Action("FileNew_Garrowen")); });
        robot.OnModal<garrowen::CNewHUBDlg>("the new hub's sockets", [this](garrowen::CNewHUBDlg& dialog) {
            for (int i = 0; i < dialog.AvailableList()->count(); ++i)
                librarySockets << dialog.AvailableList()->item(i)->text();
            ASSERT_TRUE(SelectRow(dialog.AvailableList(), QStringLiteral("HUB12.mjk")));
            dialog.ChooseSelected();
            UiRobot::Click(DialogButton(&dialog, QStringLiteral("确定")));
        });
        robot.Then("the hub board", [this] { return hub->Panel()->Board().Sockets().size() == 1; }, [this] {
            garrowen::CHubDesignDlg& panel = *hub->Panel();
            const garrowen::HubSocket& socket = panel.Board().Sockets().front();
            const QPoint pin = socket.Grid().topLeft() + garrowen::HubGeometry::CellInGrid(9).center();
            QTest::mouseClick(&panel, Qt::LeftButton, {}, pin - panel.Origin());
            UiRobot::Click(UiRobot::ToolButton(&Window(), QStringLiteral("显示地址选择窗口")));
        });
        robot.Then("the address window", [this] { return hub->Panel()->AddressWindow() && hub->Panel()->AddressWindow()->isVisible(); },
                   [this] {
                       garrowen::CSTRAddressDlg* addresses = hub->Panel()->AddressWindow();
                       QTest::mouseClick(addresses, Qt::LeftButton, {}, garrowen::CSTRAddressDlg::CellRect(0).center());
                       UiRobot::Trigger(tool->Action("FileSave"));
                   });
        robot.OnModal<QFileDialog>("the hub's file", [this](QFileDialog& dialog) {
            hubFile = QString::fromStdString((run->Folder() / "HUB12-P16.HDR").string());
            UiRobot::ChooseFile(dialog, hubFile);
        });
    }

    // File > New > Box: the hub board just saved and the first controller board of
    // the catalogue; "自动" places the module of the module library twice in a row,
    // joined to the hub; saved in the user's box library, where it is proposed.
    void MakeTheBox(UiRobot& robot)
    {
        robot.Then("File > New > Box", [] { return true; }, [this] { UiRobot::Trigger(tool->Action("FileNew_Caltrin")); });
        robot.OnModal<caltrin::NewBoxDesignDlg>("the new box's parameters", [](caltrin::NewBoxDesignDlg& dialog) {
            dialog.NameEdit()->setText(QStringLiteral("BOX32x8"));
            dialog.BoardCombo()->setCurrentIndex(0);
            UiRobot::Click(DialogButton(&dialog, QStringLiteral("浏览...")));
        });
        robot.OnModal<QFileDialog>("the box's hub file", [this](QFileDialog& dialog) {
            hubBrowsedFrom = dialog.directory().absolutePath();
            UiRobot::ChooseFile(dialog, hubFile);
        });
        robot.OnModal<caltrin::NewBoxDesignDlg>(
            "the new box's parameters with the hub", [](caltrin::NewBoxDesignDlg& dialog) { UiRobot::Click(DialogButton(&dialog, QStringLiteral("确定"))); },
            [](caltrin::NewBoxDesignDlg& dialog) { return !dialog.HubEdit()->text().isEmpty(); });
        robot.Then("the box's toolbar", [this] { return UiRobot::ActiveModal() == nullptr && UiRobot::ToolButton(&Window(), QStringLiteral("自动")); },
                   [this] { UiRobot::Click(UiRobot::ToolButton(&Window(), QStringLiteral("自动"))); });
        robot.OnModal<caltrin::AutoCreateBoxDlg>("the automatic box", [this](caltrin::AutoCreateBoxDlg& dialog) {
            for (int i = 0; i < dialog.ModuleCombo()->count(); ++i)
                libraryModules << dialog.ModuleCombo()->itemText(i);
            dialog.ModuleCombo()->setCurrentIndex(dialog.ModuleCombo()->findText(QStringLiteral("P16x8.MDR")));
            dialog.RowsEdit()->setText(QStringLiteral("1"));
            dialog.PerRowEdit()->setText(QStringLiteral("2"));
            UiRobot::Later([&dialog] {
                if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
                    buttons->button(QDialogButtonBox::Ok)->click();
            });
        });
        robot.Then("File > Save of the box", [] { return UiRobot::ActiveModal() == nullptr; },
                   [this] { UiRobot::Trigger(tool->Action("FileSave")); });
        robot.OnModal<QFileDialog>("the box's file", [this](QFileDialog& dialog) {
            proposedBox = dialog.selectedFiles().value(0);
            boxFile = QString::fromStdString((tool->UserData() / "BoxLib" / "BOX32x8.BDT").string());
            UiRobot::ChooseFile(dialog, boxFile);
        });
        // The display parameters before the write: Cancel writes nothing; File > Save
        // again, and OK writes the box.
        robot.OnModal<caltrin::CBoxSettingParameterCtrl>("the box's display parameters", [](caltrin::CBoxSettingParameterCtrl& page) {
            page.reject();
        });
        robot.Then("File > Save of the box again", [] { return UiRobot::ActiveModal() == nullptr; }, [this] {
            boxWrittenOnCancel = fs::exists(boxFile.toStdString());
            UiRobot::Trigger(tool->Action("FileSave"));
        });
        robot.OnModal<QFileDialog>("the box's file again", [this](QFileDialog& dialog) { UiRobot::ChooseFile(dialog, boxFile); });
        AcceptTheDisplayParameters(robot, "the box's display parameters again");
    }

    // The display parameter page a box's save shows before it writes, taken with OK.
    static void AcceptTheDisplayParameters(UiRobot& robot, const std::string& what)
    {
        robot.OnModal<caltrin::CBoxSettingParameterCtrl>(what, [](caltrin::CBoxSettingParameterCtrl& page) {
            if (auto* buttons = page.findChild<QDialogButtonBox*>())
                UiRobot::Click(buttons->button(QDialogButtonBox::Ok));
        });
    }

    // Tools > Settings from the window's menu, once no dialog is open.
    void ChooseToolsSettings(UiRobot& robot, const std::string& what)
    {
        robot.Then("Tools > Settings " + what, [] { return UiRobot::ActiveModal() == nullptr; },
                   [this] { UiRobot::Trigger(tool->Action("ToolsSettings")); });
    }

    // Tools > Settings > the box page ("接收卡"): "Load file" takes the box file just
    // saved (its base parameters then fixed); the display parameters chosen in their
    // lists and "Check"ed; "Standby picture": a fill colour, then a picture browsed,
    // OK; "Send to the receiving cards" under the progress dialog; the dialog closed
    // with OK, and File > Save writes what the page and the standby dialog changed.
    void SetTheBoxOnItsPage(UiRobot& robot)
    {
        ChooseToolsSettings(robot, "for the box");
        robot.OnModal<idrenne::SettingsDialog>("the box page", [this](idrenne::SettingsDialog& dialog) {
            boxPage = ShowSettingsPage<caltrin::CBoxSettingDlg>(dialog, QStringLiteral("接收卡"));
            ASSERT_NE(boxPage, nullptr);
            // The component the wizard announced, taken when the page first showed; a
            // copy of it browsed as a user takes a component file.
            announcedComponent = boxPage->ComponentEdit()->text();
            browsedComponent = QString::fromStdString((run->Folder() / "P16x8.MHR").string());
            std::error_code copied;
            fs::copy_file(announcedComponent.toStdString(), browsedComponent.toStdString(), copied);
            UiRobot::Click(boxPage->ComponentBrowseButton());
        });
        robot.OnModal<QFileDialog>("the page's component file", [this](QFileDialog& dialog) { UiRobot::ChooseFile(dialog, browsedComponent); });
        robot.OnModal<idrenne::SettingsDialog>(
            "the browsed component on the page",
            [this](idrenne::SettingsDialog&) {
                browsedInfo = boxPage->ComponentInfo()->text();
                UiRobot::Click(boxPage->LoadButton());
            },
            [this](idrenne::SettingsDialog&) { return boxPage->ComponentEdit()->text() == browsedComponent; });
        robot.OnModal<QFileDialog>("the page's box file", [this](QFileDialog& dialog) { UiRobot::ChooseFile(dialog, boxFile); });
        robot.Then(
            "the box on the page",
            [this] { return dynamic_cast<idrenne::SettingsDialog*>(UiRobot::ActiveModal()) && !boxPage->NameEdit()->text().isEmpty(); },
            [this] {
                pageShown = {boxPage->NameEdit()->text(), boxPage->PointsAcrossEdit()->text(), boxPage->PointsDownEdit()->text()};
                pageNameEditable = boxPage->NameEdit()->isEnabled();
                auto choose = [](QComboBox* combo, const QString& text) {
                    const int at = combo->findText(text);
                    ASSERT_GE(at, 0) << text.toStdString();
                    combo->setCurrentIndex(at);
                };
                choose(boxPage->FrameRateCombo(), QStringLiteral("85"));
                choose(boxPage->VideoFrameRateCombo(), QStringLiteral("50"));
                choose(boxPage->OutputGrayCombo(), QStringLiteral("12"));
                QComboBox* refresh = boxPage->RefreshFrequencyCombo();
                ASSERT_GT(refresh->count(), 1);
                refresh->setCurrentIndex(refresh->count() - 1);
                chosenRefresh = refresh->currentText().toInt();
                UiRobot::Click(boxPage->CheckButton());
            });
        robot.Then("the checked parameters", [this] { return !boxPage->MessageLine()->text().isEmpty(); }, [this] {
            checkLine = boxPage->MessageLine()->text();
            UiRobot::Click(boxPage->StandbyButton());
        });
        robot.OnModal<caltrin::CSBImageSettingDlg>("the standby picture", [this](caltrin::CSBImageSettingDlg& dialog) {
            colourBefore = dialog.ColourLabel()->text();
            UiRobot::Click(dialog.FillColourButton());
        });
        robot.OnModal<QColorDialog>("the fill colour", [](QColorDialog& dialog) {
            dialog.setCurrentColor(QColor(0, 128, 255));
            if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
                UiRobot::Click(buttons->button(QDialogButtonBox::Ok));
        });
        robot.OnModal<caltrin::CSBImageSettingDlg>(
            "the standby picture in its colour",
            [this](caltrin::CSBImageSettingDlg& dialog) {
                colourShown = dialog.ColourLabel()->text();
                colourPreview = dialog.PreviewFrame()->grab().toImage();
                UiRobot::Click(dialog.BrowseButton());
            },
            [this](caltrin::CSBImageSettingDlg& dialog) { return dialog.ColourLabel()->isVisible() && dialog.ColourLabel()->text() != colourBefore; });
        robot.OnModal<QFileDialog>("the standby picture's file", [this](QFileDialog& dialog) {
            UiRobot::ChooseFile(dialog, QString::fromStdString(standbyPicture.string()));
        });
        robot.OnModal<caltrin::CSBImageSettingDlg>(
            "the standby picture with its picture",
            [this](caltrin::CSBImageSettingDlg& dialog) {
                pictureSizeShown = {dialog.WidthValue()->text(), dialog.HeightValue()->text()};
                picturePreview = dialog.PreviewFrame()->grab().toImage();
                UiRobot::Click(dialog.OkButton());
            },
            [](caltrin::CSBImageSettingDlg& dialog) { return dialog.WidthValue()->isVisible(); });
        robot.OnModal<idrenne::SettingsDialog>("the box page's send", [this](idrenne::SettingsDialog&) { UiRobot::Click(boxPage->SendButton()); });
        robot.OnModal<cardsend::SendProgressDialog>("the box send's progress", [this](cardsend::SendProgressDialog& progress) { sendProgress = &progress; });
        // The page shows the send's last line once the progress's run has returned,
        // which is after its window has gone.
        robot.Then(
            "the box send's end on the page",
            [this] {
                return sendProgress && !sendProgress->isVisible() && !sendProgress->Lines().empty() &&
                       boxPage->MessageLine()->text() == QString::fromStdWString(sendProgress->Lines().back());
            },
            [this] {
                boxSendLines = sendProgress->Lines();
                boxSendShown = boxPage->MessageLine()->text();
                if (auto* dialog = dynamic_cast<idrenne::SettingsDialog*>(UiRobot::ActiveModal()))
                    dialog->accept();
            });
        robot.Then("File > Save of the set box", [] { return UiRobot::ActiveModal() == nullptr; },
                   [this] { UiRobot::Trigger(tool->Action("FileSave")); });
        AcceptTheDisplayParameters(robot, "the set box's display parameters");
    }

    // File > New > Large screen of the first controller model: "自动添加箱体" lays
    // four of the box in a row, connected; saved.
    void MakeTheLargeScreen(UiRobot& robot)
    {
        robot.Then("File > New > Large screen", [] { return true; },
                   [this] { UiRobot::Trigger(tool->Action("FileNew_Vesperon")); });
        robot.OnModal<vesperon::CNewLargeScreenDlg>("the new large screen", [](vesperon::CNewLargeScreenDlg& dialog) {
            dialog.NameEdit()->setText(QStringLiteral("HALL"));
            dialog.ModelList()->setCurrentIndex(0);
            UiRobot::Click(DialogButton(&dialog, QStringLiteral("确定")));
        });
        robot.Then("the large screen's toolbar",
                   [this] { return UiRobot::ActiveModal() == nullptr && UiRobot::ToolButton(&Window(), QStringLiteral("自动添加箱体")); },
                   [this] { UiRobot::Click(UiRobot::ToolButton(&Window(), QStringLiteral("自动添加箱体"))); });
        robot.OnModal<vesperon::CAutoCreateLargeScreenDlg>("the automatic large screen",
                                                           [](vesperon::CAutoCreateLargeScreenDlg& dialog) {
                                                               dialog.AcrossEdit()->setText(QStringLiteral("4"));
                                                               dialog.DownEdit()->setText(QStringLiteral("1"));
                                                               UiRobot::Click(DialogButton(&dialog, QStringLiteral("浏览...")));
                                                           });
        robot.OnModal<QFileDialog>("the large screen's box", [this](QFileDialog& dialog) { UiRobot::ChooseFile(dialog, boxFile); });
        robot.OnModal<vesperon::CAutoCreateLargeScreenDlg>(
            "the automatic large screen with its box",
            [](vesperon::CAutoCreateLargeScreenDlg& dialog) {
                if (auto* connect = dialog.findChild<QCheckBox*>())
                    connect->setChecked(true);
                UiRobot::Click(DialogButton(&dialog, QStringLiteral("确定")));
            },
            [](vesperon::CAutoCreateLargeScreenDlg& dialog) { return dialog.Design().has_value(); });
        robot.Then("File > Save of the large screen", [] { return UiRobot::ActiveModal() == nullptr; },
                   [this] { UiRobot::Trigger(tool->Action("FileSave")); });
        robot.OnModal<QFileDialog>("the large screen's file", [this](QFileDialog& dialog) {
            proposedScreen = dialog.selectedFiles().value(0);
            screenFile = QString::fromStdString((run->Folder() / "HALL.LDT").string());
            UiRobot::ChooseFile(dialog, screenFile);
        });
    }

    // Tools > Settings > the connection chart: four cards across and two down, the
    // top row on P0, three of the bottom row on P1 (as the simulated card has them)
    // and an empty place; the box as the default box; numbered by the first cable
    // layout; "Send to the card" under the progress dialog; the dialog closed with OK.
    void SendTheChart(UiRobot& robot)
    {
        ChooseToolsSettings(robot, "for the chart");
        robot.OnModal<idrenne::SettingsDialog>("the connection chart", [this](idrenne::SettingsDialog& dialog) {
            chart = ShowSettingsPage<vesperon::CScreenSettingDlg>(dialog, QStringLiteral("屏幕连接"));
            ASSERT_NE(chart, nullptr);
            chart->ColumnsEdit().setValue(4);
            chart->RowsEdit().setValue(2);
            UiRobot::Click(DialogButton(chart, QStringLiteral("载入...")));
        });
        robot.OnModal<QFileDialog>("the chart's default box", [this](QFileDialog& dialog) { UiRobot::ChooseFile(dialog, boxFile); });
        robot.Then("the chart's ports and numbers",
                   [this] { return dynamic_cast<idrenne::SettingsDialog*>(UiRobot::ActiveModal()) && chart->Chart().DefaultBox().design; },
                   [this] {
                       auto pick = [this](int row, int column, int port) {
                           gridkit::GridView& grid = chart->Grid();
                           const gridkit::PixelRect cell = grid.Model().CellRect({row, column});
                           const QPoint at = QPoint(cell.x + cell.width / 2, cell.y + cell.height / 2) - grid.ViewportOrigin();
                           QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
                           chart->PortChoice().setCurrentIndex(port);
                           emit chart->PortChoice().activated(port);
                       };
                       for (int column = 1; column <= 3; ++column)
                           pick(2, column, vesperon::kPortP1);
                       pick(2, 4, vesperon::kPortEmpty);
                       chart->STypeConnection().setChecked(true);
                       chart->LayoutChoice().setCurrentIndex(0);
                       emit chart->LayoutChoice().activated(0);
                       UiRobot::Click(&chart->SendButton());
                   });
        robot.OnModal<cardsend::SendProgressDialog>("the send's progress", [this](cardsend::SendProgressDialog& progress) { sendProgress = &progress; });
        robot.Then("the send's end", [this] { return sendProgress && !sendProgress->isVisible(); }, [this] {
            sendLines = sendProgress->Lines();
            if (auto* dialog = dynamic_cast<idrenne::SettingsDialog*>(UiRobot::ActiveModal()))
                dialog->accept();
        });
    }

    // Tools > Settings > the connection chart sent before, now one card across and
    // eight down: the top four on P0, three on P1 and an empty place at the bottom,
    // numbered by the first cable layout; "Send to the card" again under the progress dialog; the dialog closed with OK.
    // The controller manager is on the screen of the first send, of the same name.
    void SendASecondChart(UiRobot& robot)
    {
        ChooseToolsSettings(robot, "for the second chart");
        robot.OnModal<idrenne::SettingsDialog>("the second chart", [this](idrenne::SettingsDialog& dialog) {
            ASSERT_EQ(ShowSettingsPage<vesperon::CScreenSettingDlg>(dialog, QStringLiteral("屏幕连接")), chart);
            chart->ColumnsEdit().setValue(1);
            chart->RowsEdit().setValue(8);
            for (int row = 1; row <= 8; ++row) {  // each place chosen: a place keeps its port when the chart is resized
                gridkit::GridView& grid = chart->Grid();
                const gridkit::PixelRect cell = grid.Model().CellRect({row, 1});
                grid.verticalScrollBar()->setValue(cell.y - grid.viewport()->height() / 2);  // as the user scrolls to it
                const QPoint at = QPoint(cell.x + cell.width / 2, cell.y + cell.height / 2) - grid.ViewportOrigin();
                ASSERT_TRUE(grid.viewport()->rect().contains(at)) << "row " << row << " in sight";
                QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
                const int port = row == 8 ? vesperon::kPortEmpty : row > 4 ? vesperon::kPortP1 : vesperon::kPortP0;
                chart->PortChoice().setCurrentIndex(port);
                emit chart->PortChoice().activated(port);
            }
            chart->STypeConnection().setChecked(true);  // numbered anew by the first cable layout
            chart->LayoutChoice().setCurrentIndex(0);
            emit chart->LayoutChoice().activated(0);
            UiRobot::Click(&chart->SendButton());
        });
        robot.OnModal<cardsend::SendProgressDialog>("the second send's progress", [this](cardsend::SendProgressDialog& progress) {
            secondProgress = &progress;
        });
        robot.Then("the second send's end", [this] { return secondProgress && !secondProgress->isVisible(); }, [this] {
            secondSendLines = secondProgress->Lines();
            if (auto* dialog = dynamic_cast<idrenne::SettingsDialog*>(UiRobot::ActiveModal()))
                dialog->accept();
        });
    }

    // A prompt of the chart page that reads `text`, answered with its button.
    static void Acknowledge(UiRobot& robot, const std::string& what, const QString& text)
    {
        robot.OnModal<QMessageBox>(
            what, [](QMessageBox& box) { UiRobot::Click(box.buttons().value(0)); },
            [text](QMessageBox& box) { return box.text() == text; });
    }

    // What the chart shows: its counts, and per place of the grid the cell's text.
    std::vector<std::wstring> ChartShown()
    {
        std::vector<std::wstring> shown{std::to_wstring(chart->ColumnsEdit().value()) + L" x " +
                                        std::to_wstring(chart->RowsEdit().value())};
        const gridkit::GridModel& grid = chart->Grid().Model();
        for (int row = 1; row < grid.RowCount(); ++row)
            for (int column = 1; column < grid.ColumnCount(); ++column)
                shown.push_back(grid.Text({row, column}));
        return shown;
    }

    // Tools > Settings > the connection chart sent before: "Save file" writes the
    // chart, "Export large-screen driver" (with "Load the exported large-screen", as
    // the page offers it) the screen's driver file, each where the user chose and
    // acknowledged; the chart is spoilt (two cards by one) and "Load file" takes the
    // saved chart back; the dialog closed with OK.
    void ExportAndLoadTheChart(UiRobot& robot)
    {
        ChooseToolsSettings(robot, "for the chart's export");
        robot.OnModal<idrenne::SettingsDialog>("the chart to save", [this](idrenne::SettingsDialog& dialog) {
            ASSERT_EQ(ShowSettingsPage<vesperon::CScreenSettingDlg>(dialog, QStringLiteral("屏幕连接")), chart);
            exportedChart = ChartShown();
            UiRobot::Click(&chart->SaveFileButton());
        });
        robot.OnModal<QFileDialog>("the chart's file", [this](QFileDialog& dialog) {
            chartFile = QString::fromStdString((run->Folder() / "HALL.BCN").string());
            UiRobot::ChooseFile(dialog, chartFile);
        });
        Acknowledge(robot, "the chart saved", QStringLiteral("保存成功"));
        robot.OnModal<idrenne::SettingsDialog>("the chart to export", [this](idrenne::SettingsDialog&) {
            loadExportedOffered = chart->LoadExported().isChecked();
            UiRobot::Click(&chart->ExportButton());
        });
        robot.OnModal<QFileDialog>("the exported driver's file", [this](QFileDialog& dialog) {
            exportFile = QString::fromStdString((run->Folder() / "HALLEXP.PDT").string());
            UiRobot::ChooseFile(dialog, exportFile);
        });
        Acknowledge(robot, "the driver exported", QStringLiteral("导出成功！"));
        robot.OnModal<idrenne::SettingsDialog>("the chart spoilt", [this](idrenne::SettingsDialog&) {
            for (uint16_t port = 0; port < 2; ++port)
                exportedPorts[port] = chart->Chart().PortList(port);  // in cable order, as the export checked them
            chart->ColumnsEdit().setValue(2);
            chart->RowsEdit().setValue(1);
            spoiltChart = ChartShown();
            UiRobot::Click(&chart->LoadFileButton());
        });
        robot.OnModal<QFileDialog>("the chart file to load", [this](QFileDialog& dialog) { UiRobot::ChooseFile(dialog, chartFile); });
        robot.OnModal<idrenne::SettingsDialog>(
            "the loaded chart",
            [this](idrenne::SettingsDialog& dialog) {
                loadedChart = ChartShown();
                dialog.accept();
            },
            [this](idrenne::SettingsDialog&) { return chart->ColumnsEdit().value() != 2; });
    }

    // Where the mouse finds a large screen's connection point on the physical-screen
    // canvas (`screen` in creation order, `point` 1 or 2), in the canvas window's
    // coordinates (the visible area starts past the rulers).
    QPoint ConnectionPoint(size_t screen, int point)
    {
        renquist::PhysicsScreenCanvas* canvas = physical->Panel()->Canvas();
        const design::LogicScreenRecord& s = physical->Panel()->Session().Document().screens.at(screen);
        const renquist::CanvasView view = canvas->View();
        return renquist::CanvasPainter::Origin(s, view) +
               QPoint(renquist::PointX(s, point), renquist::PointY(s, point)) * view.zoom +
               QPoint(renquist::PhysicsScreenCanvas::kRuler, renquist::PhysicsScreenCanvas::kRuler);
    }

    // File > New > Physical screen of the first controller model; "自动添加大屏" lays
    // two of the large screen just saved side by side, unconnected; the first's
    // point 1 wired to the socket P0 as its master through the port menu (a right
    // click on the point); in line mode ("连线") a click on the first's point 2 and a
    // right click on the second's point 1 draw the line between them; saved.
    void MakeThePhysicalScreen(UiRobot& robot)
    {
        robot.Then("File > New > Physical screen", [] { return UiRobot::ActiveModal() == nullptr; },
                   [this] { UiRobot::Trigger(tool->Action("FileNew_Renquist")); });
        robot.OnModal<renquist::NewPhysicsScreenDialog>("the new physical screen", [](renquist::NewPhysicsScreenDialog& dialog) {
            dialog.NameEdit()->setText(QStringLiteral("HALLPS"));
            dialog.ModelBox()->setCurrentIndex(0);
            UiRobot::Click(DialogButton(&dialog, QStringLiteral("确定")));
        });
        robot.Then("the physical screen's toolbar",
                   [this] { return UiRobot::ActiveModal() == nullptr && UiRobot::ToolButton(&Window(), QStringLiteral("自动添加大屏")); },
                   [this] { UiRobot::Click(UiRobot::ToolButton(&Window(), QStringLiteral("自动添加大屏"))); });
        robot.OnModal<renquist::AutoCreateDialog>("the automatic physical screen", [](renquist::AutoCreateDialog& dialog) {
            dialog.ColumnsEdit()->setText(QStringLiteral("2"));
            dialog.RowsEdit()->setText(QStringLiteral("1"));
            dialog.ConnectBox()->setChecked(false);
            UiRobot::Click(DialogButton(&dialog, QStringLiteral("浏览...")));
        });
        robot.OnModal<QFileDialog>("the physical screen's large screen", [this](QFileDialog& dialog) { UiRobot::ChooseFile(dialog, screenFile); });
        robot.OnModal<renquist::AutoCreateDialog>(
            "the automatic physical screen with its large screen",
            [](renquist::AutoCreateDialog& dialog) { UiRobot::Click(DialogButton(&dialog, QStringLiteral("确定"))); },
            [](renquist::AutoCreateDialog& dialog) { return !dialog.FileEdit()->text().isEmpty(); });
        robot.Then("the two large screens",
                   [this] { return UiRobot::ActiveModal() == nullptr && physical->Panel()->Session().Document().screens.size() == 2; },
                   [this] {
                       const QPoint at = ConnectionPoint(0, 1);
                       UiRobot::Later([this, at] { QTest::mouseClick(physical->Panel()->Canvas(), Qt::RightButton, {}, at); });
                   });
        robot.Then("the port menu", [] { return MenuAction(OpenMenu(), QStringLiteral("   P0")) != nullptr; }, [] {
            QMenu* menu = OpenMenu();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(MenuAction(menu, QStringLiteral("   P0"))).center());
        });
        robot.Then("the socket P0's menu", [] { return MenuAction(OpenMenu(), QStringLiteral("   主   ")) != nullptr; }, [] {
            QMenu* menu = OpenMenu();
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(MenuAction(menu, QStringLiteral("   主   "))).center());
        });
        robot.Then("line mode", [] { return OpenMenu() == nullptr; },
                   [this] { UiRobot::Click(UiRobot::ToolButton(&Window(), QStringLiteral("连线"))); });
        robot.Then("the connection line", [this] { return physical->Panel()->Canvas()->LineMode(); }, [this] {
            renquist::PhysicsScreenCanvas* canvas = physical->Panel()->Canvas();
            QTest::mouseClick(canvas, Qt::LeftButton, {}, ConnectionPoint(0, 2));
            QTest::mouseClick(canvas, Qt::RightButton, {}, ConnectionPoint(1, 1));
            QTest::keyClick(canvas, Qt::Key_Escape);  // out of line mode
            UiRobot::Trigger(tool->Action("FileSave"));
        });
        robot.OnModal<QFileDialog>("the physical screen's file", [this](QFileDialog& dialog) {
            physicalFile = QString::fromStdString((run->Folder() / "HALLPS.PDT").string());
            UiRobot::ChooseFile(dialog, physicalFile);
        });
        robot.Then("the physical screen saved", [] { return UiRobot::ActiveModal() == nullptr; }, [] {});
    }

    // The box page's walk: what the page and the standby dialog showed, what its send
    // left on the card, and what the saved box file holds.
    void ExpectTheBoxPageSet()
    {
        EXPECT_EQ(pageShown, (std::array<QString, 3>{QStringLiteral("BOX32x8"), QStringLiteral("32"), QStringLiteral("8")}))
            << "the page shows the loaded box";
        EXPECT_FALSE(pageNameEditable) << "the loaded box's base parameters are fixed";
        EXPECT_EQ(checkLine, QStringLiteral("参数正确"));

        // The fill colour fills the whole preview; the picture, twice as wide as high,
        // is shrunk to the preview's width and centred, its halves as they are.
        EXPECT_EQ(colourShown, QStringLiteral("R[  0]G[128]B[255]"));
        ASSERT_EQ(colourPreview.size(), QSize(caltrin::CSBImageSettingDlg::kPreviewWidth, caltrin::CSBImageSettingDlg::kPreviewHeight));
        int otherThanTheColour = 0;
        for (int y = 0; y < colourPreview.height(); ++y)
            for (int x = 0; x < colourPreview.width(); ++x)
                otherThanTheColour += colourPreview.pixelColor(x, y) != QColor(0, 128, 255);
        EXPECT_EQ(otherThanTheColour, 0);
        EXPECT_EQ(pictureSizeShown, (std::array<QString, 2>{QStringLiteral("200"), QStringLiteral("100")}));
        ASSERT_EQ(picturePreview.size(), colourPreview.size());
        EXPECT_EQ(picturePreview.pixelColor(40, 52), QColor(Qt::red));
        EXPECT_EQ(picturePreview.pixelColor(120, 52), QColor(Qt::blue));
        for (const QPoint above : {QPoint(40, 5), QPoint(120, 98)}) {
            const QColor seen = picturePreview.pixelColor(above);
            EXPECT_TRUE(seen != QColor(Qt::red) && seen != QColor(Qt::blue)) << "outside the picture at " << above.y();
        }

        // The send: its last line on the progress and on the page; the card's tables
        // hold a box per receiving card the card line counted, each at the origin of
        // its port's picture.
        ASSERT_FALSE(boxSendLines.empty());
        EXPECT_EQ(boxSendLines.back(), L"发送完成...");
        EXPECT_EQ(boxSendShown, QStringLiteral("发送完成..."));
        std::array<int, 2> cards{-1, -1};
        const QRegularExpression cardLine(QStringLiteral(R"(\(P0\) \[(\d+)\].*\(P1\) \[(\d+)\])"));
        for (const std::wstring& line : boxSendLines)
            if (const QRegularExpressionMatch found = cardLine.match(QString::fromStdWString(line)); found.hasMatch())
                cards = {found.captured(1).toInt(), found.captured(2).toInt()};
        ASSERT_GT(cards[0] + cards[1], 0) << "the card line counts the receiving cards";
        EXPECT_EQ(fs::path(testsupport::DriverTextOf(pipes, key)).filename(), "tempscreen.PDT");
        ExpectReceiverTables("the box page's send", [&cards](uint16_t port) {
            std::vector<CardPlace> places;
            for (int card = 0; card < cards[port]; ++card)
                places.push_back({card, 0, 0});
            return places;
        });

        // The box file as the box designer's reader reads it.
        caltrin::BoxDocument saved;
        ASSERT_TRUE(caltrin::BoxFile::Load(boxFile.toStdString(), saved));
        EXPECT_EQ(saved.header.frameRate, 85);
        EXPECT_EQ(saved.header.outputGreyLevel, 12);
        EXPECT_EQ(saved.header.refreshFrequency, chosenRefresh);
        EXPECT_FALSE(saved.standby.colourMode) << "the picture was chosen last";
        const std::string bytes = ReadAll(standbyPicture);
        EXPECT_TRUE(saved.standby.picture == std::vector<uint8_t>(bytes.begin(), bytes.end()))
            << "the picture file's bytes, " << saved.standby.picture.size() << " of " << bytes.size();
    }

    // The chart's export and its load: the files where the user chose them, the
    // exported driver run by the controller manager and holding the chart's boxes port
    // by port, and the loaded chart showing what was saved (each place's name, port,
    // number and size), not the spoilt one.
    void ExpectTheChartExportedAndLoaded()
    {
        EXPECT_TRUE(loadExportedOffered);
        ASSERT_TRUE(fs::is_regular_file(chartFile.toStdString()));
        ASSERT_TRUE(fs::is_regular_file(exportFile.toStdString()));
        // The export hands the file over without waiting for the controller manager,
        // which loads it in its own time.
        const fs::path exportedDriver = exportFile.toStdString();
        fs::path running;
        EXPECT_TRUE(testsupport::Eventually(
            [&] { return (running = testsupport::DriverTextOf(pipes, key)) == exportedDriver; }, std::chrono::seconds(60)))
            << "the controller manager runs the exported driver, not " << running;
        EXPECT_NE(spoiltChart, exportedChart);
        EXPECT_EQ(loadedChart, exportedChart);

        std::optional<platform::CArchive> archive = platform::CArchive::StreamFile(exportFile.toStdString());
        ASSERT_TRUE(archive.has_value());
        morvessa::PhysicsScreenContent content;
        ASSERT_TRUE(morvessa::PhysicsScreenFileReader::Read(*archive, content, {}));
        using Box = std::array<int, 5>;  // port, x, y, width, height
        std::vector<Box> exported, chartBoxes;
        ASSERT_TRUE(content.lineBoards);
        for (size_t board = 0; board < content.lineBoards->size(); ++board)
            for (const design::LogicScreenRef& screen : (*content.lineBoards)[board].lstLogicScreens)
                for (const design::ScreenBoxItem& box : screen->lstBoxes)
                    exported.push_back({static_cast<int>(board), screen->lX + box.sX, screen->lY + box.sY, box.sWidth, box.sHeight});
        for (uint16_t port = 0; port < 2; ++port)
            for (const vesperon::ReceivingCardCell& cell : exportedPorts[port])
                chartBoxes.push_back({port, cell.offsetX, cell.offsetY, cell.width, cell.height});
        EXPECT_EQ(chartBoxes.size(), 7u) << "four cards on P0, three on P1";
        EXPECT_EQ(exported, chartBoxes) << "a line board per port, its boxes in cable order where the chart puts them";
    }

    // The receiver tables of both ports as the card's flash holds them (its state
    // file, written soon after a change) match the places `expected` gives per port.
    void ExpectReceiverTables(const std::string& what, const std::function<std::vector<CardPlace>(uint16_t)>& expected)
    {
        // The stand-in card's tables for its model (device type 1): sectors 0x110, 0x111.
        constexpr uint32_t kTables[2] = {0x110000, 0x111000};
        std::array<std::map<int, std::array<uint8_t, 4>>, 2> wanted;
        for (uint16_t port = 0; port < 2; ++port)
            for (const CardPlace& place : expected(port))
                wanted[port][place.index] = {static_cast<uint8_t>(0x80 | (place.y >> 8)), static_cast<uint8_t>(place.y),
                                             static_cast<uint8_t>(place.x >> 8), static_cast<uint8_t>(place.x)};
        std::array<sim::CardReceiverTable, 2> tables;
        auto matches = [&] {
            sim::SimulatedClock clock;
            sim::SimulatedSendingCard card(clock);
            if (!sim::LoadCardState(run->Folder() / "card.state", card))
                return false;
            bool all = true;
            for (size_t port = 0; port < 2; ++port) {
                tables[port] = sim::ReadReceiverTable(card, kTables[port]);
                all = all && tables[port].valid && tables[port].boxCount == wanted[port].size() &&
                      tables[port].entries == wanted[port];
            }
            return all;
        };
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (!matches() && std::chrono::steady_clock::now() < deadline)
            ::poll(nullptr, 0, 100);
        for (size_t port = 0; port < 2; ++port) {
            SCOPED_TRACE(what + ", port P" + std::to_string(port));
            ASSERT_TRUE(tables[port].valid) << "the table's check bytes";
            EXPECT_EQ(tables[port].boxCount, wanted[port].size());
            EXPECT_EQ(tables[port].entries, wanted[port]);
        }
    }

    std::optional<testsupport::StagedControllerRun> run;
    controllerpipes::CLocalControllerPipes pipes;
    testsupport::CardKey key{};
    std::optional<testsupport::ScopedEnv> cardState;
    std::optional<DesignToolHarness> tool;
    tesmara::CTesmaraImpl* module = nullptr;
    garrowen::CGarrowenImpl* hub = nullptr;
    renquist::CRenquistImpl* physical = nullptr;
    QString proposedModule, hubFile, hubBrowsedFrom, proposedBox, boxFile, proposedScreen, screenFile, physicalFile;
    QStringList librarySockets, libraryModules;
    QStringList wizardSockets, stepFourDefaults;
    bool boxWrittenOnCancel = true;
    QString announcedComponent, browsedComponent, browsedInfo;
    vesperon::CScreenSettingDlg* chart = nullptr;
    QPointer<cardsend::SendProgressDialog> sendProgress;
    std::vector<std::wstring> sendLines;
    QPointer<cardsend::SendProgressDialog> secondProgress;
    std::vector<std::wstring> secondSendLines;
    // What the box page and its standby dialog showed.
    caltrin::CBoxSettingDlg* boxPage = nullptr;
    std::array<QString, 3> pageShown;
    bool pageNameEditable = true;
    int chosenRefresh = 0;
    QString checkLine, colourBefore, colourShown, boxSendShown;
    std::array<QString, 2> pictureSizeShown;
    QImage colourPreview, picturePreview;
    fs::path standbyPicture;
    std::vector<std::wstring> boxSendLines;
    // The chart's export and its load.
    QString chartFile, exportFile;
    bool loadExportedOffered = false;
    std::vector<std::wstring> exportedChart, spoiltChart, loadedChart;
    std::array<std::vector<vesperon::ReceivingCardCell>, 2> exportedPorts;
};

}  // namespace

TEST_F(DesignRoadTest, FromAModuleToTheCard)
{
    UiRobot robot;
    MakeModuleWithTheWizard(robot);
    ASSERT_TRUE(robot.Play()) << robot.FailureText() << ReadAll(run->Folder() / "controller.log");

    // The wizard offered the shipped sockets first; step four's defaults were taken.
    EXPECT_EQ(wizardSockets.mid(0, 3), (QStringList{QStringLiteral("HUB08.mjk"), QStringLiteral("HUB12.mjk"), QStringLiteral("HUB75.mjk")}));
    EXPECT_EQ(stepFourDefaults, (QStringList{QStringLiteral("红"), QStringLiteral("黑"), QStringLiteral("黑"), QStringLiteral("黑")}));
    // The wizard's module shows in the module designer's tab, walked, on the socket chosen.
    EXPECT_EQ(module->Panel()->Document().socket.PinCount(), 16);
    ASSERT_NE(Window().Current(), nullptr) << "the module's tab is shown";
    EXPECT_EQ(Window().Current()->name, QStringLiteral("Tesmara"));
    EXPECT_TRUE(module->Panel()->Document().layout.walkFinished);

    // The standby picture the user browses: red on the left, blue on the right,
    // wider than the preview's proportions.
    standbyPicture = run->Folder() / "standby.png";
    QImage picture(200, 100, QImage::Format_RGB32);
    picture.fill(Qt::red);
    for (int y = 0; y < picture.height(); ++y)
        for (int x = picture.width() / 2; x < picture.width(); ++x)
            picture.setPixelColor(x, y, Qt::blue);
    ASSERT_TRUE(picture.save(QString::fromStdString(standbyPicture.string()), "PNG"));

    UiRobot designs;
    SaveTheModule(designs);
    MakeTheHub(designs);
    MakeTheBox(designs);
    SetTheBoxOnItsPage(designs);
    MakeTheLargeScreen(designs);
    ASSERT_TRUE(designs.Play()) << designs.FailureText();
    EXPECT_EQ(proposedModule.left(proposedModule.lastIndexOf(QLatin1Char('/'))),
              QString::fromStdString((tool->UserData() / "ModLib").string()))
        << "the module is proposed in the user's module library: " << proposedModule.toStdString();
    EXPECT_TRUE(fs::exists(tool->UserData() / "ModLib" / "P16x8.MDR"));
    EXPECT_EQ(librarySockets, (QStringList{QStringLiteral("HUB08.mjk"), QStringLiteral("HUB12.mjk"), QStringLiteral("HUB75.mjk")}))
        << "the new hub lists the shipped socket library";
    EXPECT_TRUE(fs::exists(hubFile.toStdString()));
    EXPECT_TRUE(libraryModules.contains(QStringLiteral("P16x8.MDR")))
        << "the module saved where the module designer proposed is in the box designer's library: "
        << libraryModules.join(u',').toStdString();
    EXPECT_EQ(proposedBox, QString::fromStdString((tool->UserData() / "BoxLib" / "BOX32x8.BDT").string()));
    EXPECT_EQ(hubBrowsedFrom, QString::fromStdString((tool->ProgramFolder() / "BoxLib").string()))
        << "the new box's hub Browse starts in the hub library, where the shipped hub lies";
    EXPECT_EQ(proposedScreen.left(proposedScreen.lastIndexOf(QLatin1Char('/'))),
              QString::fromStdString((tool->UserData() / "BoxLib").string()))
        << "the large screen is proposed in the user's library: " << proposedScreen.toStdString();
    EXPECT_FALSE(boxWrittenOnCancel) << "the display parameters' Cancel writes no box";
    EXPECT_TRUE(announcedComponent.endsWith(QStringLiteral("zv2ModuleHUB.MHR"))) << announcedComponent.toStdString();
    EXPECT_TRUE(browsedInfo.contains(QStringLiteral("zv2Module")) && browsedInfo.contains(QStringLiteral("zv2HUB")))
        << "the browsed component's module and hub: " << browsedInfo.toStdString();
    EXPECT_TRUE(fs::exists(boxFile.toStdString()));
    EXPECT_TRUE(fs::exists(screenFile.toStdString()));
    ExpectTheBoxPageSet();
    {
        // The wizard's module on the shipped HUB12 passes the box's chain checks.
        caltrin::BoxDocument saved;
        ASSERT_TRUE(caltrin::BoxFile::Load(boxFile.toStdString(), saved));
        ASSERT_EQ(saved.layout.Modules().size(), 2u);
        EXPECT_TRUE(saved.layout.RebuildChains());
        uint16_t failed = 0;
        EXPECT_TRUE(caltrin::BoxChainCheck::CheckChains(saved.layout, &failed)) << caltrin::BoxChainCheck::Message(failed);
    }

    UiRobot send(std::chrono::seconds(60));
    SendTheChart(send);
    ASSERT_TRUE(send.Play()) << send.FailureText();
    std::wstring lines;
    for (const std::wstring& line : sendLines)
        lines += line + L"\n";
    ASSERT_FALSE(sendLines.empty());
    ASSERT_EQ(sendLines.back(), L"发送完成...")
        << QString::fromStdWString(lines).toStdString() << ReadAll(run->Folder() / "controller.log");
    EXPECT_EQ(fs::path(testsupport::DriverTextOf(pipes, key)).filename(), "tempscreen.PDT")
        << "the controller manager runs the sent screen";

    // Each port's receiver table in the card's flash: the count of its cards, and per
    // card, at the index of its place in the cable order, where its box starts in the
    // port's picture (high bit set, y then x, high bytes first).
    ExpectReceiverTables("the chart", [this](uint16_t port) {
        std::vector<CardPlace> places;
        for (const vesperon::ReceivingCardCell& cell : chart->Chart().PortList(port)) {
            EXPECT_EQ(cell.width, 32) << "the box of two 16 x 8 modules";
            EXPECT_EQ(cell.height, 8);
            places.push_back({cell.number - 1, cell.offsetX, cell.offsetY});
        }
        return places;
    });

    // The user sets the brightness of the screen sent (the controller manager keeps
    // it with that screen's boxes); then a second, different chart sent to the same
    // card: the card's tables hold its places, not those of the first.
    ASSERT_TRUE(SetBrightness(key, 100)) << ReadAll(run->Folder() / "controller.log");
    UiRobot second(std::chrono::seconds(120));
    SendASecondChart(second);
    ASSERT_TRUE(second.Play()) << second.FailureText();
    ASSERT_FALSE(secondSendLines.empty());
    ASSERT_EQ(secondSendLines.back(), L"发送完成...") << ReadAll(run->Folder() / "controller.log");
    std::array<size_t, 2> secondCounts{};
    ExpectReceiverTables("the second chart", [this, &secondCounts](uint16_t port) {
        std::vector<CardPlace> places;
        for (const vesperon::ReceivingCardCell& cell : chart->Chart().PortList(port)) {
            EXPECT_EQ(cell.offsetX, 0) << "one card across";
            places.push_back({cell.number - 1, cell.offsetX, cell.offsetY});
        }
        secondCounts[port] = places.size();
        return places;
    });
    EXPECT_EQ(secondCounts, (std::array<size_t, 2>{4, 3}));

    UiRobot exportAndLoad;
    ExportAndLoadTheChart(exportAndLoad);
    ASSERT_TRUE(exportAndLoad.Play()) << exportAndLoad.FailureText();
    ExpectTheChartExportedAndLoaded();

    // File > New > Physical screen of the large screen just sent, two of it wired on
    // the canvas, saved; then the player's "Screen drive file setting" hands the file
    // to the controller manager (its request 37: the card associated with the file and
    // switched to it), as the controller manager's own settings page does.
    UiRobot physicalScreen;
    MakeThePhysicalScreen(physicalScreen);
    ASSERT_TRUE(physicalScreen.Play()) << physicalScreen.FailureText();
    ASSERT_TRUE(fs::exists(physicalFile.toStdString()));
    EXPECT_FALSE(physical->Panel()->IsDocumentOpen()) << "the saved physical screen is not modified";
    ASSERT_TRUE(testsupport::SwitchDeviceDriver(key, cardsend::CommandPipeSession::DriverPath(physicalFile.toStdString())))
        << ReadAll(run->Folder() / "controller.log");
    EXPECT_EQ(fs::path(testsupport::DriverTextOf(pipes, key)).filename(), "HALLPS.PDT")
        << "the controller manager runs the physical screen";

    // What the design files say: the large-screen file's boxes, in a row joined from
    // the left (as the automatic large screen lays them), and the canvas's two copies
    // of it side by side, the first entered at its point 1 from P0 and the second
    // after it along the line. P1 carries nothing.
    auto ldt = platform::CArchive::ForLoading(ReadAll(screenFile.toStdString()));
    const std::optional<tiberlin::LargeScreenContent> large = tiberlin::LargeScreenFileReader::Read(ldt);
    ASSERT_TRUE(large.has_value());
    std::vector<std::pair<int, int>> boxes;
    for (const design::ScreenBoxItem& box : *large->boxes)
        boxes.emplace_back(box.sX, box.sY);
    std::sort(boxes.begin(), boxes.end());
    ASSERT_EQ(boxes.size(), 4u);
    ExpectReceiverTables("the physical screen", [&](uint16_t port) {
        std::vector<CardPlace> places;
        if (port != 0)
            return places;
        for (int copy = 0; copy < 2; ++copy)
            for (const auto& [x, y] : boxes)
                places.push_back({static_cast<int>(places.size()), copy * large->screenWidth + x, y});
        return places;
    });
}
