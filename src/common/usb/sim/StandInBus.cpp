#include "common/usb/sim/StandInBus.h"

#include "common/usb/sim/CardStateFile.h"
#include "platform/LedCardFirmware.h"

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <mutex>

namespace sim {
namespace {

// The monitoring card's status byte when it holds a reading (0xA0 and bit 0).
constexpr uint8_t kSensorReadingValid = 0xA1;

// The stand-in bus whose card's flash and memory are kept in a file.
class KeptStandIn final : public platform::IUsbTransport, public std::enable_shared_from_this<KeptStandIn> {
public:
    KeptStandIn(std::filesystem::path file, int deviceType)
        : m_bus(MakeStandInBus(deviceType)), m_file(std::move(file))
    {
        SimulatedSendingCard& card = m_bus->Card(0);
        // The type asked for wins over the one the kept card was started as.
        if (LoadCardState(m_file, card))
            card.PresentModel(deviceType);
        m_saved = m_seen = Versions(card);
    }
    ~KeptStandIn() override { SaveIfChanged(true); }

    std::vector<std::string> Enumerate() override { return m_bus->Enumerate(); }
    std::unique_ptr<platform::IUsbConnection> Open(const std::string& path) override
    {
        std::unique_ptr<platform::IUsbConnection> inner = m_bus->Open(path);
        if (!inner)
            return nullptr;
        return std::make_unique<Connection>(std::move(inner), shared_from_this());
    }
    void SetHotplugListener(platform::IUsbHotplugListener* listener) override { m_bus->SetHotplugListener(listener); }

    // After every transfer: a changed card is written once it has been left alone
    // for a while (a program writing a driver changes it for seconds on end, and
    // writing the file meanwhile would hold its link up), or at once when `now`.
    void SaveIfChanged(bool now)
    {
        using Clock = std::chrono::steady_clock;
        std::lock_guard<std::mutex> lock(m_mutex);
        CardState state;
        bool save = false;
        m_bus->Card(0).Locked([&](SimulatedSendingCard& card) {
            const auto versions = Versions(card);
            if (versions != m_seen) {
                m_seen = versions;
                m_changed = Clock::now();
            }
            save = versions != m_saved && (now || Clock::now() - m_changed >= kQuietTime);
            if (save) {
                state = CaptureCardState(card);
                m_saved = versions;
            }
        });
        if (save)
            SaveCardState(state, m_file);
    }

private:
    class Connection final : public platform::IUsbConnection {
    public:
        Connection(std::unique_ptr<platform::IUsbConnection> inner, std::shared_ptr<KeptStandIn> owner)
            : m_inner(std::move(inner)), m_owner(std::move(owner))
        {
        }
        bool HasPipe(int pipe) const override { return m_inner->HasPipe(pipe); }
        platform::UsbTransferResult Write(int pipe, const uint8_t* data, int count, int timeoutMs) override
        {
            const platform::UsbTransferResult result = m_inner->Write(pipe, data, count, timeoutMs);
            m_owner->SaveIfChanged(false);
            return result;
        }
        platform::UsbTransferResult Read(int pipe, uint8_t* data, int count, int timeoutMs) override
        {
            return m_inner->Read(pipe, data, count, timeoutMs);
        }

    private:
        std::unique_ptr<platform::IUsbConnection> m_inner;
        std::shared_ptr<KeptStandIn> m_owner;
    };

    static std::pair<uint64_t, uint64_t> Versions(SimulatedSendingCard& card)
    {
        return {card.Flash().Cells().Version(), card.Memory().Version()};
    }

    std::shared_ptr<SimulatedUsbBus> m_bus;
    std::filesystem::path m_file;
    std::mutex m_mutex;
    static constexpr std::chrono::milliseconds kQuietTime{300};
    std::pair<uint64_t, uint64_t> m_saved;  // what the file holds
    std::pair<uint64_t, uint64_t> m_seen;   // what the card held at the last transfer
    std::chrono::steady_clock::time_point m_changed{};
};

}  // namespace

std::shared_ptr<SimulatedUsbBus> MakeStandInBus(int deviceType)
{
    auto bus = std::make_shared<SimulatedUsbBus>();
    SimulatedSendingCard& card = bus->AddCard();
    card.SetSerial({0x53, 0x49, 0x4D, 0x00, 0x00, 0x01});
    card.PresentModel(deviceType);
    for (int i = 0; i < kStandInCardsPort0; ++i)
        card.Port(0).AddCard();
    for (int i = 0; i < kStandInCardsPort1; ++i)
        card.Port(1).AddCard();
    card.Port(0).AddPowerCard();
    card.Port(0).AddEnvironmentCard().SetInfoReadHook([](SimulatedReceiverCard& sensors, int reading) {
        const StandInWeather weather = StandInWeatherAt(reading);
        sensors.SetInfoByte(ledcard::kInfoEnvironment, kSensorReadingValid);
        sensors.SetInfoByte(ledcard::kInfoEnvironment + 1, weather.temperature1);
        sensors.SetInfoByte(ledcard::kInfoEnvironment + 2, weather.temperature2);
        sensors.SetInfoByte(ledcard::kInfoEnvironment + 3, weather.humidity);
        sensors.SetInfoByte(ledcard::kInfoEnvironment + 4, weather.light);
    });
    return bus;
}

StandInWeather StandInWeatherAt(int reading)
{
    // Slow waves of different lengths: the light rises and falls over 52 readings.
    const int step = reading < 0 ? 0 : reading;
    const auto wave = [step](int length, int low, int high) {
        const int phase = step % (2 * length);
        const int along = phase < length ? phase : 2 * length - phase;
        return static_cast<uint8_t>(low + (high - low) * along / length);
    };
    const uint8_t temperature = wave(20, 18, 28);
    return {temperature, static_cast<uint8_t>(temperature + 4), wave(15, 40, 70), wave(26, 10, 230)};
}

std::shared_ptr<platform::IUsbTransport> MakeStandInTransport(int deviceType)
{
    const char* file = std::getenv(kCardStateVariable);
    if (!file || !*file)
        return MakeStandInBus(deviceType);
    return std::make_shared<KeptStandIn>(file, deviceType);
}

}  // namespace sim
