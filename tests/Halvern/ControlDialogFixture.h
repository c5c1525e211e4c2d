/*
 * Gives each dialog test a fresh simulated bus, link core and model, together with doubles that
 * record what the model sends out. SetUp writes the driver file and calls Start, which clears away
 * the old model and core, builds new ones and lets Attach connect the device. Services hands the
 * model plain pointers to fixture members, so those members have to outlive it. A test may call
 * Start again for another device type, or without a model when it places its own over the core.
 */
#pragma once
// A controller management dialog's model over the whole link stack on the
// simulated card (device number 2; three receiving cards on port 0, two on
// port 1), with a physical-screen driver file built by the design-file builder
// and read by the physical-screen reader.

#include "Halvern/models/ControlDialogModel.h"
#include "Halvern/ui/QtPictureDecoder.h"
#include "Morvessa/CParsePhysicsScreenData.h"
#include "ServiceFaultDevice.h"
#include "SimLinkClock.h"
#include "Sorrent/CLPC23XXChipComm.h"
#include "support/DesignFiles/PdtBuilder.h"
#include "common/usb/sim/SimulatedUsbBus.h"
#include "support/ScopedUserFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <vector>
#include <unistd.h>

// The sending card's start-up for the tests: it opens the receiving cards for
// writes, switches the display off, builds the memory data and closes the cards
// again; armed to fail, it stops half-way, as a start-up that lost the card does.
class SteppedStartup final : public ISenderStartup {
public:
    // Returns 1 on success and 0 when fail is set, and throws when fault is set; fail is tested
    // first, so it wins if both are set. Either failure leaves before the memory data is built and
    // before the second loop runs. The call is counted in every case.
    int InitMCB(MCBLinkCore& core) override
    {
        ++calls;
        for (int port = 0; port < 2; ++port)
            core.Writer().EnableSDRAMWritePretect(port, 255, true);
        core.Sender().SendSenderDisplayFlag(false);
        if (fail)
            return 0;
        if (fault)
            throw std::runtime_error("card gone");
        core.BuildSenderMemoryData();
        for (int port = 0; port < 2; ++port)
            core.Writer().EnableSDRAMWritePretect(port, 255, false);
        return 1;
    }
    bool fail = false;
    bool fault = false;
    int calls = 0;
};

class ReaderSource final : public IScreenDataSource {
public:
    // Makes a new reader at each call and keeps no pointer to it, so nothing here frees it. The
    // empty callback drops whatever text the reader reports.
    IPhysicsScreenDataInterface* CreateScreenData() override
    {
        return new morvessa::CParsePhysicsScreenData([](const std::string&) {});
    }
};

class RecordedAssociation final : public IDriverAssociation {
public:
    // Keeps the calls in order and keeps repeats, so a test can check how often an association was
    // made as well as its content.
    void SetDeviceDriverAssociation(const std::array<uint8_t, 8>& key, const std::wstring& path) override
    {
        calls.emplace_back(key, path);
    }
    std::vector<std::pair<std::array<uint8_t, 8>, std::wstring>> calls;
};

class RecordedView final : public IControlDialogView {
public:
    void Post(const ControlDialogViewUpdate& update) override { updates.push_back(update); }
    // Kind and value must match within one and the same update. Order and number of matches are
    // not looked at; a test that cares about them reads updates directly.
    bool Has(ControlDialogViewUpdate::Kind kind, int value) const
    {
        for (const ControlDialogViewUpdate& update : updates)
            if (update.kind == kind && update.value == value)
                return true;
        return false;
    }
    std::vector<ControlDialogViewUpdate> updates;
};

class ControlDialogFixture : public ::testing::Test {
protected:
    static constexpr uint16_t kDeviceNumber = 2;
    static constexpr std::array<uint8_t, 8> kDeviceKey = {0, 0x01, 0x02, 0x03, 0x0A, 0x0B, 0x0C, 0};

    void SetUp() override
    {
        // Process id and test name keep parallel runs apart: process 4711 running
        // NoDriverColumnSet gets hvd_4711_NoDriverColumnSet.
        folder = std::filesystem::temp_directory_path() /
                 ("hvd_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // An earlier process with the same id may have left this folder behind, so it is emptied
        // before use.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        userData = user.DataOf(folder) / "userdata";
        driverPath = folder / "stage.PDT";
        // Binary mode keeps the bytes unchanged, and the temporary stream closes at the end of the
        // statement, so the file is complete before Start runs.
        std::ofstream(driverPath, std::ios::binary) << designfiles::BuildPdt(designfiles::SamplePdt()).bytes;
        Start(0);
    }

    void TearDown() override
    {
        // The model holds a reference to the core and has to go first.
        ownedModel.reset();
        ownedCore.reset();
        // The overload with an error code does not throw, so a file that cannot be removed does
        // not fail the test.
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    ControlDialogServices Services()
    {
        ControlDialogServices services;
        services.startup = &startup;
        services.screenData = &source;
        services.association = &association;
        services.view = &view;
        services.pictureDecoder = DecodePictureWithQt;
        services.displayRate = [] { return 0; };
        services.programFolder = folder;
        services.userDataFolder = userData;
        services.version = [] { return ProgramVersion{1, 6, 1}; };
        return services;
    }

    // A new card and core; the model over them unless the test makes its own.
    void Start(int deviceType, bool withModel = true)
    {
        // The bus and clock are replaced below, and the old core was built over them, so model and
        // core are dropped before that.
        ownedModel.reset();
        ownedCore.reset();
        bus = std::make_shared<sim::SimulatedUsbBus>();
        card = &bus->AddCard();
        card->SetLogging(true);  // the tests read the transfer log
        card->SetDeviceNumber(kDeviceNumber);
        for (int i = 0; i < 3; ++i)
            card->Port(0).AddCard();
        for (int i = 0; i < 2; ++i)
            card->Port(1).AddCard();
        clock = std::make_unique<SimLinkClock>(bus->Clock());
        LinkCoreSettings settings;
        settings.dumpFolder = (folder / "LOG").string() + "/";
        ownedCore = std::make_unique<MCBLinkCore>(*clock, settings, serials);
        // The plain pointer stays usable when a test moves ownedCore into an object of its own.
        core = ownedCore.get();
        if (withModel) {
            ownedModel = std::make_unique<ControlDialogModel>(*core, Services());
            model = ownedModel.get();
            Attach(deviceType);
        }
    }

    // Needs bus, core and model to be set. After Start without a model, the test sets model itself
    // and then calls this. A failed ASSERT here only returns from this helper, not from the test.
    void Attach(int deviceType)
    {
        DeviceObjectSetup setup;
        setup.path = bus->PathOf(0);
        setup.deviceNumber = kDeviceNumber;
        setup.deviceType = deviceType;
        // The fixture keeps a plain pointer to reach the device after handing it to the model, and
        // never deletes it itself.
        faults = new ServiceFaultDevice(new CLPC23XXChipComm(bus, setup));
        model->SetDeviceKey(kDeviceKey);
        model->AttachDevice(faults);
        core->SetPortTargetFlag(0, 1);
        core->SetPortTargetFlag(1, 0);
        uint32_t status = 0;
        ASSERT_TRUE(core->Writer().SendPortBroadcastCommand(0, status));
        ASSERT_TRUE(core->Writer().SendPortBroadcastCommand(1, status));
        // Drops the transfers of the set-up, so the log a test reads begins with its own work.
        card->ClearLog();
    }

    std::filesystem::path folder, userData, driverPath;
    // The user's folders of the test (what the controller manager keeps per card).
    testsupport::ScopedUserFolders user{std::filesystem::temp_directory_path() /
                                        ("hvd_user_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name())};
    std::shared_ptr<sim::SimulatedUsbBus> bus;
    sim::SimulatedSendingCard* card = nullptr;
    std::unique_ptr<SimLinkClock> clock;
    PacketSerialCounter serials;
    SteppedStartup startup;
    ReaderSource source;
    RecordedAssociation association;
    RecordedView view;
    // Members are destroyed in reverse order, so declaring core and model after the clock, the
    // serial counter and the doubles keeps those alive longer.
    std::unique_ptr<MCBLinkCore> ownedCore;
    MCBLinkCore* core = nullptr;
    std::unique_ptr<ControlDialogModel> ownedModel;
    ControlDialogModel* model = nullptr;
    ServiceFaultDevice* faults = nullptr;
};
