// The programme-window player: preview, change checks against the screen, the
// notification layer's placement, mouse input and the item list.

#include "Annodel/scheduling/PlayerMgrControl.h"
#include "Annodel/scheduling/VelmoraProgramImpl.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "Annodel/screen/ProgramWindowWidget.h"
#include "EngineFixture.h"
#include "common/AnnodelIds.h"
#include "common/property/IProgramProperty.h"
#include "common/property/IProgramWndProperty.h"
#include "common/property/IScreenProperty.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWidget>

namespace {

// Builds the smallest player tree from the outside in, since each player is created by the one
// above it: a 1024x768 screen, one programme, and one 200x100 window at (100,100). The screen is a
// member, while the programme and window are plain pointers taken from the Create calls and not
// deleted here.
class WindowPlayerTest : public EngineFixture {
protected:
    WindowPlayerTest()
    {
        m_screen.SetProperty(MakeScreen(0, 0, 1024, 768));
        m_screen.CreatePlayerWindow();
        // Shown as the editor shows it: the programme windows are its children.
        m_screen.SetZOrder(0);
        m_programme = static_cast<CVelmoraProgramImpl*>(m_screen.CreateProgram(MakeProgram(PLAY_IN_ORDER, END_BY_LOOPS, 1)));
        m_object = MakeWindow(100, 100, 200, 100);
        m_window = static_cast<CVelmoraProgramWindowImpl*>(m_programme->CreateProgramWindow(m_object));
    }
    CPlayerMgrControl m_screen;
    CVelmoraProgramImpl* m_programme;
    IProgramWndProperty* m_object;
    CVelmoraProgramWindowImpl* m_window;
};

}  // namespace

// With no items, PrepareItems returns false and the window already counts as finished.
TEST_F(WindowPlayerTest, WithoutItemsNothingPlays)
{
    EXPECT_FALSE(m_window->PrepareItems(true));
    EXPECT_TRUE(m_window->IsFinished());
    // Playing nothing is answered with 0, not as an error, yet the state stays 0, so Stop and
    // Pause find nothing running and return -1.
    EXPECT_EQ(m_window->Play(), 0);
    EXPECT_EQ(m_window->GetState(), 0);
    EXPECT_EQ(m_window->Stop(false), -1);
    EXPECT_EQ(m_window->Pause(false), -1);
}

TEST_F(WindowPlayerTest, PreviewEndsByItself)
{
    // The numbers set how many polls an item lasts: the first is still running after the single 50
    // ms poll below, while the second is over after two.
    auto* first = new FakeItem("first", 3, &m_log);
    auto* second = new FakeItem("second", 2, &m_log);
    m_window->AddItemPlayer(first);
    m_window->AddItemPlayer(second);
    // The item becomes an HPROGRAM before it is packed into the LPARAM, so the number carries the
    // handle's own value even where that conversion shifts the address.
    EXPECT_EQ(m_window->OnNotify(NOTIFY_ITEM_PREVIEW, 1, reinterpret_cast<LPARAM>(static_cast<HPROGRAM>(first))), 0);
    ASSERT_NE(m_window->Widget(), nullptr);
    EXPECT_TRUE(m_window->Widget()->isVisible());
    Run(50, 50);
    // A second preview stops the first one first.
    EXPECT_EQ(m_window->OnNotify(NOTIFY_ITEM_PREVIEW, 1, reinterpret_cast<LPARAM>(static_cast<HPROGRAM>(second))), 0);
    EXPECT_EQ(m_log.What(), (std::vector<std::string>{"first play", "first stop", "second play"}));
    Run(100, 50);  // two polls of 50 ms
    // A preview neither repeats nor goes on to the next item: once the item is over it is stopped,
    // the current item is cleared and the window is hidden.
    EXPECT_EQ(m_window->CurrentItem(), nullptr);
    EXPECT_FALSE(m_window->Widget()->isVisible());
    EXPECT_EQ(m_log.What().back(), "second stop");
}

TEST_F(WindowPlayerTest, FailedPreviewHidesTheWindow)
{
    auto* item = new FakeItem("bad", 1, &m_log);
    // The item refuses to play, so the notification returns -1 and the window must not stay on the
    // screen empty.
    item->failPlay = true;
    m_window->AddItemPlayer(item);
    EXPECT_EQ(m_window->OnNotify(NOTIFY_ITEM_PREVIEW, 1, reinterpret_cast<LPARAM>(static_cast<HPROGRAM>(item))), -1);
    EXPECT_FALSE(m_window->Widget()->isVisible());
}

// Each row writes its values into the property object first and then notifies, because the player
// reads the new geometry from there. The return value is the mask of the refused bits, 0 when all
// are accepted.
TEST_F(WindowPlayerTest, ChangesAreCheckedAgainstTheScreen)
{
    struct Case {
        int x, y, width, height, border, detail, rejected;
    };
    // On the 1024x768 screen 900 + 200 = 1100 and 100 + 925 = 1025 are too wide, and 700 + 100 =
    // 800 is too low. Where two bits of one axis are announced, both come back. A border of 10
    // passes and 11 does not.
    const Case cases[] = {
        {100, 100, 200, 100, 1, CHANGE_X | CHANGE_Y | CHANGE_WIDTH | CHANGE_HEIGHT, 0},
        {900, 100, 200, 100, 1, CHANGE_X, CHANGE_X},          // right edge beyond the screen
        {-1, 100, 200, 100, 1, CHANGE_X, CHANGE_X},
        {100, 700, 200, 100, 1, CHANGE_Y | CHANGE_HEIGHT, CHANGE_Y | CHANGE_HEIGHT},
        {100, 100, 925, 100, 1, CHANGE_WIDTH, CHANGE_WIDTH},
        {100, 100, 200, 100, 11, CHANGE_BORDER_WIDTH, CHANGE_BORDER_WIDTH},
        {100, 100, 200, 100, 10, CHANGE_BORDER_WIDTH | CHANGE_BORDER_COLOR, 0},
        {100, 100, 200, 100, 1, CHANGE_NAME, CHANGE_NAME},    // not a window bit
    };
    for (const Case& c : cases) {
        m_object->SetXPos(c.x);
        m_object->SetYPos(c.y);
        m_object->SetWidth(c.width);
        m_object->SetHeight(c.height);
        m_object->SetBorderWidth(c.border);
        // Read before the notification, since a refused position or size must leave the selection
        // frame where it was, although the object already holds the new values.
        const QRect before = m_window->TrackerRect();
        PropertyChangeInfo info;
        info.detail = c.detail;
        EXPECT_EQ(m_window->OnNotify(NOTIFY_PROPERTY_CHANGED, 0, reinterpret_cast<LPARAM>(&info)), c.rejected)
            << c.x << "," << c.y << "," << c.width << "," << c.height;
        if (c.rejected & (CHANGE_X | CHANGE_Y | CHANGE_WIDTH | CHANGE_HEIGHT)) {
            EXPECT_EQ(m_window->TrackerRect(), before);
        }
    }
    // Without a PropertyChangeInfo the answer is -1 instead of a mask.
    EXPECT_EQ(m_window->OnNotify(NOTIFY_PROPERTY_CHANGED, 0, 0), -1);
}

TEST_F(WindowPlayerTest, NotificationLayerSitsAtTheBottom)
{
    CPlayerMgrControl screen;
    screen.SetProperty(MakeScreen(0, 0, 1024, 768));
    screen.CreatePlayerWindow();
    QWidget* screenWindow = screen.Widget();
    screenWindow->setGeometry(0, 0, 1024, 768);
    IProgramProperty* layerObject = MakeProgram(PLAY_LOOP, END_BY_LOOPS, 1);
    layerObject->SetId(PROPERTY_TEMPORARY_ID);
    auto* layer = static_cast<CVelmoraProgramImpl*>(screen.CreateProgram(layerObject));
    IProgramWndProperty* object = MakeWindow(0, 0, 10, 10);
    object->SetId(PROPERTY_TEMPORARY_ID);
    auto* window = static_cast<CVelmoraProgramWindowImpl*>(layer->CreateProgramWindow(object));
    // Left margin, right margin, bottom margin and height: x is 10, the width 1024 - 10 - 10 =
    // 1004, and y 768 - 5 - 32 = 731. The window's own 10x10 geometry is overwritten.
    int32_t placement[4] = {10, 10, 5, 32};
    IProperty* item = MakeItem(PROPERTY_LINE_TEXT);
    // The placement reaches the layer through the item's owner pointer, so the local array has to
    // outlive the update below.
    item->SetOwner(placement);
    window->CreateItem(item);
    layer->UpdateFirstWindowRegion();
    EXPECT_EQ(object->GetXPos(), 10);
    EXPECT_EQ(object->GetYPos(), 731);
    EXPECT_EQ(object->GetWidth(), 1004);
    EXPECT_EQ(object->GetHeight(), 32);
    ASSERT_NE(window->Widget(), nullptr);
    EXPECT_EQ(window->Widget()->geometry(), QRect(10, 731, 1004, 32));
}

TEST_F(WindowPlayerTest, MouseInputReachesTheScreenWindow)
{
    struct Recorder : QObject {
        QPointF last;
        int count = 0;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::MouseButtonPress) {
                // The position is relative to the widget that receives the event, so it shows
                // whether the press was translated on its way up.
                last = static_cast<QMouseEvent*>(event)->position();
                ++count;
            }
            return false;
        }
    } recorder;
    m_screen.Widget()->setGeometry(0, 0, 1024, 768);
    // The filter returns false, so the screen window still handles the press. Qt drops the filter
    // by itself when the recorder goes out of scope before the screen.
    m_screen.Widget()->installEventFilter(&recorder);
    ASSERT_EQ(m_window->ShowPlayerWindow(), 0);
    QWidget* window = m_window->Widget();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 7), window->mapToGlobal(QPointF(5, 7)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    EXPECT_EQ(recorder.count, 1);
    // The window sits at (100,100), so its point (5,7) is (105,107) on the screen.
    EXPECT_EQ(recorder.last, QPointF(105, 107));
}

TEST_F(WindowPlayerTest, ItemList)
{
    HPROGRAM picture = m_window->CreateItem(MakeItem(PROPERTY_PICTURE));
    ASSERT_NE(picture, nullptr);
    // A property of the wrong kind gives a null handle and adds nothing to the list, as the count
    // at the end confirms.
    EXPECT_EQ(m_window->CreateItem(MakeWindow(0, 0, 1, 1)), nullptr);  // not an item
    for (int type = PROPERTY_TEXT; type <= PROPERTY_CAL_TIME; ++type)
        EXPECT_NE(m_window->CreateItem(MakeItem(type)), nullptr) << type;
    EXPECT_TRUE(m_window->DestroyItem(picture));
    // The handle has left the list with the first call, so the second finds no match and returns
    // false.
    EXPECT_FALSE(m_window->DestroyItem(picture));
    // The picture is gone and the window property was refused, which leaves the nine items of the
    // loop.
    EXPECT_EQ(m_window->ItemCount(), 9u);
}

// The selection mark lives in the property object: clearing it through the player has no effect,
// and IsSelected still reads true from the object.
TEST_F(WindowPlayerTest, SelectionIsTheObjects)
{
    m_object->SetSelected(true);
    m_window->SetSelected(false);
    EXPECT_TRUE(m_window->IsSelected());
    EXPECT_EQ(m_window->GetParent(), m_programme);
    EXPECT_EQ(m_window->GetScreenPlayer(), &m_screen);
    // The programme answers with the screen's window handle.
    EXPECT_EQ(m_programme->GetHwnd(), m_screen.GetHwnd());
}
