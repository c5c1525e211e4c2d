// Zoom and scroll of the box canvas as plain numbers.

#include "Caltrin/model/CanvasView.h"

#include <gtest/gtest.h>

#include <vector>

using caltrin::CanvasView;
using Code = caltrin::CanvasView::ScrollCode;

// Steps CanvasView through its zooms and scroll commands and compares the resulting numbers. Zoom
// is pixels per LED, so the content is 4096 x 2048 LEDs times the zoom, and the scroll range is
// that size less the view's. A zoom step returns 0 when taken and -1 at either end, which is what
// ends the loops here.
TEST(CanvasViewTest, ZoomStepsThroughItsSequenceAndStopsAtBothEnds)
{
    CanvasView view;
    view.SetViewSize(800, 600);
    std::vector<int> down;
    while (view.ZoomOut() == 0)
        down.push_back(view.Zoom());
    EXPECT_EQ(down, (std::vector<int>{14, 12, 10, 8, 6, 4, 2, 1}));
    EXPECT_FLOAT_EQ(view.QuarterZoom(), 0.25f);
    EXPECT_EQ(view.ZoomOut(), -1);
    EXPECT_EQ(view.Zoom(), 1);
    std::vector<int> up;
    while (view.ZoomIn() == 0)
        up.push_back(view.Zoom());
    EXPECT_EQ(up, (std::vector<int>{2, 4, 6, 8, 10, 12, 14, 16}));
    EXPECT_EQ(view.ContentWidth(), 16 * 4096);
    EXPECT_EQ(view.ContentHeight(), 16 * 2048);
}

TEST(CanvasViewTest, ZoomKeepsItsAnchor)
{
    struct Case {
        const char* what;
        int outs;  // zoom-outs from 16 before the step
        int scrollX, scrollY;
        std::optional<caltrin::LedPoint> selected;
        bool in;
        int zoom, wantX, wantY, result;
    };
    // Six zoom-outs lead from 16 to 4. With a selected module the scroll changes by its position
    // times the zoom change: 10 * 2 = 20 and 5 * 2 = 10. Going from 4 to 2 would give -20, which
    // stops at 0.
    const Case cases[] = {
        {"selected module at (10, 5), 4 -> 6", 6, 0, 0, caltrin::LedPoint{10, 5}, true, 6, 20, 10, 0},
        {"no selection at scroll 0 stays 0", 6, 0, 0, std::nullopt, true, 6, 0, 0, 0},
        {"the LED at the corner stays: 400/4 = 100 LEDs, 4 -> 6", 6, 400, 200, std::nullopt, true, 6, 600, 300, 0},
        {"zoom out subtracts and stops at 0", 6, 0, 0, caltrin::LedPoint{10, 5}, false, 2, 0, 0, 0},
        {"at 16 nothing changes", 0, 300, 200, std::nullopt, true, 16, 300, 200, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CanvasView view;
        view.SetViewSize(200, 100);
        for (int i = 0; i < c.outs; ++i)
            view.ZoomOut();
        // Thumb sets an absolute position. It comes after the zoom-outs because they change the
        // scroll too.
        view.ScrollHorizontal(Code::Thumb, c.scrollX);
        view.ScrollVertical(Code::Thumb, c.scrollY);
        ASSERT_EQ(view.ScrollX(), c.scrollX);
        const int result = c.in ? view.ZoomIn(c.selected) : view.ZoomOut(c.selected);
        EXPECT_EQ(result, c.result);
        EXPECT_EQ(view.Zoom(), c.zoom);
        EXPECT_EQ(view.ScrollX(), c.wantX);
        EXPECT_EQ(view.ScrollY(), c.wantY);
    }
}

TEST(CanvasViewTest, ScrollingStaysInsideTheRange)
{
    CanvasView view;
    for (int i = 0; i < 8; ++i)
        view.ZoomOut();  // zoom 1: content 4096 x 2048
    view.SetViewSize(1000, 3000);
    EXPECT_FALSE(view.VerticalBarShown()) << "a view taller than the content has no vertical bar";
    EXPECT_TRUE(view.HorizontalBarShown());
    view.ScrollVertical(Code::LineForward);
    EXPECT_EQ(view.ScrollY(), 0);

    view.ScrollHorizontal(Code::LineBack);
    EXPECT_EQ(view.ScrollX(), 0) << "line left at 0 stays 0";
    // The end of the range is 4096 - 1000 = 3096, so the line step from 3090 is cut to 6 pixels.
    view.ScrollHorizontal(Code::Thumb, 3090);
    view.ScrollHorizontal(Code::LineForward);
    EXPECT_EQ(view.ScrollX(), 3096) << "line right stops at the maximum less the page";
    view.ScrollHorizontal(Code::PageForward);
    EXPECT_EQ(view.ScrollX(), 3096);
    view.ScrollHorizontal(Code::PageBack);
    // A page step is 50 pixels here, not the width of the view.
    EXPECT_EQ(view.ScrollX(), 3046);

    view.SetViewSize(1000, 500);
    // A negative wheel turn scrolls down by 50. Of the two turns back, the second finds the scroll
    // at 0 and changes nothing.
    view.Wheel(-120);
    EXPECT_EQ(view.ScrollY(), 50);
    view.Wheel(120);
    view.Wheel(120);
    EXPECT_EQ(view.ScrollY(), 0);
    // With 500 pixels of height the range ends at 2048 - 500 = 1548, so 1500 is accepted in full.
    view.ScrollVertical(Code::Thumb, 1500);
    view.SetViewSize(1000, 3000);
    EXPECT_EQ(view.ScrollY(), 0) << "growing past the content resets the scroll";
}
