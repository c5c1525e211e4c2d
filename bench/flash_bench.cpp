// The Flash player's cost, each figure beside the same window showing a still
// picture, measured in the same run:
//  - CPU time per second of the player's whole process tree (the player and the web
//    engine's helper processes) while the window shows the test movie (the movie of
//    the Flash tests: a rectangle on two frames, here at 24 frames a second, played
//    again at each end) for 20 s, beside the same 20 s of a picture item;
//  - the start-up time from Play until the window shows the movie's first frame, for
//    the first web view of the process (the web engine starts with it) and for a
//    later one, beside the time from Play until a picture item's page is shown.
// The web engine draws only on a display: run it as
//   scripts/with_display.sh build/bench/flash_bench

#include "Annodel/items/FlashProgram.h"
#include "Annodel/items/PictureProgram.h"
#include "Annodel/scheduling/PlayerMgrControl.h"
#include "Annodel/scheduling/VelmoraProgramImpl.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "Annodel/screen/ProgramWindowWidget.h"
#include "Dunmoray/model/ItemPropertyFactory.h"
#include "Dunmoray/model/ProgramPropertyImpl.h"
#include "Dunmoray/model/ProgramWndPropertyImpl.h"
#include "Dunmoray/model/ScreenPropertyImpl.h"
#include "common/property/IFlashProperty.h"
#include "common/property/IPictureProperty.h"
#include "platform/Folders.h"
#include "support/SwfWriter.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <unistd.h>

#include <cstdio>
#include <functional>
#include <map>
#include <memory>

namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 128;

// CPU seconds used so far by this process and every process below it, by process.
std::map<int, double> TreeCpu()
{
    std::map<int, int> parents;
    std::map<int, double> cpu;
    const double tick = double(sysconf(_SC_CLK_TCK));
    for (const QString& entry : QDir("/proc").entryList(QDir::Dirs)) {
        bool isPid = false;
        const int pid = entry.toInt(&isPid);
        if (!isPid)
            continue;
        QFile stat("/proc/" + entry + "/stat");
        if (!stat.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = stat.readAll();
        // The fields after the command name, which is in brackets.
        const QList<QByteArray> fields = text.mid(text.lastIndexOf(')') + 2).split(' ');
        if (fields.size() < 13)
            continue;
        parents[pid] = fields[1].toInt();
        cpu[pid] = (fields[11].toDouble() + fields[12].toDouble()) / tick;
    }
    const int self = int(getpid());
    std::map<int, double> tree;
    for (const auto& [pid, seconds] : cpu) {
        int at = pid;
        for (int depth = 0; depth < 64 && at > 1 && at != self; ++depth)
            at = parents.count(at) ? parents[at] : 0;
        if (at == self)
            tree[pid] = seconds;
    }
    return tree;
}

// CPU seconds the process tree used since `before` (processes that ended between
// are left out; ones that started count whole).
double TreeCpuSince(const std::map<int, double>& before)
{
    double total = 0;
    for (const auto& [pid, seconds] : TreeCpu()) {
        const auto it = before.find(pid);
        total += seconds - (it == before.end() ? 0 : it->second);
    }
    return total;
}

bool WaitUntil(const std::function<bool()>& done, int limitMs = 60000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done()) {
        if (timer.elapsed() > limitMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

void RunFor(int ms, const std::function<void()>& poll)
{
    QEventLoop loop;
    QTimer ticks;
    QObject::connect(&ticks, &QTimer::timeout, poll);
    ticks.start(100);
    QTimer::singleShot(ms, &loop, &QEventLoop::quit);
    loop.exec();
}

struct Stage {
    CScreenPropertyImpl screenObject;
    CProgramPropertyImpl programObject;
    CProgramWndPropertyImpl windowObject;
    CPlayerMgrControl screen;
    CVelmoraProgramWindowImpl* window = nullptr;

    Stage()
    {
        screenObject.SetWidth(kWidth);
        screenObject.SetHeight(kHeight);
        windowObject.SetWidth(kWidth);
        windowObject.SetHeight(kHeight);
        screen.SetProperty(&screenObject);
        screen.CreatePlayerWindow();
        auto* programme = screen.CreateProgram(&programObject);
        window = static_cast<CVelmoraProgramWindowImpl*>(programme->CreateProgramWindow(&windowObject));
        window->ShowPlayerWindow();
        screen.Widget()->show();
    }
    QRgb Pixel(QPoint at)
    {
        QWidget* widget = window->Widget();
        const QPoint global = widget->mapToGlobal(at);
        return QGuiApplication::primaryScreen()->grabWindow(0).toImage().pixel(global);
    }
};

struct Items {
    std::unique_ptr<IProperty> flash;
    std::unique_ptr<IProperty> picture;
};

Items MakeItems(const QString& folder)
{
    testsupport::SwfMovie movie;
    movie.frameRate = 24;
    movie.frames = 48;
    QFile file(folder + "/movie.swf");
    file.open(QIODevice::WriteOnly);
    file.write(testsupport::WriteSwf(movie));
    file.close();
    QImage image(kWidth, kHeight, QImage::Format_RGB32);
    image.fill(QColor(0xe0, 0x20, 0x20));
    image.save(folder + "/still.png");
    Items items;
    items.flash = CItemPropertyFactory::Create(PROPERTY_FLASH);
    auto* flash = dynamic_cast<IFlashProperty*>(items.flash.get());
    flash->SetFilePath((folder + "/movie.swf").toStdWString().c_str());
    flash->SetEndMode(0);
    flash->SetEndInfo(100000);
    items.picture = CItemPropertyFactory::Create(PROPERTY_PICTURE);
    auto* picture = dynamic_cast<IPictureProperty*>(items.picture.get());
    picture->SetFilePath((folder + "/still.png").toStdWString().c_str());
    picture->SetStayTime(600);
    return items;
}

bool IsRed(QRgb pixel)
{
    return qRed(pixel) > 0xc0 && qGreen(pixel) < 0x50 && qBlue(pixel) < 0x50;
}

// Milliseconds from Play until the window shows the movie's rectangle.
double FlashStartMs(Stage& stage, IProperty* item, CFlashProgram** kept)
{
    auto* player = static_cast<CFlashProgram*>(static_cast<CProgram*>(stage.window->CreateItem(item)));
    QElapsedTimer timer;
    timer.start();
    if (!player->Play())
        return -1;
    const QPoint inside(20 * kWidth / 100 + 4, 10 * kHeight / 40 + 4);
    if (!WaitUntil([&] { return IsRed(stage.Pixel(inside)); }))
        return -1;
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    *kept = player;
    return ms;
}

double PictureStartMs(Stage& stage, IProperty* item, CPictureProgram** kept)
{
    auto* player = static_cast<CPictureProgram*>(static_cast<CProgram*>(stage.window->CreateItem(item)));
    QElapsedTimer timer;
    timer.start();
    if (!player->Play())
        return -1;
    if (!WaitUntil([&] { return IsRed(stage.Pixel(QPoint(kWidth / 2, kHeight / 2))); }))
        return -1;
    *kept = player;
    return double(timer.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        std::puts("flash_bench needs a display: run it as scripts/with_display.sh build/bench/flash_bench");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "xcb");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    QTemporaryDir dir;
    platform::SetProgramFolderOverride(dir.path().toStdString() + "/");
    if (qEnvironmentVariableIsEmpty("LEDSUITE_RUFFLE_DIR"))
        qputenv("LEDSUITE_RUFFLE_DIR", LEDSUITE_BENCH_RUFFLE_DIR);
    Items items = MakeItems(dir.path());

    // Start-up: the first web view of the process, a later one, a picture item.
    double firstFlash = 0, laterFlash = 0, picture = 0;
    {
        Stage stage;
        CFlashProgram* flash = nullptr;
        firstFlash = FlashStartMs(stage, items.flash.get(), &flash);
        if (flash)
            stage.window->DestroyItem(flash);
    }
    std::vector<double> later, still;
    for (int i = 0; i < 5; ++i) {
        Stage stage;
        CFlashProgram* flash = nullptr;
        later.push_back(FlashStartMs(stage, items.flash.get(), &flash));
        if (flash)
            stage.window->DestroyItem(flash);
        CPictureProgram* pictureItem = nullptr;
        still.push_back(PictureStartMs(stage, items.picture.get(), &pictureItem));
        if (pictureItem)
            stage.window->DestroyItem(pictureItem);
    }
    laterFlash = benchsupport::Median(later);
    picture = benchsupport::Median(still);
    if (firstFlash < 0 || laterFlash < 0 || picture < 0) {
        std::puts("a start-up did not show its item (is Ruffle staged? see LEDSUITE_RUFFLE_DIR)");
        return 1;
    }
    std::printf("start-up until shown: Flash item %.0f ms (first web view of the process), %.0f ms (later ones, "
                "median of 5); picture item %.0f ms; ratio %.1f (first) and %.1f (later)\n",
                firstFlash, laterFlash, picture, firstFlash / picture, laterFlash / picture);

    // CPU while shown for 20 s: the movie, then the still picture, in the same window size.
    constexpr int kShowMs = 20000;
    double flashCpu = 0, pictureCpu = 0;
    {
        Stage stage;
        CFlashProgram* flash = nullptr;
        if (FlashStartMs(stage, items.flash.get(), &flash) < 0)
            return 1;
        const std::map<int, double> start = TreeCpu();
        RunFor(kShowMs, [flash] { flash->Timer(1); });
        flashCpu = TreeCpuSince(start) / (kShowMs / 1000.0);
        stage.window->DestroyItem(flash);
    }
    {
        Stage stage;
        CPictureProgram* pictureItem = nullptr;
        if (PictureStartMs(stage, items.picture.get(), &pictureItem) < 0)
            return 1;
        const std::map<int, double> start = TreeCpu();
        RunFor(kShowMs, [pictureItem] { pictureItem->Timer(1); });
        pictureCpu = TreeCpuSince(start) / (kShowMs / 1000.0);
        stage.window->DestroyItem(pictureItem);
    }
    std::printf("CPU while shown for 20 s (%dx%d window, the player's process tree): Flash movie at 24 frames/s "
                "%.1f ms per second; still picture %.1f ms per second; ratio %.1f\n",
                kWidth, kHeight, flashCpu * 1e3, pictureCpu * 1e3, pictureCpu > 0 ? flashCpu / pictureCpu : 0.0);
    platform::SetProgramFolderOverride("");
    return 0;
}
