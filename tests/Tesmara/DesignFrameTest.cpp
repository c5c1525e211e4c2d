// The design tool's frame with the module designer in it, as a user goes: a new
// module through the new-module page, signals placed on the socket canvas with the
// toolbar, the module saved, its tab closed, the file opened again; and the closing
// question when the window closes over unsaved work.

#include "support/ScriptedPrompts.h"

#include "Brenvik/BrenvikImpl.h"
#include "Tesmara/CTesmaraImpl.h"
#include "Tesmara/document/ModuleDocument.h"
#include "Tesmara/ui/ModuleDesignPanelDlg.h"
#include "Tesmara/ui/ModuleDesignToolbar.h"
#include "Tesmara/ui/NewModuleDialog.h"
#include "Tesmara/ui/ModuleServices.h"
#include "Tesmara/ui/SocketFrameCanvas.h"
#include "common/PluginHost.h"
#include "Wovent/CWoventImpl.h"
#include "common/widgets/CGdipButton.h"
#include "outside/AppFrame/AppFramePlugin.h"
#include "outside/AppFrame/design/DesignFrameWindow.h"
#include "platform/Folders.h"
#include "support/InProcessHost.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

using testsupport::ScriptedPrompts;

namespace {

using tesmara::SocketPins;
// These aliases name the toolbar's command ids, which ClickTool uses to look a button up. They are
// taken from SocketPins, so the tests press the same command the product defines.
constexpr int kDataLine = SocketPins::kDataLineCommand, kSignal0x10 = SocketPins::kSignal0x10Command,
              kSignal0x2F = SocketPins::kSignal0x2FCommand, kSignal0x3F = SocketPins::kSignal0x3FCommand,
              kClear = SocketPins::kClearCommand;

// Each test runs the real plugins in one process and steers them through raw pointers. The window
// is made last, after the designer is loaded, because the tests expect to find the designer listed
// in it.
class DesignFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetProgramFolderOverride(LEDSUITE_DESIGN_STAGE);
        ASSERT_TRUE(host.ServeRegistryOf(LEDSUITE_DESIGN_STAGE));
        // mkdtemp replaces the six X characters in place, so it needs a writable string. Every
        // test gets a folder of its own, which TearDown removes with the files saved in it.
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "designframe-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        host.Load(new CBrenvikImpl());
        host.Load(new wovent::CWoventImpl(std::filesystem::path(LEDSUITE_DESIGN_STAGE "/Modules/Fennick/ChipLib.xml").wstring()));
        frame = new appframe::AppFramePlugin();
        host.Load(frame);
        host.SetMainPluginClsid(appframe::CLSID_APP_FRAME);
        designer = new tesmara::CTesmaraImpl();
        host.Load(designer);
        window = &frame->MakeDesignWindow();
        window->show();
        // The panel takes ownership through the unique_ptr. The raw pointer stays here only to
        // script answers and read what was told, and must not be deleted.
        prompts = new ScriptedPrompts();
        designer->Panel()->SetPrompts(std::unique_ptr<UserPrompts>(prompts));
    }
    void TearDown() override
    {
        // The window is closed while the plugins are still loaded, and only then are they
        // released. The process-wide host pointers and the folder override are cleared last, so
        // the next test starts without them.
        frame->CloseDesignWindow();
        host.ReleaseAll();
        tesmara::SetHost(nullptr);
        SetPluginHost(nullptr);
        platform::SetProgramFolderOverride("");
        std::filesystem::remove_all(dir);
    }

    // Fills the new-module page as a user types: first a width the page refuses, then right.
    void AnswerNewModule()
    {
        // This only installs the script. It runs when the page is shown, so a test has to call
        // AnswerNewModule before NewDocument. The cast is unchecked and relies on that page being
        // the next dialog.
        prompts->fillDialog = [this](QDialog& d) {
            auto& dialog = static_cast<tesmara::NewModuleDialog&>(d);
            dialog.PinsField()->setText(QStringLiteral("8"));
            dialog.ScansField()->setText(QStringLiteral("4"));
            dialog.WidthField()->setText(QStringLiteral("300"));
            dialog.HeightField()->setText(QStringLiteral("8"));
            dialog.NameField(0)->setText(QStringLiteral("P10"));
            dialog.DriverChips()->setCurrentIndex(dialog.DriverChips()->findText(QStringLiteral("DRV16")));
            dialog.ScanChips()->setCurrentIndex(0);
            dialog.accept();
            // Both halves are needed: the page must still be open after accept(), and the reason
            // must have been told. 300 lies above the limit of 255, while the 16 entered next lies
            // within it.
            refusedOnce = dialog.result() != QDialog::Accepted && prompts->told.contains(QStringLiteral("参数不正确: 长度应为 1 - 255."));
            dialog.WidthField()->setText(QStringLiteral("16"));
            dialog.accept();
        };
    }

    void ClickPin(int pin)
    {
        // The click goes through the widget's own mouse handling at the centre of the pin's cell.
        // It selects the pin that the next ClickTool acts on.
        tesmara::SocketFrameCanvas* canvas = designer->Panel()->Canvas();
        QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->CellOf(pin).center());
    }
    void ClickTool(int command)
    {
        CGdipButton* button = designer->Toolbar()->Button(command);
        ASSERT_NE(button, nullptr) << command;
        // Qt drops clicks on a disabled button without a word, so the state is checked first. A
        // failed ASSERT leaves only this helper and not the test, which is why the command number
        // is printed.
        ASSERT_TRUE(button->isVisible() && button->isEnabled()) << command;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QString TabText() const { return window->Tabs()->tabText(window->Tabs()->currentIndex()); }

    InProcessHost host;
    appframe::AppFramePlugin* frame = nullptr;
    tesmara::CTesmaraImpl* designer = nullptr;
    appframe::DesignFrameWindow* window = nullptr;
    ScriptedPrompts* prompts = nullptr;
    std::filesystem::path dir;
    bool refusedOnce = false;
};

TEST_F(DesignFrameTest, NewModuleSocketSavedClosedAndOpenedAgain)
{
    ASSERT_EQ(window->Designers().size(), 1u);
    EXPECT_EQ(window->Designers()[0].name, QStringLiteral("Tesmara"));
    EXPECT_EQ(window->Tabs()->count(), 0);

    AnswerNewModule();
    ASSERT_TRUE(window->NewDocument(0));
    EXPECT_TRUE(refusedOnce) << "a width of 300 points is refused, the field named";
    EXPECT_EQ(window->Tabs()->count(), 1);
    EXPECT_EQ(TabText(), QStringLiteral("P10.mjk* - 插头设计"));
    // The panel keeps one document object and changes its contents. This reference therefore also
    // serves after the document is closed and opened again further down.
    tesmara::ModuleDocument& doc = designer->Panel()->Document();
    EXPECT_EQ(doc.info.width, 16);
    EXPECT_EQ(doc.info.driverChip.name, L"DRV16");
    EXPECT_EQ(doc.info.driverChip.polarity, 2u);
    ASSERT_EQ(doc.socket.PinCount(), 8);

    // Pin 0 gets the signal 0x10 from the toolbar and shows its picture.
    ClickPin(0);
    ClickTool(kSignal0x10);
    EXPECT_EQ(doc.socket.Code(0), 0x10);
    tesmara::SocketFrameCanvas* canvas = designer->Panel()->Canvas();
    const QImage shown = canvas->grab().toImage();
    EXPECT_EQ(shown.pixelColor(canvas->CellOf(0).center()), QColor(255, 80, 80)) << "the picture of signal 0x10";
    EXPECT_EQ(shown.pixelColor(canvas->CellOf(1).center()), QColor(70, 70, 70)) << "pin 1 shows its empty frame";
    ClickPin(1);
    ClickTool(kSignal0x10);
    // 0xFF is the code of an empty pin. A signal that already sits on another pin is refused, and
    // pin 1 stays selected, so the 0x2F clicked next lands there.
    EXPECT_EQ(doc.socket.Code(1), 0xFF) << "0x10 is on pin 0 already";
    ClickTool(kSignal0x2F);
    ClickPin(2);
    ClickTool(kSignal0x3F);
    ClickTool(kClear);
    EXPECT_EQ(doc.socket.Code(2), 0xFF);
    EXPECT_FALSE(doc.socket.IsComplete());
    ClickTool(kSignal0x3F);
    // The socket counts as complete once 0x10, 0x2F and 0x3F are on pins 0, 1 and 2. No data line
    // has been clicked so far, so none is needed for this.
    EXPECT_TRUE(doc.socket.IsComplete());

    // The module driver file is saved from the layout page.
    ClickTool(tesmara::ModuleDesignPanelDlg::kShowLayoutPage);
    EXPECT_EQ(designer->Panel()->VisiblePage(), tesmara::ModuleDesignPanelDlg::Page::Layout);
    const QString path = QString::fromStdString((dir / "p10.MDR").string());
    prompts->paths = {path};
    ASSERT_TRUE(window->SaveDocument());
    EXPECT_EQ(TabText(), QStringLiteral("p10.MDR - 模块驱动设计"));
    // Reading into a separate document proves that the codes are in the file, not just in the
    // panel's memory. Open returns 0 on success.
    tesmara::ModuleDocument written;
    ASSERT_EQ(tesmara::ModuleDriverFile::Open(path.toStdString(), written, nullptr), 0);
    EXPECT_EQ(written.socket.Codes(), doc.socket.Codes());

    // A change after the save marks the tab by itself (notification 6 through the bus).
    ClickTool(tesmara::ModuleDesignPanelDlg::kShowSocketPage);
    ClickPin(3);
    ClickTool(kDataLine);
    EXPECT_EQ(doc.socket.Code(3), 0x0F);
    EXPECT_TRUE(TabText().contains(QLatin1Char('*'))) << TabText().toStdString();
    prompts->answers = {ScriptedPrompts::Answer::No};
    ASSERT_TRUE(window->CloseDocument());
    // Comparing the whole list shows that this is the first question of the test: neither making
    // the module nor saving it asked anything.
    EXPECT_EQ(prompts->asked, QStringList{QStringLiteral("是否保存当前编辑的模块设计 ?")});
    EXPECT_EQ(window->Tabs()->count(), 0);

    // Opened again: the file's socket, not the discarded change.
    ASSERT_TRUE(window->OpenDocument(0, path));
    EXPECT_EQ(window->Tabs()->count(), 1);
    EXPECT_EQ(doc.socket.Code(0), 0x10);
    EXPECT_EQ(doc.socket.Code(2), 0x3F);
    EXPECT_EQ(doc.socket.Code(3), 0xFF) << "the change was discarded";
    EXPECT_EQ(prompts->asked.size(), 1) << "a document closed without saving is not asked about again";
    // The socket page titles the tab with the module's name and .mjk, not with the name of the
    // driver file that was opened. There is no asterisk, since nothing has changed since loading.
    EXPECT_EQ(TabText(), QStringLiteral("P10.mjk - 插头设计"));
    ASSERT_FALSE(window->RecentFiles().isEmpty());
    EXPECT_TRUE(window->RecentFiles().front().endsWith(path));
    // Setting the socket up anew in memory means that the 0x10 read below has to come from the
    // file. Index 1 is refused afterwards because the one file is listed once.
    doc.socket.Setup(8, 4);
    ASSERT_TRUE(window->OpenRecent(0)) << "the recent file opens with its kind";
    EXPECT_EQ(doc.socket.Code(0), 0x10);
    EXPECT_FALSE(window->OpenRecent(1));
    EXPECT_EQ(shown.size(), canvas->size());
}

TEST_F(DesignFrameTest, ClosingTheWindowOffersToSaveUnsavedWork)
{
    AnswerNewModule();
    ASSERT_TRUE(window->NewDocument(0));
    // These three signals complete the socket, as in the test above. The first element spells out
    // std::pair so that the braces after it are deduced as the same type.
    for (auto [pin, command] : {std::pair{0, kSignal0x10}, {1, kSignal0x2F}, {2, kSignal0x3F}}) {
        ClickPin(pin);
        ClickTool(command);
    }
    const QString path = QString::fromStdString((dir / "closing.MDR").string());
    const QString socket = QString::fromStdString((dir / "closing.mjk").string());
    prompts->answers = {ScriptedPrompts::Answer::Yes};
    // One Yes leads to two path prompts, and the scripted paths are handed out in this order.
    // Swapping them would put the socket under the driver file's name.
    prompts->paths = {socket, path};  // the socket file first
    window->close();
    EXPECT_EQ(prompts->asked, QStringList{QStringLiteral("是否保存当前编辑的模块设计 ?")});
    EXPECT_TRUE(std::filesystem::exists(socket.toStdString())) << "the socket file written on Yes";
    tesmara::ModuleDocument written;
    ASSERT_EQ(tesmara::ModuleDriverFile::Open(path.toStdString(), written, nullptr), 0) << "saved on Yes";
    EXPECT_EQ(written.socket.Code(1), 0x2F);
}

TEST_F(DesignFrameTest, APictureQtCannotDecodeIsRefusedWithItsName)
{
    AnswerNewModule();
    ASSERT_TRUE(window->NewDocument(0));
    // The extension is that of a picture and only the content is wrong, so the refusal must come
    // from decoding. The file is closed before loading so that its bytes are on disk.
    const auto bad = dir / "scan.png";
    FILE* f = std::fopen(bad.c_str(), "wb");
    std::fputs("not a picture at all", f);
    std::fclose(f);
    tesmara::ModuleDesignPanelDlg* panel = designer->Panel();
    const std::string before = panel->Document().background.PictureBytes();
    EXPECT_FALSE(panel->LoadBackgroundPicture(QString::fromStdString(bad.string())));
    ASSERT_FALSE(prompts->told.isEmpty());
    // The refused width from the new-module page is already among the told messages, so the
    // picture's message is looked for at the back.
    EXPECT_TRUE(prompts->told.back().contains(QStringLiteral("scan.png"))) << prompts->told.back().toStdString();
    EXPECT_EQ(panel->Document().background.PictureBytes(), before) << "the picture before stays";
}

}  // namespace
