// The design tool's frame with the large-screen designer in it, as a user goes: a
// new screen through the new-screen dialog, boxes made from a box file by automatic
// creation, the screen checked and saved, the file read by the large-screen data
// plug-in's reader, closed and opened again; bad box files and an incomplete design
// on the way.

#include "support/ScriptedPrompts.h"

#include "Brenvik/BrenvikImpl.h"
#include "Tiberlin/LargeScreenFileReader.h"
#include "Vesperon/CVesperonImpl.h"
#include "Vesperon/model/LargeScreenFile.h"
#include "Vesperon/ui/CAutoCreateLargeScreenDlg.h"
#include "Vesperon/ui/CLargeScreenDesignCtrl.h"
#include "Vesperon/ui/CLargeScreenPanelDlg.h"
#include "Vesperon/ui/LargeScreenToolbar.h"
#include "Vesperon/ui/CManualAddBoxDlg.h"
#include "Vesperon/ui/CNewLargeScreenDlg.h"
#include "Vesperon/ui/VesperonServices.h"
#include "common/PluginHost.h"
#include "common/design/DesignLibrary.h"
#include "common/widgets/CGdipButton.h"
#include "outside/AppFrame/AppFramePlugin.h"
#include "outside/AppFrame/design/DesignFrameWindow.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "support/DesignFiles/BdtBuilder.h"
#include "support/InProcessHost.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>

using vesperon::CLargeScreenPanelDlg;
using testsupport::ScriptedPrompts;

namespace {

// The box addition dialog answered as a user would: the file chosen with "浏览...",
// added with ">>", then OK.
void ChooseBoxByHand(QDialog& d)
{
    auto& dialog = static_cast<vesperon::CManualAddBoxDlg&>(d);
    dialog.Browse();
    dialog.AddCurrent();
    dialog.accept();
}

class LargeScreenFrameTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        platform::SetProgramFolderOverride(LEDSUITE_DESIGN_STAGE);
        ASSERT_TRUE(host.ServeRegistryOf(LEDSUITE_DESIGN_STAGE));
        std::string pattern = (std::filesystem::path(testing::TempDir()) / "vesperonframe-XXXXXX").string();
        dir = mkdtemp(pattern.data());
        host.Load(new CBrenvikImpl());
        frame = new appframe::AppFramePlugin();
        host.Load(frame);
        host.SetMainPluginClsid(appframe::CLSID_APP_FRAME);
        designer = new vesperon::CVesperonImpl();
        host.Load(designer);
        window = &frame->MakeDesignWindow();
        window->resize(1000, 860);
        window->show();
        prompts = new ScriptedPrompts();
        designer->Panel()->SetPrompts(std::unique_ptr<UserPrompts>(prompts));
        boxFile = (dir / "cabinet.BDT").string();
        ASSERT_TRUE(platform::WriteFileAtomically(boxFile, designfiles::BuildBdt(designfiles::SampleBdt()).bytes));
    }
    void TearDown() override
    {
        frame->CloseDesignWindow();
        host.ReleaseAll();
        vesperon::SetHost(nullptr);
        SetPluginHost(nullptr);
        platform::SetProgramFolderOverride("");
        std::filesystem::remove_all(dir);
    }

    // Types a name the dialog refuses (25 characters), then "Hall", and takes the
    // second sending-card model.
    void AnswerNewScreen()
    {
        prompts->fillDialog = [this](QDialog& d) {
            auto& dialog = static_cast<vesperon::CNewLargeScreenDlg&>(d);
            models = dialog.ModelList()->count();
            dialog.NameEdit()->setText(QString(25, QLatin1Char('x')));
            dialog.accept();
            refusedOnce = dialog.result() != QDialog::Accepted &&
                          prompts->told.contains(QStringLiteral("大屏规格型号在0~24字符，或者是0~12汉字之间."));
            dialog.NameEdit()->setText(QStringLiteral("Hall"));
            dialog.ModelList()->setCurrentIndex(1);
            dialog.accept();
        };
    }
    void AnswerAutoCreate(const QString& across, const QString& down, bool wire)
    {
        prompts->fillDialog = [=, this](QDialog& d) {
            auto& dialog = static_cast<vesperon::CAutoCreateLargeScreenDlg&>(d);
            EXPECT_TRUE(dialog.LoadBoxFile(QString::fromStdString(boxFile)));
            dialog.AcrossEdit()->setText(across);
            dialog.DownEdit()->setText(down);
            dialog.ConnectBox()->setChecked(wire);
            dialog.accept();
        };
    }
    void ClickTool(int command)
    {
        CGdipButton* button = designer->Toolbar()->Button(command);
        ASSERT_NE(button, nullptr) << command;
        ASSERT_TRUE(button->isVisible()) << command;
        QTest::mouseClick(button, Qt::LeftButton);
    }
    QString TabText() const { return window->Tabs()->tabText(window->Tabs()->currentIndex()); }
    vesperon::LargeScreenModel& Model() { return designer->Panel()->Canvas().Model(); }

    InProcessHost host;
    appframe::AppFramePlugin* frame = nullptr;
    vesperon::CVesperonImpl* designer = nullptr;
    appframe::DesignFrameWindow* window = nullptr;
    ScriptedPrompts* prompts = nullptr;
    std::filesystem::path dir;
    std::string boxFile;
    bool refusedOnce = false;
    int models = 0;
};

}  // namespace

TEST_F(LargeScreenFrameTest, NewScreenAutoCreatedSavedReadByTiberlinAndOpenedAgain)
{
    ASSERT_EQ(window->Designers().size(), 1u);
    EXPECT_EQ(window->Designers()[0].name, QStringLiteral("Vesperon"));

    AnswerNewScreen();
    ASSERT_TRUE(window->NewDocument(0));
    EXPECT_TRUE(refusedOnce) << "a name of 25 characters is refused";
    EXPECT_EQ(models, 2) << "the shipped CMBConfig.xml offers two models";
    EXPECT_EQ(TabText(), QStringLiteral("Hall.LDT* - 大屏设计"));
    EXPECT_EQ(designer->Panel()->ScreenInfo().mcb.strName, L"TQXA6-V1.2");

    // Three across, two down, wired, from the box file.
    AnswerAutoCreate(QStringLiteral("3"), QStringLiteral("2"), true);
    ClickTool(CLargeScreenPanelDlg::CreateAutomatically);
    ASSERT_EQ(Model().boxItems.size(), 6u);
    EXPECT_EQ(Model().connectionLines.size(), 5u);
    EXPECT_EQ(Model().boxItems[4].x, 552);
    EXPECT_EQ(Model().boxItems[4].y, 296);
    EXPECT_EQ(Model().boxItems[0].name, L"Cabinet 512");

    // What the user sees at zoom 1: box 1's body black inside its grey frame, the
    // canvas around it dark grey.
    vesperon::CLargeScreenDesignCtrl& canvas = designer->Panel()->Canvas();
    while (canvas.Model().zoom > 1)
        ASSERT_TRUE(canvas.ZoomOut());
    const QImage shown = canvas.grab().toImage();
    ASSERT_GE(shown.width(), 16 + 600);
    const QPoint inside = canvas.ToClient(300, 150);
    EXPECT_EQ(shown.pixelColor(inside), QColor(0, 0, 0)) << "a box's body";
    EXPECT_EQ(shown.pixelColor(canvas.ToClient(0, 100) + QPoint(1, 0)), QColor(0x94, 0x92, 0x91)) << "a box's frame";
    ASSERT_GT(shown.height() - 16, canvas.ToClient(0, 600).y());
    EXPECT_EQ(shown.pixelColor(canvas.ToClient(100, 600)), QColor(0x33, 0x33, 0x33)) << "below the screen";

    // Saved under a path the user chooses; the title follows.
    const QString path = QString::fromStdString((dir / "hall.LDT").string());
    prompts->paths = {path};
    ASSERT_TRUE(window->SaveDocument());
    EXPECT_EQ(TabText(), QStringLiteral("hall.LDT - 大屏设计"));
    // A screen not saved before is proposed in the user's box library.
    EXPECT_EQ(prompts->proposals,
              QStringList{QString::fromStdString((designlib::UserPlace(designlib::Library::Boxes) / "Hall.LDT").string())});

    // The large-screen data plug-in reads the same screen.
    auto archive = platform::CArchive::LoadFile(path.toStdString());
    ASSERT_TRUE(archive);
    const auto content = tiberlin::LargeScreenFileReader::Read(*archive);
    {
        // A box file keeps counts beside its lists that the saved file must not carry.
        vesperon::LargeScreenInfo i;
        vesperon::LargeScreenModel m;
        std::string e;
        EXPECT_TRUE(vesperon::LargeScreenFile::Open(path.toStdString(), i, m, &e)) << e;
    }
    ASSERT_TRUE(content);
    EXPECT_EQ(std::wstring(content->name.data()), L"Hall");
    EXPECT_EQ(content->mcb.strName, L"TQXA6-V1.2");
    EXPECT_EQ(content->screenWidth, 3 * 552);
    EXPECT_EQ(content->screenHeight, 2 * 296);
    ASSERT_EQ(content->boxes->size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ((*content->boxes)[i].lParam1, Model().boxItems[i].boxNumber);
        EXPECT_EQ(static_cast<uint16_t>((*content->boxes)[i].sX), Model().boxItems[i].x);
        EXPECT_EQ(static_cast<uint16_t>((*content->boxes)[i].sY), Model().boxItems[i].y);
        EXPECT_EQ((*content->boxes)[i].byBlock, Model().boxItems[i].designKey);
    }
    ASSERT_EQ(content->boxDesigns->size(), 1u);
    EXPECT_EQ((*content->boxDesigns)[0].lParam9, 552);
    EXPECT_EQ(content->lines->size(), 5u);

    // A box added by hand hangs on no cable: the design is not complete, nothing is written.
    std::string before;
    ASSERT_TRUE(platform::ReadWholeFile(path.toStdString(), before));
    prompts->paths = {QString::fromStdString(boxFile)};
    prompts->fillDialog = ChooseBoxByHand;
    ClickTool(CLargeScreenPanelDlg::AddManually);
    ASSERT_EQ(Model().boxItems.size(), 7u);
    EXPECT_EQ(Model().boxItems[6].x, 3 * 552) << "placed right of the top row";
    EXPECT_TRUE(TabText().contains(QLatin1Char('*')));
    prompts->told.clear();
    EXPECT_FALSE(window->SaveDocument());
    ASSERT_FALSE(prompts->told.isEmpty());
    EXPECT_TRUE(prompts->told.front().startsWith(QStringLiteral("设计未完成.")));
    std::string after;
    ASSERT_TRUE(platform::ReadWholeFile(path.toStdString(), after));
    EXPECT_EQ(after, before);
    ClickTool(CLargeScreenPanelDlg::DeleteSelected);  // the new box is selected
    EXPECT_EQ(Model().boxItems.size(), 6u);

    // Closed without saving, then opened again from the file.
    prompts->answers = {DesignDocumentPanel::Answer::No};
    ASSERT_TRUE(window->CloseDocument());
    ASSERT_TRUE(window->OpenDocument(0, path));
    EXPECT_EQ(Model().boxItems.size(), 6u);
    EXPECT_EQ(Model().connectionLines.size(), 5u);
    EXPECT_EQ(TabText(), QStringLiteral("hall.LDT - 大屏设计"));
}

TEST_F(LargeScreenFrameTest, BadBoxFilesAreNamedAndTheDesignKept)
{
    AnswerNewScreen();
    ASSERT_TRUE(window->NewDocument(0));
    AnswerAutoCreate(QStringLiteral("2"), QStringLiteral("1"), true);
    ClickTool(CLargeScreenPanelDlg::CreateAutomatically);
    ASSERT_EQ(Model().boxItems.size(), 2u);

    const std::string damaged = (dir / "damaged.BDT").string();
    const std::string bytes = designfiles::BuildBdt(designfiles::SampleBdt()).bytes;
    ASSERT_TRUE(platform::WriteFileAtomically(damaged, bytes.substr(0, bytes.size() / 2)));
    const std::string missing = (dir / "missing.BDT").string();
    for (const std::string& file : {damaged, missing}) {
        SCOPED_TRACE(file);
        prompts->told.clear();
        prompts->paths = {QString::fromStdString(file)};
        prompts->fillDialog = ChooseBoxByHand;
        ClickTool(CLargeScreenPanelDlg::AddManually);
        ASSERT_EQ(prompts->told.size(), 1);
        EXPECT_TRUE(prompts->told.front().contains(QString::fromStdString(file))) << prompts->told.front().toStdString();
        EXPECT_EQ(Model().boxItems.size(), 2u);
        // The same in the automatic creation dialog: the previous choice stays.
        prompts->told.clear();
        prompts->fillDialog = [&](QDialog& d) {
            auto& dialog = static_cast<vesperon::CAutoCreateLargeScreenDlg&>(d);
            EXPECT_FALSE(dialog.LoadBoxFile(QString::fromStdString(file)));
            EXPECT_FALSE(dialog.Design().has_value());
            dialog.AcrossEdit()->setText(QStringLiteral("4"));
            dialog.DownEdit()->setText(QStringLiteral("4"));
            dialog.accept();
        };
        ClickTool(CLargeScreenPanelDlg::CreateAutomatically);
        ASSERT_EQ(prompts->told.size(), 1);
        EXPECT_TRUE(prompts->told.front().contains(QString::fromStdString(file)));
        EXPECT_EQ(Model().boxItems.size(), 2u) << "OK without a box file creates nothing";
    }
    // Counts the dialog refuses.
    prompts->told.clear();
    AnswerAutoCreate(QStringLiteral("255"), QStringLiteral("1"), true);
    ClickTool(CLargeScreenPanelDlg::CreateAutomatically);
    EXPECT_EQ(prompts->told, QStringList{QStringLiteral("参数错误")});
    EXPECT_EQ(Model().boxItems.size(), 2u);

    // A damaged .LDT: named, the open design kept.
    const std::string ldt = (dir / "broken.LDT").string();
    ASSERT_TRUE(platform::WriteFileAtomically(ldt, ".LDT\0\0\0\0garbage"));
    prompts->told.clear();
    prompts->answers = {DesignDocumentPanel::Answer::No};  // keep the current work: do not save it first
    EXPECT_EQ(designer->Panel()->Open(std::filesystem::path(ldt).wstring().c_str()), -1);
    ASSERT_EQ(prompts->told.size(), 1);
    EXPECT_TRUE(prompts->told.front().startsWith(QStringLiteral("文件解析失败.")));
    EXPECT_TRUE(prompts->told.front().contains(QString::fromStdString(ldt)));
    EXPECT_EQ(Model().boxItems.size(), 2u);
    EXPECT_TRUE(TabText().contains(QLatin1Char('*')));
}

TEST_F(LargeScreenFrameTest, DocumentQuestionsAndDamagedModelFile)
{
    CLargeScreenPanelDlg& panel = *designer->Panel();
    // Cancelled: nothing changes.
    prompts->fillDialog = [](QDialog& d) { d.reject(); };
    EXPECT_EQ(panel.New(), -1);
    EXPECT_EQ(panel.State(), CLargeScreenPanelDlg::NoDocument);
    EXPECT_EQ(std::wstring(panel.GetTitle()), L"大屏设计");

    AnswerNewScreen();
    ASSERT_EQ(panel.New(), 0);
    AnswerAutoCreate(QStringLiteral("2"), QStringLiteral("1"), false);  // two boxes, not wired
    panel.RunCommand(CLargeScreenPanelDlg::CreateAutomatically);
    ASSERT_EQ(Model().boxItems.size(), 2u);

    // An incomplete design is offered for discarding; No keeps it.
    AnswerNewScreen();
    prompts->answers = {DesignDocumentPanel::Answer::No};
    EXPECT_EQ(panel.New(), -1);
    EXPECT_EQ(prompts->asked, QStringList{QStringLiteral("是否放弃当前编辑的大屏设计 ?")});
    EXPECT_EQ(Model().boxItems.size(), 2u);

    // A damaged model file: the dialog offers nothing, OK names the file, the design stays.
    const std::string bad = (dir / "CMBConfig.xml").string();
    ASSERT_TRUE(platform::WriteFileAtomically(bad, "<main><MCB name=\"A\">"));
    panel.SetMcbConfigPath(std::filesystem::path(bad).wstring());
    prompts->told.clear();
    prompts->fillDialog = [&](QDialog& d) {
        auto& dialog = static_cast<vesperon::CNewLargeScreenDlg&>(d);
        EXPECT_EQ(dialog.ModelList()->count(), 0);
        dialog.accept();
        EXPECT_NE(dialog.result(), QDialog::Accepted);
    };
    EXPECT_EQ(panel.New(), -1);
    ASSERT_EQ(prompts->told.size(), 1);
    EXPECT_TRUE(prompts->told.front().startsWith(QStringLiteral("参数错误")));
    EXPECT_TRUE(prompts->told.front().contains(QString::fromStdString(bad)));
    EXPECT_EQ(Model().boxItems.size(), 2u);

    // The labels command twice shows them again; the connect mode toggles.
    panel.RunCommand(CLargeScreenPanelDlg::ShowInfo);
    EXPECT_FALSE(panel.Canvas().LabelsShown());
    panel.RunCommand(CLargeScreenPanelDlg::ShowInfo);
    EXPECT_TRUE(panel.Canvas().LabelsShown());
}
