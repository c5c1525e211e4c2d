// The offset dialog: what reaches the property grid for typed values, the apply
// button and the drag window's moves, and the dialog's own title bar with its
// close box. The grid's side is a recording receiver: the dialog itself talks to
// no card.

#include "Halvern/dialogs/CMouseMoveOffsetWindowCtrl.h"
#include "Halvern/dialogs/CPhysicsScreenOffsetCtrl.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Feeds edits, clicks and mouse events to the offset dialog and compares the calls that come out
// at its receiver. Set-up gives the dialog an owner, a row, two port offsets and a screen size; a
// change then travels from the edit or the drag window through the dialog to ApplyOffsets, where
// it is stored as one of these records. Changes made in real time arrive with write 0 and the
// apply button's with write 1, so a record also tells which path it took.
struct Applied {
    uint16_t row, p0x, p0y, p1x, p1y;
    int write;
    bool operator==(const Applied&) const = default;
};

// Lets a failed comparison print the fields by name. It has to stay in the same namespace as
// Applied, where GoogleTest finds it by argument-dependent lookup.
std::ostream& operator<<(std::ostream& out, const Applied& a)
{
    return out << "{row " << a.row << ", P0 " << a.p0x << "," << a.p0y << ", P1 " << a.p1x << "," << a.p1y
               << ", write " << a.write << "}";
}

class RecordingGrid final : public IOffsetReceiver {
public:
    bool IsOpen() const override { return open; }
    void ApplyOffsets(uint16_t row, uint16_t p0x, uint16_t p0y, uint16_t p1x, uint16_t p1y, int write) override
    {
        calls.push_back({row, p0x, p0y, p1x, p1y, write});
    }
    bool open = true;
    std::vector<Applied> calls;
};

class OffsetDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        dialog.SetOwner(&grid);
        // The row sits in the middle here: P0 is 10,20, the row is 3 and P1 is 40,50. ApplyOffsets
        // takes the row first.
        dialog.SetOffsets(10, 20, 3, 40, 50);
        dialog.SetScreenSize(128, 64);
        dialog.ShowValues();
    }

    void Type(int id, const QString& text)
    {
        QLineEdit* edit = dialog.Edit(id);
        edit->setFocus();
        // With everything selected, the insert replaces the old text in a single edit, which is
        // why each typed value gives one call.
        edit->selectAll();
        edit->insert(text);  // as typed: reported as an edit
    }

    void Mouse(QWidget* widget, QEvent::Type type, QPoint local, QPoint global = {})
    {
        // Without a global position the local one is mapped to the screen. The last button
        // argument is the state after the event, so a release reports no button held.
        QMouseEvent event(type, local, global.isNull() ? widget->mapToGlobal(local) : global, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
    }

    // Declared before the dialog, which is given its address, so that it is destroyed after it.
    RecordingGrid grid;
    CPhysicsScreenOffsetCtrl dialog;
};

}  // namespace

TEST_F(OffsetDialogTest, TypedValuesReachTheGridAsSixteenBits)
{
    Type(5038, QStringLiteral("-1"));
    EXPECT_TRUE(grid.calls.empty()) << "real time off: nothing sent";

    dialog.RealTimeCheck()->click();
    struct Case {
        int id;
        const char* text;
        Applied expected;
    };
    // Values wrap modulo 65536: -1 becomes 65535, 70000 becomes 70000 - 65536 = 4464 and -2
    // becomes 65534. The cases build on each other, each keeping the fields set before it, so
    // their order matters. The last one still makes a call, with the old value.
    const Case cases[] = {
        {5038, "-1", {3, 65535, 20, 40, 50, 0}},
        {5040, "70000", {3, 65535, 4464, 40, 50, 0}},
        {5043, "7", {7, 65535, 4464, 40, 50, 0}},
        {5046, "-2", {7, 65535, 4464, 65534, 50, 0}},
        {5047, "x", {7, 65535, 4464, 65534, 50, 0}},  // not a number: the value stays
    };
    for (const Case& c : cases) {
        grid.calls.clear();
        Type(c.id, QString::fromLatin1(c.text));
        ASSERT_EQ(grid.calls.size(), 1u) << c.id;
        EXPECT_EQ(grid.calls[0], c.expected) << c.id;
    }
    grid.calls.clear();
    dialog.ApplyButton()->click();
    EXPECT_EQ(grid.calls, (std::vector<Applied>{{7, 65535, 4464, 65534, 50, 1}})) << "Apply writes";

    grid.open = false;
    grid.calls.clear();
    dialog.ApplyButton()->click();
    EXPECT_TRUE(grid.calls.empty()) << "the grid's window has gone";
}

TEST_F(OffsetDialogTest, DragWindowSetsPortZeroOnEveryMoveStep)
{
    dialog.RealTimeCheck()->click();
    dialog.ShowWindowCheck()->click();
    CMouseMoveOffsetWindowCtrl* drag = dialog.DragWindow();
    ASSERT_NE(drag, nullptr);
    EXPECT_TRUE(drag->isVisible());
    EXPECT_EQ(drag->size(), QSize(128, 64));
    EXPECT_EQ(drag->pos(), QPoint(10, 20));

    // A drag in two steps, grabbed at (5, 5) inside the window.
    Mouse(drag, QEvent::MouseButtonPress, QPoint(5, 5), QPoint(15, 25));
    // The window goes to the pointer minus the grab point: 105 - 5 = 100 and 205 - 5 = 200. The
    // local point stays (5, 5) because the window follows the pointer.
    Mouse(drag, QEvent::MouseMove, QPoint(5, 5), QPoint(105, 205));
    Mouse(drag, QEvent::MouseMove, QPoint(5, 5), QPoint(305, 405));
    Mouse(drag, QEvent::MouseButtonRelease, QPoint(5, 5), QPoint(305, 405));
    EXPECT_EQ(grid.calls, (std::vector<Applied>{{3, 100, 200, 40, 50, 0}, {3, 300, 400, 40, 50, 0}}));
    EXPECT_EQ(dialog.Edit(5038)->text(), QStringLiteral("300"));
    EXPECT_EQ(dialog.Edit(5040)->text(), QStringLiteral("400"));

    // Typing P0 moves the shown window there; a new screen size does not resize it.
    Type(5038, QStringLiteral("12"));
    EXPECT_EQ(drag->pos(), QPoint(12, 400));
    dialog.SetScreenSize(256, 256);
    dialog.ShowValues();
    EXPECT_EQ(drag->size(), QSize(128, 64));

    dialog.ShowWindowCheck()->click();
    EXPECT_FALSE(drag->isVisible());
}

TEST_F(OffsetDialogTest, TitleBarDragsAndCloseBoxCloses)
{
    dialog.resize(1000, 300);
    dialog.move(100, 100);
    dialog.show();
    ASSERT_EQ(dialog.width(), 1000);
    // The box is placed from the right edge: 1000 - 20 = 980 to 1000 - 5 = 995, both ends
    // included.
    EXPECT_EQ(dialog.CloseBox(), QRect(QPoint(980, 4), QPoint(995, 18)));

    Mouse(&dialog, QEvent::MouseButtonPress, QPoint(985, 10));
    EXPECT_FALSE(dialog.Dragging()) << "a press in the close box starts no drag";
    Mouse(&dialog, QEvent::MouseButtonRelease, QPoint(150, 10));
    QApplication::processEvents();
    EXPECT_TRUE(dialog.isVisible()) << "released outside the close box";

    Mouse(&dialog, QEvent::MouseButtonPress, QPoint(50, 10));
    EXPECT_TRUE(dialog.Dragging());
    Mouse(&dialog, QEvent::MouseMove, QPoint(80, 30));
    // The pointer is 30 right and 20 down from the grab point (50, 10), so the dialog moves from
    // (100, 100) by that much.
    EXPECT_EQ(dialog.pos(), QPoint(130, 120));
    Mouse(&dialog, QEvent::MouseButtonRelease, QPoint(50, 10));
    EXPECT_FALSE(dialog.Dragging());

    Mouse(&dialog, QEvent::MouseButtonPress, QPoint(985, 10));
    Mouse(&dialog, QEvent::MouseButtonRelease, QPoint(985, 10));
    QApplication::processEvents();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}
