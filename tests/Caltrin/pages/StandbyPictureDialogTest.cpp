// The standby picture dialog: pictures fitted into the 162 x 104 preview (where
// they lie and what the preview shows), the colour line, the pixel limit, what the
// box's settings hold after OK or Cancel, and the colour and the picture chosen with
// the dialog's own buttons.

#include "Caltrin/pages/CSBImageSettingDlg.h"
#include "support/ScriptedPrompts.h"
#include "common/gui/ColorRef.h"
#include "support/WhileModal.h"

#include <QColorDialog>
#include <QFileDialog>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

using caltrin::CSBImageSettingDlg;
using caltrin::StandbySettings;
namespace fs = std::filesystem;

namespace {

// The tests hand CSBImageSettingDlg a StandbySettings by pointer, change the colour or the picture
// in the dialog, and compare what the preview and the settings hold before and after Confirm or
// reject. The first three tests call the dialog's methods directly; the last one clicks its real
// buttons. Key stands in for the language table, so texts are compared as keys. The fixture writes
// one-colour PNG files into a folder of its own and reads them back byte for byte.
std::wstring Key(const wchar_t* key)
{
    // The colour line needs a real format with three number places, each padded to three
    // characters; the other texts come back as their key.
    return std::wstring(key) == L"IDS_BOX_SETTING_STANDBY_COLOR_FILTER" ? L"R[%3d]G[%3d]B[%3d]" : key;
}

class StandbyPictureDialogTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The process id keeps test programs that run at the same time out of each other's folder.
        // Tests of one process share the name.
        folder = fs::temp_directory_path() / ("sbp-" + std::to_string(::getpid()));
        fs::create_directories(folder);
    }
    // The next test in this process uses the same path, so its pictures must not find older ones
    // there.
    void TearDown() override { fs::remove_all(folder); }
    // Saves a w x h picture in one colour and returns its path. The save is checked with EXPECT
    // because ASSERT cannot be used in a function that returns a value.
    QString Picture(const char* name, int w, int h, QColor colour)
    {
        QImage image(w, h, QImage::Format_RGB32);
        image.fill(colour);
        const QString path = QString::fromStdString((folder / name).string());
        EXPECT_TRUE(image.save(path, "PNG"));
        return path;
    }
    static std::string Read(const QString& path)
    {
        std::ifstream in(path.toStdString(), std::ios::binary);
        // Stream buffer iterators skip no whitespace, so the string equals the file byte for byte.
        // A file that cannot be opened gives an empty string.
        return {std::istreambuf_iterator<char>(in), {}};
    }
    fs::path folder;
};

}  // namespace

TEST_F(StandbyPictureDialogTest, PicturesAreFittedIntoThePreviewWithTheirProportions)
{
    struct Case {
        int w, h;
        QRect placed;
    };
    // The side that exceeds the frame more sets the scale, and the other is rounded down: 2000 x
    // 50 gives 50 * 162 / 2000 = 4.05, so 4 rows, with (104 - 4) / 2 = 50 above them. 50 x 2000
    // gives 2.6, so 2 columns starting at (162 - 2) / 2 = 80.
    const Case cases[] = {
        {162, 104, {0, 0, 162, 104}}, {163, 104, {0, 0, 162, 103}}, {2000, 50, {0, 50, 162, 4}},
        {50, 2000, {80, 0, 2, 104}},  {324, 208, {0, 0, 162, 104}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h));
        QImage picture(c.w, c.h, QImage::Format_ARGB32);
        picture.fill(Qt::red);
        QRect placed;
        const QImage fitted = CSBImageSettingDlg::FitPictureToPreview(picture, &placed);
        EXPECT_EQ(placed, c.placed);
        // For 162 x 104, which fits as it is, the placement alone is checked.
        if (c.w > 162 || c.h > 104) {
            EXPECT_EQ(fitted.size(), QSize(162, 104));
            EXPECT_EQ(fitted.pixelColor(placed.center()), QColor(Qt::red));
            // Of these cases only 2000 x 50 leaves rows free at the top. A pixel value of 0 has
            // alpha 0 too, so the free part is transparent and not black.
            if (placed.top() > 0) {
                EXPECT_EQ(fitted.pixel(81, 0), 0u) << "above the picture stays empty";
            }
        }
    }
}

TEST_F(StandbyPictureDialogTest, ThePreviewShowsTheColourOrThePictureCentred)
{
    StandbySettings settings;
    settings.fillColour = 0x00FF8000;  // blue 255, green 128, red 0
    CSBImageSettingDlg dialog(Key);
    dialog.LoadStandbyImage(&settings);
    EXPECT_EQ(dialog.ColourText(), QStringLiteral("R[  0]G[128]B[255]"));
    // -1 stands for no picture while the colour fills the frame.
    EXPECT_EQ(dialog.PictureWidth(), -1);
    EXPECT_EQ(dialog.Preview().pixelColor(5, 5), QColor(0, 128, 255));

    // A wide picture: 324 x 104 becomes 162 x 52 in the middle of the frame.
    ASSERT_TRUE(dialog.BrowsePicture(Picture("wide.png", 324, 104, Qt::green)));
    EXPECT_FALSE(dialog.FillWithColour());
    EXPECT_EQ(dialog.PictureWidth(), 324) << "the size as decoded";
    const QImage preview = dialog.Preview();
    EXPECT_EQ(preview.pixelColor(81, 52), QColor(Qt::green));
    // 52 rows centred in 104 take rows 26 to 77, so row 10 lies above the picture.
    EXPECT_EQ(qAlpha(preview.pixel(81, 10)), 0) << "the frame above the picture shows nothing";
    // A small picture stands in the middle at its own size.
    ASSERT_TRUE(dialog.BrowsePicture(Picture("small.png", 20, 10, Qt::blue)));
    EXPECT_EQ(dialog.Preview().pixelColor(81, 52), QColor(Qt::blue));
    // 20 columns centred in 162 take columns 71 to 90, so column 60 is left of the picture.
    EXPECT_EQ(qAlpha(dialog.Preview().pixel(60, 52)), 0);
}

TEST_F(StandbyPictureDialogTest, WhatTheSettingsHoldAfterOkOrCancel)
{
    testsupport::ScriptedPrompts prompts;
    // A reference, so messages told later show up here without another call.
    const QStringList& messages = prompts.told;
    // Each round gets a fresh dialog that loads the settings as the round before left them.
    // Confirm writes through the pointer given here, so the settings must outlive the dialog.
    auto dialogFor = [&](StandbySettings& settings) {
        auto dialog = std::make_unique<CSBImageSettingDlg>(Key);
        dialog->SetPrompts(prompts);
        dialog->LoadStandbyImage(&settings);
        return dialog;
    };
    // The two pictures stand on either side of the limit: 512 x 256 is 131072 pixels and is taken,
    // one column more makes 131328 and is refused.
    const QString fits = Picture("fits.png", 512, 256, Qt::red);
    const QString over = Picture("over.png", 513, 256, Qt::red);

    // A picture after the colour: flag 0, the colour kept, the bytes exactly as on disk.
    StandbySettings settings;
    settings.fillColour = 0x123456;
    auto dialog = dialogFor(settings);
    EXPECT_FALSE(dialog->BrowsePicture(over));
    EXPECT_EQ(messages, QStringList{QStringLiteral("IDS_BOX_SETTING_STANDBY_OVER_SIZE")});
    // A path without a file gets a message of its own, different from the one for a picture that
    // is too large.
    EXPECT_FALSE(dialog->BrowsePicture(QString::fromStdString((folder / "missing.png").string())));
    EXPECT_EQ(messages.back(), QStringLiteral("IDS_BOX_SETTING_STANDBY_OPEN_FAILED"));
    EXPECT_TRUE(dialog->FillWithColour()) << "a refused picture changes nothing";
    ASSERT_TRUE(dialog->BrowsePicture(fits));
    dialog->Confirm();
    EXPECT_EQ(settings.fillWithColour, 0);
    EXPECT_EQ(settings.fillColour, 0x123456u);
    // The file's own bytes are stored, not a picture encoded again, so the comparison is exact.
    EXPECT_EQ(settings.pictureBytes, Read(fits));

    // Undecodable bytes: picture mode without a preview; OK hands them back unchanged.
    settings.pictureBytes = "not a picture";
    // The flag is still 0 from the round before, so this dialog opens in picture mode although the
    // bytes cannot be shown.
    dialog = dialogFor(settings);
    EXPECT_EQ(qAlpha(dialog->Preview().pixel(81, 52)), 0);
    dialog->Confirm();
    EXPECT_EQ(settings.pictureBytes, "not a picture");

    // A colour after the picture: flag 1, the new colour, no bytes; Cancel changes nothing.
    settings.pictureBytes = Read(fits);
    dialog = dialogFor(settings);
    // Changes the dialog's own state; the settings stay as they were until Confirm.
    dialog->ChooseFillColour(0x0000FF);
    dialog->reject();
    EXPECT_EQ(settings.fillWithColour, 0) << "Cancel leaves the settings";
    EXPECT_EQ(settings.pictureBytes, Read(fits));
    dialog = dialogFor(settings);
    dialog->ChooseFillColour(0x0000FF);
    dialog->Confirm();
    EXPECT_EQ(settings.fillWithColour, 1);
    // Red is the lowest byte of the colour value, so 0x0000FF is pure red.
    EXPECT_EQ(settings.fillColour, 0x0000FFu);
    // The two choices are not symmetrical: a picture keeps the colour beside it, a colour drops
    // the picture's bytes.
    EXPECT_TRUE(settings.pictureBytes.empty());
}

TEST_F(StandbyPictureDialogTest, TheUserChoosesAColourAndThenAPictureWithTheDialogsButtons)
{
    const QString picture = Picture("hall.png", 200, 100, QColor(200, 30, 30));
    StandbySettings settings;
    settings.fillWithColour = 0;
    CSBImageSettingDlg dialog(Key);
    dialog.LoadStandbyImage(&settings);
    // isVisible() is true only for widgets whose parents are shown as well, so the label checks
    // below need the dialog on screen.
    dialog.show();
    // The frame's middle, as the user sees it.
    const auto middle = [&] {
        return dialog.PreviewFrame()->grab().toImage().pixelColor(CSBImageSettingDlg::kPreviewWidth / 2,
                                                                  CSBImageSettingDlg::kPreviewHeight / 2);
    };
    EXPECT_EQ(dialog.FillColourButton()->text(), QStringLiteral("IDS_BOX_SETTING_STANDBY_FILLCOLOR"));
    EXPECT_EQ(dialog.BrowseButton()->text(), QStringLiteral("IDS_BOX_SETTING_STANDBY_PICTURE"));

    // "Fill color": the colour dialog, where the user picks R 0, G 128, B 255.
    ASSERT_TRUE(fixture::WhileModal<QColorDialog>([&] { QTest::mouseClick(dialog.FillColourButton(), Qt::LeftButton); },
                                                  [](QColorDialog& colours) {
                                                      colours.setCurrentColor(QColor(0, 128, 255));
                                                      colours.accept();
                                                  }));
    EXPECT_EQ(middle(), QColor(0, 128, 255));
    EXPECT_TRUE(dialog.ColourLabel()->isVisible());
    EXPECT_EQ(dialog.ColourLabel()->text(), QStringLiteral("R[  0]G[128]B[255]"));
    EXPECT_FALSE(dialog.WidthValue()->isVisible());

    // "Browse picture": the open-file dialog, where the user takes the picture.
    ASSERT_TRUE(fixture::WhileModal<QFileDialog>([&] { QTest::mouseClick(dialog.BrowseButton(), Qt::LeftButton); },
                                                 [&](QFileDialog& files) {
                                                     files.selectFile(picture);
                                                     // accept() is protected in QFileDialog but public in
                                                     // QDialog. The call through the base is virtual and
                                                     // still runs the file dialog's own version.
                                                     static_cast<QDialog&>(files).accept();  // its Open button
                                                 }));
    // 200 x 100 is fitted to 162 x 81, so the frame's middle lies well inside the picture.
    EXPECT_EQ(middle(), QColor(200, 30, 30)) << "the picture, fitted into the frame";
    EXPECT_TRUE(dialog.WidthValue()->isVisible());
    // The labels give the picture's own size, not the fitted 162 x 81.
    EXPECT_EQ(dialog.WidthValue()->text(), QStringLiteral("200"));
    EXPECT_EQ(dialog.HeightValue()->text(), QStringLiteral("100"));
    EXPECT_FALSE(dialog.ColourLabel()->isVisible());

    QTest::mouseClick(dialog.OkButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(settings.fillWithColour, 0);
    EXPECT_EQ(settings.fillColour, QColorToColorRef(QColor(0, 128, 255))) << "the colour is kept beside the picture";
    EXPECT_EQ(settings.pictureBytes, Read(picture));
}
