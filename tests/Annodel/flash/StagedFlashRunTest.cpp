// The staged player plays a solution whose one window shows a Flash item: the X
// display shows the movie's rectangle where the screen window lies, so does the
// player's picture of its screen window, and the player exits cleanly
// (the web engine's clean-up at exit runs after the plug-ins have been let go). In a
// window of a movie and a picture, the display shows every frame of each pass of the
// movie for its whole time, and no gap between its passes or at its next turn. The
// player runs from a copy of its program folder, so the staged folder stays as it was.

#include "Dunmoray/model/FlashPropertyImpl.h"
#include "Dunmoray/model/PicturePropertyImpl.h"
#include "Dunmoray/model/ProgramPropertyImpl.h"
#include "Dunmoray/model/ProgramWndPropertyImpl.h"
#include "Dunmoray/model/ScreenPropertyImpl.h"
#include "Dunmoray/model/SolutionContent.h"
#include "Dunmoray/model/SolutionFile.h"
#include "support/StagedProgramFolder.h"
#include "support/SwfWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

fs::path MakeProgramFolder(const fs::path& stage, const fs::path& folder)
{
    return staged_test::MakeProgramFolder(stage, folder, {"Startup", "Container", "Restart", "userdata"});
}

// A fresh folder of this test program's own for one run.
fs::path RunRoot(const std::string& name)
{
    const fs::path root = fs::temp_directory_path() / (name + "-" + std::to_string(QCoreApplication::applicationPid()));
    fs::remove_all(root);
    return root;
}

std::unique_ptr<CFlashPropertyImpl> FlashItem(const QString& path, int endMode, int endInfo)
{
    auto flash = std::make_unique<CFlashPropertyImpl>();
    flash->SetName(L"movie.swf");
    flash->SetFilePath(path.toStdWString().c_str());
    flash->SetEndMode(endMode);
    flash->SetEndInfo(endInfo);
    return flash;
}

bool WriteMovie(const QString& path, const testsupport::SwfMovie& movie)
{
    QFile file(path);
    const QByteArray bytes = testsupport::WriteSwf(movie);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A solution of one 200 x 80 screen whose one window, on black, plays `items` in turn.
void SaveSolution(const fs::path& stage, const fs::path& solution, std::vector<std::unique_ptr<IProperty>> items)
{
    SolutionContent content;
    SolutionScreenNode& screen = content.screens.emplace_back();
    screen.screen = std::make_unique<CScreenPropertyImpl>();
    screen.screen->SetName(L"LED Screen[1]");
    screen.screen->SetWidth(200);
    screen.screen->SetHeight(80);
    SolutionProgramNode& program = screen.programs.emplace_back();
    program.program = std::make_unique<CProgramPropertyImpl>();
    program.program->SetName(L"Program[1]");
    SolutionWindowNode& window = program.windows.emplace_back();
    window.window = std::make_unique<CProgramWndPropertyImpl>();
    window.window->SetName(L"Movie");
    window.window->SetWidth(200);
    window.window->SetHeight(80);
    window.window->SetBackgroundColor(0x000000);
    window.items = std::move(items);
    const QStringList version =
        QSettings(QString::fromStdString((stage / "runinfo.ini").string()), QSettings::IniFormat)
            .value("version/version").toString().split('.');
    ASSERT_EQ(version.size(), 3);
    std::string error;
    ASSERT_TRUE(CSolutionFile::Save(solution.wstring(), content,
                                    SolutionFileVersion{version[0].toInt(), version[1].toInt(), version[2].toInt()},
                                    &error))
        << error;
}

bool Red(QRgb p) { return qRed(p) > 0xc0 && qGreen(p) < 0x50 && qBlue(p) < 0x50; }
bool Black(QRgb p) { return qRed(p) < 0x20 && qGreen(p) < 0x20 && qBlue(p) < 0x20; }

// The staged player as its own process, with its own Ruffle (whatever the tests before
// set for theirs) and the environment an address-sanitizer build needs.
void StartPlayer(QProcess& player, const fs::path& folder, const QStringList& arguments)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("LEDSUITE_RUFFLE_DIR");
#if defined(__SANITIZE_ADDRESS__)
    // As for this test program (see main.cpp): the web engine's own sized deletes.
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":new_delete_type_mismatch=0");
#endif
    player.setProcessEnvironment(environment);
    player.start(QString::fromStdString((folder / "Startup").string()), arguments);
}

TEST(StagedFlashRun, ThePlayerShowsTheMovieAndExitsCleanly)
{
    const fs::path stage = LEDSUITE_PLAYER_STAGE;
    const fs::path root = RunRoot("flash-run");
    const fs::path folder = MakeProgramFolder(stage, root / "player");

    testsupport::SwfMovie movie;
    movie.stage = QSize(200, 80);
    movie.shape = QRect(40, 20, 80, 40);
    movie.frameRate = 12;
    movie.frames = 24;
    const QString moviePath = QString::fromStdString((root / "movie.swf").string());
    ASSERT_TRUE(WriteMovie(moviePath, movie));
    std::vector<std::unique_ptr<IProperty>> items;
    items.push_back(FlashItem(moviePath, 1, 60));
    const fs::path solution = root / "flash.slw";
    ASSERT_NO_FATAL_FAILURE(SaveSolution(stage, solution, std::move(items)));

    QProcess player;
    const fs::path picture = root / "player.png";
    StartPlayer(player, folder,
                {"--solution", QString::fromStdString(solution.string()), "--screenshot",
                 QString::fromStdString(picture.string()), "--screenshot-delay", "4000"});
    // While it plays, the screen shows the movie at the screen's place (0, 0) as a user
    // sees it: the rectangle in its red, the window's black around it.
    const auto red = Red;
    const auto black = Black;
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "the player runs on an X display";
    bool seen = false;
    QElapsedTimer running;
    running.start();
    while (!player.waitForFinished(50) && running.elapsed() < 90000)
        if (!seen) {
            const QImage screen = QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 200, 80).toImage();
            seen = red(screen.pixel(80, 40)) && red(screen.pixel(44, 24)) && black(screen.pixel(20, 40)) &&
                   black(screen.pixel(160, 70));
        }
    ASSERT_EQ(player.state(), QProcess::NotRunning) << "the player did not end";
    const QString output = QString::fromLocal8Bit(player.readAllStandardError());
    EXPECT_TRUE(seen) << "the display showed the movie while the player ran";
    EXPECT_EQ(player.exitStatus(), QProcess::NormalExit) << output.toStdString();
    EXPECT_EQ(player.exitCode(), 0) << output.toStdString();

    const QImage shown(QString::fromStdString((root / "player1.png").string()));
    ASSERT_EQ(shown.size(), QSize(200, 80)) << output.toStdString();
    EXPECT_TRUE(red(shown.pixel(80, 40))) << std::hex << shown.pixel(80, 40);
    EXPECT_TRUE(red(shown.pixel(44, 24))) << std::hex << shown.pixel(44, 24);
    EXPECT_TRUE(black(shown.pixel(20, 40))) << "the window's background around it " << std::hex << shown.pixel(20, 40);
    EXPECT_TRUE(black(shown.pixel(160, 70))) << std::hex << shown.pixel(160, 70);
    fs::remove_all(root);
}

// A window of a two-frame movie at one frame a second, played twice a turn, and a
// picture of two seconds, in turn: the display shows each of the movie's frames for
// its second (a pass ends at the end of its last frame's time, and a turn on its last
// frame), the second pass and the next turn follow in the loaded movie without the
// bare window between them.
TEST(StagedFlashRun, EachPassShowsEveryFrameItsTimeWithoutAGap)
{
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "the player runs on an X display";
    const fs::path stage = LEDSUITE_PLAYER_STAGE;
    const fs::path root = RunRoot("flash-passes");
    const fs::path folder = MakeProgramFolder(stage, root / "player");

    // The rectangle on the left on the first frame, in the middle on the second; the
    // 100 x 40 stage fills the window at twice its size.
    testsupport::SwfMovie movie;
    movie.stage = QSize(100, 40);
    movie.frameRate = 1;
    movie.frames = 2;
    movie.shape = QRect(0, 10, 20, 20);
    movie.step = 50;
    const QString moviePath = QString::fromStdString((root / "movie.swf").string());
    ASSERT_TRUE(WriteMovie(moviePath, movie));
    const QString picturePath = QString::fromStdString((root / "green.png").string());
    QImage green(200, 80, QImage::Format_RGB32);
    green.fill(QColor(0x20, 0xc0, 0x40));
    ASSERT_TRUE(green.save(picturePath, "PNG"));
    std::vector<std::unique_ptr<IProperty>> items;
    items.push_back(FlashItem(moviePath, 0, 2));
    auto still = std::make_unique<CPicturePropertyImpl>();
    still->SetName(L"green.png");
    still->SetFilePath(picturePath.toStdWString().c_str());
    still->SetInEffect(1);  // shown at once
    still->SetInTime(5);
    still->SetStayTime(20);  // tenths of a second
    still->SetEndMode(0);
    still->SetEndInfo(1);
    items.push_back(std::move(still));
    const fs::path solution = root / "passes.slw";
    ASSERT_NO_FATAL_FAILURE(SaveSolution(stage, solution, std::move(items)));

    QProcess player;
    StartPlayer(player, folder, {"--solution", QString::fromStdString(solution.string())});
    ASSERT_TRUE(player.waitForStarted(10000));
    // What the display shows where the window lies, from the movie's first sight for
    // two of the window's rounds (6 s each): runs of one sight and how long each lasted.
    struct Run {
        char sight;  // '1', '2': the movie's frames; 'p' the picture; 'b' bare black; '?'
        qint64 ms;
    };
    std::vector<Run> runs;
    QElapsedTimer clock;
    clock.start();
    qint64 first = -1, last = 0;
    while (player.state() == QProcess::Running && clock.elapsed() < 60000 &&
           (first < 0 || clock.elapsed() - first < 13000)) {
        player.waitForFinished(15);
        const QImage shown = QGuiApplication::primaryScreen()->grabWindow(0, 0, 0, 200, 80).toImage();
        const QRgb left = shown.pixel(20, 40), middle = shown.pixel(120, 40), edge = shown.pixel(180, 70);
        const QRgb ground = shown.pixel(100, 8);
        char sight = '?';
        if (Red(left) && Black(middle) && Black(ground)) {
            sight = '1';
        } else if (Black(left) && Red(middle) && Black(ground)) {
            sight = '2';
        } else if (qGreen(left) > 0x90 && qRed(left) < 0x50 && qGreen(edge) > 0x90) {
            sight = 'p';
        } else if (Black(left) && Black(middle) && Black(edge) && Black(ground)) {
            sight = 'b';
        }
        const qint64 now = clock.elapsed();
        if (first < 0 && sight != '1')
            continue;
        if (first < 0)
            first = last = now;
        if (runs.empty() || runs.back().sight != sight)
            runs.push_back({sight, 0});
        runs.back().ms += now - last;
        last = now;
    }
    const bool ran = player.state() == QProcess::Running;
    player.terminate();
    if (!player.waitForFinished(10000)) {
        player.kill();
        player.waitForFinished(5000);
    }
    ASSERT_TRUE(ran) << "the player ended early: " << player.readAllStandardError().toStdString();
    ASSERT_GE(first, 0) << "the movie was never seen";
    std::string seen;
    for (const Run& run : runs)
        seen += std::string(1, run.sight) + " " + std::to_string(run.ms) + ", ";
    // Within a turn each of the movie's frames shows for its second, so a frame seen
    // between two others lasts that long, and the bare window (or anything else) never
    // shows between two of its frames; nor for longer than the picture's own change.
    const auto isFrame = [](char sight) { return sight == '1' || sight == '2'; };
    int whole = 0;
    for (size_t i = 1; i + 1 < runs.size(); ++i) {
        const Run& run = runs[i];
        const bool between = isFrame(runs[i - 1].sight) && isFrame(runs[i + 1].sight);
        if (isFrame(run.sight) && between) {
            ++whole;
            EXPECT_GE(run.ms, 700) << "frame " << run.sight << " shown " << run.ms << " ms; seen: " << seen;
            EXPECT_LE(run.ms, 1300) << "frame " << run.sight << " shown " << run.ms << " ms; seen: " << seen;
        }
        if (!isFrame(run.sight) && between) {
            ADD_FAILURE() << "'" << run.sight << "' for " << run.ms << " ms between the movie's frames; seen: " << seen;
        }
        // A turn ends on the last frame, which has had its time, not on the next pass's
        // first frame (the window sees the item's end only at its next poll).
        if (run.sight == 'p' && isFrame(runs[i - 1].sight)) {
            EXPECT_EQ(runs[i - 1].sight, '2') << "the turn ended on the next pass; seen: " << seen;
            EXPECT_GE(runs[i - 1].ms, 700) << "the last frame cut short; seen: " << seen;
        }
        if (run.sight == 'b') {
            EXPECT_LT(run.ms, 700) << "the bare window for " << run.ms << " ms; seen: " << seen;
        }
    }
    EXPECT_GE(whole, 4) << "the movie's frames within its two turns; seen: " << seen;
    EXPECT_NE(seen.find("p "), std::string::npos) << "the picture's turn between the movie's: " << seen;
    fs::remove_all(root);
}

}  // namespace
