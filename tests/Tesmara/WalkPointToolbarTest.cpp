// The walking-point strip: where its buttons lie, which clicks reach the layout page,
// which group shows, and its background with and without the picture.

#include "ShippedTexts.h"

#include "Tesmara/document/ModuleDocument.h"
#include "Tesmara/ui/CIEPToolbar.h"
#include "Tesmara/ui/CLedLayoutCtrl.h"
#include "Tesmara/ui/LayoutPageCommands.h"
#include "Tesmara/ui/ModuleServices.h"
#include "platform/Folders.h"
#include "support/InProcessHost.h"
#include "support/ServicePlugin.h"

#include <QAbstractButton>
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

using namespace tesmara;
using tesmaratest::ShippedTexts;
namespace fs = std::filesystem;

namespace {

// Builds the strip against a temporary program folder and the shipped texts, then checks its
// buttons, its command routing and its background. The fixture installs the folder override and
// the language service before any strip exists, because tool tips and the background picture come
// from them. Each test adds button entries first and then issues the show command, which turns
// entries into real buttons; clicks travel back by id to the owner of the first group.
class WalkPointToolbarTest : public ::testing::Test {
protected:
    WalkPointToolbarTest() : language(ShippedTexts::kClsid, IID_MULTILINGUAL, &texts)
    {
        std::string pattern = (fs::path(testing::TempDir()) / "strip-XXXXXX").string();
        folder = mkdtemp(pattern.data());
        fs::create_directories(folder / "Modules/Tesmara");
        // Joining an empty name gives the path a closing slash.
        platform::SetProgramFolderOverride((folder / "").string());
        host.Register(&language);
        tesmara::SetHost(&host);
    }
    ~WalkPointToolbarTest() override
    {
        // The host is withdrawn before the members it points to are destroyed.
        tesmara::SetHost(nullptr);
        platform::SetProgramFolderOverride("");
        fs::remove_all(folder);
    }

    fs::path folder;
    ShippedTexts texts;
    // Holds a pointer to `texts`, which therefore stands above it and outlives it.
    ServicePlugin language;
    InProcessHost host;
};

}  // namespace

// Copies ids, texts and images from the page's real command table but replaces what each command
// does, so the strip is tested with the genuine set without touching the layout.
TEST_F(WalkPointToolbarTest, TheLayoutPagesSixButtonsStandFromFifteenAndReachThePage)
{
    // The layout page's own strip commands, each run recorded in place of its work.
    ModuleDocument doc;
    CLedLayoutCtrl view(doc);
    const LayoutPageCommands page(doc, view, nullptr, LayoutPageCommands::Panel());
    std::vector<int> got;
    CommandTable recorded;
    // The id is captured by value, because `command` refers to an element of the loop and the
    // callback runs much later. The 0 it returns is what Click hands back below.
    for (const CommandTable::Command& command : page.StripCommands().Commands())
        recorded.Register({command.id, command.text, command.image, [&got, id = command.id] {
                               got.push_back(id);
                               return 0;
                           }});
    CIEPToolbar strip;
    strip.resize(400, 40);
    strip.AddLayoutPageButtons(&strip, recorded);
    EXPECT_FALSE(strip.AddButton(CIEPToolbar::kFinish, L"toolbaricon_finish.png", nullptr, true, true))
        << "one entry per id";
    EXPECT_EQ(strip.Button(CIEPToolbar::kFinish), nullptr) << "no button before the show command";
    // A command other than show is accepted with 0 as well, so the return value does not tell
    // whether buttons were made; the next check does.
    EXPECT_EQ(strip.CreateButtons(0), 0);
    EXPECT_EQ(strip.Button(CIEPToolbar::kFinish), nullptr) << "only the show command makes buttons";
    EXPECT_EQ(strip.CreateButtons(CIEPToolbar::kShow), 0);
    EXPECT_TRUE(strip.isVisible());

    const int order[] = {CIEPToolbar::kMagnify, CIEPToolbar::kReduce,  CIEPToolbar::kRepeat,
                         CIEPToolbar::kFinish,  CIEPToolbar::kOptions, CIEPToolbar::kVirtualPoints};
    for (int i = 0; i < 6; ++i) {
        QAbstractButton* button = strip.Button(order[i]);
        ASSERT_NE(button, nullptr) << order[i];
        // Buttons are 28 wide with gaps of 5, hence steps of 33: the third starts at 15 + 66 = 81.
        // With 6 above and 28 high they sit in the middle of a strip 40 high.
        EXPECT_EQ(button->geometry(), QRect(15 + 33 * i, 6, 28, 28)) << order[i];
        EXPECT_TRUE(button->isVisible());
    }
    EXPECT_EQ(strip.Button(CIEPToolbar::kMagnify)->toolTip(), texts.Text(L"IDS_MODULE_STEP5DLG_LAYOUT_ZOONOUT"));
    EXPECT_EQ(strip.Button(CIEPToolbar::kVirtualPoints)->toolTip(), QStringLiteral("插入虚点"));
    // The button takes the walk one step back (Ctrl+Z): it does not say it walks again.
    EXPECT_EQ(strip.Button(CIEPToolbar::kRepeat)->toolTip(), QStringLiteral("撤销一步"));
    EXPECT_NE(strip.Button(CIEPToolbar::kRepeat)->toolTip(), texts.Text(L"IDS_MODULE_LAYOUT_WALK_RESET"));

    strip.Button(CIEPToolbar::kFinish)->click();
    strip.Button(CIEPToolbar::kReduce)->click();
    EXPECT_EQ(got, (std::vector<int>{CIEPToolbar::kFinish, CIEPToolbar::kReduce}));
    // Passes the id with its upper half cut off; the strip must restore it before looking for the
    // command.
    EXPECT_EQ(strip.Click(CIEPToolbar::kOptions & 0xFFFF), 0);
    EXPECT_EQ(got.back(), CIEPToolbar::kOptions) << "a click carries the low 16 bits";
}

// Click keeps the low 16 bits of an id and adds 65536. So 65600 (65536 + 64) comes back unchanged,
// while 100 turns into 65636 and finds no entry. Ids below 65536 can have a button but cannot
// reach an owner.
TEST_F(WalkPointToolbarTest, AnIdBelowTheRangeIsNeverForwardedAndOtherGroupsStayHidden)
{
    CIEPToolbar strip;
    strip.resize(400, 40);
    std::vector<int> got;
    // The callback returns 1 so that a forwarded command can be told from an unknown one, for
    // which Click gives 0.
    strip.AddButtonGroup(&got, [&](int id) {
        got.push_back(id);
        return 1;
    });
    ASSERT_TRUE(strip.AddButton(100, L"toolbaricon_finish.png", L"low", true, true));
    ASSERT_TRUE(strip.AddButton(65600, L"toolbaricon_finish.png", nullptr, true, false));
    strip.CreateButtons(CIEPToolbar::kShow);
    strip.Button(100)->click();
    EXPECT_TRUE(got.empty()) << "100 comes back as 65636, which no button has";
    EXPECT_FALSE(strip.Button(65600)->isVisible()) << "its visible flag is off";
    EXPECT_EQ(strip.Click(65600), 1) << "a hidden button's command still reaches the owner";

    int other = 0;
    strip.AddButtonGroup(&other, [&](int) { return ++other; });
    // Entries go to the group added last, so 65601 belongs to the second group and is unknown to
    // the first.
    ASSERT_TRUE(strip.AddButton(65601, L"toolbaricon_ivp.png", nullptr, true, true));
    // Showing again after a second group was added makes that group the visible one, although
    // commands keep going to the first.
    strip.CreateButtons(CIEPToolbar::kShow);
    EXPECT_FALSE(strip.Button(100)->isVisible()) << "the first group is not the current one";
    EXPECT_EQ(strip.Click(65601), 0) << "commands go to the first group's owner, which has no 65601";
    EXPECT_EQ(other, 0);
}

// The first strip is made while the folder holds no picture, the second after one has been saved
// there. Sampling beside the picture at x = 80 tells plain drawing from stretching: a picture
// scaled to 100 would cover that point as well.
TEST_F(WalkPointToolbarTest, TheStripShowsItsPictureElseGrey)
{
    {
        CIEPToolbar strip;
        strip.resize(100, 40);
        EXPECT_TRUE(strip.BackgroundPicture().isNull());
        const QImage shown = strip.grab().toImage();
        EXPECT_EQ(shown.pixelColor(50, 20), QColor(100, 100, 100));
    }
    // Saved as a bitmap without loss, so the sampled colour can be compared exactly.
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(QColor(10, 120, 200));
    ASSERT_TRUE(picture.save(QString::fromStdString((folder / "Modules/Tesmara/toolbar_background.bmp").string())));
    CIEPToolbar strip;
    strip.resize(100, 40);
    const QImage shown = strip.grab().toImage();
    EXPECT_EQ(shown.pixelColor(30, 20), QColor(10, 120, 200)) << "the picture, from the top-left corner";
    EXPECT_EQ(shown.pixelColor(80, 20), QColor(100, 100, 100)) << "unscaled: grey beyond it";
}
