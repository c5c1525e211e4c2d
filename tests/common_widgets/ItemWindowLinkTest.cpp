// The item window link: the window shows the frame of the item that plays, also when
// several items of the window each hold a link to it and the one that plays is not
// the last one made, and never the last frame of an item that has stopped.

#include "common/widgets/ItemWindowLink.h"

#include <QApplication>
#include <QImage>
#include <QPalette>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

QImage Filled(QColor colour)
{
    QImage frame(40, 30, QImage::Format_ARGB32_Premultiplied);
    frame.fill(colour);
    return frame;
}

// A black item window, as the programme windows are.
class ItemWindowLinkTest : public ::testing::Test {
protected:
    ItemWindowLinkTest()
    {
        QPalette palette = window.palette();
        palette.setColor(QPalette::Window, Qt::black);
        window.setPalette(palette);
        window.setAutoFillBackground(true);
        window.resize(40, 30);
        window.show();
    }

    QColor Shown()
    {
        QApplication::processEvents();  // the queued repaints
        return window.grab().toImage().pixelColor(20, 15);
    }

    QWidget window;
};

TEST_F(ItemWindowLinkTest, TheWindowShowsTheFrameOfWhicheverOfItsItemsPlays)
{
    // Three items of one window, each with its link, made in the order of the
    // window's list; each plays in turn and then stops.
    std::vector<std::unique_ptr<content::ItemWindowLink>> links;
    for (int i = 0; i < 3; ++i)
        links.push_back(std::make_unique<content::ItemWindowLink>(&window));
    EXPECT_TRUE(links[0]->WindowVisible());
    EXPECT_EQ(Shown(), QColor(Qt::black)) << "no item shows yet";
    struct Turn {
        size_t item;
        QColor colour;
    };
    const Turn turns[] = {{0, Qt::red}, {1, Qt::green}, {2, Qt::blue}, {0, Qt::yellow}, {2, Qt::cyan}, {1, Qt::magenta}};
    for (const Turn& turn : turns) {
        links[turn.item]->Present(Filled(turn.colour));
        EXPECT_EQ(Shown(), turn.colour) << "item " << turn.item << " plays";
        links[turn.item]->Withdraw();
        EXPECT_EQ(Shown(), QColor(Qt::black)) << "item " << turn.item << " stopped";
    }
}

TEST_F(ItemWindowLinkTest, ALinkThatGoesLeavesTheOthersShowing)
{
    auto first = std::make_unique<content::ItemWindowLink>(&window);
    auto second = std::make_unique<content::ItemWindowLink>(&window);
    first->Present(Filled(Qt::red));
    EXPECT_EQ(Shown(), QColor(Qt::red));
    second.reset();
    first->Present(Filled(Qt::green));
    EXPECT_EQ(Shown(), QColor(Qt::green));
    first.reset();
    EXPECT_EQ(Shown(), QColor(Qt::black));
}

}  // namespace
