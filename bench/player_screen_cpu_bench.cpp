// The staged player's CPU while it plays a screen of live items (an analog clock, a
// countdown, a scrolling line and the pages of a Word document written by
// LibreOffice, no Flash and no video), beside its CPU while it plays the demo
// solution, in one run: each played for the same time after the same warm-up, the
// CPU the player process took (user and system, all its threads) as a share of one
// core, and the ratio of the two. The Office pages enter with an effect drawn at
// random at each play of their item, and some effects cost several times what
// others do, so each figure is taken over several plays of the two in turn (a new
// player each time), each long enough for the item to play more than once; the
// bench prints every play's figures, their medians, the ratio of the medians and
// the spread and median of the plays' ratios.
//
//   player_screen_cpu_bench [--runs N] [--seconds N] [--warmup N] [--player FOLDER]
//
// (three plays of each, 60 s each after 15 s of warm-up, by default; offscreen
// unless a display is given.)

#include "SoakChild.h"

#include "Dunmoray/model/CalTimePropertyImpl.h"
#include "Dunmoray/model/DateTimePropertyImpl.h"
#include "Dunmoray/model/LineTXTPropertyImpl.h"
#include "Dunmoray/model/OfficePropertyImpl.h"
#include "Dunmoray/model/SolutionContent.h"
#include "Dunmoray/model/SolutionFile.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifndef PLAYER_STAGE_DIR
#error "PLAYER_STAGE_DIR names the staged player folder"
#endif

namespace {

// A full-HD screen: the clock and the countdown on the left, the pages on the right,
// the line along the bottom.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr int kTickerHeight = 120;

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

SolutionContent LiveScreen(const std::filesystem::path& document, const std::filesystem::path& line)
{
    SolutionContent content;
    SolutionScreenNode& screen = content.screens.emplace_back();
    screen.screen = std::make_unique<CScreenPropertyImpl>();
    screen.screen->SetName(L"LED Screen[1]");
    screen.screen->SetWidth(kScreenWidth);
    screen.screen->SetHeight(kScreenHeight);
    SolutionProgramNode& program = screen.programs.emplace_back();
    program.program = std::make_unique<CProgramPropertyImpl>();
    program.program->SetName(L"Program[1]");

    SolutionWindowNode& clock = program.windows.emplace_back();
    clock.window = Window(L"Clock", 0, 0, 640, 480);
    auto dial = std::make_unique<CDateTimePropertyImpl>();
    dial->SetName(L"Clock");
    clock.items.push_back(std::move(dial));

    SolutionWindowNode& countdown = program.windows.emplace_back();
    countdown.window = Window(L"Countdown", 0, 480, 640, kScreenHeight - kTickerHeight - 480);
    auto count = std::make_unique<CCalTimePropertyImpl>();
    count->SetName(L"Countdown");
    SYSTEMTIME arrival{};
    arrival.wYear = 2099;
    arrival.wMonth = 1;
    arrival.wDay = 1;
    count->SetArriveTime(&arrival);
    countdown.items.push_back(std::move(count));

    SolutionWindowNode& pages = program.windows.emplace_back();
    pages.window = Window(L"Office", 640, 0, kScreenWidth - 640, kScreenHeight - kTickerHeight);
    auto office = std::make_unique<COfficePropertyImpl>(OFFICE_WORD);
    office->SetDocumentType(OFFICE_WORD);
    office->SetName(L"report.docx");
    office->SetFilePath(document.wstring().c_str());
    office->SetStayTime(50);
    pages.items.push_back(std::move(office));

    SolutionWindowNode& ticker = program.windows.emplace_back();
    ticker.window = Window(L"Ticker", 0, kScreenHeight - kTickerHeight, kScreenWidth, kTickerHeight);
    auto scroll = std::make_unique<CLineTXTPropertyImpl>();
    scroll->SetName(L"ticker.txt");
    scroll->SetFilePath(line.wstring().c_str());
    scroll->SetSpeed(100);
    scroll->SetTextColor(0x00FFFF);
    ticker.items.push_back(std::move(scroll));
    return content;
}

// The [version] key of the staged run-info file, which the solution file carries.
bool StagedVersion(const std::string& stage, SolutionFileVersion& version)
{
    std::ifstream in(stage + "/runinfo.ini");
    std::string text;
    bool inSection = false;
    while (std::getline(in, text)) {
        if (!text.empty() && text.back() == '\r')
            text.pop_back();
        if (!text.empty() && text.front() == '[')
            inSection = text == "[version]";
        else if (inSection && text.rfind("version=", 0) == 0) {
            int major = 0, minor = 0, build = 0;
            if (std::sscanf(text.c_str() + 8, "%d.%d.%d", &major, &minor, &build) != 3)
                return false;
            version = SolutionFileVersion{major, minor % 256, build % 256};
            return true;
        }
    }
    return false;
}

// A Word document of a few pages, written by LibreOffice from plain text.
bool WriteDocument(const std::filesystem::path& folder)
{
    std::ofstream text(folder / "report.txt");
    for (int page = 1; page <= 4; ++page) {
        text << "Page " << page << " of the screen report\n";
        for (int line = 0; line < 30; ++line)
            text << "Line " << line << ": the screen plays its programme, its clock and its countdown.\n";
    }
    text.close();
    const std::string command = "soffice -env:UserInstallation=file://" + (folder / "office-profile").string() +
                                " --headless --convert-to docx --outdir " + folder.string() + " " +
                                (folder / "report.txt").string() + " >/dev/null 2>&1";
    return std::system(command.c_str()) == 0 && std::filesystem::exists(folder / "report.docx");
}

// CPU seconds (user and system) the process has taken; negative when it has gone.
double CpuSeconds(pid_t pid)
{
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string stat;
    if (!std::getline(in, stat))
        return -1;
    std::istringstream fields(stat.substr(stat.rfind(')') + 2));
    std::string field;
    unsigned long long utime = 0, stime = 0;
    for (int k = 3; k <= 15 && fields >> field; ++k) {
        if (k == 14)
            utime = std::stoull(field);
        else if (k == 15)
            stime = std::stoull(field);
    }
    return double(utime + stime) / double(::sysconf(_SC_CLK_TCK));
}

// The share of one core the player takes playing `solution`; negative on failure.
double PlayerCpu(const std::string& stage, const std::string& solution, double warmup, double seconds)
{
    std::vector<std::string> environment;
    if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("QT_QPA_PLATFORM"))
        environment.push_back("QT_QPA_PLATFORM=offscreen");
    SoakChild player;
    if (!player.Start(stage + "/Startup", {"--solution", solution}, environment, true))
        return -1;
    using Seconds = std::chrono::duration<double>;
    if (!player.WaitUntil(Seconds(warmup)))
        return -1;
    const double before = CpuSeconds(player.Pid());
    const auto start = std::chrono::steady_clock::now();
    if (!player.WaitUntil(Seconds(warmup + seconds)))
        return -1;
    const double after = CpuSeconds(player.Pid());
    const double wall = Seconds(std::chrono::steady_clock::now() - start).count();
    player.Stop();
    return before < 0 || after < 0 ? -1 : (after - before) / wall;
}

double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n == 0 ? 0.0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

int main(int argc, char** argv)
{
    double seconds = 60, warmup = 15;
    int runs = 3;
    std::string stage = PLAYER_STAGE_DIR;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--runs" && i + 1 < argc)
            runs = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--seconds" && i + 1 < argc)
            seconds = std::strtod(argv[++i], nullptr);
        else if (arg == "--warmup" && i + 1 < argc)
            warmup = std::strtod(argv[++i], nullptr);
        else if (arg == "--player" && i + 1 < argc)
            stage = argv[++i];
        else {
            std::fprintf(stderr, "usage: %s [--runs N] [--seconds N] [--warmup N] [--player FOLDER]\n", argv[0]);
            return 2;
        }
    }
    std::string pattern = (std::filesystem::temp_directory_path() / "player-screen-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        return 1;
    const std::filesystem::path folder = pattern;
    SolutionFileVersion version{};
    if (!StagedVersion(stage, version) || !WriteDocument(folder)) {
        std::fprintf(stderr, "the staged version or the document could not be had\n");
        return 1;
    }
    std::ofstream(folder / "ticker.txt") << "The live screen: a clock, a countdown and the pages of a report.";
    const std::filesystem::path solution = folder / "Live.slw";
    std::string error;
    if (!CSolutionFile::Save(solution.wstring(), LiveScreen(folder / "report.docx", folder / "ticker.txt"), version,
                             &error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::vector<double> demos, lives, ratios;
    bool failed = false;
    for (int run = 1; run <= runs && !failed; ++run) {
        const double demo = PlayerCpu(stage, stage + "/Demo/Demo.slw", warmup, seconds);
        const double live = PlayerCpu(stage, solution.string(), warmup, seconds);
        failed = demo < 0 || live < 0;
        if (failed)
            break;
        demos.push_back(demo);
        lives.push_back(live);
        ratios.push_back(demo > 0 ? live / demo : 0.0);
        std::printf("play %d: %7.2f %% of a core on the live screen, %7.2f %% on the demo, ratio %6.2f\n", run,
                    100 * live, 100 * demo, ratios.back());
        std::fflush(stdout);
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    if (failed) {
        std::fprintf(stderr, "a player ended early or its CPU could not be read\n");
        return 1;
    }
    const double live = Median(lives), demo = Median(demos);
    std::printf("%-52s %7.2f %% of a core   %-22s %7.2f %% of a core   ratio %6.2f\n",
                "player on a clock, countdown, ticker and Office pages", 100 * live, "player on the demo", 100 * demo,
                demo > 0 ? live / demo : 0.0);
    std::printf("medians of %d plays of %.0f s each; the plays' ratios %.2f to %.2f, their median %.2f\n", runs,
                seconds, *std::min_element(ratios.begin(), ratios.end()),
                *std::max_element(ratios.begin(), ratios.end()), Median(ratios));
    return 0;
}
