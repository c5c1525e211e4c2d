// Editing the wiring on the canvas: the rubber band's corner, which lines and
// sockets the rules accept, the port menu's commands, and the canvas driven by the
// mouse (drawing a line, dragging, selecting a screen or a line, deleting), with the
// colours a selected and a marked line are shown in.

#include "Renquist/model/ChainEditing.h"
#include "Renquist/model/LineElbow.h"
#include "Renquist/model/ScreenFields.h"
#include "Renquist/ui/PhysicsScreenCanvas.h"

#include <QApplication>
#include <QMenu>
#include <QMouseEvent>
#include <gtest/gtest.h>

#include <functional>

using namespace renquist;

namespace {

// Screens of 100 x 50 side by side (screen i at x = 200 i), points at the left
// and right middle, on a controller of two sockets.
PhysicsScreenDocument Row(int screens)
{
    PhysicsScreenDocument doc;
    doc.header.controller.lstSockets = {{L"GN", 0}, {L"GN", 1}};
    doc.RebuildLineBoards();
    for (int i = 0; i < screens; ++i) {
        auto& s = doc.AddScreen();
        s.lX = 200 * i;
        s.lY = 20;
        Width(s) = 100;
        Height(s) = 50;
        SetPoint(s, 1, 0, 25);
        SetPoint(s, 2, 100, 25);
    }
    return doc;
}

int32_t Join(PhysicsScreenDocument& doc, int32_t from, int fromPoint, int32_t to, int toPoint)
{
    return ChainEditing::AddLine(doc, from, fromPoint, to, toPoint, {});
}

void Wire(PhysicsScreenDocument& doc, int32_t screen, int point, uint16_t socket, bool master)
{
    SetPointSocket(*doc.FindScreen(screen), point, socket);
    doc.lineBoards[socket].screenId = screen;
    doc.lineBoards[socket].kind = master ? 1 : 0;
}

}  // namespace

TEST(LineElbowTest, CornerPerQuadrantAndLeg)
{
    struct Case {
        CanvasPoint mouse;
        bool straightFirst;
        CanvasPoint elbow;
    };
    // Anchor (100, 100). A diagonal over n pixels moves n - 1 the other way.
    const Case cases[] = {
        {{110, 95}, true, {106, 100}},   // right, up, flat: horizontal first
        {{103, 90}, true, {100, 92}},    // right, up, steep: vertical first
        {{95, 90}, true, {100, 94}},     // left, up, steep
        {{90, 105}, true, {94, 100}},    // left, down, flat
        {{104, 110}, true, {100, 107}},  // right, down, steep
        {{110, 95}, false, {104, 95}},   // right, up, flat: diagonal first
        {{103, 90}, false, {103, 97}},   // right, up, steep
        {{95, 90}, false, {95, 95}},     // left, up, steep
        {{90, 105}, false, {95, 105}},   // left, down, flat
        {{104, 110}, false, {104, 103}}, // right, down, steep
        {{100, 130}, true, {100, 130}},  // straight down: the mouse itself
        {{130, 100}, false, {130, 100}}, // straight right
    };
    for (const Case& c : cases) {
        const CanvasPoint got = LineElbow::Elbow({100, 100}, c.mouse, c.straightFirst);
        EXPECT_EQ(got, c.elbow) << "mouse " << c.mouse.x << "," << c.mouse.y << (c.straightFirst ? " straight" : " diagonal")
                                << " first: got " << got.x << "," << got.y;
    }
}

TEST(ChainEditingTest, WhichLinesTheRulesAccept)
{
    struct Case {
        const char* what;
        std::function<void(PhysicsScreenDocument&)> before;
        int32_t from;
        int fromPoint;
        int32_t to;
        int toPoint;
        bool accepted;
    };
    const std::vector<Case> cases = {
        {"end point to start point", [](PhysicsScreenDocument&) {}, 1, 2, 2, 1, true},
        {"start point to end point", [](PhysicsScreenDocument&) {}, 1, 1, 2, 2, true},
        {"end point to end point", [](PhysicsScreenDocument&) {}, 1, 2, 2, 2, false},
        {"a screen to itself", [](PhysicsScreenDocument&) {}, 1, 2, 1, 1, false},
        {"to a point that has a line", [](PhysicsScreenDocument& d) { Join(d, 3, 2, 2, 1); }, 1, 2, 2, 1, false},
        {"to a point that has a socket", [](PhysicsScreenDocument& d) { Wire(d, 2, 1, 0, true); }, 1, 2, 2, 1, false},
        {"chain ends master and master",
         [](PhysicsScreenDocument& d) {
             Wire(d, 1, 1, 0, true);
             Wire(d, 2, 2, 1, true);
         },
         1, 2, 2, 1, false},
        {"chain ends master and auxiliary",
         [](PhysicsScreenDocument& d) {
             Wire(d, 1, 1, 0, true);
             Wire(d, 2, 2, 1, false);
         },
         1, 2, 2, 1, true},
        {"chain ends on one socket",
         [](PhysicsScreenDocument& d) {
             SetPointSocket(*d.FindScreen(1), 1, 0);
             SetPointSocket(*d.FindScreen(2), 2, 0);
         },
         1, 2, 2, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsScreenDocument doc = Row(3);
        c.before(doc);
        const size_t lines = doc.lines.size();
        const int32_t id = Join(doc, c.from, c.fromPoint, c.to, c.toPoint);
        EXPECT_EQ(id != 0, c.accepted);
        EXPECT_EQ(doc.lines.size(), lines + (c.accepted ? 1 : 0));
        if (c.accepted) {
            EXPECT_EQ(PointLine(*doc.FindScreen(c.from), c.fromPoint), id);
            EXPECT_EQ(PointLine(*doc.FindScreen(c.to), c.toPoint), id);
        }
    }
}

TEST(ChainEditingTest, PortsAtTheFreeEndsOfAChain)
{
    // A (screen 1) -- B (screen 2), P0 master at A's start.
    struct Case {
        const char* what;
        int command;
        bool accepted;
    };
    const Case cases[] = {
        {"P0 auxiliary at the other end", ChainEditing::AuxiliaryCommand(0), false},
        {"P1 master at the other end", ChainEditing::MasterCommand(1), false},
        {"P1 auxiliary at the other end", ChainEditing::AuxiliaryCommand(1), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PhysicsScreenDocument doc = Row(2);
        ASSERT_NE(Join(doc, 1, 2, 2, 1), 0);
        ASSERT_TRUE(ChainEditing::RunPortCommand(doc, 1, 1, ChainEditing::MasterCommand(0)));
        EXPECT_EQ(doc.lineBoards[0].kind, 1);
        EXPECT_EQ(doc.lineBoards[0].screenId, 1);
        EXPECT_EQ(ChainEditing::RunPortCommand(doc, 2, 2, c.command), c.accepted);
        EXPECT_EQ(HasSocket(*doc.FindScreen(2), 2), c.accepted);
    }
    PhysicsScreenDocument doc = Row(2);
    ASSERT_TRUE(ChainEditing::RunPortCommand(doc, 1, 1, ChainEditing::MasterCommand(0)));
    EXPECT_FALSE(ChainEditing::RunPortCommand(doc, 1, 1, ChainEditing::MasterCommand(1))) << "the point has a socket";
    EXPECT_FALSE(ChainEditing::RunPortCommand(doc, 2, 1, ChainEditing::MasterCommand(0))) << "P0 feeds a screen already";
    EXPECT_TRUE(ChainEditing::RunPortCommand(doc, 1, 1, ChainEditing::ClearCommand(2)));
    EXPECT_FALSE(HasSocket(*doc.FindScreen(1), 1));
    EXPECT_EQ(doc.lineBoards[0].screenId, 0) << "the socket is free again";
    EXPECT_TRUE(ChainEditing::RunPortCommand(doc, 2, 1, ChainEditing::MasterCommand(0)));
}

TEST(CanvasEditingTest, PortMenuCommands)
{
    const auto menu = PhysicsScreenCanvas::PortMenu(2);
    const auto actions = menu->actions();
    ASSERT_EQ(actions.size(), 3);
    std::vector<int> commands;
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(actions[i]->menu());
        EXPECT_EQ(actions[i]->text(), QStringLiteral("   P%1").arg(i));
        for (QAction* item : actions[i]->menu()->actions())
            commands.push_back(item->data().toInt());
        EXPECT_EQ(actions[i]->menu()->actions()[0]->text(), "   主   ");
    }
    commands.push_back(actions[2]->data().toInt());
    EXPECT_EQ(commands, (std::vector<int>{4095, 4096, 4097, 4098, 4099}));
    EXPECT_EQ(actions[2]->text(), "  Clear  ");
}

namespace {

// `at` is a point of the visible area, right of and below the rulers.
void Mouse(QWidget& w, QEvent::Type type, Qt::MouseButton button, QPoint at,
           Qt::MouseButtons held = Qt::NoButton)
{
    const QPoint window = at + QPoint(PhysicsScreenCanvas::kRuler, PhysicsScreenCanvas::kRuler);
    if (type != QEvent::MouseButtonRelease)
        held |= button;
    QMouseEvent event(type, QPointF(window), QPointF(w.mapToGlobal(window)), button, held, Qt::NoModifier);
    QApplication::sendEvent(&w, &event);
}

// One design pixel per window pixel.
void ZoomToOne(PhysicsScreenCanvas& canvas)
{
    while (canvas.ZoomOut()) {
    }
    ASSERT_EQ(canvas.Zoom(), 1);
}

}  // namespace

TEST(CanvasEditingTest, DrawingALineWithTheMouse)
{
    PhysicsScreenDocument doc = Row(2);
    PhysicsScreenCanvas canvas;
    canvas.resize(600, 200);
    canvas.SetDocument(&doc);
    ZoomToOne(canvas);
    int changes = 0;
    canvas.SetChangedHandler([&changes] { ++changes; });
    canvas.ToggleLineMode();
    EXPECT_EQ(canvas.PointAt({103, 42}), std::make_pair(1, 2)) << "inside the 8 x 8 target of A's end point";
    EXPECT_EQ(canvas.PointAt({105, 45}), std::make_pair(0, 0));

    Mouse(canvas, QEvent::MouseButtonPress, Qt::LeftButton, {100, 45});  // A's end point
    ASSERT_TRUE(canvas.LineInProgress());
    Mouse(canvas, QEvent::MouseButtonPress, Qt::LeftButton, {150, 100});  // a corner
    Mouse(canvas, QEvent::MouseButtonPress, Qt::RightButton, {201, 44});  // B's start point
    EXPECT_FALSE(canvas.LineInProgress());
    ASSERT_EQ(doc.lines.size(), 1u);
    const auto& line = doc.lines[0];
    EXPECT_EQ(std::make_tuple(FromId(line), FromPoint(line), ToId(line), ToPoint(line)), std::make_tuple(1, 2, 2, 1));
    ASSERT_GE(line.lstPoints.size(), 3u);
    EXPECT_EQ(line.lstPoints.front().dX, 100.0);
    EXPECT_EQ(line.lstPoints.back().dX, 200.0);
    EXPECT_EQ(line.lstPoints.back().dY, 45.0);
    EXPECT_EQ(changes, 1);

    // A line ending on nothing is dropped.
    Mouse(canvas, QEvent::MouseButtonPress, Qt::LeftButton, {0, 45});
    Mouse(canvas, QEvent::MouseButtonPress, Qt::RightButton, {400, 150});
    EXPECT_EQ(doc.lines.size(), 1u);
    EXPECT_EQ(changes, 1);
}

TEST(CanvasEditingTest, DraggingStopsAtTheOriginAndDeletingFreesTheWiring)
{
    PhysicsScreenDocument doc = Row(3);
    ASSERT_NE(Join(doc, 1, 2, 2, 1), 0);
    ASSERT_NE(Join(doc, 2, 2, 3, 1), 0);
    Wire(doc, 1, 1, 0, true);
    PhysicsScreenCanvas canvas;
    canvas.resize(800, 200);
    canvas.SetDocument(&doc);
    ZoomToOne(canvas);

    Mouse(canvas, QEvent::MouseButtonPress, Qt::LeftButton, {250, 40});  // inside B
    EXPECT_EQ(canvas.SelectedScreen(), 2);
    Mouse(canvas, QEvent::MouseMove, Qt::LeftButton, {-100, 10});
    Mouse(canvas, QEvent::MouseButtonRelease, Qt::LeftButton, {-100, 10});
    EXPECT_EQ(doc.FindScreen(2)->lX, 0) << "not left of the origin";
    EXPECT_EQ(doc.FindScreen(2)->lY, 0);

    ASSERT_TRUE(canvas.DeleteSelection());
    EXPECT_EQ(doc.screens.size(), 2u);
    EXPECT_TRUE(doc.lines.empty()) << "both lines of B go with it";
    EXPECT_EQ(PointLine(*doc.FindScreen(1), 2), 0);
    EXPECT_EQ(PointLine(*doc.FindScreen(3), 1), 0);
    EXPECT_EQ(doc.lineBoards[0].screenId, 1) << "A keeps its socket";
}

TEST(CanvasEditingTest, ALineIsSelectedWithTheMouseDeletedByItselfAndShownInItsMarkColour)
{
    // A's end to B's start along y = 45 from x 100 to 200, B's end to C's start
    // from 300 to 400.
    PhysicsScreenDocument doc = Row(3);
    const int32_t ab = Join(doc, 1, 2, 2, 1), bc = Join(doc, 2, 2, 3, 1);
    ASSERT_NE(ab, 0);
    ASSERT_NE(bc, 0);
    PhysicsScreenCanvas canvas;
    canvas.resize(600, 200);
    canvas.SetDocument(&doc);
    ZoomToOne(canvas);
    int changes = 0;
    canvas.SetChangedHandler([&changes] { ++changes; });
    const auto shown = [&canvas](QPoint at) {
        return canvas.grab().toImage().pixelColor(at + QPoint(PhysicsScreenCanvas::kRuler, PhysicsScreenCanvas::kRuler));
    };
    EXPECT_EQ(shown({150, 45}), QColor(255, 215, 0)) << "a line is gold";

    const struct {
        QPoint at;
        int32_t line;
    } clicks[] = {{{150, 45}, ab}, {{150, 46}, ab}, {{150, 47}, 0}, {{350, 44}, bc}, {{250, 100}, 0}};
    for (const auto& c : clicks) {
        Mouse(canvas, QEvent::MouseButtonPress, Qt::LeftButton, c.at);
        Mouse(canvas, QEvent::MouseButtonRelease, Qt::LeftButton, c.at);
        EXPECT_EQ(canvas.SelectedLine(), c.line) << c.at.x() << "," << c.at.y();
        EXPECT_EQ(canvas.SelectedScreen(), 0) << c.at.x() << "," << c.at.y();
    }
    Mouse(canvas, QEvent::MouseButtonPress, Qt::LeftButton, {150, 45});
    EXPECT_EQ(shown({150, 45}), QColor(255, 255, 255)) << "the selected line is white";
    EXPECT_EQ(shown({350, 45}), QColor(255, 215, 0)) << "the other stays gold";

    // A line marked by the check takes its own colour, selected or not.
    LineMark(*doc.FindLine(bc)) = 1;
    canvas.update();
    EXPECT_EQ(shown({350, 45}), QColor(255, 0, 0)) << "red unless set";
    LineMarkColour(*doc.FindLine(bc)) = 128;
    canvas.SelectLine(bc);
    EXPECT_EQ(shown({350, 45}), QColor(128, 0, 0));
    LineMark(*doc.FindLine(bc)) = 0;

    // Delete takes the selected line alone and frees the two points it joined.
    canvas.SelectLine(ab);
    ASSERT_TRUE(canvas.DeleteSelection());
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(canvas.SelectedLine(), 0);
    ASSERT_EQ(doc.lines.size(), 1u);
    EXPECT_EQ(LineId(doc.lines[0]), bc);
    EXPECT_EQ(doc.screens.size(), 3u) << "no screen goes with it";
    EXPECT_EQ(PointLine(*doc.FindScreen(1), 2), 0);
    EXPECT_EQ(PointLine(*doc.FindScreen(2), 1), 0);
    EXPECT_EQ(PointLine(*doc.FindScreen(2), 2), bc);
    EXPECT_EQ(shown({150, 45}), QColor(0x33, 0x33, 0x33)) << "the canvas where the line was";
    EXPECT_FALSE(canvas.DeleteSelection()) << "nothing selected any more";
}
