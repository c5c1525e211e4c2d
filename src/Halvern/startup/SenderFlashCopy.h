#pragma once
// Keeps one area of the sending card's flash in line with the controller's copy:
// a few check bytes are read back, and only when they differ is the sector erased
// and the area written in 256-byte chunks. The caller holds the device lock.

#include <cstddef>
#include <cstdint>

class SenderCardTransactions;

enum class FlashCopyResult {
    Equal,        // the check bytes already matched; nothing written
    Written,      // erased and written
    ReadFailed,   // the check bytes could not be read; nothing written
    EraseFailed,  // nothing written
    WriteFailed,  // erased, but a chunk failed
};

inline bool FlashCopyOk(FlashCopyResult result)
{
    return result == FlashCopyResult::Equal || result == FlashCopyResult::Written;
}

class SenderFlashCopy {
public:
    static constexpr size_t kChunk = 256;

    explicit SenderFlashCopy(SenderCardTransactions& sender) : m_sender(sender) {}

    // Reads checkLength bytes at checkAddress and compares them with expected; when
    // they differ erases `sector` and writes `size` bytes of data from the sector's
    // start (flash address = sector x 4096). allChunks: every chunk is tried even
    // after a failed one.
    FlashCopyResult Sync(uint32_t checkAddress, const uint8_t* expected, size_t checkLength, uint32_t sector,
                         const uint8_t* data, size_t size, bool allChunks = false);
    // The same for an area that does not start at its sector's start: it is
    // compared whole and written from writeAddress.
    FlashCopyResult SyncAt(uint32_t sector, uint32_t writeAddress, const uint8_t* data, size_t size);
    // Erase and write without comparing first.
    FlashCopyResult Rewrite(uint32_t sector, const uint8_t* data, size_t size, bool allChunks = false);
    // The same for an area that does not start at its sector's start.
    FlashCopyResult RewriteAt(uint32_t sector, uint32_t address, const uint8_t* data, size_t size, bool allChunks = false);

private:
    SenderCardTransactions& m_sender;
};
