// The screen player's drawing cost, each figure beside one plain copy of a frame of
// the window's size timed right beside it (the scroller's in alternating pairs, with
// the median of the per-pair ratios and their spread):
//  - CPU time per second of playback of a static picture page (the picture player
//    with its renderer and play-time threads, on the system clock);
//  - CPU time per frame of a scrolling single-line text (the scroller's frame step:
//    compose the window-sized frame from the text strip and hand it to the window).

#include "Annodel/items/LineTXTProgram.h"
#include "Annodel/items/PictureProgram.h"
#include "Annodel/renderers/TXTPlay.h"
#include "Annodel/scheduling/PlayerMgrControl.h"
#include "Annodel/scheduling/VelmoraProgramImpl.h"
#include "Annodel/scheduling/VelmoraProgramWindowImpl.h"
#include "Annodel/screen/ProgramWindowWidget.h"
#include "Dunmoray/model/ItemPropertyFactory.h"
#include "Dunmoray/model/ProgramPropertyImpl.h"
#include "Dunmoray/model/ProgramWndPropertyImpl.h"
#include "Dunmoray/model/ScreenPropertyImpl.h"
#include "common/property/ILineTXTProperty.h"
#include "common/property/IPictureProperty.h"
#include "platform/Folders.h"

#include "BenchSupport.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <QImage>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <vector>

namespace {

constexpr int kWidth = 960;
constexpr int kHeight = 540;

double CpuSeconds()
{
    timespec now {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// CPU seconds of one plain copy of a window-sized 32-bit frame.
double FrameCopySeconds()
{
    std::vector<uint8_t> source(size_t(kWidth) * kHeight * 4, 0x5a), target(source.size());
    const int rounds = 2000;
    const double start = CpuSeconds();
    for (int i = 0; i < rounds; ++i) {
        source[size_t(i) % source.size()] = uint8_t(i);
        std::memcpy(target.data(), source.data(), source.size());
    }
    const double seconds = (CpuSeconds() - start) / rounds;
    if (target[0] == 1)
        std::puts("");  // keeps the copies
    return seconds;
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
    }
};

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    platform::SetProgramFolderOverride(dir.path().toStdString() + "/");

    // A static picture page shown for two seconds of wall time.
    {
        Stage stage;
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        const QString picturePath = dir.path() + "/page.png";
        image.save(picturePath);
        auto item = CItemPropertyFactory::Create(PROPERTY_PICTURE);
        auto* picture = dynamic_cast<IPictureProperty*>(item.get());
        picture->SetFilePath(picturePath.toStdWString().c_str());
        picture->SetStayTime(600);
        auto* player = static_cast<CPictureProgram*>(static_cast<CProgram*>(stage.window->CreateItem(item.get())));
        player->PreparePlay(true);
        player->Play();  // prepares (loads and fits the page) on the first play
        const double copyBefore = FrameCopySeconds();
        QElapsedTimer wall;
        wall.start();
        const double start = CpuSeconds();
        QEventLoop loop;
        QTimer::singleShot(2000, &loop, &QEventLoop::quit);
        loop.exec();
        const double perSecond = (CpuSeconds() - start) / (double(wall.elapsed()) / 1000.0);
        // The copy timed right before and right after the playback, beside it.
        const double copy = (copyBefore + FrameCopySeconds()) / 2;
        std::printf("static picture page %dx%d: %.3f ms CPU per second of playback; plain frame copy %.3f ms; "
                    "ratio %.2f frame copies per second\n",
                    kWidth, kHeight, perSecond * 1e3, copy * 1e3, perSecond / copy);
        stage.window->DestroyItem(player);
    }

    // The scrolling single-line text: the scroller's step for every frame.
    {
        Stage stage;
        const std::string textPath = dir.path().toStdString() + "/line.txt";
        std::ofstream(textPath) << "A single line of text that scrolls across the screen from right to left";
        auto item = CItemPropertyFactory::Create(PROPERTY_LINE_TEXT);
        auto* line = dynamic_cast<ILineTXTProperty*>(item.get());
        line->SetFilePath(QString::fromStdString(textPath).toStdWString().c_str());
        line->SetSpeed(4);
        auto* player = static_cast<CLineTXTProgram*>(static_cast<CProgram*>(stage.window->CreateItem(item.get())));
        player->PreparePlay(true);
        CTXTPlay* scroller = player->Scroller();
        if (!scroller->IsPrepared()) {
            std::puts("the scroller could not be prepared");
            return 1;
        }
        // Blocks of 50 frames timed in pairs beside blocks of frame copies, the order
        // alternating; the ratio is the median of the per-pair ratios.
        QImage frame;
        int at = 0;
        const int frames = 50;
        auto block = [&] {
            const double start = CpuSeconds();
            for (int i = 0; i < frames; ++i) {
                scroller->ComposeFrame(kWidth - (at++ % 500) * scroller->Step(), frame);
                ProgramWindowWidget::PresentFrame(stage.window->Widget(), frame);
                // The window's thread takes each frame as it comes.
                QCoreApplication::processEvents();
            }
            return (CpuSeconds() - start) / frames;
        };
        const benchsupport::Paired paired = benchsupport::TimePairs(11, block, FrameCopySeconds);
        std::printf("scrolling single-line text %dx%d: %.3f ms CPU per frame; plain frame copy %.3f ms; "
                    "ratio %.2f (median of %d pairs, spread %.2f-%.2f)\n",
                    kWidth, kHeight, paired.subject * 1e3, paired.baseline * 1e3, paired.ratio, paired.pairs,
                    paired.lowest, paired.highest);
    }
    platform::SetProgramFolderOverride("");
    return 0;
}
