// The device manager against the simulated bus: enumeration, identification,
// device numbers, arrivals and removals reaching a listener.

#include "SorrentTestHost.h"
#include "common/usb/UsbTransportChoice.h"
#include "common/usb/sim/StandInBus.h"

#include "platform/LedCardFirmware.h"

namespace {

// Card codes of the test's SenderConf.xml.
constexpr uint32_t kCodeAlpha = 0x01020304;  // type 1, version low word 5
constexpr uint32_t kCodeBeta = 0x01020305;   // type 2, version low word 9
// The attributes v1 to v4 are the bytes of the card code, highest first: 1, 2, 3, 4 give
// 0x01020304. The attribute v8 is the low word of the version. The second and third items share
// the code 0x01020305 on purpose, so that one has to replace the other.
const char* kItems =
    "<item type=\"1\" name=\"Alpha\" beta=\"false\" v1=\"1\" v2=\"2\" v3=\"3\" v4=\"4\" v5=\"0\" v6=\"0\" v7=\"0\" v8=\"5\"/>\n"
    "<item type=\"9\" name=\"Replaced\" beta=\"false\" v1=\"1\" v2=\"2\" v3=\"3\" v4=\"5\" v5=\"0\" v6=\"0\" v7=\"0\" v8=\"1\"/>\n"
    "<item type=\"2\" name=\"Beta\" beta=\"false\" v1=\"1\" v2=\"2\" v3=\"3\" v4=\"5\" v5=\"0\" v6=\"0\" v7=\"0\" v8=\"9\"/>\n"
    "<item type=\"3\" name=\"Gamma\" beta=\"true\" v1=\"1\" v2=\"2\" v3=\"3\" v4=\"6\" v5=\"0\" v6=\"0\" v7=\"0\" v8=\"0\"/>\n";

// Plugs in a card whose serial differs from the others only in its last byte, so the cards of one
// test need different numbers. The bus keeps the card; the caller gets a reference to it.
sim::SimulatedSendingCard& AddCard(sim::SimulatedUsbBus& bus, uint8_t serial, uint32_t code, uint32_t versionLow)
{
    sim::SimulatedSendingCard& card = bus.AddCard();
    card.SetLogging(true);  // the tests read the transfer log
    // The remainder keeps the second argument within 0 to 15 for whatever serial is passed.
    card.SetSerial({0x10, 0x20, 0x30, 0x40, 0x50, serial}, serial % 16);
    card.SetCardCode(code, versionLow);
    return card;
}

}  // namespace

TEST_F(SorrentTest, ThreeCardsArriveWithTheirNamesAndNumbers)
{
    struct Row {
        const char* name;
        uint32_t code;
        uint32_t versionLow;
        int type;
        const wchar_t* cardName;
    };
    // Beta is listed with version 9, so a card with version 8 lies below it and gets the suffix,
    // while its type stays 2. A code that no item has gives type 0 and an empty name, yet the card
    // still arrives and takes a number.
    const Row rows[] = {
        {"listed card", kCodeAlpha, 5, 1, L"Alpha"},
        {"version below the item's", kCodeBeta, 8, 2, L"Beta - beta"},
        {"unknown card code", 0xDEADBEEF, 0, 0, L""},
    };
    std::vector<sim::DeviceId> ids;
    for (size_t i = 0; i < std::size(rows); ++i)
        ids.push_back(AddCard(*bus, static_cast<uint8_t>(i + 1), rows[i].code, rows[i].versionLow).Id());
    // Three cards were added before it, so this one has index 3 on the bus. Its log shows whether
    // enumeration sent it anything.
    sim::SimulatedSendingCard& foreign = bus->AddCard();
    foreign.SetUsbIds(0x1234, 0x5678);
    foreign.SetLogging(true);
    StartPlugin(kItems);

    Refresh();

    // The loop below indexes both lists, so a wrong size has to end the test first.
    ASSERT_EQ(listener.changes.size(), std::size(rows));
    const std::vector<DeviceEntry> devices = manager->Devices();
    ASSERT_EQ(devices.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(listener.changes[i].event, DEVICE_EVENT_ARRIVED) << rows[i].name;
        EXPECT_EQ(listener.changes[i].id, ids[i]) << rows[i].name;
        EXPECT_EQ(listener.changes[i].name, rows[i].cardName) << rows[i].name;
        EXPECT_EQ(devices[i].cardType, rows[i].type) << rows[i].name;
        // Numbers start at 0 and follow the order in which the cards were plugged in.
        EXPECT_EQ(devices[i].deviceNumber, i) << rows[i].name;
    }
    EXPECT_EQ(manager->CountPresentDevices(), 3);
    EXPECT_TRUE(foreign.Log().empty()) << "nothing is sent to another USB device";
    EXPECT_EQ(bus->OpenCount(3), 0);
}

TEST_F(SorrentTest, TypeTableTakesTheLastItemOfACodeAndItsBetaMark)
{
    StartPlugin(kItems);
    const CSenderTypeTable& table = manager->TypeTable();
    // Four items were loaded, but two have the same code, which leaves three entries.
    EXPECT_EQ(table.Size(), 3u);
    // The lookup key holds the card code in its upper 32 bits and the low version word beneath:
    // here 0x0102030500000009. The cast to 64 bits has to come before the shift, since shifting a
    // 32-bit value by 32 is undefined.
    EXPECT_EQ(table.Classify((uint64_t{kCodeBeta} << 32) | 9).type, 2) << "later item replaced the earlier one";
    // Version 7 is above the item's 0, so the suffix can't come from the version comparison and
    // must come from the attribute.
    EXPECT_EQ(table.Classify((uint64_t{0x01020306} << 32) | 7).name, L"Gamma - beta") << "beta attribute";
    // A file that can't be found leaves the table empty; loading it doesn't stop the program.
    CSenderTypeTable missing;
    missing.Load(L"/nonexistent/SenderConf.xml");
    EXPECT_EQ(missing.Size(), 0u);
}

TEST_F(SorrentTest, TheShippedTypeTableNamesTheThreeCardModels)
{
    // Each model of the simulated card presents its card code; the file shipped in
    // the controller's program folder must name every one with its type.
    struct Row {
        int type;
        uint32_t code;
    };
    const Row rows[] = {{1, ledcard::kSenderCardCodeType1}, {2, ledcard::kSenderCardCodeType2}, {3, ledcard::kSenderCardCodeType3}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        sim::SimulatedSendingCard& card = bus->AddCard();
        // The last byte differs per card, which gives each model an id of its own.
        card.SetSerial({0x10, 0x20, 0x30, 0x40, 0x50, static_cast<uint8_t>(i + 1)});
        card.PresentModel(rows[i].type);
    }
    StartPluginWith(std::filesystem::path(SHIPPED_DATA_DIR) / "controller" / "SenderConf.xml");
    EXPECT_EQ(manager->TypeTable().Size(), 3u) << "three items with distinct card codes";
    Refresh();
    const std::vector<DeviceEntry> devices = manager->Devices();
    ASSERT_EQ(devices.size(), std::size(rows));
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(devices[i].cardType, rows[i].type) << "model " << rows[i].type;
        EXPECT_FALSE(devices[i].cardName.empty()) << "model " << rows[i].type;
        // A suffix here would mean that the simulated card presents a version below the one in the
        // shipped file, or that the item is marked as beta.
        EXPECT_EQ(devices[i].cardName.find(L"beta"), std::wstring::npos) << "model " << rows[i].type;
        // Looks the constant up directly, without the card in between, so a constant that drifts
        // from the file is noticed by itself.
        EXPECT_EQ(manager->TypeTable().Classify((uint64_t{rows[i].code} << 32) | ledcard::kSenderCardVersionLow).type,
                  rows[i].type)
            << "the controller's constant of model " << rows[i].type;
    }
}

// The simulated card a program is started with (--simulated-card[=TYPE]) is of the
// device type asked for, so that the pages of every type can be reached without
// hardware; a setting that is no type gives type 1.
TEST_F(SorrentTest, TheStandInCardIsOfTheChosenDeviceType)
{
    // The whole text has to be a type. "23" begins with a valid digit, but reading just that digit
    // would give 2 where 1 is expected.
    const struct {
        const char* setting;  // LEDSUITE_SIMULATED_CARD_TYPE; null: unset
        int type;
    } rows[] = {{nullptr, 1}, {"1", 1}, {"2", 2}, {"3", 3}, {"4", 1}, {"x", 1}, {"23", 1}};
    // The process's settings are put back at the end.
    const char* before = std::getenv(usbchoice::kSimulatedTypeVariable);
    // The text is copied because a later setenv or unsetenv may change what the pointer from
    // getenv refers to. Afterwards the pointer only tells a variable that was set from one that
    // was not, so that an unset one is removed again and not left empty.
    const std::string kept = before ? before : "";
    const char* transportBefore = std::getenv(usbchoice::kTransportVariable);
    const std::string transportKept = transportBefore ? transportBefore : "";
    for (const auto& row : rows) {
        SCOPED_TRACE(row.setting ? row.setting : "unset");
        if (row.setting)
            ::setenv(usbchoice::kSimulatedTypeVariable, row.setting, 1);
        else
            ::unsetenv(usbchoice::kSimulatedTypeVariable);
        EXPECT_EQ(usbchoice::SimulatedCardType(), row.type);
    }
    // The stand-in card of type 3 is listed with the shipped type table as a card of type 3.
    bus = sim::MakeStandInBus(3);
    StartPluginWith(std::filesystem::path(SHIPPED_DATA_DIR) / "controller" / "SenderConf.xml");
    Refresh();
    const std::vector<DeviceEntry> devices = manager->Devices();
    ASSERT_EQ(devices.size(), 1u);
    EXPECT_EQ(devices[0].cardType, 3);
    // The loop left the variable at "23", which reads as type 1, so the 3 expected below can only
    // come from this choice.
    usbchoice::ChooseSimulated(3);
    EXPECT_EQ(usbchoice::Chosen(), usbchoice::Transport::Simulated);
    EXPECT_EQ(usbchoice::SimulatedCardType(), 3);
    if (transportBefore)
        ::setenv(usbchoice::kTransportVariable, transportKept.c_str(), 1);
    else
        ::unsetenv(usbchoice::kTransportVariable);
    if (before)
        ::setenv(usbchoice::kSimulatedTypeVariable, kept.c_str(), 1);
    else
        ::unsetenv(usbchoice::kSimulatedTypeVariable);
}

TEST_F(SorrentTest, GetDeviceHandsOutOneObjectPerCard)
{
    const sim::DeviceId id = AddCard(*bus, 1, kCodeAlpha, 5).Id();
    StartPlugin(kItems);
    Refresh();

    ILPC23XXChipCommInterface* device = manager->GetDevice(id.data());
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(device->GetDeviceType(), 1);
    EXPECT_EQ(device->GetDeviceNumber(), 0);
    EXPECT_EQ(std::wstring(device->GetDevicePath()), L"sim:1");
    // The first object is still held at this point, and the manager doesn't hand out a second one
    // for the same card.
    EXPECT_EQ(manager->GetDevice(id.data()), nullptr) << "second request";
    sim::DeviceId unknown = id;
    // Flipping one bit gives an id that belongs to no card on the bus.
    unknown[7] ^= 1;
    EXPECT_EQ(manager->GetDevice(unknown.data()), nullptr) << "unknown id";
    device->Release();
}

// Removals and arrivals take separate refreshes: the one that finds a card gone reports just that,
// and the card plugged in meanwhile waits for the next one.
TEST_F(SorrentTest, UnplugReachesTheListenerBeforeANewCardIsLookedFor)
{
    const sim::DeviceId first = AddCard(*bus, 1, kCodeAlpha, 5).Id();
    AddCard(*bus, 2, kCodeAlpha, 5);
    StartPlugin(kItems);
    Refresh();
    // Drops the two arrivals, so the sizes and indexes below count from the unplugging on.
    listener.changes.clear();

    bus->Unplug(0);
    const sim::DeviceId third = AddCard(*bus, 3, kCodeAlpha, 5).Id();
    Refresh();
    ASSERT_EQ(listener.changes.size(), 1u) << "the removal alone";
    EXPECT_EQ(listener.changes[0].event, DEVICE_EVENT_REMOVED);
    EXPECT_EQ(listener.changes[0].id, first);
    EXPECT_FALSE(listener.changes[0].hasName);

    Refresh();
    ASSERT_EQ(listener.changes.size(), 2u);
    EXPECT_EQ(listener.changes[1].event, DEVICE_EVENT_ARRIVED);
    EXPECT_EQ(listener.changes[1].id, third);
    const std::vector<DeviceEntry> devices = manager->Devices();
    ASSERT_EQ(devices.size(), 2u);
    // List position and device number are separate. The second card moved up to index 0, while the
    // new card stands at index 1 with the number 0 that the first card gave up.
    EXPECT_EQ(devices[1].deviceNumber, 0) << "the freed number is used again";

    bus->Replug(0);
    Refresh();
    ASSERT_EQ(listener.changes.size(), 3u);
    EXPECT_EQ(listener.changes[2].id, first) << "the card came back";
    // The returning card doesn't get its old number back: 0 and 1 are in use, so it takes 2, at
    // the end of the list.
    EXPECT_EQ(manager->Devices()[2].deviceNumber, 2);
}

TEST_F(SorrentTest, ANinthCardIsNotFound)
{
    for (uint8_t i = 1; i <= 9; ++i)
        AddCard(*bus, i, kCodeAlpha, 5);
    StartPlugin(kItems);
    Refresh();
    EXPECT_EQ(listener.changes.size(), 8u);
    // The ninth card has index 8. Its empty log shows that it wasn't even probed, so the limit of
    // eight applies before any transfer.
    EXPECT_TRUE(bus->Card(8).Log().empty());
}

TEST_F(SorrentTest, ACardThatFailsAProbeStepIsNotAdded)
{
    // Each row damages one card so that a different step of the probe fails. The trace is the text
    // that step must leave, or null where none is checked.
    struct Row {
        const char* name;
        void (*spoil)(sim::SimulatedSendingCard&);
        const char* trace;
    };
    const Row rows[] = {
        {"serial block fails the CRC-8",
         [](sim::SimulatedSendingCard& card) {
             sim::DeviceId id = card.Id();
             // Changes the check byte and encodes the block anew, so the block still decodes and
             // only the CRC-8 comparison can reject it.
             id[7] ^= 0x55;
             card.SetSerialBlock(sim::EncodeSerialBlock(id, 0));
         },
         "invalid serial number!!!"},
        {"serial answer does not start with 0xAD",
         [](sim::SimulatedSendingCard& card) { card.InjectCorruptRead(2, 0, 0xFF, 2); }, "rrbuff[0] != 0xad"},
        {"keep-alive pattern wrong", [](sim::SimulatedSendingCard& card) { card.InjectCorruptRead(2, 4, 0x01); }, nullptr},
        {"parameter block read fails",
         [](sim::SimulatedSendingCard& card) {
             // Faults on a pipe are used up one per read, in the order they were injected. The two
             // entries with 0 let the first two reads through and so carry the real fault to the
             // third.
             card.InjectShortRead(2, 0);  // keep-alive passes
             card.InjectShortRead(2, 0);  // serial passes
             card.InjectShortRead(2, 1);  // parameter block is short
         },
         "read device sn failed!!!"},
    };
    // All the damaged cards share one bus, numbered from 1 in the order of the rows, so a single
    // enumeration meets every failure.
    for (const Row& row : rows)
        row.spoil(AddCard(*bus, static_cast<uint8_t>(bus->CardCount() + 1), kCodeAlpha, 5));
    StartPlugin(kItems);
    manager->Init();
    // One card let through would leave an arrival pending, so this covers all the rows at once.
    EXPECT_FALSE(manager->HasPendingChanges()) << "no card passed";
    for (const Row& row : rows) {
        if (row.trace != nullptr) {
            EXPECT_TRUE(services->Traced(row.trace)) << row.name;
        }
    }
}
