// Road: the staged player plays a solution that holds every kind of item, two or more
// of a kind in one programme window (two pictures and then a video, two text pages,
// a countdown and a clock in both orders, two single-line texts, an Office document
// and a slide show that LibreOffice wrote, two Flash movies), and the X display shows
// each of them where its window lies on the screen window: the pictures' and the
// video's colours, the pages' grounds, the countdown's label, the clock's hands, the
// lines' letters, the document's paper and the slide's background, the movies'
// shapes. An item that draws nothing is never seen, and the test says which.
//
// The player runs from a copy of its program folder as its own process; the screen
// window is read from the display every few tenths of a second until every item has
// been seen or the time is up.

#include "Dunmoray/model/CalTimePropertyImpl.h"
#include "Dunmoray/model/DateTimePropertyImpl.h"
#include "Dunmoray/model/FlashPropertyImpl.h"
#include "Dunmoray/model/LineTXTPropertyImpl.h"
#include "Dunmoray/model/MediaPropertyImpl.h"
#include "Dunmoray/model/OfficePropertyImpl.h"
#include "Dunmoray/model/PicturePropertyImpl.h"
#include "Dunmoray/model/ProgramPropertyImpl.h"
#include "Dunmoray/model/ProgramWndPropertyImpl.h"
#include "Dunmoray/model/ScreenPropertyImpl.h"
#include "Dunmoray/model/SolutionContent.h"
#include "Dunmoray/model/SolutionFile.h"
#include "Dunmoray/model/TextPropertyImpl.h"
#include "Pardoque/FlatDocuments.h"
#include "support/StagedProgramFolder.h"
#include "support/SwfWriter.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The screen lies at the display's bottom left, below the player's control bar (which
// the player centres on the display).
constexpr int kScreenX = 0;
constexpr int kScreenY = 480;
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 320;
constexpr int kWindowWidth = 200;
constexpr int kWindowHeight = 160;
// The whole run, from the first document LibreOffice writes to the player's end,
// stays below the test's limit of 120 s.
constexpr qint64 kRunLimitMs = 100000;

struct Rgb {
    int r, g, b;
};

bool Near(QRgb seen, Rgb wanted, int tolerance = 40)
{
    return std::abs(qRed(seen) - wanted.r) <= tolerance && std::abs(qGreen(seen) - wanted.g) <= tolerance &&
           std::abs(qBlue(seen) - wanted.b) <= tolerance;
}

// 0x00BBGGRR, as the items store colours.
int ColorRef(Rgb colour) { return colour.b << 16 | colour.g << 8 | colour.r; }

// The pixels of `image` for which `match` holds.
int Count(const QImage& image, const std::function<bool(QRgb)>& match)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += match(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// What one item must show in its window's part of the screen window.
struct Sight {
    std::string what;
    QRect window;  // on the screen window
    std::function<bool(const QImage&)> shows;  // given the window's pixels
    bool seen = false;
};

QRect Cell(int column, int row) { return QRect(column * kWindowWidth, row * kWindowHeight, kWindowWidth, kWindowHeight); }

std::unique_ptr<CProgramWndPropertyImpl> Window(const wchar_t* name, QRect place)
{
    auto window = std::make_unique<CProgramWndPropertyImpl>();
    window->SetName(name);
    window->SetXPos(place.x());
    window->SetYPos(place.y());
    window->SetWidth(place.width());
    window->SetHeight(place.height());
    window->SetBackgroundColor(0);
    return window;
}

bool WriteFile(const fs::path& path, const QByteArray& bytes)
{
    QFile file(QString::fromStdString(path.string()));
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool WritePicture(const fs::path& path, Rgb colour)
{
    QImage image(kWindowWidth, kWindowHeight, QImage::Format_RGB32);
    image.fill(QColor(colour.r, colour.g, colour.b));
    return image.save(QString::fromStdString(path.string()), "PNG");
}

// Three seconds of one colour, as a camera's AVI file (motion JPEG), by GStreamer.
bool WriteVideo(const fs::path& path)
{
    QProcess process;
    process.start("gst-launch-1.0",
                  QProcess::splitCommand("-q videotestsrc pattern=solid-color foreground-color=0xffff00ff num-buffers=75 ! "
                                         "video/x-raw,width=160,height=120,framerate=25/1 ! jpegenc ! avimux ! filesink location=" +
                                         QString::fromStdString(path.string())));
    return process.waitForFinished(30000) && process.exitCode() == 0 && fs::file_size(path) > 0;
}

template <typename Item, typename... Made>
std::unique_ptr<Item> FileItem(const fs::path& file, Made... made)
{
    auto item = std::make_unique<Item>(made...);
    item->SetName(file.filename().wstring().c_str());
    item->SetFilePath(file.wstring().c_str());
    return item;
}

TEST(PlayerShowsEveryKind, EachItemOfEveryKindShowsInItsWindowBesideOthersOfItsKind)
{
    if (!office::OfficeConverter().IsAvailable())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: scripts/setup.sh installs it";
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb")) << "the player runs on an X display";
    QElapsedTimer run;
    run.start();
    const fs::path stage = fs::path(LEDSUITE_STAGE_DIR) / "player";
    const fs::path root = fs::temp_directory_path() / ("every-kind-" + std::to_string(QCoreApplication::applicationPid()));
    fs::remove_all(root);
    const fs::path folder = staged_test::MakeProgramFolder(stage, root / "player", {"Startup", "Container", "Restart", "userdata"});
    const fs::path media = root / "media";
    fs::create_directories(media);

    const Rgb red{230, 40, 40}, green{40, 200, 60};
    const Rgb firstGround{16, 48, 96}, secondGround{96, 48, 16};
    const Rgb yellow{255, 255, 0}, cyan{0, 255, 255};
    const Rgb slideBlue{0x30, 0x80, 0xff};
    ASSERT_TRUE(WritePicture(media / "red.png", red) && WritePicture(media / "green.png", green));
    ASSERT_TRUE(WriteVideo(media / "magenta.avi")) << "install the GStreamer tools (scripts/setup.sh)";
    ASSERT_TRUE(WriteFile(media / "first.rtf", "{\\rtf1\\ansi{\\colortbl;\\red255\\green255\\blue255;}\\cf1\\fs32 First page\\par}"));
    ASSERT_TRUE(WriteFile(media / "second.rtf", "{\\rtf1\\ansi{\\colortbl;\\red255\\green255\\blue255;}\\cf1\\fs32 Second page\\par}"));
    ASSERT_TRUE(WriteFile(media / "first.txt", "First line of letters WWWWWWWWWWWWWWWW"));
    ASSERT_TRUE(WriteFile(media / "second.txt", "Second line of letters MMMMMMMMMMMMMMMM"));
    testsupport::SwfMovie firstMovie;
    firstMovie.stage = QSize(100, 80);
    firstMovie.shape = QRect(25, 20, 50, 40);
    firstMovie.fill = 0xe02020;
    firstMovie.background = 0x20c040;
    testsupport::SwfMovie secondMovie = firstMovie;
    secondMovie.fill = 0x2040e0;
    secondMovie.background = 0xc0c020;
    ASSERT_TRUE(WriteFile(media / "first.swf", testsupport::WriteSwf(firstMovie)));
    ASSERT_TRUE(WriteFile(media / "second.swf", testsupport::WriteSwf(secondMovie)));
    const QString mediaFolder = QString::fromStdString(media.string());
    const QString docx = flatdocs::MakeDocument(mediaFolder, "notice", "fodt", flatdocs::TextDocument(1), "docx", "MS Word 2007 XML");
    const QString pptx = flatdocs::MakeDocument(mediaFolder, "slides", "fodp", flatdocs::Presentation(1, "#3080ff"), "pptx",
                                                "Impress MS PowerPoint 2007 XML");
    ASSERT_FALSE(docx.isEmpty() || pptx.isEmpty()) << "LibreOffice made no test documents";

    SolutionContent content;
    SolutionScreenNode& screen = content.screens.emplace_back();
    screen.screen = std::make_unique<CScreenPropertyImpl>();
    screen.screen->SetName(L"LED Screen[1]");
    screen.screen->SetXPos(kScreenX);
    screen.screen->SetYPos(kScreenY);
    screen.screen->SetWidth(kScreenWidth);
    screen.screen->SetHeight(kScreenHeight);
    SolutionProgramNode& program = screen.programs.emplace_back();
    program.program = std::make_unique<CProgramPropertyImpl>();
    program.program->SetName(L"Program[1]");
    const auto add = [&program](const wchar_t* name, QRect place) -> SolutionWindowNode& {
        SolutionWindowNode& window = program.windows.emplace_back();
        window.window = Window(name, place);
        return window;
    };

    // Two pictures, each two seconds, then the video.
    SolutionWindowNode& pictures = add(L"Pictures", Cell(0, 0));
    for (const char* name : {"red.png", "green.png"}) {
        auto picture = FileItem<CPicturePropertyImpl>(media / name);
        picture->SetInEffect(1);  // shown at once
        picture->SetInTime(5);    // tenths of a second
        picture->SetStayTime(20);
        picture->SetEndMode(0);
        picture->SetEndInfo(1);
        pictures.items.push_back(std::move(picture));
    }
    pictures.items.push_back(FileItem<CMediaPropertyImpl>(media / "magenta.avi"));

    // Two text pages on their own grounds.
    SolutionWindowNode& pages = add(L"Pages", Cell(1, 0));
    for (const auto& [name, ground] : {std::pair{"first.rtf", firstGround}, std::pair{"second.rtf", secondGround}}) {
        auto text = FileItem<CTextPropertyImpl>(media / name);
        text->SetInEffect(1);
        text->SetInTime(5);
        text->SetStayTime(20);
        text->SetBkColor(ColorRef(ground));
        text->SetBkTransparent(false);
        pages.items.push_back(std::move(text));
    }

    // A countdown, then a clock; and in the next window the other way round.
    const auto countdown = [&yellow] {
        auto item = std::make_unique<CCalTimePropertyImpl>();
        item->SetShowText(L"LEFT");
        item->SetTextColor(ColorRef(yellow));
        item->SetSingleLine(false);
        return item;
    };
    const auto clock = [] {
        auto item = std::make_unique<CDateTimePropertyImpl>();
        item->SetShowMode(0);  // the analog face: white scales, red hands
        return item;
    };
    SolutionWindowNode& countdownFirst = add(L"Countdown and clock", Cell(2, 0));
    countdownFirst.items.push_back(countdown());
    countdownFirst.items.push_back(clock());
    SolutionWindowNode& clockFirst = add(L"Clock and countdown", Cell(3, 0));
    clockFirst.items.push_back(clock());
    clockFirst.items.push_back(countdown());

    // Two single-line texts, three seconds each.
    SolutionWindowNode& lines = add(L"Lines", Cell(0, 1));
    for (const auto& [name, colour] : {std::pair{"first.txt", yellow}, std::pair{"second.txt", cyan}}) {
        auto line = FileItem<CLineTXTPropertyImpl>(media / name);
        line->SetPlayStyle(0);
        line->SetSpeed(100);
        line->SetTextColor(ColorRef(colour));
        line->SetBkColor(0);
        line->SetEndMode(1);
        line->SetEndInfo(3);
        lines.items.push_back(std::move(line));
    }

    // The document's page, then the slide show, each for six seconds.
    SolutionWindowNode& documents = add(L"Documents", Cell(1, 1));
    for (const auto& [path, type] : {std::pair{docx, int(OFFICE_WORD)}, std::pair{pptx, int(OFFICE_POWERPOINT)}}) {
        // The kind gives an item its defaults; the type is what the player plays it as
        // (a page, or a slide show), set apart as the editor sets it.
        auto office = FileItem<COfficePropertyImpl>(path.toStdString(), type);
        office->SetDocumentType(type);
        // Shown at once: a new item's entry is a random effect of ten seconds, which a
        // six-second turn cuts off before the whole page is in.
        office->SetInEffect(1);
        office->SetInTime(5);
        office->SetEndMode(1);
        office->SetEndInfo(6);
        documents.items.push_back(std::move(office));
    }

    // Two Flash movies, each played once (one second).
    SolutionWindowNode& movies = add(L"Movies", Cell(2, 1));
    for (const char* name : {"first.swf", "second.swf"}) {
        auto flash = FileItem<CFlashPropertyImpl>(media / name);
        flash->SetEndMode(0);
        flash->SetEndInfo(1);
        movies.items.push_back(std::move(flash));
    }

    const QStringList version =
        QSettings(QString::fromStdString((stage / "runinfo.ini").string()), QSettings::IniFormat).value("version/version").toString().split('.');
    ASSERT_EQ(version.size(), 3);
    const fs::path solution = root / "every-kind.slw";
    std::string error;
    ASSERT_TRUE(CSolutionFile::Save(solution.wstring(), content,
                                    SolutionFileVersion{version[0].toInt(), version[1].toInt(), version[2].toInt()}, &error))
        << error;

    // What each item shows, in its window's pixels.
    const auto centre = [](Rgb colour) {
        return [colour](const QImage& window) { return Near(window.pixel(window.width() / 2, window.height() / 2), colour); };
    };
    const auto corner = [](Rgb colour) {
        return [colour](const QImage& window) { return Near(window.pixel(4, window.height() - 4), colour, 12); };
    };
    const auto letters = [](Rgb colour, int least) {
        return [colour, least](const QImage& window) {
            return Count(window, [colour](QRgb p) { return Near(p, colour, 60); }) >= least;
        };
    };
    const auto clockFace = [](const QImage& window) {
        const int hands = Count(window, [](QRgb p) { return qRed(p) > 120 && qGreen(p) < 50 && qBlue(p) < 50; });
        const int scales = Count(window, [](QRgb p) { return qRed(p) > 200 && qGreen(p) > 200 && qBlue(p) > 200; });
        return hands >= 30 && scales >= 30;
    };
    // The movie's 100 x 80 stage fills the window; the player gives the movie the
    // window's black as its ground.
    const auto movie = [](const testsupport::SwfMovie& swf) {
        const Rgb fill{int(swf.fill >> 16 & 0xff), int(swf.fill >> 8 & 0xff), int(swf.fill & 0xff)};
        return [fill](const QImage& window) {
            return Near(window.pixel(window.width() / 2, window.height() / 2), fill) &&
                   Near(window.pixel(window.width() / 2, 6), Rgb{0, 0, 0}, 12);
        };
    };
    // A colour as the video's frames reach the screen (JPEG and the colour conversion
    // move it by up to a fifth).
    const auto video = [](const QImage& window) {
        const QRgb p = window.pixel(window.width() / 2, window.height() / 2);
        return qRed(p) > 200 && qGreen(p) < 100 && qBlue(p) > 160;
    };
    // The document's line of text, drawn small on the page in the office items' red.
    const auto reddish = [](int least) {
        return [least](const QImage& window) {
            return Count(window, [](QRgb p) { return qRed(p) > 120 && qGreen(p) < 90 && qBlue(p) < 90; }) >= least;
        };
    };
    std::vector<Sight> sights = {
        {"the first picture (red)", Cell(0, 0), centre(red)},
        {"the second picture (green)", Cell(0, 0), centre(green)},
        {"the video after the pictures (magenta)", Cell(0, 0), video},
        {"the first text page's ground", Cell(1, 0), corner(firstGround)},
        {"the second text page's ground", Cell(1, 0), corner(secondGround)},
        {"the countdown's yellow label and count before a clock", Cell(2, 0), letters(yellow, 40)},
        {"the clock's hands and scales before a countdown", Cell(3, 0), clockFace},
        {"the first single-line text's yellow letters", Cell(0, 1), letters(yellow, 20)},
        {"the second single-line text's cyan letters", Cell(0, 1), letters(cyan, 20)},
        {"the Word document's page (its letters in the office items' red)", Cell(1, 1), reddish(12)},
        {"the slide show's blue slide", Cell(1, 1), centre(slideBlue)},
        {"the first Flash movie's red shape", Cell(2, 1), movie(firstMovie)},
        {"the second Flash movie's blue shape", Cell(2, 1), movie(secondMovie)},
    };

    QProcess player;
    player.setProcessChannelMode(QProcess::MergedChannels);
#if defined(__SANITIZE_ADDRESS__)
    // The web engine of the Flash items frees some of its own objects through a base
    // type of another size (tests/Annodel/flash/main.cpp says more): that check is off.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("ASAN_OPTIONS", environment.value("ASAN_OPTIONS") + ":new_delete_type_mismatch=0");
    player.setProcessEnvironment(environment);
#endif
    player.start(QString::fromStdString((folder / "Startup").string()), {"--solution", QString::fromStdString(solution.string())});
    ASSERT_TRUE(player.waitForStarted(10000));
    const auto allSeen = [&sights] {
        for (const Sight& sight : sights)
            if (!sight.seen)
                return false;
        return true;
    };
    QImage shown;
    while (!allSeen() && run.elapsed() < kRunLimitMs && !player.waitForFinished(100)) {
        shown = QGuiApplication::primaryScreen()->grabWindow(0, kScreenX, kScreenY, kScreenWidth, kScreenHeight).toImage();
        for (Sight& sight : sights)
            if (!sight.seen)
                sight.seen = sight.shows(shown.copy(sight.window));
    }
    const bool ran = player.state() == QProcess::Running;
    player.terminate();
    if (!player.waitForFinished(10000)) {
        player.kill();
        player.waitForFinished(5000);
    }
    EXPECT_TRUE(ran) << "the player ended early: " << player.readAll().toStdString();
    // The screen window as last seen, kept beside the run's folder when an item was missed.
    const fs::path last = fs::temp_directory_path() / ("every-kind-" + std::to_string(QCoreApplication::applicationPid()) + ".png");
    for (const Sight& sight : sights)
        EXPECT_TRUE(sight.seen) << sight.what << " was never seen within " << kRunLimitMs / 1000
                                << " s; the screen window as last seen: " << last.string();
    if (!allSeen())
        shown.save(QString::fromStdString(last.string()));
    fs::remove_all(root);
}

}  // namespace
