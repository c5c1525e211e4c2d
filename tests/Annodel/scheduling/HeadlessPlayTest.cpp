// A small solution played headless on the simulated clock: one screen, one
// programme, two windows; the first plays a picture and a two-page text, the
// second a clock. The order of the item starts is checked.

#include "Annodel/items/Program.h"
#include "Annodel/scheduling/PlayerMgrControl.h"
#include "Annodel/scheduling/VelmoraProgramImpl.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "Annodel/screen/ProgramWindowWidget.h"
#include "EngineFixture.h"
#include "common/property/IPictureProperty.h"
#include "common/property/ITextProperty.h"

#include <QCoreApplication>

namespace {

// Plays two windows side by side on the simulated clock and compares the order and times of their
// item starts with a fixed list. The services are registered first, then the screen, programme,
// windows and items are built, and both windows are shown before Play. The test advances the clock
// in steps, turns each window's current item into a word with KindOf and logs it when the word
// changes. The clock service writes its own entry into the same log.
class HeadlessPlayTest : public EngineFixture {
protected:
    static std::string KindOf(CProgram* item)
    {
        if (!item || !item->GetProperty())
            return "none";
        switch (item->GetProperty()->GetType()) {
        case PROPERTY_PICTURE: return "picture";
        case PROPERTY_TEXT: return "text";
        case PROPERTY_DATE_TIME: return "clock";
        default: return "other";
        }
    }
};

}  // namespace

TEST_F(HeadlessPlayTest, TwoWindowsPlayTheirItemsInOrder)
{
    RegisterClockService();
    RegisterTextToImage(2);
    CPlayerMgrControl screen;
    screen.SetProperty(MakeScreen(0, 0, 320, 64));
    screen.CreatePlayerWindow();
    auto* programme = static_cast<CVelmoraProgramImpl*>(screen.CreateProgram(MakeProgram(PLAY_IN_ORDER, END_BY_LOOPS, 1)));
    auto* left = static_cast<CVelmoraProgramWindowImpl*>(programme->CreateProgramWindow(MakeWindow(0, 0, 160, 64)));
    auto* right = static_cast<CVelmoraProgramWindowImpl*>(programme->CreateProgramWindow(MakeWindow(160, 0, 160, 64)));

    IProperty* picture = MakeItem(PROPERTY_PICTURE, 0, 1);
    dynamic_cast<IPictureProperty*>(picture)->SetFilePath(MakePicture("picture.png", 80, 32).c_str());
    // The stay time is in tenths of a second, so 10 is 1000 ms. The picture runs from 0 to 1000
    // and the two text pages from 1000 to 3000; then the window starts over, with the picture at
    // 3000 and the text at 4000.
    dynamic_cast<IPictureProperty*>(picture)->SetStayTime(10);
    IProperty* text = MakeItem(PROPERTY_TEXT, 0, 1);
    dynamic_cast<ITextProperty*>(text)->SetFilePath(MakeTextFile("text.rtf", "two pages of text").c_str());
    dynamic_cast<ITextProperty*>(text)->SetStayTime(10);
    left->CreateItem(picture);
    left->CreateItem(text);
    right->CreateItem(MakeItem(PROPERTY_DATE_TIME));
    ASSERT_EQ(left->ShowPlayerWindow(), 0);
    ASSERT_EQ(right->ShowPlayerWindow(), 0);
    EXPECT_EQ(left->Widget()->geometry(), QRect(0, 0, 160, 64));
    EXPECT_EQ(right->Widget()->geometry(), QRect(160, 0, 160, 64));

    ASSERT_EQ(screen.Play(), 0);
    EXPECT_EQ(screen.CurrentOrdered(), programme);
    // The loop logs changes only, so the items already current after Play are logged here, at time
    // 0.
    std::string leftKind = KindOf(left->CurrentItem()), rightKind = KindOf(right->CurrentItem());
    m_log.Add("left " + leftKind);
    m_log.Add("right " + rightKind);
    // 50 steps of 100 ms cover 5000 ms, which ends inside the second showing of the text. A change
    // is noticed at the end of its step, so logged times are multiples of 100.
    for (int step = 0; step < 50; ++step) {
        Run(100);
        if (KindOf(left->CurrentItem()) != leftKind) {
            leftKind = KindOf(left->CurrentItem());
            m_log.Add("left " + leftKind);
        }
        if (KindOf(right->CurrentItem()) != rightKind) {
            rightKind = KindOf(right->CurrentItem());
            m_log.Add("right " + rightKind);
        }
    }
    const std::vector<std::string> order = {"left picture", "right clock", "clock play", "left text",
                                            "left picture", "left text"};
    std::vector<std::string> seen = m_log.What();
    // The clock service reports its start during Play, before the first entries.
    ASSERT_GE(seen.size(), 3u);
    EXPECT_EQ(seen[0], "clock play");
    // Moves the service's entry from the front to third place, where the expected list has it. The
    // size check above matters here: with at least three entries, two remain after the erase and
    // begin() + 2 is still a valid place to insert.
    seen.erase(seen.begin());
    seen.insert(seen.begin() + 2, "clock play");
    EXPECT_EQ(seen, order);
    EXPECT_EQ(m_log.Times("left text"), (std::vector<uint32_t>{1000, 4000}));
    EXPECT_EQ(m_log.Times("left picture"), (std::vector<uint32_t>{0, 3000}));
    EXPECT_EQ(m_textToImage->calls, 1);  // converted once, then taken from the cache
    QCoreApplication::processEvents();
    EXPECT_GE(left->Widget()->FrameCount(), 5);  // picture, two pages, picture, page
    EXPECT_EQ(left->Widget()->CurrentFrame().size(), QSize(160, 64));
    EXPECT_EQ(right->GetState(), 1);
    EXPECT_EQ(screen.Stop(true), 0);
    EXPECT_EQ(left->GetState(), 0);
    // Nothing is playing any more, so a second stop is refused with -1.
    EXPECT_EQ(screen.Stop(true), -1);
}
