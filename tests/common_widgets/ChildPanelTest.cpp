// The life of a designer's child panel: made on first need, shown in the host's
// window by Create, placed and hidden only while it is there, taken out of the window
// by Destroy with what it holds kept, and forgotten (not deleted twice) when the
// host's window deletes it.

#include "common/widgets/ChildPanel.h"

#include <QApplication>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// A panel that shows itself through ShowPanel, as the library editors' panels do.
class ShowingPanel : public QWidget {
public:
    void ShowPanel(bool show)
    {
        ++calls;
        setVisible(show);
    }
    int calls = 0;
    int document = 0;  // what the panel holds
};

class PlainPanel : public QWidget {
public:
    int document = 0;
};

template <typename Panel>
class ChildPanelTest : public ::testing::Test {
protected:
    int made = 0;
    ChildPanel<Panel> life{[this] {
        ++made;
        return std::make_unique<Panel>();
    }};
};

using Panels = ::testing::Types<ShowingPanel, PlainPanel>;
TYPED_TEST_SUITE(ChildPanelTest, Panels);

}  // namespace

TYPED_TEST(ChildPanelTest, DestroyTakesThePanelOutOfTheWindowAndKeepsWhatItHolds)
{
    EXPECT_EQ(this->life.Get(), nullptr);
    this->life.Move(1, 2, 3, 4, true);
    this->life.Hide();
    this->life.Destroy();
    EXPECT_EQ(this->made, 0) << "nothing is made before it is needed";

    auto host = std::make_unique<QWidget>();
    host->resize(400, 300);
    host->show();
    TypeParam* panel = this->life.Create(platform::ToHandle(host.get()), 10, 20, 200, 100);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(this->life.InWindow());
    EXPECT_EQ(panel->parentWidget(), host.get());
    EXPECT_EQ(panel->geometry(), QRect(10, 20, 200, 100));
    EXPECT_TRUE(panel->isVisible());
    panel->document = 7;

    this->life.Move(0, 0, 300, 200, false);
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 300, 200));
    this->life.Hide();
    EXPECT_FALSE(panel->isVisible());
    EXPECT_TRUE(this->life.InWindow()) << "a hidden panel is still in its window";

    this->life.Destroy();
    EXPECT_FALSE(this->life.InWindow());
    EXPECT_EQ(panel->parentWidget(), nullptr);
    EXPECT_FALSE(panel->isVisible());
    this->life.Move(5, 5, 50, 50, true);
    EXPECT_EQ(panel->geometry(), QRect(0, 0, 300, 200)) << "no placing outside a window";

    host.reset();  // the host's window goes: the panel was taken out of it
    ASSERT_EQ(this->life.Get(), panel);
    EXPECT_EQ(panel->document, 7);

    QWidget second;
    second.show();
    EXPECT_EQ(this->life.Create(platform::ToHandle(&second), 0, 0, 100, 100), panel) << "the same panel again";
    EXPECT_EQ(panel->parentWidget(), &second);
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(this->made, 1);
    this->life.Destroy();
}

TYPED_TEST(ChildPanelTest, APanelTheHostsWindowDeletedIsForgottenAndMadeAnew)
{
    auto host = std::make_unique<QWidget>();
    QPointer<TypeParam> panel = this->life.Create(platform::ToHandle(host.get()), 0, 0, 100, 100);
    ASSERT_TRUE(panel);
    host.reset();  // deletes the panel with it
    EXPECT_TRUE(panel.isNull());
    EXPECT_EQ(this->life.Get(), nullptr);
    EXPECT_FALSE(this->life.InWindow());
    this->life.Hide();
    this->life.Destroy();
    EXPECT_NE(this->life.Ensure(), nullptr);
    EXPECT_EQ(this->made, 2);
    // Reset (the plug-in's release) deletes the new one once; the fixture's end
    // deletes nothing more.
    this->life.Reset();
    EXPECT_EQ(this->life.Get(), nullptr);
}

TYPED_TEST(ChildPanelTest, AloneThePanelIsAWindowOfItsOwnUntilDestroy)
{
    auto host = std::make_unique<QWidget>();
    TypeParam* panel = this->life.Create(platform::ToHandle(host.get()), 0, 0, 100, 100);
    ASSERT_NE(panel, nullptr);
    panel->document = 3;
    ASSERT_EQ(this->life.ShowAlone(), panel) << "the same panel, taken out of the host's window";
    EXPECT_EQ(panel->parentWidget(), nullptr);
    EXPECT_TRUE(panel->isWindow());
    EXPECT_TRUE(panel->isVisible());
    EXPECT_TRUE(this->life.InWindow());
    host.reset();  // the host's window no longer holds it
    ASSERT_EQ(this->life.Get(), panel);
    EXPECT_EQ(panel->document, 3);
    this->life.Move(0, 0, 50, 40, false);
    EXPECT_EQ(panel->size(), QSize(50, 40));
    this->life.Destroy();
    EXPECT_FALSE(this->life.InWindow());
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(this->made, 1);
}

TEST(ChildPanelShowing, APanelWithItsOwnShowIsShownAndHiddenThroughIt)
{
    ChildPanel<ShowingPanel> life([] { return std::make_unique<ShowingPanel>(); });
    QWidget host;
    ShowingPanel* panel = life.Create(platform::ToHandle(&host), 0, 0, 10, 10);
    ASSERT_NE(panel, nullptr);
    life.Hide();
    life.Destroy();
    EXPECT_EQ(panel->calls, 3) << "Create, Hide and Destroy";
}
