// The picture renderer with its effects: the frames an item's pages make on the way
// in, while shown and on the way out, the random codes of a play, and a stop inside
// an effect.

#include "Annodel/items/LineTXTProgram.h"
#include "Annodel/items/PictureProgram.h"
#include "Annodel/renderers/PicPlay.h"
#include "Annodel/renderers/TXTPlay.h"
#include "Annodel/scheduling/PlayerMgrControl.h"
#include "Annodel/scheduling/VelmoraProgramImpl.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "Annodel/screen/ProgramWindowWidget.h"
#include "EngineFixture.h"
#include "common/property/ILineTXTProperty.h"
#include "common/property/ITextProperty.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

namespace {

class RendererEffectTest : public EngineFixture {
protected:
    RendererEffectTest()
    {
        m_screen.SetProperty(MakeScreen(0, 0, 320, 64));
        m_screen.CreatePlayerWindow();
        auto* programme = m_screen.CreateProgram(MakeProgram(PLAY_IN_ORDER, END_BY_LOOPS, 1));
        m_window = static_cast<CVelmoraProgramWindowImpl*>(programme->CreateProgramWindow(MakeWindow(0, 0, 100, 40)));
        m_window->ShowPlayerWindow();
        RegisterTextToImage(2);
    }

    // A two-page text item on an opaque background, shown for a second per page.
    ITextProperty* TwoPages(int entry, int entryTime)
    {
        auto* text = dynamic_cast<ITextProperty*>(MakeItem(PROPERTY_TEXT, ITEM_END_BY_COUNT, 1));
        text->SetFilePath(MakeTextFile("t.txt", "two pages").c_str());
        text->SetStayTime(10);
        text->SetBkTransparent(false);
        text->SetInEffect(int16_t(entry));
        text->SetInTime(int16_t(entryTime));
        return text;
    }

    CTextProgram* Create(IProperty* item)
    {
        auto* player = static_cast<CTextProgram*>(static_cast<CProgram*>(m_window->CreateItem(item)));
        EXPECT_TRUE(player->PreparePlay(true));
        return player;
    }

    int Frames() { return m_window->Widget()->FrameCount(); }

    CPlayerMgrControl m_screen;
    CVelmoraProgramWindowImpl* m_window;
};

TEST_F(RendererEffectTest, EachPageEntersThenStaysThenLeaves)
{
    struct Case {
        bool exit;
        int frames;  // per page
    };
    // Move right over 100 pixels in half a second: 24 steps of 4 pixels and the whole
    // page, then the page for its stay; a static exit of 0.2 s adds 4 blank frames.
    for (const Case& c : {Case{false, 26}, Case{true, 30}}) {
        ITextProperty* text = TwoPages(13, 5);
        text->SetOutEffectEnabled(c.exit);
        text->SetOutEffect(1);
        text->SetOutTime(2);
        auto* player = Create(text);
        const int before = Frames();
        ASSERT_TRUE(player->Play());
        Run(4000, 20);
        EXPECT_TRUE(player->Renderer()->IsFinished());
        EXPECT_EQ(Frames() - before, 2 * c.frames) << c.exit;
        const QRgb last = m_window->Widget()->CurrentFrame().pixel(50, 20);
        EXPECT_EQ(last, c.exit ? qRgb(0, 0, 0) : qRgb(40, 200, 100)) << c.exit;
        m_window->DestroyItem(player);
    }
}

// The pages of a text item are rendered on its own ground: two items of one text file
// show each their own colour, and a changed colour is rendered anew.
TEST_F(RendererEffectTest, TextItemsOfOneFileShowEachTheirOwnGroundAndANewColourShows)
{
    const std::wstring file = MakeTextFile("shared.txt", "one text, two grounds");
    // The ground a user sees at the page's corner, outside the text's ink.
    const auto ground = [this](ITextProperty* text) {
        auto* player = Create(text);
        EXPECT_TRUE(player->Play());
        Run(1500, 20);
        const QRgb corner = m_window->Widget()->CurrentFrame().pixel(2, 2);
        m_window->DestroyItem(player);
        return corner;
    };
    struct Step {
        const char* name;
        int background;  // 0x00BBGGRR
        QRgb seen;
    };
    ITextProperty* first = TwoPages(0, 0);
    ITextProperty* second = TwoPages(0, 0);
    first->SetFilePath(file.c_str());
    second->SetFilePath(file.c_str());
    const std::pair<ITextProperty*, Step> steps[] = {
        {first, {"the first item on red", 0x0000FF, qRgb(255, 0, 0)}},
        {second, {"the second item of the file on blue", 0xFF0000, qRgb(0, 0, 255)}},
        {first, {"the first item changed to green", 0x00FF00, qRgb(0, 255, 0)}},
        {second, {"the second item again", 0xFF0000, qRgb(0, 0, 255)}},
    };
    for (const auto& [text, step] : steps) {
        SCOPED_TRACE(step.name);
        text->SetBkColor(step.background);
        EXPECT_EQ(ground(text), step.seen);
    }
    EXPECT_EQ(m_textToImage->calls, 3) << "rendered once per ground; the blue pages were kept";
}

TEST_F(RendererEffectTest, RandomCodesAreDrawnOncePerPlay)
{
    ITextProperty* text = TwoPages(0, 0);
    text->SetOutEffect(0);
    auto* player = Create(text);
    ASSERT_TRUE(player->Play());
    Run(100, 20);
    CPicPlay* renderer = player->Renderer();
    const int entry = renderer->EntryCode(), exit = renderer->ExitCode();
    EXPECT_GE(entry, 1);
    EXPECT_LE(entry, 44);
    EXPECT_GE(exit, 1);
    EXPECT_LE(exit, 44);
    Run(1000, 20);  // the second page keeps the codes
    EXPECT_EQ(renderer->EntryCode(), entry);
    EXPECT_EQ(renderer->ExitCode(), exit);
}

TEST_F(RendererEffectTest, StopInsideAnEffectEndsThePlayAndReplayStartsAgain)
{
    ITextProperty* text = TwoPages(5, 50);  // a five-second down scan
    auto* player = Create(text);
    const int before = Frames();
    ASSERT_TRUE(player->Play());
    Run(1000, 20);
    CPicPlay* renderer = player->Renderer();
    EXPECT_FALSE(renderer->IsFinished());
    const int during = Frames();
    EXPECT_EQ(during - before, 9);  // one row every 125 ms: at 0, 125, ..., 1000 ms
    renderer->Stop(false);
    Run(1000, 20);
    EXPECT_EQ(Frames(), during);  // nothing more drawn
    EXPECT_FALSE(renderer->IsFinished());
    ASSERT_TRUE(renderer->Replay());
    Run(200, 20);
    EXPECT_GT(Frames(), during);
}

TEST(TextPagesTest, PagesFitTheFrameAndSpreadOverIt)
{
    struct Case {
        std::vector<int> widths;
        int frame;
        std::vector<TextPage> pages;
    };
    const std::vector<Case> cases = {
        {{10, 10, 10}, 100, {{0, 3, 23}}},                  // one page, 70 free pixels over 3 characters
        {{30, 30, 30}, 91, {{0, 3, 0}}},                    // 1 free pixel for 3 characters: no spacing
        {{40, 40, 40, 40, 40}, 100, {{0, 2, 10}, {2, 2, 10}, {4, 1, 60}}},
        {{10, 10, 90, 90}, 100, {{0, 2, 40}, {2, 1, 10}, {3, 1, 10}}},  // wider characters at the end still fit
        {{150, 10}, 100, {{0, 1, 0}, {1, 1, 90}}},          // a character wider than the frame is a page of its own
        {{}, 100, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CutTextPages(c.widths, c.frame), c.pages) << c.frame << " " << c.widths.size();
}

TEST_F(RendererEffectTest, SingleLinePagesEnterAndStay)
{
    struct Case {
        bool exit;
        int frames;
    };
    // Static exit on the text player holds the page: 4 more frames of it.
    for (const Case& c : {Case{false, 25 + 20}, Case{true, 25 + 20 + 4}}) {
        IProperty* item = MakeItem(PROPERTY_LINE_TEXT, ITEM_END_BY_COUNT, 1);
        auto* line = dynamic_cast<ILineTXTProperty*>(item);
        line->SetFilePath(MakeTextFile("line.txt", "ab").c_str());
        line->SetPlayStyle(1);
        line->SetBkTransparent(false);
        line->SetBkColor(RGB(0, 0, 255));
        line->SetInEffect(13);
        line->SetInTime(5);
        line->SetStayTime(10);
        line->SetOutEffectEnabled(c.exit);
        line->SetOutEffect(1);
        line->SetOutTime(2);
        auto* player = static_cast<CLineTXTProgram*>(static_cast<CProgram*>(m_window->CreateItem(item)));
        ASSERT_TRUE(player->PreparePlay(true));
        CTXTPlay* renderer = player->Scroller();
        ASSERT_TRUE(renderer->PagesMode());
        ASSERT_EQ(renderer->Pages().size(), 1u);
        const int before = Frames();
        ASSERT_TRUE(player->Play());
        Run(3000, 20);
        EXPECT_TRUE(renderer->PassFinished());
        EXPECT_EQ(Frames() - before, c.frames) << c.exit;
        EXPECT_EQ(m_window->Widget()->CurrentFrame().pixel(99, 39), qRgb(0, 0, 255)) << c.exit;
        m_window->DestroyItem(player);
    }
}


TEST_F(RendererEffectTest, ScrollPassTakesThePaceOfTheSpeed)
{
    struct Case {
        int speed, delay;
    };
    // The window is 100 pixels wide: every speed moves one pixel per frame, and a
    // speed above the width is taken as the width.
    for (const Case& c : {Case{100, 20}, Case{60, 60}, Case{500, 20}}) {
        IProperty* item = MakeItem(PROPERTY_LINE_TEXT, ITEM_END_BY_COUNT, 1);
        auto* line = dynamic_cast<ILineTXTProperty*>(item);
        line->SetFilePath(MakeTextFile("line.txt", "scroll").c_str());
        line->SetSpeed(c.speed);
        auto* player = static_cast<CLineTXTProgram*>(static_cast<CProgram*>(m_window->CreateItem(item)));
        ASSERT_TRUE(player->PreparePlay(true));
        CTXTPlay* scroller = player->Scroller();
        ASSERT_FALSE(scroller->PagesMode());
        EXPECT_EQ(scroller->DelayMs(), c.delay);
        EXPECT_EQ(scroller->Step(), 1);
        // Offsets 1 to width + text width, the last frame showing the text gone.
        const int frames = 100 + scroller->StripWidth();
        ASSERT_TRUE(player->Play());
        Run(uint32_t((frames - 2) * c.delay), uint32_t(c.delay));
        EXPECT_FALSE(scroller->PassFinished()) << c.speed;
        EXPECT_EQ(scroller->FrameCount(), frames - 1) << c.speed;
        Run(uint32_t(c.delay), uint32_t(c.delay));
        EXPECT_TRUE(scroller->PassFinished()) << c.speed;
        EXPECT_EQ(scroller->FrameCount(), frames) << c.speed;
        m_window->DestroyItem(player);
    }
}

}  // namespace
