// Picture quality in the controller manager, on simulated sending cards:
// 1. the CPU the environment views take: eight controllers, each with its view's
//    worker polling once a second, for 10 s (--seconds N), beside the same idle
//    controller manager (detection paused) without environment views in the same run;
// 2. the user gamma table applied to one controller (2048 bytes into the SDRAM of
//    every receiving card of both ports, with the write protection lifted and
//    restored and the table stored in flash) beside the raw link write of the same
//    bytes to both ports, timed in pairs.

#include "BenchSupport.h"

#include "Halvern/carddata/BoxNumberWriter.h"
#include "Halvern/carddata/UserGammaTable.h"
#include "Halvern/link/LinkClock.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/plugin/CMCBPhysicsScreenManPanelDlg.h"
#include "Halvern/plugin/CMCBPhysicsScreenCtrl.h"
#include "Halvern/plugin/CMasterControlBoardManPanel.h"
#include "Halvern/plugin/ControllerSession.h"
#include "Sorrent/CLPC23XXChipComm.h"
#include "Sorrent/CMultiDeviceMgr.h"
#include "common/usb/sim/SimulatedUsbBus.h"

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kControllers = 8;

double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The CPU milliseconds the process spent while the panel ran `seconds` with eight
// controllers, with or without their environment views.
double PanelCpuMs(bool environmentViews, int seconds, int& views)
{
    std::string pattern = (std::filesystem::temp_directory_path() / "pqbench-XXXXXX").string();
    if (!::mkdtemp(pattern.data()))
        std::abort();
    auto bus = std::make_shared<sim::SimulatedUsbBus>();
    for (int i = 0; i < kControllers; ++i) {
        sim::SimulatedSendingCard& card = bus->AddCard();
        card.SetSerial({0x10, 0x20, 0x30, 0x40, 0x50, static_cast<uint8_t>(i + 1)});
        card.PresentModel(1);
        card.Port(0).AddCard();
        card.Port(1).AddCard();
        card.Port(0).AddEnvironmentCard();
    }
    auto manager = std::make_unique<CMultiDeviceMgr>(
        bus, (std::filesystem::path(HALVERN_DATA_DIR) / "SenderConf.xml").wstring(), [](std::chrono::milliseconds) {});
    CMasterControlBoardManPanel::Setup setup;
    setup.programFolder = pattern;
    setup.startPipes = false;
    setup.manager = manager.get();
    setup.devicePollMs = 0;
    auto panel = std::make_unique<CMasterControlBoardManPanel>(std::move(setup));
    if (!environmentViews)
        panel->Tabs().SetEnvironmentFactory({});
    panel->RefreshDevices();
    views = 0;
    for (const auto& entry : panel->Tabs().Entries())
        views += entry.environment != nullptr;
    // An idle controller manager: the detection cycles step aside (they would
    // otherwise take nearly all of the figure on both sides).
    for (CMCBPhysicsScreenCtrl* screen : panel->Tabs().CollectScreenControls())
        screen->Session().SetPatrolPaused(true);
    QApplication::processEvents();
    const double start = ProcessCpuMs();
    QEventLoop loop;
    QTimer::singleShot(seconds * 1000, &loop, &QEventLoop::quit);
    loop.exec();
    const double used = ProcessCpuMs() - start;
    panel.reset();
    manager.reset();
    std::error_code error;
    std::filesystem::remove_all(pattern, error);
    return used;
}

// One controller with eight receiving cards behind each port, as the link sees it.
class Controller {
public:
    Controller() : m_bus(std::make_shared<sim::SimulatedUsbBus>()), m_card(m_bus->AddCard()), m_core(m_clock, Settings())
    {
        m_card.SetLogging(false);
        for (int port = 0; port < 2; ++port)
            for (int i = 0; i < 8; ++i)
                m_card.Port(port).AddCard();
        DeviceObjectSetup setup;
        setup.path = m_bus->PathOf(0);
        setup.deviceType = 2;
        m_core.AttachDevice(new CLPC23XXChipComm(m_bus, setup));
        m_core.SetPortTargetFlag(0, 1);
        m_core.SetPortTargetFlag(1, 0);
        uint32_t status = 0;
        m_core.Writer().SendPortBroadcastCommand(0, status);
        m_core.Writer().SendPortBroadcastCommand(1, status);
        UserGammaTable grid;
        for (int r = 1; r <= UserGammaTable::kRows; ++r)
            for (int c = 1; c <= UserGammaTable::ColumnsOfRow(r); ++c)
                grid.SetCell(r, c, std::to_wstring((r * 10 + c) * 61 % 65536));
        m_table = grid.Pack();
    }
    // What the editor's send does for one controller.
    double ApplyMs()
    {
        return benchsupport::TimeMs([this] {
            int failed = 0;
            BoxNumberWriter(m_core).WriteUserGammaTable(m_table, 0, &failed);
            if (failed != 0)
                std::abort();
        });
    }
    // The same 2048 bytes written to all cards of both ports, nothing else.
    double RawMs()
    {
        return benchsupport::TimeMs([this] {
            for (int port = 0; port < 2; ++port)
                if (!m_core.Writer().WriteRQXSDRAMData(port, 255, 0x300000, m_table.data(), m_table.size()))
                    std::abort();
        });
    }
    bool CardsHoldTable()
    {
        const std::vector<uint8_t> expected(m_table.begin(), m_table.end());
        return m_card.Port(1).Card(7)->Flash().Read(BoxNumberWriter::kUserGammaSector * 4096, 2048) == expected;
    }

private:
    static LinkCoreSettings Settings()
    {
        LinkCoreSettings settings;
        settings.dumpFolder = (std::filesystem::temp_directory_path() / "picture_quality_bench_dumps/").string();
        return settings;
    }

    std::shared_ptr<sim::SimulatedUsbBus> m_bus;
    sim::SimulatedSendingCard& m_card;
    SteadyLinkClock m_clock;
    MCBLinkCore m_core;
    UserGammaTable::Bytes m_table{};
};

}  // namespace

int main(int argc, char** argv)
{
    int seconds = 10;
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--seconds") == 0)
            seconds = std::max(1, std::atoi(argv[i + 1]));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    int withViews = 0, without = 0;
    const double idle = PanelCpuMs(false, seconds, without);
    const double viewed = PanelCpuMs(true, seconds, withViews);
    std::printf("controller manager, %d controllers, %d s\n", kControllers, seconds);
    std::printf("  without environment views:        %.1f ms CPU (%d views)\n", idle, without);
    std::printf("  with environment views polling:   %.1f ms CPU (%d views)\n", viewed, withViews);
    std::printf("  environment views' share: %.1f ms CPU per view per second; ratio %.2f\n",
                (viewed - idle) / std::max(1, withViews) / seconds, idle > 0 ? viewed / idle : 0.0);

    Controller controller;
    const benchsupport::Paired paired =
        benchsupport::TimePairs(21, [&] { return controller.ApplyMs(); }, [&] { return controller.RawMs(); });
    if (!controller.CardsHoldTable())
        std::abort();
    std::printf("user gamma table (2048 bytes, 2 ports x 8 cards) per controller\n");
    std::printf("  apply (protect, write, flash store): %.3f ms\n", paired.subject);
    std::printf("  raw link write of the same bytes:    %.3f ms\n", paired.baseline);
    std::printf("  ratio %.2f (median of %d pairs, spread %.2f-%.2f)\n", paired.ratio, paired.pairs, paired.lowest,
                paired.highest);
    return 0;
}
