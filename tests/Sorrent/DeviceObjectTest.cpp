// The device object against the simulated card: the loss after four failed
// transfers, time-outs on the simulated clock, the keep-alive and two losses close
// together.

#include "SorrentTestHost.h"

#include "Sorrent/CLPC23XXChipComm.h"
#include "common/usb/CommandHeader.h"
#include "common/usb/LinkSettings.h"
#include "platform/CodePage.h"
#include "platform/LedCardFirmware.h"

namespace {

constexpr std::chrono::seconds kWaitLimit(10);  // a bound against a hang, never waited out

}  // namespace

// Offers two ways to a device object. StartWithCards takes them from the manager, so that a loss
// travels through the sink to the listener, and MakeDevice builds one alone for tests of the
// object itself. Objects from the manager are kept in the list below and given back in TearDown;
// those from MakeDevice belong to the test.
class DeviceObjectTest : public SorrentTest {
protected:
    // Starts the plug-in with n cards and takes the device object of each.
    void StartWithCards(size_t n)
    {
        for (size_t i = 0; i < n; ++i)
        {
            sim::SimulatedSendingCard& card = bus->AddCard();
            // The last byte is the card's index, so each card has its own id and can be asked for
            // separately.
            card.SetSerial({1, 2, 3, 4, 5, static_cast<uint8_t>(i)});
            card.SetLogging(true);  // the tests read the transfer log
        }
        StartPlugin();
        Refresh();
        for (size_t i = 0; i < n; ++i) {
            devices.push_back(manager->GetDevice(bus->Card(i).Id().data()));
            ASSERT_NE(devices.back(), nullptr);
        }
        // Drops the arrivals, so that a test sees nothing but the changes it causes.
        listener.changes.clear();
    }

    void TearDown() override
    {
        // The objects came from the manager, so they go back before the base fixture is torn down.
        for (ILPC23XXChipCommInterface* device : devices)
            device->Release();
        SorrentTest::TearDown();
    }

    // A device object made directly, reading the settings as they stand now.
    std::unique_ptr<CLPC23XXChipComm> MakeDevice(size_t card)
    {
        // Only the path is set. The object isn't registered with the manager, which therefore
        // never hands it out.
        DeviceObjectSetup setup;
        setup.path = bus->PathOf(card);
        return std::make_unique<CLPC23XXChipComm>(bus, setup);
    }

    // Counts the loss notifications since the start of the test. The list isn't cleared in
    // between, so tests compare running totals: 1 after the first loss, 2 after a repeat.
    int LossSends()
    {
        int count = 0;
        for (const TestServices::SendRecord& send : services->Sends())
            count += send.target == CLSID_MULTI_DEVICE && send.msg == NOTIFY_DEVICE_LOST ? 1 : 0;
        return count;
    }

    std::vector<ILPC23XXChipCommInterface*> devices;
};

TEST_F(DeviceObjectTest, TheFourthFailedTransferLosesTheCardAndReachesTheListener)
{
    StartWithCards(1);
    ILPC23XXChipCommInterface* device = devices[0];
    // Queues exactly as many time-outs as it takes to lose the card. A later read that reached the
    // card would find no fault left, which is why the log is checked as well.
    bus->Card(0).InjectTimeout(ledcard::kPipeStatus, 4);
    unsigned char byte = 0;
    for (int attempt = 1; attempt <= 3; ++attempt) {
        EXPECT_EQ(device->Read(ledcard::kPipeStatus, &byte, 1, 2000), -1);
        EXPECT_FALSE(device->IsLost()) << "after error " << attempt;
    }
    EXPECT_EQ(LossSends(), 0);
    EXPECT_EQ(device->Read(ledcard::kPipeStatus, &byte, 1, 2000), -1);
    EXPECT_TRUE(device->IsLost());
    EXPECT_EQ(LossSends(), 1) << "exactly one notification on the fourth error";

    // Remembers the length of the log, to show that reads after the loss end before they get to
    // the bus.
    const size_t logged = bus->Card(0).Log().size();
    EXPECT_EQ(device->Read(ledcard::kPipeStatus, &byte, 1, 2000), -1);
    // While the card is present this call returns the new error count; once it is lost, it returns
    // -1 and counts no further.
    EXPECT_EQ(device->ReportError(), -1);
    EXPECT_EQ(bus->Card(0).Log().size(), logged) << "a lost card's transfer touches nothing";
    EXPECT_EQ(LossSends(), 1) << "no further notification";

    // The notification is worked off on another thread, so the manager's state may only be checked
    // once the sink is idle.
    ASSERT_TRUE(plugin->Sink()->WaitIdle(kWaitLimit));
    // The gate records the pause that the worker asks for, so its length can be checked without
    // waiting it out.
    ASSERT_EQ(gate.pauses.size(), 1u);
    EXPECT_EQ(gate.pauses[0], std::chrono::milliseconds(200));
    // The manager has already dropped the card here, but the listener hears of it only through the
    // refresh that follows.
    EXPECT_EQ(manager->CountPresentDevices(), 0);
    Refresh();
    ASSERT_EQ(listener.changes.size(), 1u);
    EXPECT_EQ(listener.changes[0].event, DEVICE_EVENT_REMOVED);
    EXPECT_EQ(listener.changes[0].id, bus->Card(0).Id());
}

TEST_F(DeviceObjectTest, OnlyErrorsInARowLoseTheCard)
{
    // Each row: the transfers in order, true for one that fails (a time-out on the
    // status pipe), false for a read the card answers in full; then whether the card
    // is lost at the end.
    struct Row {
        const char* name;
        std::vector<bool> fails;
        bool lost;
    };
    // The second row has six errors in all, yet no more than three in a row: the count runs 1, 0,
    // 1, 2, 0, 1, 2, 3. A count that good reads didn't reset would reach 4 and lose the card.
    const Row rows[] = {
        {"3 errors, a good read, 1 error", {true, true, true, false, true}, false},
        {"errors spread between good reads", {true, false, true, true, false, true, true, true}, false},
        {"4 errors in a row", {true, true, true, true}, true},
        {"a good read, then 4 errors in a row", {false, true, true, true, true}, true},
    };
    for (const Row& row : rows) {
        // A bus and a device of its own for each row, so no error count or queued fault carries
        // over to the next.
        auto rowBus = std::make_shared<sim::SimulatedUsbBus>();
        rowBus->AddCard();
        DeviceObjectSetup setup;
        setup.path = rowBus->PathOf(0);
        CLPC23XXChipComm device(rowBus, setup);
        for (const bool fails : row.fails) {
            if (fails) {
                rowBus->Card(0).InjectTimeout(ledcard::kPipeStatus);
                unsigned char byte = 0;
                EXPECT_EQ(device.Read(ledcard::kPipeStatus, &byte, 1, 2000), -1) << row.name;
            } else {
                // A keep-alive header leaves its status byte and answer waiting on the card.
                uint8_t header[16] = {ledcard::kDirectionRead, ledcard::kServiceKeepAlive};
                header[12] = 8;
                // Written straight to the card and not through the device object, so that the
                // status read below is the only good transfer the object sees. The reset of the
                // count must then come from that read.
                rowBus->Card(0).Write(ledcard::kPipeCommand, header, 16, 2000);
                unsigned char byte = 0;
                EXPECT_EQ(device.Read(ledcard::kPipeStatus, &byte, 1, 2000), 1) << row.name;
            }
        }
        EXPECT_EQ(device.IsLost(), row.lost) << row.name;
    }
}

TEST_F(DeviceObjectTest, TwoLossesCloseTogetherAreBothReported)
{
    StartWithCards(2);
    // With the worker held back in the first loss, the second one arrives while the first is still
    // being handled. It must be kept and worked off later, neither dropped nor merged with the
    // first.
    gate.Close();  // the sink's worker waits in its 200 ms pause until the test opens it
    unsigned char byte = 0;
    for (size_t card = 0; card < 2; ++card) {
        bus->Card(card).InjectTimeout(ledcard::kPipeStatus, 4);
        for (int attempt = 0; attempt < 4; ++attempt)
            devices[card]->Read(ledcard::kPipeStatus, &byte, 1, 2000);
        ASSERT_TRUE(devices[card]->IsLost());
    }
    gate.Open();
    ASSERT_TRUE(plugin->Sink()->WaitIdle(kWaitLimit));
    EXPECT_EQ(manager->CountPresentDevices(), 0);
    Refresh();
    ASSERT_EQ(listener.changes.size(), 2u);
    // The losses come out in the order in which they happened.
    EXPECT_EQ(listener.changes[0].id, bus->Card(0).Id());
    EXPECT_EQ(listener.changes[1].id, bus->Card(1).Id());
}

TEST_F(DeviceObjectTest, TimeOutsRunOnTheSimulatedClock)
{
    struct Row {
        const char* name;
        const wchar_t* enable;  // null: key missing
        const wchar_t* value;
        int callerMs;
        int waitedMs;
    };
    // An enabled override wins even when its value can't be read: "fast" gives the default of 2000
    // and not the caller's 750. The last value doesn't fit a 32-bit integer and still has to end
    // at the upper limit, without wrapping round or being refused.
    const Row rows[] = {
        {"caller's time-out", nullptr, nullptr, 2000, 2000},
        {"override replaces the caller's", L"true", L"500", 2000, 500},
        {"value read while disabled is not used", L"false", L"300", 750, 750},
        {"enable must read exactly true", L"TRUE", L"300", 1200, 1200},
        {"a negative override is clamped, never waits for ever", L"true", L"-1", 2000, 100},
        {"an override that is not a number keeps the default", L"true", L"fast", 750, 2000},
        {"a huge override is clamped", L"true", L"99999999999", 750, 60000},
    };
    bus->AddCard().SetLogging(true);
    StartPlugin();
    for (const Row& row : rows) {
        services->settings.clear();
        if (row.enable)
            services->settings[L"usb_conn_timeout/enable"] = row.enable;
        if (row.value)
            services->settings[L"usb_conn_timeout/val"] = row.value;
        // The settings are read when the object is made, so every row needs a new one, made after
        // its settings are in place.
        std::unique_ptr<CLPC23XXChipComm> device = MakeDevice(0);
        const int64_t before = bus->Clock().NowMs();
        unsigned char byte = 0;
        // Nothing was sent to the card, so no status byte is waiting and the read runs until its
        // time-out. The simulated clock then shows exactly which limit was applied.
        EXPECT_EQ(device->Read(ledcard::kPipeStatus, &byte, 1, row.callerMs), -1) << row.name;
        EXPECT_EQ(bus->Clock().NowMs() - before, row.waitedMs) << row.name;
    }
    EXPECT_TRUE(services->Traced("usb_conn_timeout enable=1 val=500"));
    EXPECT_TRUE(services->Traced("[usb_conn_timeout] val=-1 is outside 100-60000: 100 used"));
    EXPECT_TRUE(services->Traced("[usb_conn_timeout] val=\"fast\" is not a whole number: 2000 kept"));

    // With no override set, the caller's value counts again.
    services->settings.clear();
    std::unique_ptr<CLPC23XXChipComm> device = MakeDevice(0);
    bus->Card(0).ClearLog();
    unsigned char byte = 0;
    // An unlimited wait has to come from the caller. The negative override above was clamped to
    // 100, whereas this value passes through unchanged.
    device->Read(ledcard::kPipeStatus, &byte, 1, platform::kUsbWaitForever);
    ASSERT_EQ(bus->Card(0).Log().size(), 1u);
    EXPECT_EQ(bus->Card(0).Log()[0].timeoutMs, -1) << "a wait without limit reaches the bus as such";
}

TEST_F(DeviceObjectTest, LinkSettingsAreReadIntoOneValidatedRecord)
{
    struct Row {
        const wchar_t* text;
        int value;
        ValidatedSetting::Outcome outcome;
    };
    using Outcome = ValidatedSetting::Outcome;
    // Both limits belong to the range: 100 and 60000 are accepted, 99 and 60001 are moved to the
    // nearest limit. Blanks around a number are allowed, but text, a unit, a fraction or nothing
    // at all is refused and gives the default of 2000.
    const Row rows[] = {
        {L"500", 500, Outcome::Accepted},   {L" 750 ", 750, Outcome::Accepted}, {L"100", 100, Outcome::Accepted},
        {L"60000", 60000, Outcome::Accepted}, {L"99", 100, Outcome::Clamped},  {L"-1", 100, Outcome::Clamped},
        {L"60001", 60000, Outcome::Clamped}, {L"", 2000, Outcome::Refused},    {L"12ms", 2000, Outcome::Refused},
        {L"abc", 2000, Outcome::Refused},    {L"1.5", 2000, Outcome::Refused},
    };
    for (const Row& row : rows) {
        const ValidatedSetting result = ValidateSetting(row.text, kUsbTimeoutRange);
        EXPECT_EQ(result.value, row.value) << "\"" << platform::WideToUtf8(row.text) << "\"";
        EXPECT_EQ(result.outcome, row.outcome) << "\"" << platform::WideToUtf8(row.text) << "\"";
    }

    StartPlugin();
    services->settings.clear();
    // With no keys present, each setting takes its default and the override stays off.
    const LinkSettings defaults = ReadLinkSettings();
    EXPECT_FALSE(defaults.usbTimeout.overrideEnabled);
    EXPECT_EQ(defaults.usbTimeout.overrideMs, 2000);
    EXPECT_EQ(defaults.answer.timeoutMs, 20);
    EXPECT_EQ(defaults.answer.pollIntervalMs, 2);

    // The two outcomes differ: 0 is a number outside 1 to 10000 and moves to 1, while "x" is no
    // number and leaves the default of 2.
    services->settings[L"rqx_time_out/val"] = L"0";
    services->settings[L"rqx_sleep_time/val"] = L"x";
    const LinkSettings read = ReadLinkSettings();
    EXPECT_EQ(read.answer.timeoutMs, 1) << "a zero answer time-out is clamped";
    EXPECT_EQ(read.answer.pollIntervalMs, 2) << "a poll interval that is no number keeps its default";
    EXPECT_TRUE(services->Traced("[rqx_time_out] val=0 is outside 1-10000: 1 used"));
    EXPECT_TRUE(services->Traced("[rqx_sleep_time] val=\"x\" is not a whole number: 2 kept"));
}

TEST_F(DeviceObjectTest, KeepAliveAcceptsBothOrdersAndClearsTheCount)
{
    bus->AddCard().SetLogging(true);
    bus->AddCard().SetAnswerReversed(true);
    bus->Card(1).SetLogging(true);
    StartPlugin();
    for (size_t card = 0; card < 2; ++card) {
        std::unique_ptr<CLPC23XXChipComm> device = MakeDevice(card);
        // Two errors beforehand, so that the count of 0 after the keep-alive shows a reset and not
        // just the starting value.
        device->ReportError();
        device->ReportError();
        bus->Card(card).ClearLog();
        EXPECT_EQ(device->KeepAlive(2000), 1) << "card " << card;
        EXPECT_EQ(device->ErrorCount(), 0) << "card " << card;
        const std::vector<sim::TransferRecord> log = bus->Card(card).Log();
        // The keep-alive takes three transfers: the header out, the status byte in and the answer
        // in.
        ASSERT_EQ(log.size(), 3u);
        const std::vector<uint8_t> header = {0x00, 0xAC, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x08, 0x00, 0, 0};
        EXPECT_EQ(log[0].pipe, 1);
        EXPECT_EQ(log[0].bytes, header);
        // The answer is 10 bytes long, two more than the 8 which the header carries at offset 12.
        EXPECT_EQ(log[2].bytes.size(), 10u);
    }
    std::unique_ptr<CLPC23XXChipComm> device = MakeDevice(0);
    // The read itself succeeds and only its content is wrong. That still counts as an error, but
    // the result is 0 and not the -1 of a failed transfer.
    bus->Card(0).InjectCorruptRead(ledcard::kPipeDataIn, 6, 0x10);
    EXPECT_EQ(device->KeepAlive(2000), 0) << "wrong pattern";
    EXPECT_EQ(device->ErrorCount(), 1);
}

TEST_F(DeviceObjectTest, KeepAliveOnALostCardSendsTheLossAgain)
{
    bus->AddCard();
    StartPlugin();
    std::unique_ptr<CLPC23XXChipComm> device = MakeDevice(0);
    // Each call returns the count it has reached, and the fourth one sends the loss.
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(device->ReportError(), i);
    EXPECT_EQ(LossSends(), 1);
    bus->Card(0).ClearLog();
    // On a lost card the keep-alive does no transfer; it only repeats the notification, which
    // gives the receiver another chance to hear of it.
    EXPECT_EQ(device->KeepAlive(2000), 0);
    EXPECT_EQ(LossSends(), 2);
    EXPECT_TRUE(bus->Card(0).Log().empty());
    // Clearing the errors also ends the lost state, so the same object can work with the card
    // again.
    device->ClearErrors();
    EXPECT_FALSE(device->IsLost());
    EXPECT_EQ(device->KeepAlive(2000), 1);
}

TEST_F(DeviceObjectTest, AnEndpointThatCannotBeOpenedFailsTheCardAtOnce)
{
    bus->AddCard();
    StartPlugin();
    std::unique_ptr<CLPC23XXChipComm> device = MakeDevice(0);
    // Set after the object was made, so the failure meets its first write. The pipe is number 1,
    // the one that command headers go to.
    bus->FailOpen(0, 1);
    const unsigned char header[16] = {};
    EXPECT_EQ(device->Write(ledcard::kPipeCommand, header, 16, 2000), -1);
    // A single failed open is enough; the count of four applies to failed transfers.
    EXPECT_TRUE(device->IsLost());
    EXPECT_EQ(LossSends(), 0) << "no notification from the open failure itself";
    EXPECT_EQ(device->KeepAlive(2000), 0);
    EXPECT_EQ(LossSends(), 1) << "the next keep-alive sends it";
}

namespace {

// The base form of the write transaction: the device object's transfers one call at
// a time, each taking the device lock on its own.
class FourCalls final : public ILPC23XXChipCommInterface {
public:
    // Keeps a reference only, so the wrapped device has to outlive this object. WriteTransaction
    // is deliberately not overridden: the interface's own version runs and comes back through the
    // calls below.
    explicit FourCalls(CLPC23XXChipComm& inner) : m_inner(inner) {}
    int GetStatus() override { return m_inner.GetStatus(); }
    // Does nothing to the wrapped device, which the test owns and destroys itself.
    int Release() override { return 0; }
    int Read(int endpoint, unsigned char* buffer, int count, int timeoutMs) override
    {
        return m_inner.Read(endpoint, buffer, count, timeoutMs);
    }
    int Write(int endpoint, const unsigned char* buffer, int count, int timeoutMs) override
    {
        return m_inner.Write(endpoint, buffer, count, timeoutMs);
    }
    int ReportError() override { return m_inner.ReportError(); }
    int ClearErrors() override { return m_inner.ClearErrors(); }
    int KeepAlive(int timeoutMs) override { return m_inner.KeepAlive(timeoutMs); }
    uint16_t Crc16Ccitt(const unsigned char* data, int length) override { return m_inner.Crc16Ccitt(data, length); }
    uint32_t Crc16CcittWide(const unsigned char* data, int length) override { return m_inner.Crc16CcittWide(data, length); }
    int GetAnswerByteOrder() override { return m_inner.GetAnswerByteOrder(); }
    int GetDeviceType() override { return m_inner.GetDeviceType(); }
    const wchar_t* GetDevicePath() override { return m_inner.GetDevicePath(); }
    uint16_t GetDeviceNumber() override { return m_inner.GetDeviceNumber(); }

private:
    CLPC23XXChipComm& m_inner;
};

}  // namespace

TEST_F(DeviceObjectTest, WriteTransactionUnderOneLockActsAsItsFourTransfers)
{
    // The step is the number of the transfer at which the transaction stopped, or 0 when all went
    // through. The transfers include the failed one: a data time-out stops at step 3 after 3
    // transfers.
    struct Case {
        const char* name;
        int fault;  // 0 none, 1 command time-out, 2 wrong acknowledgement, 3 acknowledgement time-out, 4 data time-out
        int step, errors, transfers;
        bool written;
    };
    // A wrong acknowledgement arrives as a good read, so only the report counts and the result is
    // 1. When the acknowledgement times out, the read and the report both count, which makes 2. A
    // data time-out comes after a good acknowledgement has reset the count, so it leaves 1.
    const Case cases[] = {
        {"all four go through", 0, 0, 0, 4, true},
        {"the header times out", 1, 1, 1, 1, false},
        {"a wrong acknowledgement", 2, 2, 1, 2, false},
        {"the acknowledgement times out", 3, 2, 2, 2, false},  // the failed read and the report
        {"the data times out", 4, 3, 1, 3, false},
    };
    std::vector<uint8_t> data(512);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = static_cast<uint8_t>(i * 7 + 1);
    const uint32_t address = 0x120000;
    const auto header = MakeCommandHeader(ledcard::kDirectionWrite, ledcard::kServiceWriteMemory, address, 512);
    size_t card = 0;
    for (const Case& c : cases) {
        // Both forms run through the same expectations, each on a new card, so that memory, faults
        // and error counts of one run can't affect the other.
        for (const bool oneLock : {true, false}) {
            bus->AddCard().SetLogging(false);
            sim::SimulatedSendingCard& sending = bus->Card(card);
            // The index moves on only here, after the card for this run has been looked up with
            // it.
            std::unique_ptr<CLPC23XXChipComm> device = MakeDevice(card++);
            FourCalls fourCalls(*device);
            // The cast gives both branches the interface as their common type; the two classes are
            // otherwise unrelated, and the expression would not compile.
            ILPC23XXChipCommInterface& through = oneLock ? static_cast<ILPC23XXChipCommInterface&>(*device) : fourCalls;
            // Errors left from before: a good acknowledgement clears them.
            if (c.fault == 0) {
                device->ReportError();
                device->ReportError();
            }
            if (c.fault == 1)
                sending.InjectTimeout(ledcard::kPipeCommand);
            if (c.fault == 2)
                sending.InjectWrongAck(0x7F);
            if (c.fault == 3)
                sending.InjectTimeout(ledcard::kPipeStatus);
            if (c.fault == 4)
                sending.InjectTimeout(ledcard::kPipeDataOut);
            // Taken after the faults are set, so the difference below covers the transaction
            // alone.
            const long long before = sending.TransferCount();
            EXPECT_EQ(through.WriteTransaction(header.data(), data.data(), 512, 2000), c.step) << c.name << oneLock;
            EXPECT_EQ(device->ErrorCount(), c.errors) << c.name << oneLock;
            EXPECT_EQ(sending.TransferCount() - before, c.transfers) << c.name << oneLock;
            // In the failing cases the memory must not hold the data, so a step that reports
            // failure but has written everything is noticed too.
            EXPECT_EQ(sending.Memory().Read(address, 512) == data, c.written) << c.name << oneLock;
        }
    }
}
