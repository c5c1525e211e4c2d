#pragma once
// The whole stack on the simulated card: the link core over Sorrent's device
// object over the transport interface. Device number 2; port 0 has three
// receiving cards (target flag 1), port 1 two (target flag 0); their addresses are
// issued by the port broadcast.

#include "Halvern/link/MCBLinkCore.h"
#include "ServiceFaultDevice.h"
#include "SimLinkClock.h"
#include "Sorrent/CLPC23XXChipComm.h"
#include "common/usb/sim/SimulatedUsbBus.h"
#include "support/ScopedUserFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

class LinkFixture : public ::testing::Test {
protected:
    static constexpr uint16_t kDeviceNumber = 2;

    void SetUp() override { Start(false, 2); }

    void Start(bool extendedBlocks, int deviceType)
    {
        core.reset();
        bus = std::make_shared<sim::SimulatedUsbBus>();
        card = &bus->AddCard();
        card->SetLogging(true);  // the tests read the transfer log
        card->SetDeviceNumber(kDeviceNumber);
        for (int i = 0; i < 3; ++i)
            card->Port(0).AddCard();
        for (int i = 0; i < 2; ++i)
            card->Port(1).AddCard();
        clock = std::make_unique<SimLinkClock>(bus->Clock());
        dumpFolder = std::filesystem::temp_directory_path() /
                     ("halvern_link_" + std::to_string(::getpid()) + "_" +
                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        LinkCoreSettings settings;
        settings.extendedBlocks = extendedBlocks;
        settings.dumpFolder = dumpFolder.string() + "/";
        core = std::make_unique<MCBLinkCore>(*clock, settings, serials);
        DeviceObjectSetup setup;
        setup.path = bus->PathOf(0);
        setup.deviceNumber = kDeviceNumber;
        setup.deviceType = deviceType;
        device = new CLPC23XXChipComm(bus, setup);
        faults = new ServiceFaultDevice(device);  // released by the core with the device object behind it
        core->AttachDevice(faults);
        core->SetPortTargetFlag(0, 1);
        core->SetPortTargetFlag(1, 0);
        uint32_t status = 0;
        ASSERT_TRUE(core->Writer().SendPortBroadcastCommand(0, status));
        ASSERT_TRUE(core->Writer().SendPortBroadcastCommand(1, status));
        card->ClearLog();
    }

    void TearDown() override
    {
        core.reset();
        std::error_code error;
        std::filesystem::remove_all(dumpFolder, error);
    }

    int PassedPackets() const { return card->ServiceCount(ledcard::kServicePassPacket); }

    std::shared_ptr<sim::SimulatedUsbBus> bus;
    sim::SimulatedSendingCard* card = nullptr;
    std::unique_ptr<SimLinkClock> clock;
    PacketSerialCounter serials;
    std::filesystem::path dumpFolder;
    // The user's folders of the test (what the controller manager keeps per card).
    testsupport::ScopedUserFolders user{std::filesystem::temp_directory_path() /
                                        ("halvern_user_" + std::to_string(::getpid()) + "_" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name())};
    std::unique_ptr<MCBLinkCore> core;
    CLPC23XXChipComm* device = nullptr;
    ServiceFaultDevice* faults = nullptr;
};
