// Writes the demo solution that the player opens from its run command: two
// pictures, a text page and a scrolling line, in three programme windows of one
// screen. Everything is drawn and written the same way on every run, so the demo
// is the same on every machine.
//
//     make_demo_solution FOLDER RUNINFO
//
// writes FOLDER/Demo.slw and the files it plays, named relative to FOLDER (the
// player takes them so, wherever FOLDER is copied). The file carries the program
// version of the run-info file RUNINFO, as the player's own saves do: the records
// are written in the newest layout, which the readers expect of that version.
//
// The generator runs without the player's settings service, so its items start from
// their built-in values: it sets what a new item takes from the shipped settings file
// (effects of half a second, the line's speed 100) where the demo relies on it.

#include "Dunmoray/model/LineTXTPropertyImpl.h"
#include "Dunmoray/model/PicturePropertyImpl.h"
#include "Dunmoray/model/SolutionContent.h"
#include "Dunmoray/model/SolutionFile.h"
#include "Dunmoray/model/TextPropertyImpl.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cstdio>
#include <optional>

namespace {

constexpr int kScreenWidth = 768;
constexpr int kScreenHeight = 384;
constexpr int kTickerHeight = 64;
constexpr int16_t kStaticEntry = 1;  // the entry effect that shows the picture at once
constexpr int16_t kEffectTime = 5;   // tenths of a second, as the shipped settings give
constexpr int kLineSpeed = 100;      // as the shipped settings give

bool DrawSunrise(const QString& path)
{
    QImage image(384, 320, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient sky(0, 0, 0, 320);
    sky.setColorAt(0, QColor(20, 40, 120));
    sky.setColorAt(1, QColor(250, 150, 60));
    painter.fillRect(image.rect(), sky);
    QRadialGradient sun(192, 230, 90);
    sun.setColorAt(0, QColor(255, 240, 120));
    sun.setColorAt(1, QColor(255, 140, 40, 0));
    painter.setPen(Qt::NoPen);
    painter.setBrush(sun);
    painter.drawEllipse(QPoint(192, 230), 90, 90);
    painter.fillRect(0, 250, 384, 70, QColor(30, 70, 40));
    painter.end();
    return image.save(path, "PNG");
}

bool DrawBars(const QString& path)
{
    QImage image(384, 320, QImage::Format_RGB32);
    QPainter painter(&image);
    static const QColor kBars[] = {Qt::white, Qt::yellow, Qt::cyan, Qt::green, Qt::magenta, Qt::red, Qt::blue};
    const int width = 384 / 7 + 1;
    for (int i = 0; i < 7; ++i)
        painter.fillRect(i * width, 0, width, 240, kBars[i]);
    for (int i = 0; i < 8; ++i)
        painter.fillRect(i * 48, 240, 48, 80, QColor(i * 36, i * 36, i * 36));
    painter.end();
    return image.save(path, "PNG");
}

bool WriteText(const QString& path, const QByteArray& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text) == text.size();
}

std::unique_ptr<CProgramWndPropertyImpl> Window(const wchar_t* name, int x, int y, int width, int height)
{
    auto window = std::make_unique<CProgramWndPropertyImpl>();
    window->SetName(name);
    window->SetXPos(x);
    window->SetYPos(y);
    window->SetWidth(width);
    window->SetHeight(height);
    return window;
}

// The items name their files relative to the solution's folder, so that the demo
// plays from wherever its folder lies: the build's stage, a package, an installation.
SolutionContent DemoContent()
{
    auto path = [](const char* name) { return QString::fromLatin1(name).toStdWString(); };

    SolutionContent content;
    SolutionScreenNode& screen = content.screens.emplace_back();
    screen.screen = std::make_unique<CScreenPropertyImpl>();
    screen.screen->SetName(L"LED Screen[1]");
    screen.screen->SetXPos(0);
    screen.screen->SetYPos(0);
    screen.screen->SetWidth(kScreenWidth);
    screen.screen->SetHeight(kScreenHeight);

    SolutionProgramNode& program = screen.programs.emplace_back();
    program.program = std::make_unique<CProgramPropertyImpl>();
    program.program->SetName(L"Program[1]");

    SolutionWindowNode& pictures = program.windows.emplace_back();
    pictures.window = Window(L"Pictures", 0, 0, kScreenWidth / 2, kScreenHeight - kTickerHeight);
    for (const char* name : {"pictures/sunrise.png", "pictures/bars.png"}) {
        auto picture = std::make_unique<CPicturePropertyImpl>();
        picture->SetName(QString::fromLatin1(name).section(u'/', -1).toStdWString().c_str());
        picture->SetFilePath(path(name).c_str());
        // The first picture appears at once and stays a while, so whoever looks
        // at the screen in its first seconds sees it whole; the others come in
        // with the player's changing effects.
        // At the run command's default delay of 4 s the first is on screen, at 10 s
        // the second (from about 7.5 s to 11.5 s).
        const bool first = pictures.items.empty();
        if (first)
            picture->SetInEffect(kStaticEntry);
        picture->SetInTime(kEffectTime);
        picture->SetStayTime(first ? 60 : 40);  // tenths of a second
        picture->SetOutEffectEnabled(true);
        picture->SetOutTime(kEffectTime);
        pictures.items.push_back(std::move(picture));
    }

    SolutionWindowNode& page = program.windows.emplace_back();
    page.window = Window(L"Text", kScreenWidth / 2, 0, kScreenWidth / 2, kScreenHeight - kTickerHeight);
    auto text = std::make_unique<CTextPropertyImpl>();
    text->SetName(L"welcome.rtf");
    text->SetFilePath(path("text/welcome.rtf").c_str());
    text->SetInTime(kEffectTime);
    text->SetStayTime(50);  // tenths of a second
    text->SetOutTime(kEffectTime);
    text->SetBkColor(0x603010);  // dark blue (0x00BBGGRR)
    text->SetBkTransparent(false);  // the page shows on its background colour
    page.items.push_back(std::move(text));

    SolutionWindowNode& ticker = program.windows.emplace_back();
    ticker.window = Window(L"Ticker", 0, kScreenHeight - kTickerHeight, kScreenWidth, kTickerHeight);
    auto line = std::make_unique<CLineTXTPropertyImpl>();
    line->SetName(L"ticker.txt");
    line->SetFilePath(path("text/ticker.txt").c_str());
    line->SetPlayStyle(0);
    line->SetSpeed(kLineSpeed);
    line->SetTextColor(0x00FFFF);  // yellow (0x00BBGGRR)
    line->SetBkColor(0x000000);
    ticker.items.push_back(std::move(line));
    return content;
}

// The "version" key of section [version]: major.minor.build.
std::optional<SolutionFileVersion> ReadVersion(const QString& runInfo)
{
    QFile file(runInfo);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return std::nullopt;
    bool inSection = false;
    while (!file.atEnd()) {
        const QString line = QString::fromUtf8(file.readLine()).trimmed();
        if (line.startsWith(u'['))
            inSection = line == QStringLiteral("[version]");
        else if (inSection && line.startsWith(QStringLiteral("version="))) {
            const QStringList parts = line.mid(8).split(u'.');
            if (parts.size() != 3)
                return std::nullopt;
            return SolutionFileVersion{parts[0].toInt(), parts[1].toInt() % 256, parts[2].toInt() % 256};
        }
    }
    return std::nullopt;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_demo_solution FOLDER RUNINFO\n");
        return 2;
    }
    const std::optional<SolutionFileVersion> version = ReadVersion(QString::fromLocal8Bit(argv[2]));
    if (!version) {
        std::fprintf(stderr, "make_demo_solution: no version in %s\n", argv[2]);
        return 1;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]);
    QDir dir;
    if (!dir.mkpath(folder + "/pictures") || !dir.mkpath(folder + "/text")) {
        std::fprintf(stderr, "make_demo_solution: cannot create %s\n", argv[1]);
        return 1;
    }
    const bool files =
        DrawSunrise(folder + "/pictures/sunrise.png") && DrawBars(folder + "/pictures/bars.png") &&
        WriteText(folder + "/text/welcome.rtf",
                  "{\\rtf1\\ansi{\\colortbl;\\red255\\green255\\blue255;\\red255\\green200\\blue0;}"
                  "\\cf2\\fs56 Welcome\\par\\cf1\\fs32 to the LED player demo.\\par "
                  "Pictures, text and a scrolling line play on one screen.\\par}") &&
        WriteText(folder + "/text/ticker.txt",
                  "This line scrolls along the bottom of the screen - the demo solution plays in a loop.");
    if (!files) {
        std::fprintf(stderr, "make_demo_solution: cannot write the demo's pictures and texts\n");
        return 1;
    }
    std::string error;
    if (!CSolutionFile::Save((folder + "/Demo.slw").toStdWString(), DemoContent(), *version,
                             &error)) {
        std::fprintf(stderr, "make_demo_solution: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
