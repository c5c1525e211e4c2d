// The design tool's window with the module, the box and the hub designer in its
// tabs, as a user meets it. Closing over modified designs: a module and a box opened
// from their files and changed with the mouse, then File > Close, File > Exit and
// the window's own close. Every question is the designer's own message box,
// answered by pressing its buttons; the files on disk tell what was saved and what
// was given up. A question nobody expects is answered Yes, so that a design asked
// about again after it was given up shows in its file. Then the title and the
// floating helper windows that follow the current tab, and New or Open given up.

#include "ModalAnswers.h"

#include "Brenvik/BrenvikImpl.h"
#include "Caltrin/ui/BoxDesignToolbarDlg.h"
#include "Caltrin/ui/CBoxDesignCtrl.h"
#include "Caltrin/ui/CBoxDesignPanelDlg.h"
#include "Caltrin/ui/CCaltrinImpl.h"
#include "Caltrin/ui/CHubItemSelectedDlg.h"
#include "Garrowen/CGarrowenImpl.h"
#include "Garrowen/GarrowenIds.h"
#include "Tesmara/CTesmaraImpl.h"
#include "Tesmara/document/ModuleDocument.h"
#include "Tesmara/ui/ModuleDesignPanelDlg.h"
#include "Tesmara/ui/ModuleDesignToolbar.h"
#include "Tesmara/ui/SocketFrameCanvas.h"
#include "Wovent/CWoventImpl.h"
#include "common/PluginHost.h"
#include "common/design/lib/HubBoardFile.h"
#include "common/widgets/CGdipButton.h"
#include "outside/AppFrame/AppFramePlugin.h"
#include "outside/AppFrame/design/DesignFrameWindow.h"
#include "common/widgets/ScreenFit.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "support/DesignFiles/BdtBuilder.h"
#include "support/DesignFiles/MdrBuilder.h"
#include "support/FixtureHelpers.h"
#include "support/InProcessHost.h"
#include "support/ProgramIconCheck.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMouseEvent>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <filesystem>

using designtabs::ModalAnswers;

namespace {

namespace fs = std::filesystem;

constexpr int kDataLine = 65537;  // the module toolbar's data line signal
const QString kModuleQuestion = QStringLiteral("是否保存当前编辑的模块设计 ?");
const QString kBoxQuestion = QStringLiteral("是否保存当前编辑的箱体设计 ?");
constexpr QMessageBox::StandardButtons kYesNoCancel = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;

// The sample module with a complete socket of five pins, two of them free, and
// pictures the module designer decodes.
std::string ModuleFileBytes()
{
    QImage lamp(4, 4, QImage::Format_RGB32);
    lamp.fill(Qt::red);
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    lamp.save(&buffer, "BMP");
    designfiles::MdrFile file = designfiles::SampleMdr();
    // A complete socket (clock, latch and enable) and two pins without a signal.
    file.socket.codes = "\x10\x2F\x3F\xFF\xFF";
    file.info.pinCount = file.socket.pinCount = static_cast<uint16_t>(file.socket.codes.size());
    for (designfiles::MdrLamp& picture : file.exec.lamps)
        picture.bytes = bmp.toStdString();
    file.exec.cellPicture.bytes = bmp.toStdString();
    file.background.bytes = bmp.toStdString();
    return designfiles::BuildMdr(file).bytes;
}

std::string Bytes(const fs::path& path)
{
    std::string bytes;
    platform::ReadWholeFile(path, bytes);
    return bytes;
}

class DesignTabsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetProgramFolderOverride(LEDSUITE_DESIGN_STAGE);
        ASSERT_TRUE(host.ServeRegistryOf(LEDSUITE_DESIGN_STAGE));
        host.Load(new CBrenvikImpl());
        host.Load(new wovent::CWoventImpl(fs::path(LEDSUITE_DESIGN_STAGE "/Modules/Fennick/ChipLib.xml").wstring()));
        frame = new appframe::AppFramePlugin();
        host.Load(frame);
        host.SetMainPluginClsid(appframe::CLSID_APP_FRAME);
        module = new tesmara::CTesmaraImpl();
        host.Load(module);
        box = new caltrin::CCaltrinImpl();
        host.Load(box);
        hub = new garrowen::CGarrowenImpl();
        host.Load(hub);
        window = &frame->MakeDesignWindow();
        window->show();
        answers = std::make_unique<ModalAnswers>(*window);
        ASSERT_TRUE(platform::WriteFileAtomically(moduleFile, ModuleFileBytes()));
        ASSERT_TRUE(platform::WriteFileAtomically(boxFile, designfiles::BuildBdt(designfiles::SampleBdt()).bytes));
        moduleBytes = Bytes(moduleFile);
        boxBytes = Bytes(boxFile);
    }
    void TearDown() override
    {
        answers.reset();
        frame->CloseDesignWindow();
        host.ReleaseAll();
        tesmara::SetHost(nullptr);
        SetPluginHost(nullptr);
        platform::SetProgramFolderOverride("");
        fs::remove_all(dir);
    }

    size_t Designer(const char* clsid) const
    {
        for (size_t i = 0; i < window->Designers().size(); ++i)
            if (window->Designers()[i].clsid == clsid)
                return i;
        ADD_FAILURE() << "no designer " << clsid;
        return 0;
    }
    // File > Close: the File menu's entry with the standard short-cut.
    void CloseTab()
    {
        for (QAction* action : FileMenu().actions())
            if (!action->shortcut().isEmpty() && action->shortcut() == QKeySequence(QKeySequence::Close)) {
                action->trigger();
                return;
            }
        ADD_FAILURE() << "no File > Close";
    }
    // File > Exit: the File menu's last entry.
    void Exit()
    {
        const QList<QAction*> actions = FileMenu().actions();
        ASSERT_FALSE(actions.isEmpty() || actions.back()->isSeparator() || actions.back()->menu());
        actions.back()->trigger();
    }
    QMenu& FileMenu() const { return *window->menuBar()->actions().front()->menu(); }
    QString TabText(int tab) const { return window->Tabs()->tabText(tab); }
    void ClickTab(int tab)
    {
        QTabBar* bar = window->Tabs()->tabBar();
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tab).center());
        ASSERT_EQ(window->Tabs()->currentIndex(), tab);
    }

    // The module opened, and a data line given to its first free pin with the
    // toolbar, as the module designer's user does.
    void OpenAndChangeModule()
    {
        ASSERT_TRUE(window->OpenDocument(Designer(tesmara::CTesmaraImpl::kClsid), QString::fromStdString(moduleFile)));
        tesmara::ModuleDocument& doc = module->Panel()->Document();
        int pin = 0;
        while (pin < doc.socket.PinCount() && doc.socket.Code(pin) != 0xFF)
            ++pin;
        ASSERT_LT(pin, doc.socket.PinCount()) << "the sample module has a free pin";
        changedPin = pin;
        tesmara::SocketFrameCanvas* canvas = module->Panel()->Canvas();
        QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->CellOf(pin).center());
        CGdipButton* button = module->Toolbar()->Button(kDataLine);
        ASSERT_TRUE(button && button->isVisible() && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton);
        ASSERT_EQ(doc.socket.Code(pin), 0x0F);
        ASSERT_TRUE(module->Panel()->IsDocumentOpen());
    }
    // The box opened, and its first module dragged one LED to the right.
    void OpenAndChangeBox()
    {
        ASSERT_TRUE(window->OpenDocument(Designer(caltrin::CCaltrinImpl::kClsid), QString::fromStdString(boxFile)));
        caltrin::CBoxDesignCtrl* canvas = box->Panel()->Canvas();
        const caltrin::PlacedModuleRecord& m = box->Panel()->Document().layout.Modules().at(0);
        const int z = canvas->View().Zoom();
        const int16_t x = m.x;
        const QPoint from = QPoint(caltrin::CBoxDesignCtrl::kRuler, caltrin::CBoxDesignCtrl::kRuler) +
                            QPoint(m.x * z - canvas->View().ScrollX() + 1, m.y * z - canvas->View().ScrollY() + 1);
        QTest::mousePress(canvas, Qt::LeftButton, {}, from);
        QMouseEvent move(QEvent::MouseMove, QPointF(from + QPoint(z, 0)), canvas->mapToGlobal(QPointF(from + QPoint(z, 0))),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(canvas, &move);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, from + QPoint(z, 0));
        ASSERT_EQ(box->Panel()->Document().layout.Modules().at(0).x, x + 1);
        ASSERT_TRUE(box->Panel()->IsDocumentOpen());
    }

    InProcessHost host;
    appframe::AppFramePlugin* frame = nullptr;
    tesmara::CTesmaraImpl* module = nullptr;
    caltrin::CCaltrinImpl* box = nullptr;
    garrowen::CGarrowenImpl* hub = nullptr;
    appframe::DesignFrameWindow* window = nullptr;
    std::unique_ptr<ModalAnswers> answers;
    fs::path dir = fixture::MakeTemporaryFolder("design-tabs");
    fs::path moduleFile = dir / "P10.MDR";
    fs::path boxFile = dir / "Cabinet.BDT";
    std::string moduleBytes, boxBytes;
    int changedPin = -1;
};

}  // namespace

TEST_F(DesignTabsTest, ABoxGivenUpAtItsTabsCloseIsNeverWrittenAndExitAsksAboutNothingElse)
{
    fixture::ExpectProgramIcon(window->windowIcon(), fixture::kDesignTile, "the design tool's window");
    OpenAndChangeBox();
    EXPECT_TRUE(TabText(0).endsWith(QStringLiteral("* - 箱体设计"))) << TabText(0).toStdString();

    // File > Close, Cancel: the tab and its change stay.
    answers->presses = {QMessageBox::Cancel};
    CloseTab();
    ASSERT_EQ(answers->seen.size(), 1u);
    EXPECT_EQ(answers->seen[0].title, QStringLiteral("提示"));
    EXPECT_EQ(answers->seen[0].text, kBoxQuestion);
    EXPECT_EQ(answers->seen[0].buttons, kYesNoCancel);
    EXPECT_EQ(window->Tabs()->count(), 1);
    EXPECT_TRUE(box->Panel()->IsDocumentOpen());

    // File > Close, No: the tab goes and the panel holds no box.
    answers->presses = {QMessageBox::No};
    CloseTab();
    ASSERT_EQ(answers->seen.size(), 2u);
    EXPECT_EQ(window->Tabs()->count(), 0);
    EXPECT_EQ(box->Panel()->State(), caltrin::CBoxDesignPanelDlg::NoDocument);

    // File > Exit asks nothing more and writes nothing.
    Exit();
    EXPECT_EQ(answers->seen.size(), 2u) << "asked again: " << answers->seen.back().text.toStdString();
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(Bytes(boxFile), boxBytes) << "the box given up was written";
}

TEST_F(DesignTabsTest, ClosingTheWindowAsksForEachModifiedDesignInTurnAndCancelKeepsThem)
{
    OpenAndChangeModule();
    OpenAndChangeBox();
    ASSERT_EQ(window->Tabs()->count(), 2);
    // The window's title follows the tab the user picks.
    ClickTab(0);
    EXPECT_TRUE(window->windowTitle().startsWith(TabText(0))) << window->windowTitle().toStdString();
    ClickTab(1);
    EXPECT_TRUE(window->windowTitle().startsWith(QStringLiteral("Cabinet.BDT* - 箱体设计")))
        << window->windowTitle().toStdString();

    // The window's own close, Cancel on the first: nothing closes, nothing is written.
    answers->presses = {QMessageBox::Cancel};
    window->close();
    ASSERT_EQ(answers->seen.size(), 1u);
    EXPECT_EQ(answers->seen[0].text, kModuleQuestion);
    EXPECT_EQ(answers->seen[0].buttons, kYesNoCancel);
    EXPECT_TRUE(TabText(0).contains(QStringLiteral("* - ")));
    EXPECT_TRUE(answers->seen[0].windowTitle.startsWith(TabText(0)))
        << "the module's tab is shown while it is asked about: " << answers->seen[0].windowTitle.toStdString();
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Tabs()->count(), 2);
    EXPECT_TRUE(module->Panel()->IsDocumentOpen());
    EXPECT_TRUE(box->Panel()->IsDocumentOpen());
    EXPECT_EQ(Bytes(moduleFile), moduleBytes);

    // File > Exit: Yes saves the module (its socket file first), No gives the box up,
    // and the window closes.
    answers->presses = {QMessageBox::Yes, QMessageBox::No};
    answers->files = {QString::fromStdString((dir / "P10.mjk").string())};
    Exit();
    ASSERT_EQ(answers->seen.size(), 3u);
    EXPECT_EQ(answers->seen[1].text, kModuleQuestion);
    EXPECT_EQ(answers->seen[2].text, kBoxQuestion);
    EXPECT_EQ(answers->seen[2].buttons, kYesNoCancel);
    EXPECT_TRUE(answers->seen[2].windowTitle.startsWith(QStringLiteral("Cabinet.BDT* - 箱体设计")))
        << "the box's tab is shown while it is asked about: " << answers->seen[2].windowTitle.toStdString();
    EXPECT_FALSE(window->isVisible());
    tesmara::ModuleDocument written;
    ASSERT_EQ(tesmara::ModuleDriverFile::Open(moduleFile.string(), written, nullptr), 0);
    EXPECT_EQ(written.socket.Code(changedPin), 0x0F) << "Yes wrote the module's change";
    EXPECT_TRUE(fs::exists(dir / "P10.mjk")) << "and its socket file";
    EXPECT_EQ(Bytes(boxFile), boxBytes) << "No left the box's file as it was";
}

// File > Exit asks about the modified designs before it closes any tab: a Cancel
// leaves every tab, the unmodified ones too.
TEST_F(DesignTabsTest, ACancelledExitClosesNoTab)
{
    ASSERT_TRUE(window->OpenDocument(Designer(tesmara::CTesmaraImpl::kClsid), QString::fromStdString(moduleFile)));
    ASSERT_FALSE(module->Panel()->IsDocumentOpen()) << "the module is not modified";
    OpenAndChangeBox();
    ASSERT_EQ(window->Tabs()->count(), 2);
    answers->presses = {QMessageBox::Cancel};
    Exit();
    ASSERT_EQ(answers->seen.size(), 1u);
    EXPECT_EQ(answers->seen[0].text, kBoxQuestion);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(window->Tabs()->count(), 2) << "the unmodified module's tab stays";

    // Exit again, No: then every tab closes with the window.
    answers->presses = {QMessageBox::No};
    Exit();
    EXPECT_EQ(answers->seen.size(), 2u);
    EXPECT_FALSE(window->isVisible());
}

TEST_F(DesignTabsTest, ANewDialogLeftWithEscapeOrAFileThatCannotBeReadLeavesNoEmptyTab)
{
    for (const char* clsid : {caltrin::CCaltrinImpl::kClsid, tesmara::CTesmaraImpl::kClsid}) {
        SCOPED_TRACE(clsid);
        const size_t before = answers->dialogsLeft.size();
        EXPECT_FALSE(window->NewDocument(Designer(clsid)));
        EXPECT_EQ(answers->dialogsLeft.size(), before + 1) << "the designer's new dialog was shown";
        EXPECT_EQ(window->Tabs()->count(), 0);
    }
    ASSERT_TRUE(platform::WriteFileAtomically(dir / "damaged.BDT", ".BDT and nothing more"));
    EXPECT_FALSE(window->OpenDocument(Designer(caltrin::CCaltrinImpl::kClsid), QString::fromStdString(dir / "damaged.BDT")));
    ASSERT_EQ(answers->seen.size(), 1u);
    EXPECT_EQ(answers->seen[0].title, QStringLiteral("提示"));
    EXPECT_EQ(answers->seen[0].text, QStringLiteral("箱体文件无法打开.\n") + QString::fromStdString(dir / "damaged.BDT"))
        << "the file named, the reader's English reason left to the trace";
    EXPECT_EQ(window->Tabs()->count(), 0);
}

TEST_F(DesignTabsTest, FloatingHelperWindowsGoWithTheirTabAndWithTheirDesign)
{
    // The box's HUB plug popup, from its toolbar button.
    OpenAndChangeBox();
    const auto boxButton = qobject_cast<QAbstractButton*>(box->Toolbar()->Button(caltrin::CMD_HUB_ADDRESS));
    ASSERT_TRUE(boxButton && boxButton->isEnabled());
    QTest::mouseClick(boxButton, Qt::LeftButton);
    caltrin::CHubItemSelectedDlg* popup = box->Panel()->HubPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->isVisible());

    // The hub's address window, from its toolbar button.
    design::HubBoardRecord board;
    board.sockets.push_back({0, {design::HubPin{15, 4, 0}, design::HubPin{16, 64, 1}}});
    ASSERT_TRUE(design::HubBoardFile::Write(dir / "hub.HDR", board));
    const size_t hubDesigner = Designer(garrowen::kGarrowenClsid);
    ASSERT_TRUE(window->OpenDocument(hubDesigner, QString::fromStdString(dir / "hub.HDR")));
    auto* hubToolbar = dynamic_cast<garrowen::CHubDesignToolbarDlg*>(window->Designers()[hubDesigner].toolbar);
    ASSERT_NE(hubToolbar, nullptr);
    QAbstractButton* addresses = hubToolbar->Button(garrowen::kCmdShowAddressWindow);
    ASSERT_NE(addresses, nullptr);
    QTest::mouseClick(addresses, Qt::LeftButton);
    QWidget* addressWindow = hub->Panel()->AddressWindow();
    ASSERT_NE(addressWindow, nullptr);
    EXPECT_TRUE(addressWindow->isVisible());
    EXPECT_FALSE(popup->isVisible()) << "the box's popup is not over the hub's tab";

    ClickTab(0);
    EXPECT_TRUE(popup->isVisible()) << "back with the box's tab";
    EXPECT_FALSE(addressWindow->isVisible()) << "the hub's address window is not over the box's tab";
    ClickTab(1);
    EXPECT_TRUE(addressWindow->isVisible());

    // A design closed takes its helper window with it (the hub unchanged goes
    // without a question, the box is given up).
    answers->presses = {QMessageBox::No};
    CloseTab();
    EXPECT_EQ(hub->Panel()->AddressWindow(), nullptr);
    ASSERT_EQ(window->Tabs()->count(), 1);
    CloseTab();
    EXPECT_EQ(box->Panel()->HubPopup(), nullptr);
    EXPECT_EQ(window->Tabs()->count(), 0);
}

// Save, Save As and Close act on the current tab's design: disabled while there is none.
TEST_F(DesignTabsTest, SaveSaveAsAndCloseAreEnabledOnlyWithADesignOpen)
{
    auto enabled = [this] {
        std::vector<bool> states;
        for (const char* name : {"FileSave", "FileSaveAs", "FileClose"}) {
            QAction* action = window->findChild<QAction*>(QLatin1String(name));
            EXPECT_NE(action, nullptr) << name;
            states.push_back(action && action->isEnabled());
        }
        return states;
    };
    EXPECT_EQ(enabled(), std::vector<bool>(3, false)) << "no design open";
    ASSERT_TRUE(window->OpenDocument(Designer(tesmara::CTesmaraImpl::kClsid), QString::fromStdString(moduleFile)));
    EXPECT_EQ(enabled(), std::vector<bool>(3, true));
    CloseTab();
    ASSERT_EQ(window->Tabs()->count(), 0);
    EXPECT_EQ(enabled(), std::vector<bool>(3, false)) << "its tab closed";
}

// The window's first size fits the room the screen has for windows (the offscreen
// screen, no taller than the window's own first size), with the window manager's
// title bar above it; once shown, the window with the frame the window system gives
// it (the offscreen platform's 2 pixels on every side) lies inside that room.
TEST_F(DesignTabsTest, TheFirstWindowFitsTheScreen)
{
    const QRect room = window->screen()->availableGeometry();
    ASSERT_LE(room.height(), 800) << "a screen no taller than the window's own first size";
    EXPECT_LE(window->width(), room.width());
    EXPECT_LE(window->height() + widgets::kFrameReserve.top() + widgets::kFrameReserve.bottom(), room.height());
    EXPECT_GT(window->height(), room.height() / 2) << "and uses it";
    ASSERT_FALSE(window->windowHandle()->frameMargins().isNull()) << "the window system gives it a frame";
    const bool inside = QTest::qWaitFor([&] { return room.contains(window->frameGeometry()); }, 2000);
    EXPECT_TRUE(inside) << "frame " << window->frameGeometry().width() << "x" << window->frameGeometry().height()
                        << "+" << window->frameGeometry().x() << "+" << window->frameGeometry().y() << " in "
                        << room.width() << "x" << room.height();
    EXPECT_GT(window->height(), room.height() / 2);
}

// A design saved joins the recent files under its designer, as one opened through
// the window does: a hub and a module opened, each saved under another name with
// File > Save As; the recent files menu, disabled before anything was opened, then
// holds the saved files first and opens them again.
TEST_F(DesignTabsTest, SavedDesignsJoinTheRecentFiles)
{
    QMenu* recent = nullptr;
    for (QAction* action : FileMenu().actions())
        if (action->menu() && action->menu()->objectName() == QStringLiteral("FileRecentMenu"))
            recent = action->menu();
    ASSERT_NE(recent, nullptr);
    ASSERT_TRUE(window->RecentFiles().isEmpty());
    EXPECT_FALSE(recent->isEnabled()) << "nothing opened or saved yet";

    design::HubBoardRecord board;
    board.sockets.push_back({0, {design::HubPin{15, 4, 0}, design::HubPin{16, 64, 1}}});
    ASSERT_TRUE(design::HubBoardFile::Write(dir / "hub.HDR", board));
    const QString openedHub = QString::fromStdString((dir / "hub.HDR").string());
    ASSERT_TRUE(window->OpenDocument(Designer(garrowen::kGarrowenClsid), openedHub));
    const QString savedHub = QString::fromStdString((dir / "hub2.HDR").string());
    answers->files = {savedHub};
    ASSERT_TRUE(window->SaveDocumentAs());
    ASSERT_TRUE(fs::exists(dir / "hub2.HDR"));

    const QString openedModule = QString::fromStdString(moduleFile.string());
    ASSERT_TRUE(window->OpenDocument(Designer(tesmara::CTesmaraImpl::kClsid), openedModule));
    module->Panel()->ShowPage(tesmara::ModuleDesignPanelDlg::Page::Layout);
    const QString savedModule = QString::fromStdString((dir / "P11.MDR").string());
    answers->files = {savedModule};
    ASSERT_TRUE(window->SaveDocumentAs());
    ASSERT_TRUE(fs::exists(dir / "P11.MDR"));

    const QString moduleKind = QString::fromStdString(tesmara::CTesmaraImpl::kClsid) + QLatin1Char('|');
    const QString hubKind = QString::fromStdString(garrowen::kGarrowenClsid) + QLatin1Char('|');
    EXPECT_EQ(window->RecentFiles(), (QStringList{moduleKind + savedModule, moduleKind + openedModule,
                                                  hubKind + savedHub, hubKind + openedHub}))
        << "the last saved or opened first";
    EXPECT_TRUE(recent->isEnabled());
    ASSERT_EQ(recent->actions().size(), 4);
    EXPECT_TRUE(recent->actions()[0]->text().endsWith(savedModule)) << recent->actions()[0]->text().toStdString();
    EXPECT_TRUE(recent->actions()[2]->text().endsWith(savedHub));

    // The saved hub's entry opens it in the hub designer.
    recent->actions()[2]->trigger();
    EXPECT_EQ(QString::fromStdWString(hub->Panel()->GetTitle()), QStringLiteral("hub2.HDR - HUB设计"));
}
