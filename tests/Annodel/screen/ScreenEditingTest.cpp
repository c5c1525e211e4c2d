// Editing on the screen window: the selection frame's geometry (handles, minimum
// size, confinement of the pointer), the preset rules, the edge zones, the arrow
// keys with their limits and the lock, dragging the screen's corner, and the
// context menu's items by the editor's state.

#include "Annodel/scheduling/PlayerMgrControl.h"
#include "Annodel/scheduling/VelmoraProgramImpl.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "Annodel/screen/ProgramWindowWidget.h"
#include "Annodel/screen/RectTrackerEx.h"
#include "Annodel/screen/ScreenEditing.h"
#include "Dunmoray/model/PropertyListener.h"
#include "Silvaro/PropertyPanel.h"
#include "common/IShowProperty.h"
#include "support/ServicePlugin.h"
#include "EngineFixture.h"
#include "FakeEditorControl.h"
#include "common/AnnodelIds.h"

#include <QAction>
#include <QMenu>

namespace {

// Prints a rectangle by origin and size for failure messages; QRect's right() and bottom() would
// read one less than the edge.
QString Text(QRect r)
{
    return QString("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

}  // namespace

// Handles 0 to 3 are the corners clockwise from the top left, and 4 to 7 are the middles of the
// top, right, bottom and left sides.
TEST(RectTrackerTest, HandlePlacesAndSizes)
{
    CRectTrackerEx tracker(QRect(0, 0, 100, 50));
    EXPECT_EQ(tracker.GetHandleSize(), 8);
    EXPECT_EQ(tracker.m_sizeMin, QSize(16, 16));
    EXPECT_EQ(tracker.m_handleColor, 0x00FFFFFFu);
    // With 8 pixel handles in a 100x50 rectangle the far ones start at 100 - 8 = 92 and 50 - 8 =
    // 42, the middle ones at 92 / 2 = 46 and 42 / 2 = 21.
    const QRect handles[8] = {QRect(0, 0, 8, 8),   QRect(92, 0, 8, 8),  QRect(92, 42, 8, 8), QRect(0, 42, 8, 8),
                              QRect(46, 0, 8, 8),  QRect(92, 21, 8, 8), QRect(46, 42, 8, 8), QRect(0, 21, 8, 8)};
    for (int handle = 0; handle < 8; ++handle) {
        EXPECT_EQ(tracker.GetHandleRect(handle), handles[handle]) << handle;
        EXPECT_EQ(tracker.HitTest(handles[handle].center()), handle) << handle;
    }
    EXPECT_EQ(tracker.HitTest(QPoint(30, 25)), CRectTrackerEx::hitMiddle);
    // The rectangle covers x from 0 to 99, so x = 100 is already outside.
    EXPECT_EQ(tracker.HitTest(QPoint(100, 25)), CRectTrackerEx::hitNothing);
    // One bit for each handle, bit n standing for handle n; all eight fit here.
    EXPECT_EQ(tracker.GetHandleMask(), 0xFFu);

    struct SizeRow {
        QRect rect;
        unsigned style;
        int size;
        unsigned mask;
    };
    // Side handles are dropped where they would crowd the corners. 0x50 is bits 4 and 6, top and
    // bottom, lost on a width of 10; 0xA0 is bits 5 and 7, right and left, lost on a height of 20.
    // A side of 24 = 3 x 8 keeps them all.
    const SizeRow rows[] = {
        {QRect(0, 0, 10, 40), CRectTrackerEx::resizeInside, 5, 0xFFu & ~0x50u},     // half the narrow side
        {QRect(0, 0, 10, 40), CRectTrackerEx::resizeOutside, 8, 0xFFu & ~0x50u},    // outside handles keep theirs
        {QRect(0, 0, 40, 20), CRectTrackerEx::resizeInside, 8, 0xFFu & ~0xA0u},     // too low for side handles
        {QRect(0, 0, 24, 24), CRectTrackerEx::resizeInside, 8, 0xFFu},
    };
    for (const SizeRow& row : rows) {
        CRectTrackerEx small(row.rect, row.style);
        EXPECT_EQ(small.GetHandleSize(), row.size) << Text(row.rect).toStdString();
        EXPECT_EQ(small.GetHandleMask(), row.mask) << Text(row.rect).toStdString();
    }
    CRectTrackerEx outside(QRect(10, 10, 100, 50), CRectTrackerEx::resizeOutside);
    // Outside handles touch the rectangle from without, so the top-left one starts at 10 - 8 = 2.
    EXPECT_EQ(outside.GetHandleRect(CRectTrackerEx::hitTopLeft), QRect(2, 2, 8, 8));
    QRegion region(QRect(0, 0, 200, 100));
    CRectTrackerEx(QRect(0, 0, 100, 50), 0).ExcludeHandles(region);  // no resize style: nothing taken
    EXPECT_EQ(region, QRegion(QRect(0, 0, 200, 100)));
    tracker.ExcludeHandles(region);
    // The point lies in the bottom-right handle, which spans 92 to 99 and 42 to 49. The middle of
    // the rectangle has no handle and stays in the region.
    EXPECT_FALSE(region.contains(QPoint(95, 45)));
    EXPECT_TRUE(region.contains(QPoint(50, 25)));
}

// Checks how far the pointer may go while a handle is dragged. The edges that move must stay 16
// pixels, twice the handle size, from the opposite ones, and inside the client area.
TEST(RectTrackerTest, ConfinementTable)
{
    const QRect client(0, 0, 200, 100);
    const QRect rect(50, 20, 100, 50);  // right 150, bottom 70
    const QPoint pointer(60, 30);
    struct Row {
        int handle;
        int left, top, right, bottom;
    };
    // For handle 0 the limits are 150 - 16 = 134 and 70 - 16 = 54; for handle 2 they start at 50 +
    // 16 = 66 and 20 + 16 = 36. A side handle keeps the rectangle's own range on the other axis.
    // Handle 8 moves the whole: the pointer is 10 from the left and top edges, 90 from the right
    // and 40 from the bottom, giving 10, 10, 200 - 90 = 110 and 100 - 40 = 60.
    const Row rows[] = {
        {0, 0, 0, 134, 54},   {1, 66, 0, 200, 54},   {2, 66, 36, 200, 100}, {3, 0, 36, 134, 100},
        {4, 50, 0, 150, 54},  {5, 66, 20, 200, 70},  {6, 50, 36, 150, 100}, {7, 0, 20, 134, 70},
        {8, 10, 10, 110, 60},
    };
    for (const Row& row : rows) {
        const QRect confine = CRectTrackerEx::Confinement(row.handle, client, rect, 8, pointer);
        EXPECT_EQ(confine.left(), row.left) << row.handle;
        EXPECT_EQ(confine.top(), row.top) << row.handle;
        // Compared with right() itself, so 200 is the client's full width, one more than
        // client.right(), which QRect counts inclusively.
        EXPECT_EQ(confine.right(), row.right) << row.handle;
        EXPECT_EQ(confine.bottom(), row.bottom) << row.handle;
    }
}

// A drag runs through BeginTrack, any number of TrackTo calls, and then EndTrack or CancelTrack.
TEST(RectTrackerTest, TrackingKeepsTheMinimumAndTheClientArea)
{
    const QRect client(0, 0, 200, 100);
    struct Row {
        const char* name;
        QRect start;
        QPoint press, to;
        QRect result;
    };
    // The distance between press and edge is kept: pressed at 96 with the edge at 100, the pointer
    // at 126 puts the edge at 130, and its y is ignored by a side handle. The top-left corner
    // stops at 150 - 16 = 134 and 70 - 16 = 54. The whole rectangle stops at x = 200 - 100 = 100
    // and y = 0 without changing size.
    const Row rows[] = {
        {"right handle far left stops at 16", QRect(0, 0, 100, 50), QPoint(96, 25), QPoint(-50, 25), QRect(0, 0, 16, 50)},
        {"right handle to the right", QRect(0, 0, 100, 50), QPoint(96, 25), QPoint(126, 80), QRect(0, 0, 130, 50)},
        {"corner past the client area", QRect(0, 0, 100, 50), QPoint(96, 46), QPoint(500, 500), QRect(0, 0, 200, 100)},
        {"top-left corner beyond the opposite one", QRect(50, 20, 100, 50), QPoint(52, 22), QPoint(190, 90),
         QRect(134, 54, 16, 16)},
        {"whole rectangle stays inside", QRect(50, 20, 100, 50), QPoint(80, 40), QPoint(400, -80), QRect(100, 0, 100, 50)},
        {"whole rectangle moved", QRect(50, 20, 100, 50), QPoint(80, 40), QPoint(70, 45), QRect(40, 25, 100, 50)},
    };
    for (const Row& row : rows) {
        CRectTrackerEx tracker(row.start);
        ASSERT_TRUE(tracker.BeginTrack(row.press, client)) << row.name;
        tracker.TrackTo(row.to);
        // The rectangle already follows during the drag, before EndTrack, which adds just the
        // answer whether anything changed.
        EXPECT_EQ(tracker.m_rect, row.result) << row.name << " " << Text(tracker.m_rect).toStdString();
        EXPECT_TRUE(tracker.EndTrack()) << row.name;
    }
    CRectTrackerEx tracker(QRect(0, 0, 100, 50));
    // A press off the rectangle starts no drag, so the tracker can be asked again straight away.
    EXPECT_FALSE(tracker.BeginTrack(QPoint(150, 25), client));  // no handle there
    ASSERT_TRUE(tracker.BeginTrack(QPoint(96, 25), client));
    tracker.TrackTo(QPoint(40, 25));
    // Cancelling puts back the rectangle from before the press and leaves the tracker ready for
    // the next BeginTrack.
    tracker.CancelTrack();  // Escape or the right button
    EXPECT_EQ(tracker.m_rect, QRect(0, 0, 100, 50));
    ASSERT_TRUE(tracker.BeginTrack(QPoint(96, 25), client));
    EXPECT_FALSE(tracker.EndTrack());  // not moved: no change
}

// A preset rewrites the rectangle in place and returns the bits of the values it governs: 1 for x,
// 2 for y, 4 for width and 8 for height.
TEST(ScreenEditingRulesTest, PresetTable)
{
    const QSize client(1000, 600);
    const QRect window(900, 100, 200, 100);
    struct Row {
        int command;
        int notification;
        QRect result;
        int detail;
    };
    // Centring gives (1000 - 200) / 2 = 400 and (600 - 100) / 2 = 250. A third of the width is
    // 333, and since 900 + 333 passes the edge, x becomes 1000 - 333 = 667. The height fractions
    // report 10 even though y stays at 100, so the bits name what the preset covers, not what
    // differs.
    const Row rows[] = {
        {0x10010, 8193, QRect(400, 250, 200, 100), 3},  {0x10011, 8194, QRect(400, 100, 200, 100), 1},
        {0x10012, 8195, QRect(900, 250, 200, 100), 2},  {0x10013, 8196, QRect(0, 100, 200, 100), 1},
        {0x10014, 8197, QRect(900, 0, 200, 100), 2},    {0x10015, 8198, QRect(800, 100, 200, 100), 1},
        {0x10016, 8199, QRect(900, 500, 200, 100), 2},  {0x10018, 8200, QRect(0, 0, 1000, 600), 15},
        {0x10019, 8201, QRect(0, 100, 1000, 100), 5},   {0x1001A, 8208, QRect(500, 100, 500, 100), 5},
        {0x1001B, 8209, QRect(667, 100, 333, 100), 5},  {0x1001C, 8210, QRect(750, 100, 250, 100), 5},
        {0x1001D, 8211, QRect(900, 0, 200, 600), 10},   {0x1001E, 8212, QRect(900, 100, 200, 300), 10},
        {0x1001F, 8213, QRect(900, 100, 200, 200), 10}, {0x10020, 8214, QRect(900, 100, 200, 150), 10},
    };
    for (const Row& row : rows) {
        QRect rect = window;
        EXPECT_EQ(ApplyPresetRule(row.command, client, rect), row.detail) << std::hex << row.command;
        EXPECT_EQ(rect, row.result) << std::hex << row.command << " " << Text(rect).toStdString();
        // Notifications run from 8193 to 8201 and go on at 8208, while the commands skip 0x10017,
        // so no single offset turns one into the other.
        EXPECT_EQ(PresetCommandOfNotification(row.notification), row.command) << row.notification;
    }
    // Odd widths: the half caps x at cw / 2, the third moves only past the edge.
    QRect odd(900, 0, 10, 10);
    // 1001 / 2 gives 500 both as width and as the largest x, so the window ends at 1000, one pixel
    // short of the edge.
    ApplyPresetRule(0x1001A, QSize(1001, 600), odd);
    EXPECT_EQ(odd, QRect(500, 0, 500, 10));
    QRect inside(10, 0, 10, 10);
    // 10 + 333 fits, so x keeps its value and the width alone changes.
    ApplyPresetRule(0x1001B, QSize(1000, 600), inside);
    EXPECT_EQ(inside, QRect(10, 0, 333, 10));
    QRect unknown = window;
    // The command falls into the gap between positions and sizes: the answer is 0 and the
    // rectangle is untouched.
    EXPECT_EQ(ApplyPresetRule(0x10017, client, unknown), 0);
    EXPECT_EQ(unknown, window);
    EXPECT_EQ(PresetCommandOfNotification(8202), 0);
}

TEST(ScreenEditingRulesTest, EdgeZonesAndSteps)
{
    struct Zone {
        QPoint point;
        int zone;
    };
    // Zones are 3 for the right edge, 4 for the bottom and 8 for the corner between them; the left
    // and top edges, and the corners that touch them, give 0. The last argument, 4, is the
    // previous zone, and it counts just for points outside the 100x50 area.
    const Zone zones[] = {{{50, 25}, 0}, {{1, 25}, 0},  {{50, 1}, 0},  {{97, 25}, 3}, {{99, 25}, 3},
                          {{50, 47}, 4}, {{1, 1}, 0},   {{98, 1}, 0},  {{1, 48}, 0},  {{98, 48}, 8},
                          {{100, 25}, 4}, {{50, 50}, 4}};  // outside: the previous zone stays
    for (const Zone& z : zones)
        EXPECT_EQ(ScreenHitZone(z.point, 100, 50, 4), z.zone) << z.point.x() << "," << z.point.y();

    struct Step {
        bool resize;
        QRect rect;
        int direction;
        bool done;
        QRect result;
        int detail;
    };
    const QSize limit(1920, 1080);
    // Directions 0 to 3 are left, up, right and down; in a resize they mean narrower, lower, wider
    // and higher. Moving right from 1819 ends at 1820 + 100 = 1920, exactly the limit, and the
    // next step is refused. A resize stops at 10 pixels below and at the same limit above, as 1030
    // + 50 = 1080 shows.
    const Step steps[] = {
        {false, QRect(0, 5, 100, 50), 0, false, QRect(0, 5, 100, 50), 0},
        {false, QRect(1, 5, 100, 50), 0, true, QRect(0, 5, 100, 50), 1},
        {false, QRect(1820, 5, 100, 50), 2, false, QRect(1820, 5, 100, 50), 0},
        {false, QRect(1819, 5, 100, 50), 2, true, QRect(1820, 5, 100, 50), 1},
        {false, QRect(5, 0, 100, 50), 1, false, QRect(5, 0, 100, 50), 0},
        {false, QRect(5, 1029, 100, 50), 3, true, QRect(5, 1030, 100, 50), 2},
        {true, QRect(5, 5, 10, 50), 0, false, QRect(5, 5, 10, 50), 0},
        {true, QRect(5, 5, 11, 50), 0, true, QRect(5, 5, 10, 50), 4},
        {true, QRect(5, 5, 100, 10), 1, false, QRect(5, 5, 100, 10), 0},
        {true, QRect(1819, 5, 100, 50), 2, true, QRect(1819, 5, 101, 50), 4},
        {true, QRect(5, 1030, 100, 50), 3, false, QRect(5, 1030, 100, 50), 0},
    };
    for (const Step& step : steps) {
        QRect rect = step.rect;
        int detail = 0;
        // Both work in place by one pixel and report a single bit. A refused step leaves the
        // rectangle as it was and the detail at 0.
        const bool done = step.resize ? ResizeRect(rect, limit, step.direction, detail)
                                      : NudgeRect(rect, limit, step.direction, detail);
        EXPECT_EQ(done, step.done) << Text(step.rect).toStdString() << " " << step.direction;
        EXPECT_EQ(rect, step.result) << Text(step.rect).toStdString() << " " << step.direction;
        EXPECT_EQ(detail, step.detail) << Text(step.rect).toStdString() << " " << step.direction;
    }
}

namespace {

// Stands in for the editor as the property listener and keeps selections and changes in the order
// of the calls, so a test can check what was reported and how often.
class ChangeRecorder final : public IPropertyNotify {
public:
    int SelectObject(IProperty* object) override
    {
        selected.push_back(object);
        return 0;
    }
    int OnPropertyChanged(IProperty* object, PropertyChangeInfo* info) override
    {
        // Origin and detail are copied out, so a record does not depend on the info structure
        // after the call.
        changes.push_back({object, info->origin, info->detail});
        return 0;
    }
    int OnLineTextChanged(IProperty*) override { return 0; }
    intptr_t GetPlayerWindow(IProperty*) override { return 0; }
    void GetFileVersion(int&, int&, int&) override {}
    struct Change {
        IProperty* object;
        int origin;
        int detail;
        // Lets a test compare whole lists of changes, so an extra report fails as surely as a
        // missing one.
        friend bool operator==(const Change&, const Change&) = default;
    };
    std::vector<IProperty*> selected;
    std::vector<Change> changes;
};

// A 1000x600 screen on a 1920x1080 desktop holds one 100x50 window at (900,100), which touches the
// screen's right edge: 900 + 100 = 1000. The tests drive the screen player directly and read
// results from the property objects, the widgets and the recorder.
class ScreenEditingTest : public EngineFixture {
protected:
    ScreenEditingTest()
    {
        CPropertyListener::Install(&m_changes);
        CPlayerMgrControl::SetDesktopSize(QSize(1920, 1080));
        m_screenObject = MakeScreen(0, 0, 1000, 600);
        m_screen.SetProperty(m_screenObject);
        m_screen.SetZOrder(0);
        m_programme = static_cast<CVelmoraProgramImpl*>(m_screen.CreateProgram(MakeProgram(PLAY_IN_ORDER, END_BY_LOOPS, 1)));
        m_windowObject = MakeWindow(900, 100, 100, 50);
        m_window = static_cast<CVelmoraProgramWindowImpl*>(m_programme->CreateProgramWindow(m_windowObject));
        m_window->ShowPlayerWindow();
        m_window->AddItemPlayer(new FakeItem("item", 1000, &m_log));
    }
    // The listener and the desktop size are set through static functions and would carry over into
    // the next test. The body runs before the members are destroyed, so the recorder is still
    // alive when it is taken out.
    ~ScreenEditingTest() override
    {
        CPropertyListener::Install(nullptr);
        CPlayerMgrControl::SetDesktopSize(QSize());
    }
    // The mark goes on the object first, because ApplySelection looks at the marks to decide
    // between a window and the screen itself.
    void SelectWindow()
    {
        m_windowObject->SetSelected(true);
        m_screen.ApplySelection(m_window);
    }
    // Reads the property object, not the widget or the selection frame, which can be checked
    // against it.
    QRect WindowRect() const
    {
        return QRect(m_windowObject->GetXPos(), m_windowObject->GetYPos(), m_windowObject->GetWidth(),
                     m_windowObject->GetHeight());
    }

    ChangeRecorder m_changes;
    IScreenProperty* m_screenObject;
    CPlayerMgrControl m_screen;
    CVelmoraProgramImpl* m_programme;
    IProgramWndProperty* m_windowObject;
    CVelmoraProgramWindowImpl* m_window;
};

using Change = ChangeRecorder::Change;

}  // namespace

TEST_F(ScreenEditingTest, SelectionFollowsTheEditor)
{
    m_screen.ApplySelection(m_programme);  // the programme: no window selected, so the screen
    EXPECT_EQ(m_screen.SelectedProgram(), m_programme);
    EXPECT_TRUE(m_screen.IsScreenSelected());
    SelectWindow();
    EXPECT_FALSE(m_screen.IsScreenSelected());
    CPlayerMgrControl other;
    m_screenObject->SetSelected(true);
    // A player that does not belong to this screen clears the mark, so two screens do not both
    // show a selection.
    m_screen.ApplySelection(&other);  // a player of another screen
    EXPECT_FALSE(m_screenObject->IsSelected());
}

TEST_F(ScreenEditingTest, PresetsAndKeysMoveTheSelectedWindow)
{
    SelectWindow();
    // The notification maps to preset 0x1001B: the width becomes 1000 / 3 = 333 and x moves from
    // 900 to 667. Object, selection frame and widget have to agree afterwards.
    EXPECT_EQ(m_screen.OnNotify(8209, 0, 0), 0);  // horizontal third
    EXPECT_EQ(WindowRect(), QRect(667, 100, 333, 50));
    EXPECT_EQ(m_window->TrackerRect(), QRect(667, 100, 333, 50));
    EXPECT_EQ(m_window->Widget()->geometry(), QRect(667, 100, 333, 50));
    // (1000 - 333) / 2 rounds down to 333, and (600 - 50) / 2 is 275.
    EXPECT_TRUE(m_screen.KeyPress(Qt::Key_C, Qt::AltModifier));  // centre
    EXPECT_EQ(WindowRect(), QRect(333, 275, 333, 50));
    // A plain arrow moves by one pixel, and with Shift it changes the size: x goes from 333 to
    // 332, the height from 50 to 51.
    EXPECT_TRUE(m_screen.KeyPress(Qt::Key_Left, Qt::NoModifier));
    EXPECT_TRUE(m_screen.KeyPress(Qt::Key_Down, Qt::ShiftModifier));
    EXPECT_EQ(WindowRect(), QRect(332, 275, 333, 51));
    // One report for each action, in order: x and width, x and y, x alone, height alone.
    EXPECT_EQ(m_changes.changes, (std::vector<Change>{{m_windowObject, 1, 5}, {m_windowObject, 1, 3},
                                                      {m_windowObject, 1, 1}, {m_windowObject, 1, 8}}));
    // An arrow with Ctrl is not taken and returns false.
    EXPECT_FALSE(m_screen.KeyPress(Qt::Key_Left, Qt::ControlModifier));
}

TEST_F(ScreenEditingTest, LockHoldsAgainstPresetsKeysAndMouse)
{
    SelectWindow();
    m_windowObject->SetLocked(true);
    // This preset would fill the whole screen, so a lock that failed to hold would show at once in
    // the rectangle below.
    m_screen.ApplyPreset(0x10018);
    EXPECT_FALSE(m_screen.NudgeSelection(0));
    EXPECT_FALSE(m_screen.ResizeSelection(2));
    // A locked window can be picked but not tracked.
    m_screen.MouseMove(QPoint(950, 125), Qt::NoButton, Qt::NoModifier);
    ASSERT_TRUE(m_screen.IsOverWindow());
    // The point is on the bottom-right handle, which spans 992 to 999 and 142 to 149, so an
    // unlocked window would be resized by the move that follows.
    m_screen.MousePress(QPoint(996, 146), Qt::LeftButton, Qt::NoModifier);
    m_screen.MouseMove(QPoint(600, 146), Qt::LeftButton, Qt::NoModifier);
    m_screen.MouseRelease(QPoint(600, 146), Qt::LeftButton);
    EXPECT_EQ(WindowRect(), QRect(900, 100, 100, 50));
    EXPECT_TRUE(m_changes.changes.empty());
    // The press still reports the pick to the editor, once.
    EXPECT_EQ(m_changes.selected, std::vector<IProperty*>{m_windowObject});

    m_screenObject->SetSelected(true);
    m_screen.ApplySelection(&m_screen);
    ASSERT_TRUE(m_screen.IsScreenSelected());
    m_screenObject->SetLocked(true);
    // Gives the screen room to go left. At x = 0 the desktop edge would stop the step anyway, and
    // the lock would not be put to the test.
    m_screenObject->SetXPos(5);
    EXPECT_FALSE(m_screen.NudgeSelection(0));
    EXPECT_EQ(m_screenObject->GetXPos(), 5);
    EXPECT_TRUE(m_changes.changes.empty());
}

TEST_F(ScreenEditingTest, ScreenNudgesStopAtTheDesktop)
{
    m_screenObject->SetSelected(true);
    m_screen.ApplySelection(&m_screen);
    // The screen already stands at the left edge of the desktop. What the key returns there is
    // left open: the check fails just when the key was taken and a change was reported too.
    EXPECT_FALSE(m_screen.KeyPress(Qt::Key_Left, Qt::NoModifier) && !m_changes.changes.empty());
    EXPECT_EQ(m_screenObject->GetXPos(), 0);
    EXPECT_TRUE(m_changes.changes.empty());
    EXPECT_TRUE(m_screen.NudgeSelection(2));
    EXPECT_EQ(m_screenObject->GetXPos(), 1);
    EXPECT_EQ(m_screen.Widget()->pos(), QPoint(1, 0));
    // Direction 1 makes the screen one pixel lower, 600 to 599, and reports the height bit, 8.
    EXPECT_TRUE(m_screen.ResizeSelection(1));
    EXPECT_EQ(m_screenObject->GetHeight(), 599);
    EXPECT_EQ(m_changes.changes, (std::vector<Change>{{m_screenObject, 1, 1}, {m_screenObject, 1, 8}}));
}

TEST_F(ScreenEditingTest, CornerDragKeepsTheProgrammeWindowsInside)
{
    // The window now reaches to 100 + 200 = 300 and 100 + 50 = 150, which is the smallest size the
    // screen may take.
    m_windowObject->SetXPos(100);
    m_windowObject->SetYPos(100);
    m_windowObject->SetWidth(200);
    m_windowObject->SetHeight(50);
    // The hover sets the zone, and the press that follows starts the drag from it.
    m_screen.MouseMove(QPoint(998, 598), Qt::NoButton, Qt::NoModifier);
    ASSERT_EQ(m_screen.HitZone(), ZONE_CORNER);
    m_screen.MousePress(QPoint(998, 598), Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(m_changes.selected, std::vector<IProperty*>{m_screenObject});
    m_screen.MouseMove(QPoint(299, 400), Qt::LeftButton, Qt::NoModifier);  // narrower than 300: ignored
    EXPECT_EQ(m_screen.Widget()->size(), QSize(1000, 600));
    m_screen.MouseMove(QPoint(400, 149), Qt::LeftButton, Qt::NoModifier);  // lower than 150: ignored
    EXPECT_EQ(m_screen.Widget()->size(), QSize(1000, 600));
    // The pointer's position becomes the size directly. The press was 2 pixels inside the corner,
    // yet the width is 300 and not 302.
    m_screen.MouseMove(QPoint(300, 150), Qt::LeftButton, Qt::NoModifier);
    EXPECT_EQ(m_screen.Widget()->size(), QSize(300, 150));
    EXPECT_EQ(m_screenObject->GetWidth(), 300);
    m_screen.MouseRelease(QPoint(300, 150), Qt::LeftButton);
    // Three moves, two of them ignored, give one report with width and height: 4 + 8 = 12.
    EXPECT_EQ(m_changes.changes, (std::vector<Change>{{m_screenObject, 1, 12}}));
}

TEST_F(ScreenEditingTest, RightDragMovesTheScreen)
{
    m_screen.MousePress(QPoint(10, 10), Qt::RightButton, Qt::NoModifier);
    // The screen moves by the distance from the press: 30 - 10 = 20 and 25 - 10 = 15.
    m_screen.MouseMove(QPoint(30, 25), Qt::RightButton, Qt::NoModifier);
    EXPECT_EQ(m_screenObject->GetXPos(), 20);
    EXPECT_EQ(m_screenObject->GetYPos(), 15);
    EXPECT_EQ(m_screen.Widget()->pos(), QPoint(20, 15));
    // The next event comes in the moved window's coordinates.
    m_screen.MouseMove(QPoint(15, 10), Qt::RightButton, Qt::NoModifier);
    EXPECT_EQ(m_screen.Widget()->pos(), QPoint(25, 15));
    m_screen.MouseRelease(QPoint(15, 10), Qt::RightButton);
    // Releasing the right button after a drag still sets the object for the context menu.
    EXPECT_EQ(m_screen.MenuTarget(), m_screenObject);
    m_screen.MouseMove(QPoint(40, 40), Qt::NoButton, Qt::NoModifier);  // released: no more moving
    EXPECT_EQ(m_screen.Widget()->pos(), QPoint(25, 15));
    // Both moves are reported, and each with x and y, although the second left y as it was.
    EXPECT_EQ(m_changes.changes, (std::vector<Change>{{m_screenObject, 1, 3}, {m_screenObject, 1, 3}}));
    // The window follows as a child.
    EXPECT_EQ(m_window->Widget()->mapToGlobal(QPoint(0, 0)), QPoint(925, 115));
}

TEST_F(ScreenEditingTest, DraggingASelectedWindowHandle)
{
    SelectWindow();
    // The point is on the right handle, in the middle of the window's right side, hence the
    // horizontal sizing cursor.
    m_screen.MouseMove(QPoint(996, 125), Qt::NoButton, Qt::NoModifier);
    ASSERT_TRUE(m_screen.IsOverWindow());
    EXPECT_EQ(m_screen.CursorShape(QPoint(996, 125)), Qt::SizeHorCursor);
    // With Shift the screen's edge zones are offered instead.
    m_screen.MouseMove(QPoint(998, 125), Qt::NoButton, Qt::ShiftModifier);
    EXPECT_FALSE(m_screen.IsOverWindow());
    EXPECT_EQ(m_screen.HitZone(), ZONE_RIGHT);
    // The Shift hover above took the screen off the window, so another hover is needed before the
    // press can reach the handle.
    m_screen.MouseMove(QPoint(902, 102), Qt::NoButton, Qt::NoModifier);  // top-left handle
    m_screen.MousePress(QPoint(902, 102), Qt::LeftButton, Qt::NoModifier);
    m_screen.MouseMove(QPoint(-100, 20), Qt::LeftButton, Qt::NoModifier);
    m_screen.MouseRelease(QPoint(-100, 20), Qt::LeftButton);
    // The press was 2 pixels inside the corner, so the top edge goes to 20 - 2 = 18, while the
    // left edge stops at 0. The opposite corner stays at (1000,150), which gives 1000 by 132.
    EXPECT_EQ(WindowRect(), QRect(0, 18, 1000, 132));
    // All four values changed, 1 + 2 + 4 + 8 = 15, in one report for the whole drag.
    EXPECT_EQ(m_changes.changes, (std::vector<Change>{{m_windowObject, 1, 15}}));
    // A right press cancels a drag.
    m_screen.MousePress(QPoint(2, 20), Qt::LeftButton, Qt::NoModifier);
    m_screen.MouseMove(QPoint(500, 20), Qt::LeftButton, Qt::NoModifier);
    // The cancel puts the rectangle back, and the left release that follows finds no drag to
    // finish, so nothing more is reported.
    m_screen.MousePress(QPoint(500, 20), Qt::RightButton, Qt::NoModifier);
    m_screen.MouseRelease(QPoint(500, 20), Qt::LeftButton);
    EXPECT_EQ(WindowRect(), QRect(0, 18, 1000, 132));
    EXPECT_EQ(m_changes.changes.size(), 1u);
    // So does Escape.
    m_screen.MousePress(QPoint(2, 20), Qt::LeftButton, Qt::NoModifier);
    m_screen.MouseMove(QPoint(500, 20), Qt::LeftButton, Qt::NoModifier);
    // Returns true because the key was used to end the drag.
    EXPECT_TRUE(m_screen.KeyPress(Qt::Key_Escape, Qt::NoModifier));
    m_screen.MouseRelease(QPoint(500, 20), Qt::LeftButton);
    EXPECT_EQ(WindowRect(), QRect(0, 18, 1000, 132));
    EXPECT_EQ(m_changes.changes.size(), 1u);
}

TEST_F(ScreenEditingTest, ContextMenuByEditorState)
{
    struct Row {
        const char* name;
        EditorPlayState editor;
        bool play, pause, stop;
        bool muteShown, muteChecked;
    };
    // The flags are editor present, can play, playing, paused and muted. Without an editor nothing
    // is enabled, even if it could play. Paused counts as playing too: Play is offered again,
    // Pause is not, and Stop and Mute remain.
    const Row rows[] = {
        {"no editor", {false, true, false, false, false}, false, false, false, false, false},
        {"stopped, can play", {true, true, false, false, false}, true, false, false, false, false},
        {"stopped, nothing to play", {true, false, false, false, false}, false, false, false, false, false},
        {"playing", {true, true, true, false, true}, false, true, true, true, true},
        {"paused", {true, true, true, true, true}, true, false, true, true, true},
        {"paused, sound on", {true, true, true, true, false}, true, false, true, true, false},
    };
    m_screen.MouseRelease(QPoint(10, 10), Qt::RightButton);  // the screen is the target
    ASSERT_EQ(m_screen.MenuTarget(), m_screenObject);
    for (const Row& row : rows) {
        // The menu owns its actions, so the pointers collected below are good just for this round
        // of the loop.
        std::unique_ptr<QMenu> menu = m_screen.BuildContextMenu(row.editor);
        std::map<int, QAction*> items;
        for (QAction* action : menu->actions())
            if (!action->isSeparator() && !action->menu())
                items[action->data().toInt()] = action;
        // Play, Pause and Stop are present in each state and merely disabled, so at() finds them;
        // Mute is left out altogether when not offered and is counted instead.
        EXPECT_EQ(items.at(CMD_PLAYER_PLAY)->isEnabled(), row.play) << row.name;
        EXPECT_EQ(items.at(CMD_PLAYER_PAUSE)->isEnabled(), row.pause) << row.name;
        EXPECT_EQ(items.at(CMD_PLAYER_STOP)->isEnabled(), row.stop) << row.name;
        EXPECT_EQ(items.count(CMD_PLAYER_MUTE) == 1, row.muteShown) << row.name;
        if (row.muteShown) {
            EXPECT_EQ(items.at(CMD_PLAYER_MUTE)->isChecked(), row.muteChecked) << row.name;
        }
        EXPECT_TRUE(items.at(CMD_PLAYER_LOCK)->isEnabled()) << row.name;
        EXPECT_FALSE(items.at(CMD_PLAYER_UNLOCK)->isEnabled()) << row.name;
    }
    // The command acts on the menu target set by the right release above, here the screen; Lock
    // and Unlock then change places in the next menu.
    m_screen.OnCommand(CMD_PLAYER_LOCK);
    EXPECT_TRUE(m_screenObject->IsLocked());
    std::unique_ptr<QMenu> locked = m_screen.BuildContextMenu({});
    int submenus = 0;
    for (QAction* action : locked->actions()) {
        if (action->data().toInt() == CMD_PLAYER_LOCK) {
            EXPECT_FALSE(action->isEnabled());
        }
        if (action->data().toInt() == CMD_PLAYER_UNLOCK) {
            EXPECT_TRUE(action->isEnabled());
        }
        submenus += action->menu() != nullptr;
    }
    EXPECT_EQ(submenus, 0);  // presets only with a window selected
    SelectWindow();
    std::unique_ptr<QMenu> withWindow = m_screen.BuildContextMenu({});
    std::vector<int> sizes;
    for (QAction* action : withWindow->actions())
        if (QMenu* sub = action->menu())
            sizes.push_back(int(sub->actions().size()));
    // Together these are the sixteen presets: positions 0x10010 to 0x10016 and sizes 0x10018 to
    // 0x10020.
    EXPECT_EQ(sizes, (std::vector<int>{7, 11}));  // seven positions; nine sizes and two separators
}

// Picking a window clears the selection mark of every window it does not hit, those
// after it in the programme as well as those before.
TEST_F(ScreenEditingTest, PickingAWindowClearsTheMarksOfTheOthers)
{
    // The fixture's window was created first, so the two made here come after it, and the one
    // picked stands in the middle of the order.
    IProgramWndProperty* before = m_windowObject;
    IProgramWndProperty* after = MakeWindow(0, 0, 100, 50);
    m_programme->CreateProgramWindow(after);
    IProgramWndProperty* last = MakeWindow(200, 200, 100, 50);
    m_programme->CreateProgramWindow(last);
    // All three start out marked, so each unmarked window at the end was cleared by the pick.
    for (IProgramWndProperty* window : {before, after, last})
        window->SetSelected(true);
    m_screen.ApplySelection(m_window);
    ASSERT_FALSE(m_screen.IsScreenSelected());

    // The point lies in the second window alone; the others start at (900,100) and (200,200).
    const QPoint inAfter(20, 20);
    m_screen.MouseMove(inAfter, Qt::NoButton, Qt::NoModifier);
    m_screen.MousePress(inAfter, Qt::LeftButton, Qt::NoModifier);
    m_screen.MouseRelease(inAfter, Qt::LeftButton);
    EXPECT_TRUE(after->IsSelected()) << "the picked window";
    EXPECT_FALSE(before->IsSelected()) << "a window before it";
    EXPECT_FALSE(last->IsSelected()) << "a window after it";
}

// Lock and Unlock of the context menu reach the property panel: it shows the object's
// lock again, and the position and size rows it holds back (typing off while locked).
TEST_F(ScreenEditingTest, LockFromTheMenuIsShownInThePropertyPanel)
{
    silvaro::CPropertyPanel panel;
    // Offers the local panel to the host under the ids by which the player looks for it.
    ServicePlugin panelPlugin(CLSID_PROPERTY_PANEL, IID_SHOW_PROPERTY, static_cast<IShowProperty*>(&panel));
    m_host.Register(&panelPlugin);
    const auto typing = [&panel] {
        std::vector<bool> rows;
        // The rows carry the same numbers as the change bits for x, y, width and height. A missing
        // row counts as one without typing, so the free state also proves that all four exist.
        for (const uint32_t id : {1u, 2u, 4u, 8u}) {
            const propgrid::PropertyRow* row = panel.Core().Grid().FindById(id);
            rows.push_back(row && row->AllowsTyping());
        }
        return rows;
    };
    const std::vector<bool> free(4, true), held(4, false);
    // The first click hits bare screen, the second falls inside the window, which spans 900 to 999
    // and 100 to 149.
    const struct {
        const char* name;
        IProperty* object;
        QPoint click;
    } targets[] = {
        {"screen", m_screenObject, QPoint(10, 10)},
        {"programme window", m_windowObject, QPoint(920, 110)},
    };
    for (const auto& t : targets) {
        SCOPED_TRACE(t.name);
        // Empties the panel, so the second round does not start from the object of the first.
        panel.SetCurrent(nullptr);
        ASSERT_TRUE(panel.ShowProperty(t.object, -1));
        EXPECT_EQ(typing(), free);
        if (t.object == m_windowObject)
            SelectWindow();
        // The move tells the screen what is under the pointer, and the release makes that the menu
        // target.
        m_screen.MouseMove(t.click, Qt::NoButton, Qt::NoModifier);
        m_screen.MouseRelease(t.click, Qt::RightButton);
        ASSERT_EQ(m_screen.MenuTarget(), t.object);
        m_screen.OnCommand(CMD_PLAYER_LOCK);
        // The test does not touch the panel after the command, so the new state can have come just
        // from the command itself.
        EXPECT_EQ(typing(), held) << "locked: the panel holds the position and size back";
        m_screen.OnCommand(CMD_PLAYER_UNLOCK);
        EXPECT_EQ(typing(), free) << "unlocked again";
    }
    // The plugin and the panel are locals, so the host must let go of them before they are
    // destroyed.
    m_host.Unregister(CLSID_PROPERTY_PANEL);
}

// Lock and unlock from the context menu change a flag the solution file keeps: the
// editor hears of each change, for the screen and for a window; a lock that changes
// nothing is not reported.
TEST_F(ScreenEditingTest, LockAndUnlockFromTheMenuAreChangesTheEditorHears)
{
    SelectWindow();
    struct Step {
        const char* name;
        QPoint click;  // where the right button opens the menu
        int command;
        IProperty* target;
        bool reported;
    };
    // The order matters, as each step starts from the lock state the one before left. The second
    // lock finds the screen already locked and must stay silent.
    const Step steps[] = {
        {"screen locked", QPoint(10, 10), CMD_PLAYER_LOCK, m_screenObject, true},
        {"screen locked again", QPoint(10, 10), CMD_PLAYER_LOCK, m_screenObject, false},
        {"screen unlocked", QPoint(10, 10), CMD_PLAYER_UNLOCK, m_screenObject, true},
        {"window locked", QPoint(920, 120), CMD_PLAYER_LOCK, m_windowObject, true},
        {"window unlocked", QPoint(920, 120), CMD_PLAYER_UNLOCK, m_windowObject, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Cleared before the click, so the comparison below also shows that a right click without
        // movement reports no change.
        m_changes.changes.clear();
        m_screen.MouseMove(step.click, Qt::NoButton, Qt::NoModifier);
        m_screen.MousePress(step.click, Qt::RightButton, Qt::NoModifier);
        m_screen.MouseRelease(step.click, Qt::RightButton);
        ASSERT_EQ(m_screen.MenuTarget(), step.target);
        m_screen.OnCommand(step.command);
        if (step.reported) {
            // The report names the object under the click, even though the window is the one
            // selected during the screen's steps.
            EXPECT_EQ(m_changes.changes, (std::vector<Change>{{step.target, 1, CHANGE_LOCK}}));
        } else {
            EXPECT_TRUE(m_changes.changes.empty());
        }
    }
    EXPECT_FALSE(m_screenObject->IsLocked());
    EXPECT_FALSE(m_windowObject->IsLocked());
}

// The menu shows what the editor reports now, its mute flag too.
TEST_F(ScreenEditingTest, ContextMenuTakesTheEditorsState)
{
    EXPECT_FALSE(CPlayerMgrControl::QueryEditorPlayState().present);  // no editor
    FakeEditorControl editor(m_host);
    m_screen.MouseRelease(QPoint(10, 10), Qt::RightButton);  // the screen is the target
    ASSERT_EQ(m_screen.MenuTarget(), m_screenObject);
    // Queries the editor afresh on each call and copies the check marks out, since the menu and
    // its actions are gone when the lambda returns.
    auto muteItem = [this] {
        std::unique_ptr<QMenu> menu = m_screen.BuildContextMenu(CPlayerMgrControl::QueryEditorPlayState());
        std::map<int, bool> items;  // id -> checked
        for (QAction* action : menu->actions())
            if (!action->isSeparator())
                items[action->data().toInt()] = action->isChecked();
        return items;
    };
    // Playing is what brings up the Mute item; the loop then flips the flag both ways to show that
    // the check mark follows it.
    editor.canPlay = editor.playing = true;
    for (const bool mute : {true, false}) {
        editor.mute = mute;
        const std::map<int, bool> items = muteItem();
        ASSERT_EQ(items.count(CMD_PLAYER_MUTE), 1u) << mute;
        EXPECT_EQ(items.at(CMD_PLAYER_MUTE), mute);
    }
    editor.playing = false;
    // Mute stays set, so its absence from the menu comes from the stopped playback and not from
    // the flag.
    editor.mute = true;
    EXPECT_EQ(muteItem().count(CMD_PLAYER_MUTE), 0u);  // offered only while playing
}
