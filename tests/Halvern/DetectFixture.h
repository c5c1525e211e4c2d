/*
 * Builds what a link-mode test runs on: bus, sending card, core with its device, box types and
 * logic screens, and last a LinkModeContext whose callbacks reach back into the fixture. Start
 * first discards the old context and core, so a test can call it again with other card counts or
 * another device type. Boxes and cards are added in step, so Box and Card with the same port and
 * index give a matching pair. A test changes a box's type through its designLink, which is looked
 * up at each request.
 */
#pragma once
// The detection cycle's link modes on the simulated card: device number 2, port 0
// with four receiving cards (target flag 1), port 1 with three (target flag 0),
// one logic screen per port whose boxes are the cards in connection order, every
// box of type A unless a test gives it another type. Type A's box template is
// a known pattern; the cards hold it in SDRAM unless a test spoils it.

#include "Halvern/detect/BoxTypeData.h"
#include "Halvern/detect/LinkModeContext.h"
#include "Halvern/link/LinkOperationState.h"
#include "Halvern/link/MCBLinkCore.h"
#include "ServiceFaultDevice.h"
#include "SimLinkClock.h"
#include "Sorrent/CLPC23XXChipComm.h"
#include "platform/LedCardFirmware.h"
#include "common/usb/sim/SimulatedUsbBus.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <unistd.h>

class DetectFixture : public ::testing::Test {
protected:
    static constexpr uint16_t kDeviceNumber = 2;
    using Bytes = std::vector<uint8_t>;

    void SetUp() override { Start({4, 3}, 2); }

    // Builds a type whose contents follow from the seed, so two seeds give templates that can be
    // told apart.
    static BoxTypeData MakeType(uint8_t seed, int templateNumber)
    {
        BoxTypeData type;
        type.templateMain.resize(4096);
        // The cast keeps the low byte: seed 0x11 gives 0x11, 0x18, 0x1F and so on, and at i = 35
        // the sum 262 wraps to 6.
        for (size_t i = 0; i < type.templateMain.size(); ++i)
            type.templateMain[i] = static_cast<uint8_t>(seed + i * 7);
        // The two masks make the parts differ from each other: seed 0x11 gives 0x4B here and 0xB4
        // in the third part.
        type.templateSecond.assign(BoxTypeData::kSecondPartSize, static_cast<uint8_t>(seed ^ 0x5A));
        type.templateThird.assign(BoxTypeData::kThirdPartSize, static_cast<uint8_t>(seed ^ 0xA5));
        // Has to follow the filling of the three parts, as the check values are taken from their
        // contents.
        type.ComputeTemplateCrcs(4);
        type.templateNumber = templateNumber;
        type.boxTemplateData.assign(64, static_cast<uint8_t>(seed + 1));
        type.verifyDataSize = ledcard::kVerifyImageSize;
        return type;
    }

    void Start(std::array<int, 2> cards, int deviceType)
    {
        // The context refers to the core and the clock, and the core to the clock, so they go in
        // this order before the clock is replaced.
        context.reset();
        core.reset();
        bus = std::make_shared<sim::SimulatedUsbBus>();
        card = &bus->AddCard();
        card->SetLogging(true);  // the tests read the transfer log
        card->SetDeviceNumber(kDeviceNumber);
        // The same number goes into the device setup below, so card and device object agree on the
        // type.
        card->PresentModel(deviceType);
        clock = std::make_unique<SimLinkClock>(bus->Clock());
        // Only the path is formed here; this fixture does not create the folder.
        folder = std::filesystem::temp_directory_path() /
                 ("halvern_detect_" + std::to_string(::getpid()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        LinkCoreSettings settings;
        settings.dumpFolder = (folder / "log").string() + "/";
        core = std::make_unique<MCBLinkCore>(*clock, settings, serials);
        DeviceObjectSetup setup;
        setup.path = bus->PathOf(0);
        setup.deviceNumber = kDeviceNumber;
        setup.deviceType = deviceType;
        faults = new ServiceFaultDevice(new CLPC23XXChipComm(bus, setup));
        core->AttachDevice(faults);
        core->SetPortTargetFlag(0, 1);
        core->SetPortTargetFlag(1, 0);

        // The order matters: designLink is the index into this list, so 0 means the type with seed
        // 0x11 and 1 the one with seed 0x77.
        types.clear();
        types.push_back(MakeType(0x11, 1));
        types.push_back(MakeType(0x77, 2));
        auto& groups = core->LogicScreenGroups();
        groups.clear();
        groups.resize(2);
        for (int port = 0; port < 2; ++port) {
            groups[static_cast<size_t>(port)].screens.push_back(std::make_unique<LogicScreenRecord>());
            for (int i = 0; i < cards[static_cast<size_t>(port)]; ++i) {
                sim::SimulatedReceiverCard& c = card->Port(port).AddCard();
                // Each card starts with the image of type 0, the type its box is given below, so
                // card and box match until a test changes one of them.
                c.WriteSdramDirect(0, types[0].TemplateImage());
                LogicScreenBoxRecord& box = groups[static_cast<size_t>(port)].screens[0]->boxes.emplace_back();
                // The index starts again at 0 on each port, so a receiver is identified only by
                // port and index together.
                box.receiverIndex = static_cast<uint16_t>(i);
                box.designLink = 0;
            }
        }
        context = std::make_unique<LinkModeContext>(*core, *clock, state);
        // A negative designLink or one past the list gives null. With two types, -1 and 2 both do,
        // which lets a test have a box of unknown type.
        context->boxType = [this](const LogicScreenBoxRecord& box) -> const BoxTypeData* {
            return box.designLink >= 0 && static_cast<size_t>(box.designLink) < types.size()
                       ? &types[static_cast<size_t>(box.designLink)]
                       : nullptr;
        };
        // Collects the masks per box in the order of the calls; the box's address is the key.
        context->refreshRow = [this](LogicScreenBoxRecord& box, int32_t mask) { refreshes[&box].push_back(mask); };
        context->verifyFolder = folder / "verify";
    }

    void TearDown() override
    {
        context.reset();
        core.reset();
        std::error_code error;
        std::filesystem::remove_all(folder, error);
    }

    // The list is walked from its start with no range check, so index has to be below the number
    // of boxes on the port. The result is a reference, so changes reach the core's own record.
    LogicScreenBoxRecord& Box(int port, int index)
    {
        auto& boxes = core->LogicScreenGroups()[static_cast<size_t>(port)].screens[0]->boxes;
        auto it = boxes.begin();
        std::advance(it, index);
        return *it;
    }
    sim::SimulatedReceiverCard& Card(int port, int index) { return *card->Port(port).Card(index); }
    // Lists port 0 before port 1, each in index order, and leaves out positions without a card.
    // The default set-up gives seven.
    std::vector<sim::SimulatedReceiverCard*> AllCards()
    {
        std::vector<sim::SimulatedReceiverCard*> all;
        for (int port = 0; port < 2; ++port)
            for (int i = 0; i < card->Port(port).CardCount(); ++i)
                if (sim::SimulatedReceiverCard* c = card->Port(port).Card(i))
                    all.push_back(c);
        return all;
    }
    // Every 1024-byte CRC the card would compute over its template differs when
    // its image does not hold the type's parts.
    void SpoilTemplate(int port, int index) { Card(port, index).WriteSdramDirect(0, Bytes(4096, 0xEE)); }

    std::shared_ptr<sim::SimulatedUsbBus> bus;
    sim::SimulatedSendingCard* card = nullptr;
    std::unique_ptr<SimLinkClock> clock;
    PacketSerialCounter serials;
    std::filesystem::path folder;
    std::unique_ptr<MCBLinkCore> core;
    ServiceFaultDevice* faults = nullptr;
    LinkOperationState state;
    // The context hands out pointers to these elements, so adding types while such a pointer is in
    // use could leave it dangling.
    std::vector<BoxTypeData> types;
    std::unique_ptr<LinkModeContext> context;
    std::map<LogicScreenBoxRecord*, std::vector<int32_t>> refreshes;
};
