// The run command's demo: the staged player opens the demo solution, plays it and
// saves a picture of its main window (the control bar of a playing frame) and of the
// screen window. The player runs from a copy of its program folder (the programs
// copied, the rest linked, the user settings its own), so the run leaves the staged
// folder as it was.

#include "support/StagedProgramFolder.h"

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

namespace fs = std::filesystem;

namespace {

fs::path MakeProgramFolder(const fs::path& stage, const fs::path& folder)
{
    return staged_test::MakeProgramFolder(stage, folder, {"Startup", "Container", "Restart", "userdata"});
}

// The number of different colours in a grid of samples.
size_t Colours(const QImage& image)
{
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); y += 8)
        for (int x = 0; x < image.width(); x += 8)
            colours.insert(image.pixel(x, y));
    return colours.size();
}

TEST(DemoRun, TheDemoPlaysAndThePicturesShowTheMainWindowAndTheScreen)
{
    const fs::path stage = LEDSUITE_PLAYER_STAGE;
    ASSERT_TRUE(fs::is_regular_file(stage / "Demo" / "Demo.slw"));
    const fs::path root = fs::temp_directory_path() / ("demo-run-" + std::to_string(QCoreApplication::applicationPid()));
    fs::remove_all(root);
    const fs::path folder = MakeProgramFolder(stage, root / "player");

    QProcess player;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    player.setProcessEnvironment(environment);
    const fs::path picture = root / "player.png";
    player.start(QString::fromStdString((folder / "Startup").string()),
                 {"--solution", QString::fromStdString((stage / "Demo" / "Demo.slw").string()), "--screenshot",
                  QString::fromStdString(picture.string()), "--screenshot-delay", "3000"});
    ASSERT_TRUE(player.waitForFinished(60000)) << "the player did not end";
    const QString output = QString::fromLocal8Bit(player.readAllStandardError());
    EXPECT_EQ(player.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains("Container: playing")) << output.toStdString();

    const QImage main(QString::fromStdString(picture.string()));
    const QImage screen(QString::fromStdString((root / "player1.png").string()));
    ASSERT_FALSE(main.isNull()) << output.toStdString();
    ASSERT_FALSE(screen.isNull()) << output.toStdString();
    EXPECT_FALSE(fs::exists(root / "player2.png")) << "the demo has one screen";

    // The frame knows that the solution plays: it is the compact control bar, whose
    // big button shows Pause (two white bars), not Play (a green triangle).
    ASSERT_EQ(main.size(), QSize(490, 95)) << "the frame shrinks to its control bar while playing";
    const QRect button(0, main.height() - 50, 50, 50);
    int green = 0, white = 0;
    for (int y = button.top(); y <= button.bottom(); ++y)
        for (int x = button.left(); x <= button.right(); ++x) {
            const QColor colour = main.pixelColor(x, y);
            if (colour.green() > 150 && colour.red() < 120 && colour.blue() < 120)
                ++green;
            if (colour.red() > 200 && colour.green() > 200 && colour.blue() > 200)
                ++white;
        }
    EXPECT_EQ(green, 0) << "no Play triangle";
    EXPECT_GT(white, 20) << "the Pause bars";
    EXPECT_EQ(screen.size(), QSize(768, 384));
    EXPECT_GT(Colours(screen), 8u) << "the screen shows pictures and text, not a blank window\n" << output.toStdString();
    fs::remove_all(root);
}

// The screen window as the demo plays it, `delayMs` after playback starts.
QImage ScreenAfter(int delayMs, const fs::path& root, std::string& output)
{
    const fs::path stage = LEDSUITE_PLAYER_STAGE;
    const fs::path folder = MakeProgramFolder(stage, root / "player");
    QProcess player;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    player.setProcessEnvironment(environment);
    const fs::path picture = root / "player.png";
    player.start(QString::fromStdString((folder / "Startup").string()),
                 {"--solution", QString::fromStdString((stage / "Demo" / "Demo.slw").string()), "--screenshot",
                  QString::fromStdString(picture.string()), "--screenshot-delay", QString::number(delayMs)});
    const bool ended = player.waitForFinished(60000 + delayMs);
    output = QString::fromLocal8Bit(player.readAllStandardError()).toStdString();
    if (!ended)
        return QImage();
    return QImage(QString::fromStdString((root / "player1.png").string()));
}

bool Near(QRgb seen, QColor expected, int tolerance = 16)
{
    return std::abs(qRed(seen) - expected.red()) <= tolerance && std::abs(qGreen(seen) - expected.green()) <= tolerance &&
           std::abs(qBlue(seen) - expected.blue()) <= tolerance;
}

std::string Rgb(QRgb p)
{
    return "(" + std::to_string(qRed(p)) + "," + std::to_string(qGreen(p)) + "," + std::to_string(qBlue(p)) + ")";
}

// What the demo shows at the run command's default delay (4 s) and at 10 s: the text
// page on its dark blue ground, the first picture (a sunrise) and then the second
// (colour bars) in the left window, each within its stay time, and the line moving
// along the bottom at its speed of 100 (50 pixels a second).
TEST(DemoRun, TheScreenShowsTheTextOnItsGroundAndBothPicturesInTurn)
{
    ASSERT_TRUE(fs::is_regular_file(fs::path(LEDSUITE_PLAYER_STAGE) / "Demo" / "Demo.slw"));
    struct Sample {
        QPoint at;
        QColor colour;
        const char* what;
    };
    struct Moment {
        int delayMs;
        std::vector<Sample> samples;
        int lineMovedAtLeast;  // pixels from the right edge to the line's first letter
    };
    const QColor darkBlue(0x10, 0x30, 0x60);
    const Moment moments[] = {
        {4000,
         {{{760, 310}, darkBlue, "text page ground"},
          {{500, 250}, darkBlue, "text page ground below the text"},
          {{192, 4}, QColor(23, 41, 119), "sunrise sky"},
          {{20, 300}, QColor(30, 70, 40), "sunrise meadow"}},
         120},
        {10000,
         {{{760, 310}, darkBlue, "text page ground"},
          {{27, 100}, Qt::white, "first colour bar"},
          {{82, 100}, Qt::yellow, "second colour bar"},
          {{357, 100}, Qt::blue, "last colour bar"}},
         400},
    };
    for (const Moment& m : moments) {
        SCOPED_TRACE("after " + std::to_string(m.delayMs) + " ms");
        const fs::path root =
            fs::temp_directory_path() / ("demo-screen-" + std::to_string(QCoreApplication::applicationPid()));
        fs::remove_all(root);
        std::string output;
        const QImage screen = ScreenAfter(m.delayMs, root, output);
        ASSERT_EQ(screen.size(), QSize(768, 384)) << output;
        for (const Sample& s : m.samples)
            EXPECT_TRUE(Near(screen.pixel(s.at), s.colour))
                << s.what << " at " << s.at.x() << "," << s.at.y() << " is " << Rgb(screen.pixel(s.at));
        int first = screen.width();
        for (int y = 320; y < 384; ++y)
            for (int x = 0; x < first; ++x)
                if (Near(screen.pixel(x, y), Qt::yellow, 80))
                    first = x;
        EXPECT_LE(first, screen.width() - m.lineMovedAtLeast) << "the line's first letter is at x " << first;
        fs::remove_all(root);
    }
}

}  // namespace
