// The run command's demo: the staged player opens the demo solution, plays it and
// saves a picture of its main window and of the screen window. The player runs from
// a copy of its program folder (the programs copied, the rest linked, the user
// settings its own), so the run leaves the staged folder as it was.

#include <QCoreApplication>
#include <QImage>
#include <QProcess>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path MakeProgramFolder(const fs::path& stage, const fs::path& folder)
{
    fs::create_directories(folder);
    for (const fs::directory_entry& entry : fs::directory_iterator(stage)) {
        const std::string name = entry.path().filename().string();
        if (name == "temp")
            continue;
        if (name == "Startup" || name == "Container" || name == "Restart" || name == "userdata")
            fs::copy(entry.path(), folder / name, fs::copy_options::recursive);
        else
            fs::create_symlink(entry.path(), folder / name);
    }
    return folder;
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

// The lines of dark text in a column band of the picture, top to bottom, each with
// the left-most dark pixel it has.
struct TextLine {
    int top = 0;
    int bottom = 0;
    int left = 0;
};

std::vector<TextLine> TextLines(const QImage& image, int x0, int x1, int y0, int y1)
{
    std::vector<TextLine> lines;
    bool open = false;
    for (int y = y0; y < y1; ++y) {
        int left = -1;
        for (int x = x0; x < x1 && left < 0; ++x)
            if (qGray(image.pixel(x, y)) < 100)
                left = x;
        if (left < 0) {
            open = false;
            continue;
        }
        if (!open)
            lines.push_back(TextLine{y, y, left});
        lines.back().bottom = y;
        lines.back().left = std::min(lines.back().left, left);
        open = true;
    }
    return lines;
}

std::string Describe(const std::vector<TextLine>& lines)
{
    std::string text;
    for (const TextLine& line : lines)
        text += " [" + std::to_string(line.top) + "-" + std::to_string(line.bottom) + " @" + std::to_string(line.left) + "]";
    return text;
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

    // The editor fills the middle of the main window: on the left the solution tree
    // (its title, then the solution, the screen, the programme and its three windows,
    // each level indented further), on the right the explorer view (column titles and
    // the row of the screen).
    const int top = main.height() * 16 / 100;  // below the tool bar
    const int bottom = main.height() * 80 / 100;
    const std::vector<TextLine> tree = TextLines(main, 0, main.width() * 40 / 100, top, bottom);
    ASSERT_EQ(tree.size(), 7u) << "title, solution, screen, programme and three windows:" << Describe(tree);
    for (size_t level = 2; level <= 4; ++level)
        EXPECT_GT(tree[level].left, tree[level - 1].left + 10) << "tree level " << level << " is indented";
    // The windows are siblings: their names start together (give or take a glyph's edge).
    EXPECT_NEAR(tree[5].left, tree[4].left, 3);
    EXPECT_NEAR(tree[6].left, tree[4].left, 3);
    const std::vector<TextLine> explorer =
        TextLines(main, main.width() * 42 / 100, main.width() * 95 / 100, top, bottom);
    EXPECT_EQ(explorer.size(), 2u) << "the column titles and the screen's row:" << Describe(explorer);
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
