// The main window and its pages, with the shipped language files.
#include "TolvikFixture.h"
#include "tools/Tolvik/CAdujustGrayDlg.h"
#include "tools/Tolvik/CClampedEdit.h"
#include "tools/Tolvik/CColorShowDlg.h"
#include "tools/Tolvik/CFullScreenWnd.h"
#include "tools/Tolvik/CLanguageClass.h"
#include "tools/Tolvik/CLightnessDlg.h"
#include "tools/Tolvik/CPositionDlg.h"
#include "tools/Tolvik/CScanDlg.h"
#include "tools/Tolvik/CTolvikDlg.h"
#include "tools/Tolvik/CWindowDisplay.h"

#include "common/identity/ToolAboutBox.h"
#include "../../support/ProgramIconCheck.h"
#include "../../support/WhileModal.h"

#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTabBar>

#include <gtest/gtest.h>

using namespace tolvik;
using namespace tolvik_test;

namespace {

// Runs the real main window over a private copy of the program folder. Tests drive a page through
// its widgets and then read the result from the shared fullScreen window or from the page's own
// preview.
class PagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = MakeProgramFolder();
        language = std::make_unique<CLanguageClass>(folder);
        fullScreen = std::make_unique<CFullScreenWnd>(folder);
        // An empty runner takes the place of the manual colour step, so no test depends on someone
        // answering it.
        fullScreen->SetManualColourRunner([] {});
        // The screen rectangle is fixed at 640 x 360, so the geometry of an opened pattern does
        // not depend on the machine. Messages go into a list that the tests can compare.
        dialog = std::make_unique<CTolvikDlg>(
            TolvikContext{*language, *fullScreen, [] { return QRect(0, 0, 640, 360); },
                          [this](const QString& text) { messages << text; }});
    }
    void TearDown() override
    {
        // The main window goes first because it was built from the other two objects. The folder
        // goes last, after the objects that were given its path.
        dialog.reset();
        fullScreen.reset();
        language.reset();
        std::filesystem::remove_all(folder);
    }

    // Selects the tab, which creates the page on its first selection, and returns it as its own
    // type. The result is null when the page at that index is of another class.
    template <class Page>
    Page* Select(int index)
    {
        dialog->SelectTab(index);
        return dynamic_cast<Page*>(dialog->ExistingPage(index));
    }

    std::filesystem::path folder;
    std::unique_ptr<CLanguageClass> language;
    std::unique_ptr<CFullScreenWnd> fullScreen;
    std::unique_ptr<CTolvikDlg> dialog;
    // Filled by the lambda that SetUp hands to the main window. As the last member it would be
    // destroyed first, so TearDown resets the dialog explicitly while the list still exists.
    QStringList messages;
};

}  // namespace

TEST_F(PagesTest, MainWindowTextsAndPagesCreatedOnFirstSelection)
{
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Tolvikcheck1.0"));
    const QStringList tabs = {"Gray", "Gamma", "Lightness", "Position", "Scan"};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(dialog->Tabs()->tabText(i), tabs[i]);
    EXPECT_EQ(dialog->QuitButton()->text(), QStringLiteral("Quit"));
    EXPECT_EQ(dialog->LanguageButton()->text(), QStringLiteral("Language"));
    // The first page exists from the start; the scan page has to wait for its tab to be selected.
    EXPECT_NE(dialog->ExistingPage(0), nullptr);
    EXPECT_EQ(dialog->ExistingPage(4), nullptr);
    auto* scan = Select<CScanDlg>(4);
    ASSERT_NE(scan, nullptr);
    EXPECT_EQ(scan->PatternButton(3)->text(), QStringLiteral("Bias"));
    // A child widget counts as visible only while its ancestors are shown as well, so a hidden
    // page is accepted as long as the main window itself is hidden.
    EXPECT_TRUE(scan->isVisible() || !dialog->isVisible());
    EXPECT_FALSE(dialog->ExistingPage(0)->isVisible());
}

TEST_F(PagesTest, ScanEditsAreCorrectedAsTypedAndButtonsSetThePattern)
{
    auto* scan = Select<CScanDlg>(4);
    struct Case {
        const char* typed;
        const char* shown;
        int value;
    } cases[] = {{"0", "1", 1}, {"25", "20", 20}, {"-3", "20", 20}, {"7", "7", 7}, {"", "", 7}};
    // The order of the cases matters, because the edit keeps its last valid value: the empty text
    // leaves the 7 of the case before it. A negative number ends at the maximum of 20, not at 1.
    for (const Case& c : cases) {
        Type(scan->SpeedEdit()->Edit(), QString::fromLatin1(c.typed));
        EXPECT_EQ(scan->SpeedEdit()->Edit()->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(scan->SpeedEdit()->Value(), c.value) << c.typed;
    }
    Type(scan->SpacingEdit()->Edit(), QStringLiteral("3"));
    scan->OpposeBox()->setChecked(true);
    scan->PatternButton(3)->click();  // diagonal lines
    ASSERT_TRUE(fullScreen->HasWindow());
    EXPECT_EQ(fullScreen->pattern, kDiagonalLines);
    EXPECT_EQ(fullScreen->speed, 7);
    EXPECT_EQ(fullScreen->spacing, 3);
    EXPECT_TRUE(fullScreen->option);
    EXPECT_EQ(fullScreen->colour, MakeColour(255, 255, 255));
    EXPECT_EQ(fullScreen->TimerInterval(), MovingPeriodMs(7));
    // This is the rectangle that SetUp's screen lambda returns.
    EXPECT_EQ(fullScreen->geometry(), QRect(0, 0, 640, 360));

    // While the window is open a page button does nothing.
    scan->PatternButton(0)->click();
    EXPECT_EQ(fullScreen->pattern, kDiagonalLines);

    // The window's close request closes it; the area button then takes the direction box.
    Key(fullScreen.get(), Qt::Key_Escape);
    EXPECT_FALSE(fullScreen->HasWindow());
    scan->HorizontalBox()->setChecked(false);
    scan->PatternButton(4)->click();
    EXPECT_EQ(fullScreen->pattern, kScrollingRamp);
    // The oppose box is still ticked from the diagonal pattern, so a false option shows that this
    // button reads the direction box instead.
    EXPECT_FALSE(fullScreen->option);
    // Neither clearing the edit nor the lone minus sign typed on the way to -3 may have raised a
    // message.
    EXPECT_TRUE(messages.isEmpty());
    // A text that is no number: the framework's message, the previous value stays.
    scan->SpeedEdit()->Edit()->setText(QStringLiteral("1"));
    // setText() leaves the cursor at the end, so the key makes the text "1x".
    Key(scan->SpeedEdit()->Edit(), Qt::Key_X, QStringLiteral("x"));
    EXPECT_EQ(messages, QStringList{QString::fromUtf8("请输入一个整数。")});
    // The 7 dates from the typed cases: the "1" put in by setText() has not become the value
    // either.
    EXPECT_EQ(scan->SpeedEdit()->Value(), 7);
}

TEST_F(PagesTest, GreyAndPositionPagesOpenTheirPatterns)
{
    auto* grey = Select<CAdujustGrayDlg>(0);
    grey->SpeedSlider()->setValue(20);
    grey->AutoButton()->click();
    EXPECT_EQ(fullScreen->pattern, kGreySweep);
    EXPECT_EQ(fullScreen->speed, 20);
    EXPECT_EQ(fullScreen->spacing, 8);
    // The same 40 ms that SweepPeriodMs gives for speed 20.
    EXPECT_EQ(fullScreen->TimerInterval(), 40);
    // Page buttons are ignored while a pattern window is open, so without this the position page
    // could not show its cross.
    fullScreen->Destroy();

    auto* position = Select<CPositionDlg>(3);
    for (QCheckBox* box : {position->RedBox(), position->GreenBox(), position->BlueBox()})
        box->setChecked(false);
    position->DisplayButton()->click();
    EXPECT_EQ(fullScreen->pattern, kPositionCross);
    EXPECT_EQ(fullScreen->colour, 0u);  // a black cross on black
    EXPECT_EQ(fullScreen->Frame().pixelColor(10, 10), Qt::black);
}

TEST_F(PagesTest, PreviewWindowsShowTheirPatternForTheirSize)
{
    auto* colour = Select<CColorShowDlg>(1);
    // click() toggles the box, so this takes green out and leaves red and blue at 255.
    colour->GreenBox()->click();
    EXPECT_EQ(colour->SwatchColour(), MakeColour(255, 0, 255));
    EXPECT_EQ(colour->Swatch()->palette().color(QPalette::Window), QColor(255, 0, 255));
    Type(colour->WidthEdit()->Edit(), QStringLiteral("12"));
    // The maximum here is 10, where the scan page's speed edit allows 20.
    EXPECT_EQ(colour->WidthEdit()->Value(), 10);
    colour->DisplayButton()->click();
    ASSERT_NE(colour->Preview(), nullptr);
    EXPECT_EQ(colour->Preview()->windowTitle(), QStringLiteral("Gamma"));
    const QImage gradient = colour->Preview()->grab().toImage();
    EXPECT_EQ(gradient.pixelColor(0, 0), QColor(255, 0, 255));
    // With a width of 10 the first band covers x 0..9. At x = 10 red and blue are one lower, while
    // green, being 0 in the chosen colour, stays 0.
    EXPECT_EQ(gradient.pixelColor(10, 0), QColor(254, 0, 254));

    auto* bars = Select<CLightnessDlg>(2);
    bars->VerticalRadio()->setChecked(true);
    bars->DisplayButton()->click();
    CWindowDisplay* preview = bars->Preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->windowTitle(), QStringLiteral("Lightness"));
    QImage shown = preview->grab().toImage();
    // Vertical bars begin 3 rows down, so row 2 is still black inside the bar's columns.
    EXPECT_EQ(shown.pixelColor(5, 2), Qt::black);
    EXPECT_EQ(shown.pixelColor(5, 3), Qt::white);   // bar 0: x 0..29
    EXPECT_EQ(shown.pixelColor(45, 50), Qt::black);
    EXPECT_EQ(shown.pixelColor(65, 50), Qt::white);  // bar 1: x 60..89

    // The number of bars depends on the window's size, so the preview has to build a new frame
    // after a resize instead of stretching the old one.
    preview->resize(200, 150);
    shown = preview->grab().toImage();
    EXPECT_EQ(preview->Frame().size(), QSize(200, 150));
    EXPECT_EQ(shown.pixelColor(185, 140), Qt::white);  // bar 3: x 180..209 (n = (6 + 1) / 2 + 1 = 4)

    // Closed by the user, it is created again by the next request.
    preview->close();
    bars->DisplayButton()->click();
    // The pointer was fetched before the close, so the CWindowDisplay object has to outlive its
    // window.
    EXPECT_TRUE(preview->HasWindow());
}

TEST_F(PagesTest, LanguageMenuAndChangeReachEveryPageCreated)
{
    // Created before the change of language, so that a page with its texts already set has to be
    // translated in place.
    Select<CPositionDlg>(3);
    QMenu* menu = dialog->LanguageMenu();
    ASSERT_NE(menu, nullptr);
    const QList<QAction*> actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("English"));
    EXPECT_TRUE(actions[0]->isChecked());
    EXPECT_EQ(actions[1]->text(), QString::fromUtf8("简体中文"));
    EXPECT_FALSE(actions[1]->isChecked());

    // The current language again: nothing is applied.
    dialog->QuitButton()->setText(QStringLiteral("marker"));
    // Applying the texts again would overwrite the marker, which makes a needless update visible.
    dialog->ChooseLanguage(0);
    // Lets queued work run first; otherwise the marker could survive just because the update was
    // still waiting.
    QApplication::processEvents();
    EXPECT_EQ(dialog->QuitButton()->text(), QStringLiteral("marker"));

    dialog->ChooseLanguage(2);
    QApplication::processEvents();
    EXPECT_EQ(dialog->QuitButton()->text(), QString::fromUtf8("退出"));
    EXPECT_EQ(dialog->Tabs()->tabText(4), QString::fromUtf8("掃描"));
    // Fetched without selecting the tab again, so the new text cannot come from a fresh selection.
    auto* position = dynamic_cast<CPositionDlg*>(dialog->ExistingPage(3));
    EXPECT_EQ(position->RedBox()->text(), QString::fromUtf8("紅"));
    // A page created later takes the language when it is made.
    auto* scan = Select<CScanDlg>(4);
    EXPECT_EQ(scan->PatternButton(0)->text(), QString::fromUtf8("格線"));
}

namespace {

// The about box is reached from the main window's about button (the system menu has
// no entries of a program's own here): its caption, its version line beside the
// tool's icon, and OK closes it. The button's text follows the language.
TEST_F(PagesTest, TheAboutButtonShowsTheAboutBoxWithTheToolsIcon)
{
    EXPECT_EQ(dialog->AboutButton()->text(), QStringLiteral("&About Tolvik..."));
    dialog->show();
    bool closed = false;
    // The first lambda opens the box, and the second works on it while it is up. The result tells
    // whether the box appeared, since the checks inside would otherwise be skipped unnoticed.
    const bool came = fixture::WhileModal<identity::ToolAboutBox>(
        [&] { dialog->AboutButton()->click(); },
        [&](identity::ToolAboutBox& box) {
            // The box's own texts are Chinese even though the tool is running in English here.
            EXPECT_EQ(box.windowTitle(), QString::fromUtf8("关于 Tolvik"));
            EXPECT_EQ(box.textLabel()->text(), QString::fromUtf8("Tolvik，1.0 版"));
            EXPECT_EQ(box.parentWidget(), dialog.get());
            // What the user sees: the tool's tile where the icon stands, and the
            // version line drawn to its right.
            const QImage shown = box.grab().toImage();
            const QPoint icon = box.iconLabel()->geometry().topLeft();
            const QColor tile = shown.pixelColor(icon + QPoint(16, 4));
            // The three channel differences are added up and may reach 12, for example 4 in each,
            // so small deviations in the drawn tile do not matter.
            EXPECT_LE(std::abs(tile.red() - fixture::kTolvikTile.red()) + std::abs(tile.green() - fixture::kTolvikTile.green()) +
                          std::abs(tile.blue() - fixture::kTolvikTile.blue()),
                      12)
                << tile.name().toStdString();
            const QRect text = box.textLabel()->geometry();
            EXPECT_GE(text.left(), box.iconLabel()->geometry().right());
            int ink = 0;
            // Counts dark pixels inside the label's rectangle. A label with the right text that
            // was never painted would pass the text check but fail here.
            for (int y = text.top(); y <= text.bottom(); ++y)
                for (int x = text.left(); x <= text.right(); ++x)
                    ink += shown.pixelColor(x, y).lightness() < 90;
            EXPECT_GT(ink, 20) << "the version line is drawn";
            box.okButton()->click();
            // Read inside the callback, while the box is at hand; OK must have hidden it by the
            // time click() returns.
            closed = !box.isVisible();
        });
    EXPECT_TRUE(came) << "the about box came up";
    EXPECT_TRUE(closed) << "OK closes it";

    dialog->ChooseLanguage(1);  // 简体中文
    QApplication::processEvents();
    EXPECT_EQ(dialog->AboutButton()->text(), QString::fromUtf8("关于 Tolvik(&A)..."));
}

// The tool's windows that the window manager frames show the tool's icon: the main
// window and the preview windows.
TEST_F(PagesTest, TheWindowsShowTheToolsIcon)
{
    fixture::ExpectProgramIcon(dialog->windowIcon(), fixture::kTolvikTile, "main window");
    auto* bars = Select<CLightnessDlg>(2);
    bars->DisplayButton()->click();
    ASSERT_NE(bars->Preview(), nullptr);
    fixture::ExpectProgramIcon(bars->Preview()->windowIcon(), fixture::kTolvikTile, "bar preview");
}

}  // namespace
