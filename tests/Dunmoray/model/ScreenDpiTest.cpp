// The screen DPI seam: the model's headless value, an injected source, and the
// screen's source that the GUI target installs by being linked.
#include "Dunmoray/model/ScreenDpi.h"
#include "Dunmoray/model/ScreenDpiFromScreen.h"

#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

#include <cmath>

namespace {

// The DPI source and the override are static state shared by all tests in the program, so each
// test must leave them as linking the screen target set them.
class ScreenDpiTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // An override of 0 means none. Without both calls a later test would see the last test's
        // 120 or 144, or the headless 96.
        CScreenDpi::SetOverride(0);
        ScreenDpiFromScreen::Install();
    }
};

TEST_F(ScreenDpiTest, LinkingTheScreenTargetReadsThePrimaryScreen)
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(CScreenDpi::Vertical(), static_cast<int>(std::lround(screen->logicalDotsPerInchY())));
}

TEST_F(ScreenDpiTest, WithoutASourceTheHeadlessValueIsUsed)
{
    CScreenDpi::SetSource({});
    EXPECT_EQ(CScreenDpi::Vertical(), 96);
}

TEST_F(ScreenDpiTest, AnInjectedSourceIsAskedAndTheOverrideWins)
{
    CScreenDpi::SetSource([] { return 144; });
    EXPECT_EQ(CScreenDpi::Vertical(), 144);
    CScreenDpi::SetOverride(120);
    EXPECT_EQ(CScreenDpi::Vertical(), 120);
    // Clearing the override uncovers the injected source again, so the override hides a source
    // without replacing it.
    CScreenDpi::SetOverride(0);
    EXPECT_EQ(CScreenDpi::Vertical(), 144);
}

}  // namespace

int main(int argc, char** argv)
{
    // Qt picks its platform plugin while QGuiApplication is constructed, so the variable has to be
    // set first.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
