// The controller management dialog's model on the simulated card: binding the
// device, the driver switch with its failures, run mode with and without a driver
// file, the device data file per controller and the by-pixel correction command.

#include "ControlDialogFixture.h"

#include "Halvern/files/ControllerIdText.h"
#include "Halvern/grid/CardGridFeed.h"
#include "Halvern/grid/CardGridModel.h"
#include "Halvern/link/LinkChecksums.h"
#include "platform/LedCardFirmware.h"

#include <QCoreApplication>

#include <atomic>
#include <future>
#include <thread>

using namespace ledcard;

TEST(ControllerIdTextTest, TwoDigitsPerByte)
{
    // The first and last bytes, 9 and 7, do not appear in the text; only the six between them do.
    const std::array<uint8_t, 8> a = {9, 0x01, 0x23, 0x00, 0x0A, 0xFF, 0x05, 7};
    const std::array<uint8_t, 8> b = {9, 0x12, 0x03, 0x00, 0x0A, 0xFF, 0x05, 7};
    EXPECT_EQ(ControllerIdText(a), L"0123000AFF05");
    // Without leading zeros both would read 1230AFF5: 1, 23, 0, A, FF, 5 and 12, 3, 0, A, FF, 5.
    // Two controllers would then share one section name.
    EXPECT_NE(ControllerIdText(a), ControllerIdText(b)) << "ids that the unpadded form could not tell apart";
    EXPECT_EQ(ControllerSection(a, L"offset"), L"TQX_0123000AFF05_offset");
}

class ControlDialogModelTest : public ControlDialogFixture {};

TEST_F(ControlDialogModelTest, DriverSwitchBringsTheScreenUp)
{
    ASSERT_TRUE(model->SetDriverFileName(driverPath.wstring(), true, 3));
    EXPECT_EQ(model->LinkState(), 1);
    EXPECT_TRUE(model->DriverLoaded());
    EXPECT_TRUE(model->BoardReady());
    EXPECT_FALSE(core->BusyFlag().load());
    // The third argument of the switch comes back here.
    EXPECT_EQ(model->DriverSwitchState(), 3);
    EXPECT_EQ(model->DriverFilePath(), driverPath.wstring());
    EXPECT_EQ(startup.calls, 1);
    EXPECT_EQ(core->LogicScreenGroups().size(), 2u);
    // The driver is noted for this controller exactly once, with the device key and the full path.
    ASSERT_EQ(association.calls.size(), 1u);
    EXPECT_EQ(association.calls[0].first, kDeviceKey);
    EXPECT_EQ(association.calls[0].second, driverPath.wstring());
    // The configuration phase ends with the display switched on.
    ASSERT_FALSE(card->DisplaySwitches().empty());
    EXPECT_EQ(card->DisplaySwitches().back(), 0x55u);
    EXPECT_TRUE(view.Has(ControlDialogViewUpdate::Kind::Status, static_cast<int>(DialogStatusCode::InitialisingDriver)));
    EXPECT_TRUE(view.Has(ControlDialogViewUpdate::Kind::ShowDriverGrid, 1));
    EXPECT_TRUE(view.Has(ControlDialogViewUpdate::Kind::PropertyPane, 5));
    EXPECT_TRUE(view.Has(ControlDialogViewUpdate::Kind::SecondPane, 0)) << "device type 0 has no second pane";

    // A second switch replaces the loaded driver.
    view.updates.clear();
    // The updates were cleared first, so the replacing status found next must come from this
    // second switch.
    ASSERT_TRUE(model->SetDriverFileName(driverPath.wstring(), true, 0));
    EXPECT_TRUE(view.Has(ControlDialogViewUpdate::Kind::Status, static_cast<int>(DialogStatusCode::ReplacingDriver)));
}

TEST_F(ControlDialogModelTest, ADriverThatCannotBeReadKeepsThePreviousOne)
{
    ASSERT_TRUE(model->SetDriverFileName(driverPath.wstring(), true, 0));
    // The file exists but its content is no driver, so the switch fails while reading and not
    // because of a missing path.
    std::ofstream(folder / "bad.PDT") << "not a driver";
    EXPECT_FALSE(model->SetDriverFileName((folder / "bad.PDT").wstring(), true, 0));
    EXPECT_EQ(model->SystemStatusCode(), static_cast<int>(DialogStatusCode::DriverLoadFailed));
    EXPECT_EQ(model->DriverFilePath(), driverPath.wstring());
    EXPECT_TRUE(model->HasScreenData());
    // Still the one start of the first switch: an unreadable file is turned down before the board
    // start-up is tried, which is why the old screen can stay.
    EXPECT_EQ(startup.calls, 1);
    EXPECT_FALSE(core->BusyFlag().load()) << "the busy flag is cleared on the failure too";
}

TEST_F(ControlDialogModelTest, AFailedStartLeavesTheDisplayOnAndTheCardsProtected)
{
    // Here the driver file itself is good and the start-up reports failure, so the switch has
    // already begun changing the device when it has to give up.
    startup.fail = true;
    EXPECT_FALSE(model->SetDriverFileName(driverPath.wstring(), true, 0));
    EXPECT_EQ(model->SystemStatusCode(), static_cast<int>(DialogStatusCode::BoardInitFailed));
    EXPECT_FALSE(model->DriverLoaded());
    EXPECT_FALSE(model->BoardReady());
    EXPECT_FALSE(core->BusyFlag().load());
    // Unlike after an unreadable file, the old state cannot be kept, and a half-built screen must
    // not remain for later calls to work on.
    EXPECT_TRUE(core->LogicScreenGroups().empty()) << "the partial screen is dropped";
    EXPECT_TRUE(view.Has(ControlDialogViewUpdate::Kind::HideGrid, 0));
    // The start-up lifted the protection and switched the display off before it failed.
    for (int port = 0; port < 2; ++port)
        for (int i = 0; i < card->Port(port).CardCount(); ++i)
            EXPECT_TRUE(card->Port(port).Card(i)->IsSdramWriteProtected()) << "port " << port << " card " << i;
    // At least one switch off and one on are expected; with a single entry the last value would
    // not show that the display came back.
    ASSERT_GE(card->DisplaySwitches().size(), 2u);
    EXPECT_EQ(card->DisplaySwitches().back(), 0x55u);

    // The Run button tries again with the loaded driver and tells the user.
    view.updates.clear();
    EXPECT_FALSE(model->StartRunMode());
    EXPECT_TRUE(view.Has(ControlDialogViewUpdate::Kind::Message, static_cast<int>(UserMessage::BoardInitFailed)));
    startup.fail = false;
    EXPECT_TRUE(model->StartRunMode());
    EXPECT_TRUE(model->DriverLoaded());
    // One start from the driver switch and two from Run. The failed attempts did not discard the
    // driver file, so Run needs no new path.
    EXPECT_EQ(startup.calls, 3);
}

TEST_F(ControlDialogModelTest, AFaultInsideTheSwitchReleasesTheDevice)
{
    startup.fault = true;
    // The fault does not leave the call: the caller gets false, as for an ordinary failure, and
    // the checks below show that the clean-up ran.
    EXPECT_FALSE(model->SetDriverFileName(driverPath.wstring(), true, 0));
    EXPECT_FALSE(core->BusyFlag().load());
    // The lock is recursive, so a try on this thread would succeed even if the switch had left it
    // held here. Only another thread can tell.
    const bool free = std::async(std::launch::async, [this] {
                          if (!core->DeviceLock().try_lock())
                              return false;
                          // Given back on the thread that took it, as a mutex requires.
                          core->DeviceLock().unlock();
                          return true;
                      }).get();
    EXPECT_TRUE(free) << "the device lock is released";
    EXPECT_EQ(card->DisplaySwitches().back(), 0x55u) << "the configuration still ends";
}

TEST_F(ControlDialogModelTest, RunModeWithoutADriver)
{
    // Without a driver file and without the mode that manages cards on their own, Run is refused
    // before the start-up is called.
    EXPECT_FALSE(model->StartRunMode());
    EXPECT_TRUE(view.Has(ControlDialogViewUpdate::Kind::Message, static_cast<int>(UserMessage::InvalidDriverFile)));
    EXPECT_EQ(startup.calls, 0);
}

TEST_F(ControlDialogModelTest, ManagingWithoutADriverReadsTheSendingCard)
{
    // The parameter is kept from 4 to 16 and becomes 0 outside that range or with a wrong check
    // word. In each case Run itself succeeds, so a bad block does not stop the mode.
    struct Row {
        const char* name;
        uint32_t parameter;
        bool goodCrc;
        uint16_t kept;
    } rows[] = {
        {"valid", 8, true, 8}, {"lowest", 4, true, 4}, {"highest", 16, true, 16},
        {"too small", 3, true, 0}, {"too large", 17, true, 0}, {"bad check word", 8, false, 0},
    };
    for (const Row& row : rows) {
        // The block is built anew per row: 16 data bytes, the check word at 18 and 19, the
        // parameter at 20.
        uint8_t block[24] = {};
        for (int i = 0; i < 16; ++i)
            block[i] = static_cast<uint8_t>(0x30 + i);
        // The check word covers bytes 0 to 15 only. The parameter lies outside it, so a wrong
        // parameter such as 17 has a valid check word and is caught by the range alone.
        const uint16_t crc = Crc16Ccitt(block, 16);
        // High byte first; a swapped order would make the valid rows fail as well.
        block[18] = static_cast<uint8_t>(crc >> 8);
        block[19] = static_cast<uint8_t>(row.goodCrc ? crc : crc ^ 1);
        block[20] = static_cast<uint8_t>(row.parameter);
        // The settings block as the card keeps it in its flash.
        ASSERT_TRUE(card->Flash().EraseSector(0xA000 / 4096));
        // Offset 0xA000 is the start of sector 10 (0xA000 / 4096), which is erased before each row
        // so that nothing of the previous block remains.
        ASSERT_TRUE(card->Flash().Program(0xA000, block, sizeof block));
        model->SetManageWithoutDriver(true);
        // Counted after the mode is set, so the one extra read is that of Run.
        const int reads = card->ServiceCount(kServiceSenderData);
        ASSERT_TRUE(model->StartRunMode()) << row.name;
        EXPECT_EQ(card->ServiceCount(kServiceSenderData), reads + 1) << row.name;
        // The row "too small" follows one that kept 16, so its 0 also shows that an earlier value
        // does not survive a rejected block.
        EXPECT_EQ(model->SenderScreenParameter(), row.kept) << row.name;
        EXPECT_EQ(model->LinkState(), 0) << row.name;
        EXPECT_TRUE(model->BoardReady()) << row.name;
        // The port entries come from the card here, as no driver describes a screen.
        ASSERT_EQ(model->PortEntries().size(), 2u) << row.name;
        EXPECT_EQ(model->PortEntries()[0].port, 0);
        EXPECT_EQ(model->PortEntries()[1].port, 1);
        EXPECT_TRUE(view.Has(ControlDialogViewUpdate::Kind::ShowDriverGrid, 0)) << row.name;
    }
    // A switch to the mode that is already set up reads nothing again; one from a
    // running driver does.
    const int reads = card->ServiceCount(kServiceSenderData);
    // An empty path with false selects the mode without a driver file. It is already running, so
    // the sending card is left alone.
    ASSERT_TRUE(model->SetDriverFileName(L"", false, 0));
    EXPECT_EQ(card->ServiceCount(kServiceSenderData), reads);
    ASSERT_TRUE(model->SetDriverFileName(driverPath.wstring(), true, 0));
    // Coming from a running driver the mode has to be set up again, which costs one read of the
    // sending card.
    ASSERT_TRUE(model->SetDriverFileName(L"", false, 0));
    EXPECT_EQ(card->ServiceCount(kServiceSenderData), reads + 1);
    EXPECT_EQ(model->LinkState(), 0);
    EXPECT_EQ(model->SaveDeviceData(), 0) << "nothing is written without a driver file";
}

TEST_F(ControlDialogModelTest, CardsOfTypesTwoAndThreeAreNotRead)
{
    // Starts the fixture over with device type 2 before the counter is taken.
    Start(2);
    const int reads = card->ServiceCount(kServiceSenderData);
    model->SetManageWithoutDriver(true);
    ASSERT_TRUE(model->SetDriverFileName(L"", false, 0));
    // The switch succeeds without asking the sending card for its data.
    EXPECT_EQ(card->ServiceCount(kServiceSenderData), reads);
    EXPECT_TRUE(view.Has(ControlDialogViewUpdate::Kind::SecondPane, 5));
}

TEST_F(ControlDialogModelTest, DeviceDataFilePerControllerAndRestoredOnTheNextStart)
{
    ASSERT_TRUE(model->SetDriverFileName(driverPath.wstring(), true, 0));
    // Nothing has been saved for this controller yet, so the first start finds no data to restore.
    EXPECT_FALSE(model->DataLoaded());
    // A reference into the live screen data: changes through it are what the next save writes.
    LogicScreenBoxRecord& box = core->LogicScreenGroups()[0].screens[0]->boxes.front();
    box.storedCardData.gamma = {11, 12, 13};
    core->DialogState().offsetRow = 9;
    ASSERT_EQ(model->SaveDeviceData(), 1);
    // The file name joins the controller's six id bytes, two digits each, with the name of the
    // screen.
    const std::filesystem::path mine = userData / "0102030A0B0C_Stage left.DAT";
    EXPECT_TRUE(std::filesystem::exists(mine));

    // Another controller with the same driver keeps a file of its own.
    model->SetDeviceKey({0, 0x01, 0x02, 0x03, 0x0A, 0x0B, 0x0D, 0});
    // Values different from the first controller's, so that reading the wrong file later would
    // show up as 21, 22, 23.
    box.storedCardData.gamma = {21, 22, 23};
    ASSERT_EQ(model->SaveDeviceData(), 1);
    EXPECT_TRUE(std::filesystem::exists(userData / "0102030A0B0D_Stage left.DAT"));
    model->SetDeviceKey(kDeviceKey);

    // Memory is cleared for both the box and the dialog state, so whatever appears after the start
    // must have been read from the file.
    box.storedCardData.gamma = {0, 0, 0};
    core->DialogState().offsetRow = 0;
    // Run restores by the device key that is set at this moment, which is why the first
    // controller's key was put back beforehand.
    ASSERT_TRUE(model->StartRunMode());
    EXPECT_TRUE(model->DataLoaded());
    EXPECT_EQ(model->ParameterImages().blocks.size(), 3u);
    // The box is looked up from the core again, so that the check does not depend on the reference
    // taken before the start.
    EXPECT_EQ(core->LogicScreenGroups()[0].screens[0]->boxes.front().storedCardData.gamma,
              (std::array<uint8_t, 3>{11, 12, 13}));
    EXPECT_EQ(core->DialogState().offsetRow, 9);

    // StopLink saves as well and lets the device go.
    core->LogicScreenGroups()[0].screens[0]->boxes.front().storedCardData.gamma = {31, 32, 33};
    // Saving and letting go happen in one call. The gamma changed just before was never saved by
    // the test itself, so finding it in the file shows that the stop wrote it.
    model->StopLink();
    EXPECT_FALSE(core->HasDevice());
    DeviceDataContent saved;
    std::ifstream in(mine, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The file is loaded apart from the model, because the check is about what is on disk and not
    // what is still in memory. Loading needs the screen name as well as the bytes.
    ASSERT_EQ(DeviceDataFile::Load(bytes, model->ScreenName(), saved), DeviceDataFile::ReadResult::Read);
    EXPECT_EQ(saved.boxes[0].gamma, (std::array<uint8_t, 3>{31, 32, 33}));
}

TEST_F(ControlDialogModelTest, PointVerifySwitchWritesOnlyWhatChanges)
{
    ASSERT_TRUE(model->SetDriverFileName(driverPath.wstring(), true, 0));
    for (auto& [port, box] : model->BoxesInConnectionOrder())
        box->status.linkState = 1;  // as detection finds them
    // The array index is the port and the numbers are card positions on it: the second card of
    // port 0 and the first of port 1.
    std::vector<uint16_t> receivers[2] = {{1}, {0}};
    model->SetPointVerifyEnable(receivers, true);
    // The register reads 0x8000000A when switched on, 0x80000000 when switched off again, and 0 if
    // it was never written, so the three cases can be told apart.
    EXPECT_EQ(card->Port(0).Card(1)->Register32(kRegisterBpv), 0x8000000Au);
    EXPECT_EQ(card->Port(0).Card(0)->Register32(kRegisterBpv), 0u) << "not selected";
    EXPECT_EQ(card->Port(1).Card(0)->Register32(kRegisterBpv), 0x8000000Au);
    EXPECT_FALSE(core->BusyFlag().load());

    // Off for a box already off sends nothing.
    const int packets = card->ServiceCount(kServicePassPacket);
    // The first card of port 0 was never switched on, so asking for off changes nothing.
    std::vector<uint16_t> offOnly[2] = {{0}, {}};
    model->SetPointVerifyEnable(offOnly, false);
    EXPECT_EQ(card->ServiceCount(kServicePassPacket), packets);

    // A write the card did not take is not recorded, so the next request retries it.
    faults->FailHeaders(kServicePassPacket, kDirectionWrite, 1);
    // One write is set to fail. It hits port 0, the first in the order, and the request carries on
    // with port 1.
    model->SetPointVerifyEnable(receivers, false);
    EXPECT_EQ(card->Port(0).Card(1)->Register32(kRegisterBpv), 0x8000000Au) << "the first write failed";
    EXPECT_EQ(card->Port(1).Card(0)->Register32(kRegisterBpv), 0x80000000u);
    // The same request again reaches port 0 because that box is still recorded as on. Had the
    // failed write been recorded, it would be skipped and the card would stay on.
    model->SetPointVerifyEnable(receivers, false);
    EXPECT_EQ(card->Port(0).Card(1)->Register32(kRegisterBpv), 0x80000000u) << "retried";
}

namespace {

// A link loop that polls the core the way detection does: one locked step at a
// time, nothing while the busy flag is set.
class PollingLoop final : public ILinkLoop {
public:
    // Runs on the model's link thread until the stop is asked for; the stop request is looked at
    // between two steps.
    void Run(MCBLinkCore& core, const std::function<bool()>& stopRequested) override
    {
        ++runs;
        while (!stopRequested()) {
            {
                // Held for one step only and released before the yield, so that a driver switch or
                // a stop can get the device in between.
                std::lock_guard<std::recursive_mutex> lock(core.DeviceLock());
                // The flag is read under the lock, so a poll is counted only when no command has
                // the device reserved.
                if (!core.BusyFlag())
                    ++polls;
            }
            std::this_thread::yield();
        }
    }
    // Atomic because the test thread reads both counters while the link thread is still writing
    // them.
    std::atomic<int> runs{0};
    std::atomic<long> polls{0};
};

// Checks from another thread, on every update, that the model holds no lock of the
// device while it hands the update over.
class LockCheckingView final : public IControlDialogView {
public:
    explicit LockCheckingView(MCBLinkCore& core) : m_core(core) {}
    void Post(const ControlDialogViewUpdate&) override
    {
        // Counted so that the test can tell a view that was never called from one that was called
        // without the lock.
        ++posts;
        // The check has to run on another thread: the lock is recursive, and the posting thread
        // could take it again even while the model holds it. It waits for the answer, so the
        // result belongs to this very update.
        const bool free = std::async(std::launch::async, [this] {
                              if (!m_core.DeviceLock().try_lock())
                                  return false;
                              m_core.DeviceLock().unlock();
                              return true;
                          }).get();
        if (!free)
            ++postsUnderLock;
    }
    int posts = 0;
    int postsUnderLock = 0;

private:
    MCBLinkCore& m_core;
};

}  // namespace

TEST_F(ControlDialogModelTest, UpdatesAreHandedOverWithoutTheDeviceLock)
{
    // The fixture's model is removed first, so that two models never work on the same core; the
    // new one gets the checking view through its services.
    ownedModel.reset();
    LockCheckingView checking(*core);
    ControlDialogServices services = Services();
    services.view = &checking;
    ownedModel = std::make_unique<ControlDialogModel>(*core, std::move(services));
    model = ownedModel.get();
    Attach(0);
    ASSERT_TRUE(model->SetDriverFileName(driverPath.wstring(), true, 0));
    // A failing start is included because the clean-up after a failure posts updates by a
    // different path from a successful switch.
    startup.fail = true;
    EXPECT_FALSE(model->StartRunMode());
    // Makes sure that enough updates came through for the zero below to mean something.
    EXPECT_GT(checking.posts, 5);
    EXPECT_EQ(checking.postsUnderLock, 0);
}

TEST_F(ControlDialogModelTest, LinkThreadRunsFromAttachUntilStop)
{
    ownedModel.reset();
    PollingLoop loop;
    ControlDialogServices services = Services();
    services.linkLoop = &loop;
    ownedModel = std::make_unique<ControlDialogModel>(*core, std::move(services));
    model = ownedModel.get();
    // The stop's bounded wait on a clock of the test: each poll is a yield.
    model->SetLinkStopTimingForTest({[] { return int64_t{0}; }, [](std::chrono::milliseconds) { std::this_thread::yield(); }});
    // Waits by yielding, without a time limit, so the condition has to be one that the link thread
    // is bound to fulfil.
    const auto waitFor = [](const std::function<bool()>& condition) {
        while (!condition())
            std::this_thread::yield();
    };
    // Building the model does not start the thread; attaching a device does.
    EXPECT_FALSE(model->LinkThreadRunning());
    Attach(0);
    EXPECT_TRUE(model->LinkThreadRunning());
    // A running thread alone does not show that the loop gets the lock, so at least one counted
    // poll is awaited.
    waitFor([&] { return loop.polls.load() > 0; });
    ASSERT_TRUE(model->SetDriverFileName(driverPath.wstring(), true, 0));
    EXPECT_EQ(loop.runs.load(), 1) << "a running link thread is not started again";
    model->StopLink();
    // The stop returns only after the thread has ended, and the device is let go with it.
    EXPECT_FALSE(model->LinkThreadRunning());
    EXPECT_FALSE(core->HasDevice());
    // A new attach starts it again.
    Attach(0);
    EXPECT_TRUE(model->LinkThreadRunning());
    // The counter is raised on the new thread, which may not have got that far when the attach
    // returns. Hence the wait before the final comparison.
    waitFor([&] { return loop.runs.load() == 2; });
    EXPECT_EQ(loop.runs.load(), 2);
}

namespace {

// What the detection cycle reads under the device lock: the mode and the flags that
// say it is started.
class ModeRecordingLoop final : public ILinkLoop {
public:
    // The -1 is neither of the modes the test expects, so a state that was never recorded cannot
    // pass for one.
    struct Seen {
        int linkState = -1;
        bool driverLoaded = false;
        bool boardReady = false;
    };
    // Takes the pointer by reference because the loop is made before the model it watches. The
    // pointer must be set to the new model before the attach starts the thread.
    explicit ModeRecordingLoop(ControlDialogModel*& model) : m_model(model) {}
    void Run(MCBLinkCore& core, const std::function<bool()>& stopRequested) override
    {
        while (!stopRequested()) {
            {
                std::lock_guard<std::recursive_mutex> lock(core.DeviceLock());
                // All three values are read under one hold of the device lock, so a switch that
                // takes several steps under that lock shows either its old or its new state and
                // never a mixture.
                Seen now{m_model->LinkState(), m_model->DriverLoaded(), m_model->BoardReady()};
                // Taken inside the device lock, while the readers on the test thread take this
                // mutex alone, so the two locks cannot block each other.
                std::lock_guard<std::mutex> seenLock(m_mutex);
                m_seen = now;
                ++m_polls;
            }
            std::this_thread::yield();
        }
    }
    // The state seen by a poll that began after the call.
    Seen Next()
    {
        const long after = Polls();
        // Two further polls are needed. With 10 polls counted at the call, the 11th may have read
        // its state before the call; the 12th began after the 11th was counted and so after the
        // call.
        while (Polls() <= after + 1)
            std::this_thread::yield();
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_seen;
    }

private:
    long Polls()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_polls;
    }
    ControlDialogModel*& m_model;
    std::mutex m_mutex;
    Seen m_seen;
    long m_polls = 0;
};

}  // namespace

TEST_F(ControlDialogModelTest, TheTickBoxSwitchesModeAndFlagsInOneStep)
{
    ownedModel.reset();
    ModeRecordingLoop loop(model);
    ControlDialogServices services = Services();
    services.linkLoop = &loop;
    ownedModel = std::make_unique<ControlDialogModel>(*core, std::move(services));
    // Also the pointer the loop reads, so it has to be assigned before the attach below.
    model = ownedModel.get();
    model->SetLinkStopTimingForTest({[] { return int64_t{0}; }, [](std::chrono::milliseconds) { std::this_thread::yield(); }});
    Attach(0);
    ASSERT_TRUE(model->SetDriverFileName(driverPath.wstring(), true, 0));
    // The starting point: driver mode with both flags set, so the false values seen later are real
    // changes.
    ModeRecordingLoop::Seen seen = loop.Next();
    EXPECT_EQ(seen.linkState, 1);
    EXPECT_TRUE(seen.driverLoaded && seen.boardReady);

    // Ticked: the mode without a driver file, not started until Run.
    model->SetManageWithoutDriver(true);
    // Read before Run on purpose. If the mode changed first and the flags later, detection could
    // see mode 0 together with the driver's flags and work on a screen that is not set up for it.
    seen = loop.Next();
    EXPECT_EQ(seen.linkState, 0);
    EXPECT_FALSE(seen.driverLoaded) << "the driver's flags do not stay with the new mode";
    EXPECT_FALSE(seen.boardReady);
    ASSERT_TRUE(model->StartRunMode());
    seen = loop.Next();
    EXPECT_EQ(seen.linkState, 0);
    // Run makes the board ready in this mode too, although no driver is loaded.
    EXPECT_TRUE(seen.boardReady);

    // Unticked: the driver mode again, started by Run with the loaded driver.
    model->SetManageWithoutDriver(false);
    // The way back has the same rule: the readiness gained by Run in mode 0 must be gone as soon
    // as mode 1 is seen.
    seen = loop.Next();
    EXPECT_EQ(seen.linkState, 1);
    EXPECT_FALSE(seen.boardReady) << "the scan mode's readiness does not stay with the driver mode";
    // Unticking a box that is already clear must not prevent the Run that follows.
    model->SetManageWithoutDriver(false);
    // No file name is given again: the driver chosen at the beginning outlasted the time in the
    // other mode.
    ASSERT_TRUE(model->StartRunMode());
    seen = loop.Next();
    EXPECT_EQ(seen.linkState, 1);
    EXPECT_TRUE(seen.driverLoaded && seen.boardReady);
    // The link thread uses the loop, a local of this test, while the model belongs to the fixture.
    // The thread therefore has to end before the loop goes out of scope.
    model->StopLink();
}

TEST_F(ControlDialogModelTest, ConstructionReadsRunInfoTypeCodesAndReceivingCardTypes)
{
    struct Case {
        const char* name;
        const char* runInfo;  // null: no file
        uint32_t timeout;
        int count;
        int ubm;
    };
    // With no file the values are 5000, 2 and 0, and the last row expects the same for text or an
    // empty value, so an unreadable entry counts as missing and not as 0.
    const Case cases[] = {
        {"no run-info file", nullptr, 5000, 2, 0},
        {"all three values", "[version]\r\nversion=1.6.8\r\n[WriteSdram]\r\ntimeout=7000\r\ncount=4\r\n[UBM]\r\ncount=3\r\n", 7000, 4, 3},
        {"values that are no numbers", "[WriteSdram]\r\ntimeout=soon\r\ncount=\r\n[UBM]\r\ncount=x\r\n", 5000, 2, 0},
    };
    // These two lists are written once and serve all rows; only the run-info file changes between
    // them.
    std::ofstream(folder / "BoxDeviceTypeInfo.xml")
        << "<DeviceTypeInfo><Item><Name>BoxA</Name><Type>011111</Type></Item></DeviceTypeInfo>";
    std::ofstream(folder / "ReceiverConf.xml")
        << "<doc><item type=\"2\" name=\"CardA\" beta=\"\" v1=\"84\" v2=\"81\" v3=\"88\" v4=\"51\" v5=\"0\" v6=\"0\" v7=\"0\" v8=\"5\"/></doc>";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The user's copy of the run-info file, which the model reads.
        const std::filesystem::path runInfo = user.ConfigOf(folder) / "runinfo.ini";
        // Removed for every row, so the row without a file cannot find one left in the user's
        // folder.
        std::filesystem::remove(runInfo);
        std::filesystem::create_directories(runInfo.parent_path());
        if (c.runInfo)
            std::ofstream(runInfo, std::ios::binary) << c.runInfo;
        // A new core for each row, so that the type list starts empty and the expected size of 1
        // holds every time.
        MCBLinkCore fresh(*clock, LinkCoreSettings{}, serials);
        // Nothing is attached or started here: the construction alone must have read the files.
        ControlDialogModel made(fresh, Services());
        EXPECT_EQ(made.RunInfo().writeSdramTimeoutMs, c.timeout);
        EXPECT_EQ(made.RunInfo().writeSdramCount, c.count);
        EXPECT_EQ(made.RunInfo().ubmCount, c.ubm);
        EXPECT_EQ(made.BoxTypeText(L"BoxA"), L"011111");
        EXPECT_EQ(made.BoxTypeText(L"BoxZ"), L"") << "a model the file does not list";
        EXPECT_EQ(fresh.ReceiverTypes().Size(), 1u);
        // The key follows from the item's numbers: 84, 81, 88, 51 are 0x54, 0x51, 0x58, 0x33 in
        // hexadecimal, and the trailing 5 is v8.
        EXPECT_EQ(fresh.ReceiverTypes().Lookup(0x54515833, 0x5451583300000005ull).name, L"CardA");
    }
}

TEST_F(ControlDialogModelTest, ADriverFileRewrittenOnDiskIsLoadedAgainOnce)
{
    ownedModel.reset();
    PollingLoop loop;
    ControlDialogServices services = Services();
    services.linkLoop = &loop;
    ownedModel = std::make_unique<ControlDialogModel>(*core, std::move(services));
    model = ownedModel.get();
    model->SetLinkStopTimingForTest({[] { return int64_t{0}; }, [](std::chrono::milliseconds) { std::this_thread::yield(); }});
    Attach(0);
    ASSERT_TRUE(model->SetDriverFileName(driverPath.wstring(), true, 0));
    const int starts = startup.calls;
    EXPECT_TRUE(model->DriverWatchRunning());
    // The timer is called by hand here. It returns whether the driver was loaded again.
    EXPECT_FALSE(model->OnDriverReloadTimer()) << "the file is as it was loaded";

    // Only the write time moves, not the content, so the reload goes by the time alone. Ten
    // seconds are enough to show even on a file system with coarse times.
    const auto rewritten = std::filesystem::last_write_time(driverPath) + std::chrono::seconds(10);
    std::filesystem::last_write_time(driverPath, rewritten);
    EXPECT_TRUE(model->OnDriverReloadTimer());
    EXPECT_EQ(startup.calls, starts + 1) << "the driver was switched to again";
    EXPECT_TRUE(model->DriverLoaded());
    EXPECT_TRUE(model->DriverWatchRunning()) << "watching the file as loaded now";
    // The reload took over the new time. Without that, every tick would find a difference and
    // start the driver again.
    EXPECT_FALSE(model->OnDriverReloadTimer());
    EXPECT_EQ(startup.calls, starts + 1);

    ASSERT_TRUE(model->SetDriverFileName(L"", false, 0));
    EXPECT_FALSE(model->DriverWatchRunning()) << "no driver file to watch";
    // The file is changed once more after the driver mode has ended, so the false below comes from
    // the missing watch and not from an unchanged file.
    std::filesystem::last_write_time(driverPath, rewritten + std::chrono::seconds(10));
    EXPECT_FALSE(model->OnDriverReloadTimer());
    model->StopLink();
}

TEST_F(ControlDialogModelTest, WithoutADriverTheScanListsThePortsCardsAndTheShownPort)
{
    model->SetManageWithoutDriver(true);
    ASSERT_TRUE(model->StartRunMode());
    int rebuilds = 0;
    std::vector<int> counts;
    // Both callbacks only record: how often the rows are asked to be rebuilt and which totals are
    // reported.
    model->CardScan().restartRowsTimer = [&] { ++rebuilds; };
    model->CardScan().setBoxCount = [&](int total) { counts.push_back(total); };
    {
        // The scan is called here with the device lock held, in the way the link thread works.
        std::lock_guard<std::recursive_mutex> lock(core->DeviceLock());
        EXPECT_EQ(model->ScanReceiverCards(), 1);
        ASSERT_EQ(model->ScanEntries().size(), 2u);
        EXPECT_EQ(model->ScanEntries()[0].cards.size(), 3u);
        EXPECT_EQ(model->ScanEntries()[1].cards.size(), 2u);
    }
    EXPECT_EQ(rebuilds, 1);
    // One report for the whole scan, with 3 + 2 = 5 cards, and not one for each port.
    EXPECT_EQ(counts, std::vector<int>{5});

    // Called without the device lock, unlike the scan. From here on port 1 alone is marked as
    // shown.
    model->ShowScanPort(1);
    EXPECT_EQ(model->ScanEntries()[0].shown, 0);
    EXPECT_EQ(model->ScanEntries()[1].shown, 1);
    EXPECT_EQ(rebuilds, 2) << "the rows are rebuilt for the port shown";
    EXPECT_FALSE(core->BusyFlag());
    // The card goes missing on port 0, which is hidden now: its list must shrink from 3 to 2
    // without disturbing the rows of port 1.
    card->Port(0).Card(2)->SetPresent(false);
    {
        std::lock_guard<std::recursive_mutex> lock(core->DeviceLock());
        model->ScanReceiverCards();
    }
    EXPECT_EQ(model->ScanEntries()[0].cards.size(), 2u);
    EXPECT_EQ(rebuilds, 2) << "a change on a port not shown leaves the rows";
}

TEST_F(ControlDialogModelTest, ScannedCardsReachTheCardRowsOnTheModelsThread)
{
    model->SetManageWithoutDriver(true);
    ASSERT_TRUE(model->StartRunMode());
    CardGridModel rows;
    int changedCells = 0;
    // Counts change signals, so the test can tell an update of one cell from a refresh of
    // everything.
    QObject::connect(&rows, &QAbstractItemModel::dataChanged, [&] { ++changedCells; });
    const auto scan = [&] {
        std::lock_guard<std::recursive_mutex> lock(core->DeviceLock());
        model->ScanReceiverCards();
    };
    {
        // Lives in its own block, because the end of the test is about what happens once it has
        // been destroyed.
        CardGridFeed feed(*model, rows, 1);
        scan();
        EXPECT_EQ(rows.rowCount(), 0) << "the rows change only on the model's thread";
        // The scan only leaves the change waiting for the model's thread; running the event loop
        // here delivers it.
        QCoreApplication::processEvents();
        ASSERT_EQ(rows.rowCount(), 5);
        // Rows 0 to 2 are the three cards of port 0, so row 3 is the first card of port 1.
        EXPECT_EQ(rows.CellAt(3, 3).text, L"P1");

        card->Port(0).Card(1)->SetInfoByte(9, 64);  // its first brightness code
        scan();
        QCoreApplication::processEvents();
        EXPECT_EQ(changedCells, 1) << "only the brightness cell of that card";
        // Code 64 is shown as 50 per cent, which makes 128 the full value. The other two colours
        // of this card are still 0.
        EXPECT_EQ(rows.CellAt(1, 2).text, L"50%,0%,0%");
        EXPECT_EQ(rows.rowCount(), 5) << "no rebuild";

        model->ShowScanPort(0);
        QCoreApplication::processEvents();
        EXPECT_EQ(rows.rowCount(), 3) << "the cards of port 0";
    }
    // Port 0, the one shown, now has two cards. A feed still connected would bring the rows down
    // to 2, so the unchanged 3 shows that nothing is passed on.
    card->Port(0).Card(0)->SetPresent(false);
    scan();
    QCoreApplication::processEvents();
    EXPECT_EQ(rows.rowCount(), 3) << "a feed that has gone passes nothing on";
}
