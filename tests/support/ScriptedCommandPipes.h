/*
 * A connection opened by OpenCommand passes its writes to the ScriptedPipes behind it: Write
 * records the request, calls `answer` at once and queues the reply, and Read hands queued replies
 * back in order. Requests of every connection gather in one list, while replies wait in the
 * connection that asked. DevicesReply and SyncReply build whole blocks for `answer` to return.
 */
#pragma once
// The controller manager's command pipe as a script, for the tests of the design
// tool's send workers: every request is recorded and answered by `answer` (an empty
// block: no reply, so the read fails); `failWrites` makes every write fail.

#include "common/ControllerPipeClient.h"
#include "common/HalvernPipe.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

namespace testsupport {

struct ScriptedPipes final : controllerpipes::IControllerPipes {
    struct Connection final : controllerpipes::IPipeConnection {
        explicit Connection(ScriptedPipes& p) : pipes(p) {}
        bool Write(const std::vector<uint8_t>& bytes) override
        {
            // A refused write is neither recorded nor answered, so `requests` holds only writes
            // that succeeded.
            if (pipes.failWrites)
                return false;
            pipes.requests.push_back(bytes);
            std::vector<uint8_t> reply = pipes.answer(bytes);
            if (!reply.empty())
                pending.push_back(std::move(reply));
            return true;
        }
        // The size is ignored and the reply comes whole. With nothing queued, Read fails at once
        // instead of waiting.
        bool Read(size_t, std::vector<uint8_t>& bytes) override
        {
            if (pending.empty())
                return false;
            bytes = pending.front();
            pending.pop_front();
            return true;
        }
        // A reference to the opener, which must outlive its connections.
        ScriptedPipes& pipes;
        std::deque<std::vector<uint8_t>> pending;
    };
    std::unique_ptr<controllerpipes::IPipeConnection> OpenStatus(int) override { return nullptr; }
    std::unique_ptr<controllerpipes::IPipeConnection> OpenCommand(int) override
    {
        return std::make_unique<Connection>(*this);
    }
    std::vector<uint32_t> Codes() const
    {
        std::vector<uint32_t> codes;
        for (const std::vector<uint8_t>& r : requests)
            codes.push_back(halvernpipe::GetU32(r.data(), 0));
        return codes;
    }
    std::function<std::vector<uint8_t>(const std::vector<uint8_t>&)> answer = [](const std::vector<uint8_t>&) {
        return std::vector<uint8_t>();
    };
    bool failWrites = false;
    std::vector<std::vector<uint8_t>> requests;
};

// Code at offset 0, devices at 4, the eight id bytes at 6 to 13, p0 at 14, p1 at 16, zeros after.
// WaitForSimulatedCards reads the same offsets: devices 1 with p0 3 and p1 0 passes its check, as
// 3 + 0 > 0.
inline std::vector<uint8_t> DevicesReply(uint32_t code, uint16_t devices, uint16_t p0, uint16_t p1)
{
    std::vector<uint8_t> b(halvernpipe::kBlockSize, 0);
    halvernpipe::PutU32(b.data(), 0, code);
    halvernpipe::PutU16(b.data(), 4, devices);
    const uint8_t id[8] = {0x0a, 0x1b, 0, 3, 0xff, 0x10, 0x2, 0x30};
    std::copy(id, id + 8, b.begin() + 6);
    halvernpipe::PutU16(b.data(), 14, p0);
    halvernpipe::PutU16(b.data(), 16, p1);
    return b;
}

inline std::vector<uint8_t> SyncReply(uint32_t count)
{
    std::vector<uint8_t> b(halvernpipe::kBlockSize, 0);
    halvernpipe::PutU32(b.data(), 0, 5);
    halvernpipe::PutU32(b.data(), 4, count);
    return b;
}

}  // namespace testsupport
