#pragma once
// The pipe that the controller manager's main window serves for the player's
// monitor (layout in common/HalvernPipe.h, namespace statusrecord): each 4-byte
// request 22 is answered with the latest 556-byte device status record, on a thread
// of its own, with the peer check and time-outs of the controller plug-in's pipes.
//
// The record is made on the window's thread from the controller plug-in's summary
// (its notification 4117, common/HalvernSummary.h) and handed in with SetSummary;
// the serving thread only copies it, so a request never waits for the window.

#include "platform/LocalBlockServer.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace appframe {

class StatusRecordPipe {
public:
    StatusRecordPipe() = default;
    ~StatusRecordPipe() { Stop(); }
    StatusRecordPipe(const StatusRecordPipe&) = delete;
    StatusRecordPipe& operator=(const StatusRecordPipe&) = delete;

    void SetTiming(const platform::LocalBlockServer::Timing& timing) { m_server.SetTiming(timing); }
    // Opens the endpoint and starts serving; false (with `error`) when it cannot be had.
    bool Start(std::string* error = nullptr);
    void Stop();
    bool Running() const { return m_thread.joinable(); }

    // Takes the plug-in's 556-byte summary record as the record to answer with.
    void SetSummary(const uint8_t* summary);
    std::vector<uint8_t> Record() const;

    // The device status record the player reads, made from the plug-in's summary.
    // The summary carries no screen offsets and no display state: the offsets are
    // 0 and the display counts as on.
    static std::vector<uint8_t> RecordFromSummary(const uint8_t* summary);

private:
    std::vector<uint8_t> Answer(const std::vector<uint8_t>& request) const;

    platform::LocalBlockServer m_server;
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::vector<uint8_t> m_record;  // all zero until the first summary: no card
};

}  // namespace appframe
