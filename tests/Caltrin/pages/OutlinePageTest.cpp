// The outline page: what the user sees of a colour or a picture, and pictures the
// card cannot take.

#include "BoxFixtures.h"
#include "support/ScriptedPrompts.h"

#include "Caltrin/pages/CShapeBKGroundDlg.h"

#include <QImage>

#include <gtest/gtest.h>

using namespace caltrin;
using namespace caltrin_test;

// Takes one page and one record from the default outline through a colour, two refused pictures,
// an accepted picture and a reset, each step starting from what the last one left. The page edits
// the record given to SetRecord in place and draws the outline from it, so the checks alternate
// between record fields and pixels. The record is declared before the page and so outlives it.
TEST(OutlinePageTest, AColourOrASmallPictureFillsTheOutline)
{
    TempFolder dir;
    BoxShapeRecord record;
    CShapeBKGroundDlg page;
    testsupport::ScriptedPrompts prompts;
    const QStringList& told = prompts.told;
    int changed = 0;
    page.SetPrompts(prompts);
    page.SetChangedHandler([&changed] { ++changed; });
    page.SetRecord(&record);
    EXPECT_EQ(page.OutlineImage().size(), QSize(552, 296));
    EXPECT_EQ(page.OutlineImage().pixelColor(200, 100), QColor(0, 0, 0)) << "black by default";
    EXPECT_EQ(page.OutlineImage().pixelColor(1, 100), QColor(255, 0, 0)) << "the red frame";
    EXPECT_EQ(page.OutlineImage().pixelColor(10, 10), QColor(0x33, 0x33, 0x33));

    page.ChooseColour(0x00FF8000);  // blue 0xFF, green 0x80, red 0
    EXPECT_EQ(page.OutlineImage().pixelColor(200, 100), QColor(0, 0x80, 0xFF));
    EXPECT_TRUE(record.colourMode);
    EXPECT_EQ(changed, 1);

    const std::string big = (dir / "big.bmp").string(), fits = (dir / "fits.bmp").string();
    // 249 x 128 is 31872 pixels and is refused; 248 x 128 is 31744 and is taken. One column apart,
    // the two pictures bracket the limit.
    QImage tooMany(249, 128, QImage::Format_RGB32);
    tooMany.fill(Qt::green);
    ASSERT_TRUE(tooMany.save(QString::fromStdString(big), "BMP"));
    QImage green(248, 128, QImage::Format_RGB32);
    green.fill(QColor(0, 200, 0));
    ASSERT_TRUE(green.save(QString::fromStdString(fits), "BMP"));

    EXPECT_FALSE(page.ChoosePicture(std::wstring(big.begin(), big.end())));
    // back() needs a non-empty list, so the test must stop here if no message came.
    ASSERT_FALSE(told.empty());
    EXPECT_EQ(told.back().toStdWString(), L"文件不能超过32k个像素点.");
    EXPECT_TRUE(record.colourMode) << "nothing changes";
    EXPECT_FALSE(page.ChoosePicture(L"/no/such.bmp"));
    EXPECT_EQ(told.back().toStdWString(), L"打开文件失败.");

    ASSERT_TRUE(page.ChoosePicture(std::wstring(fits.begin(), fits.end())));
    EXPECT_FALSE(record.colourMode);
    EXPECT_EQ(record.picture.size(), TempFolder::Read(fits).size()) << "the file's bytes as they are";
    EXPECT_EQ(page.OutlineImage().pixelColor(200, 100), QColor(0, 200, 0)) << "the picture stretched over the outline";

    // The page holds a picture at this point, so the reset has to change the mode and drop the
    // bytes as well.
    page.ResetOutline();
    EXPECT_TRUE(record.colourMode);
    EXPECT_EQ(record.colour, 0u);
    EXPECT_TRUE(record.picture.empty());
}
