/*
 * Serves the device status record to clients of a local pipe. SetSummary converts a summary and
 * stores the result in m_record, while the thread begun by Start answers queries from that copy.
 * The two sides meet only in m_record, under m_mutex. Stop ends the thread and can be followed by
 * another Start, which keeps the last record.
 */
#include "outside/AppFrame/controller/StatusRecordPipe.h"

#include "common/HalvernPipe.h"
#include "common/HalvernSummary.h"

#include <algorithm>
#include <exception>

namespace appframe {

namespace {

uint16_t Le16(const uint8_t* at) { return static_cast<uint16_t>(at[0] | (at[1] << 8)); }

}  // namespace

bool StatusRecordPipe::Start(std::string* error)
{
    if (Running())
        return true;
    {
        // A full-size zero record is put in place before the thread starts, so a query that comes
        // before the first summary gets a complete answer.
        std::lock_guard<std::mutex> lock(m_mutex);
        if (m_record.empty())
            m_record.assign(halvernpipe::statusrecord::kSize, 0);
    }
    if (!m_server.Open(halvernpipe::statusrecord::kEndpoint, error))
        return false;
    using Shape = platform::LocalBlockServer::RequestShape;
    constexpr size_t kRequest = halvernpipe::statusrecord::kRequestSize;
    m_thread = std::thread([this] {
        try {
            m_server.Serve(Shape{kRequest, kRequest, kRequest},
                           [this](const std::vector<uint8_t>& request) { return Answer(request); });
        } catch (const std::exception&) {
            // The pipe ends; the window goes on without it.
        }
    });
    return true;
}

// The order matters: the request to stop lets Serve return, the join waits for that, and only then
// is the endpoint closed, since the thread uses m_server until its end.
void StatusRecordPipe::Stop()
{
    m_server.RequestStop();
    if (m_thread.joinable())
        m_thread.join();
    m_server.Close();
}

void StatusRecordPipe::SetSummary(const uint8_t* summary)
{
    // Converted before the lock is taken, so the serving thread is held up only for the move.
    std::vector<uint8_t> record = RecordFromSummary(summary);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_record = std::move(record);
}

std::vector<uint8_t> StatusRecordPipe::Record() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_record;
}

std::vector<uint8_t> StatusRecordPipe::Answer(const std::vector<uint8_t>& request) const
{
    // The length is tested first, so GetU32 never reads past a short request; a wrong code gets an
    // empty answer.
    if (request.size() < halvernpipe::statusrecord::kRequestSize ||
        halvernpipe::GetU32(request.data(), 0) != halvernpipe::statusrecord::kQuery)
        return {};
    return Record();
}

std::vector<uint8_t> StatusRecordPipe::RecordFromSummary(const uint8_t* summary)
{
    namespace in = halvernsummary;
    namespace out = halvernpipe::statusrecord;
    using halvernpipe::PutU16;
    using halvernpipe::PutU32;
    std::vector<uint8_t> record(out::kSize, 0);
    uint8_t* r = record.data();
    // A count above kMaxEntries is cut to it, which keeps the loop inside the record. The screen
    // and device counts sent out are the cut number too.
    const size_t count = std::min<size_t>(Le16(summary + in::kCountAt), out::kMaxEntries);
    PutU16(r, out::kHeaderAt, Le16(summary + in::kStatusAt));
    // Each sending card drives one screen.
    PutU16(r, out::kScreenCountAt, static_cast<uint16_t>(count));
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* from = summary + in::kEntriesAt + in::kEntrySize * i;
        uint8_t* to = r + out::kEntriesAt + out::kEntrySize * i;
        std::copy(from + in::kKeyAt, from + in::kKeyAt + 8, to + out::kIdAt);
        to[out::kStateAt] = from[in::kRunModeAt];
        std::copy(from + in::kBrightnessAt, from + in::kBrightnessAt + 6, to + out::kBrightnessAt);
        to[out::kDisplayAt] = 1;
        std::copy(from + in::kRefreshAt, from + in::kRefreshAt + 4, to + out::kValueAt);
    }
    // Needs both the listed flag and at least one entry: a listed summary with count 0 gives 0.
    r[out::kConnectedAt] = summary[in::kListedAt] != 0 && count > 0 ? 1 : 0;
    PutU16(r, out::kDeviceCountAt, static_cast<uint16_t>(count));
    PutU16(r, out::kReceiversAt, Le16(summary + in::kTotalsAt));          // connected
    PutU16(r, out::kReceiversAt + 4, Le16(summary + in::kTotalsAt + 2));  // not connected
    std::copy(summary + in::kVideoAt, summary + in::kVideoAt + 6, r + out::kDviSignalAt);
    PutU32(r, out::kFixLumEnabledAt, halvernpipe::GetU32(summary, in::kFlagsAt));
    std::copy(summary + in::kFixedLumAt, summary + in::kFixedLumAt + 6, r + out::kFixLumRgbAt);
    PutU32(r, out::kTimerLumAt, halvernpipe::GetU32(summary, in::kFlagsAt + 4));
    PutU32(r, out::kAutoSwitchAt, halvernpipe::GetU32(summary, in::kFlagsAt + 8));
    return record;
}

}  // namespace appframe
