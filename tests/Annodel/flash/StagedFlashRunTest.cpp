// The staged player plays a solution whose one window shows a Flash item: the X
// display shows the movie's rectangle where the screen window lies, so does the
// player's picture of its screen window, and the player exits cleanly
// (the web engine's clean-up at exit runs after the plug-ins have been let go). The
// player runs from a copy of its program folder, so the staged folder stays as it was.

#include "Dunmoray/model/FlashPropertyImpl.h"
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

namespace fs = std::filesystem;

namespace {

fs::path MakeProgramFolder(const fs::path& stage, const fs::path& folder)
{
    return staged_test::MakeProgramFolder(stage, folder, {"Startup", "Container", "Restart", "userdata"});
}

TEST(StagedFlashRun, ThePlayerShowsTheMovieAndExitsCleanly)
{
    const fs::path stage = LEDSUITE_PLAYER_STAGE;
    const fs::path root = fs::temp_directory_path() / ("flash-run-" + std::to_string(QCoreApplication::applicationPid()));
    fs::remove_all(root);
    const fs::path folder = MakeProgramFolder(stage, root / "player");

    testsupport::SwfMovie movie;
    movie.stage = QSize(200, 80);
    movie.shape = QRect(40, 20, 80, 40);
    movie.frameRate = 12;
    movie.frames = 24;
    const QString moviePath = QString::fromStdString((root / "movie.swf").string());
    QFile file(moviePath);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(testsupport::WriteSwf(movie));
    file.close();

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
    auto flash = std::make_unique<CFlashPropertyImpl>();
    flash->SetName(L"movie.swf");
    flash->SetFilePath(moviePath.toStdWString().c_str());
    flash->SetEndMode(1);
    flash->SetEndInfo(60);
    window.items.push_back(std::move(flash));
    const QStringList version =
        QSettings(QString::fromStdString((stage / "runinfo.ini").string()), QSettings::IniFormat)
            .value("version/version").toString().split('.');
    ASSERT_EQ(version.size(), 3);
    const fs::path solution = root / "flash.slw";
    std::string error;
    ASSERT_TRUE(CSolutionFile::Save(solution.wstring(), content,
                                    SolutionFileVersion{version[0].toInt(), version[1].toInt(), version[2].toInt()},
                                    &error))
        << error;

    QProcess player;
#if defined(__SANITIZE_ADDRESS__)
    // As for this test program (see main.cpp): the web engine's own sized deletes.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":new_delete_type_mismatch=0");
    player.setProcessEnvironment(environment);
#endif
    const fs::path picture = root / "player.png";
    player.start(QString::fromStdString((folder / "Startup").string()),
                 {"--solution", QString::fromStdString(solution.string()), "--screenshot",
                  QString::fromStdString(picture.string()), "--screenshot-delay", "4000"});
    // While it plays, the screen shows the movie at the screen's place (0, 0) as a user
    // sees it: the rectangle in its red, the window's black around it.
    const auto red = [](QRgb p) { return qRed(p) > 0xc0 && qGreen(p) < 0x50 && qBlue(p) < 0x50; };
    const auto black = [](QRgb p) { return qRed(p) < 0x20 && qGreen(p) < 0x20 && qBlue(p) < 0x20; };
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

}  // namespace
