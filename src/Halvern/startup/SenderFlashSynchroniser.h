#pragma once
// Brings the sending card's flash parameter blocks in line with the controller's
// mirror: a block's sectors are read, and erased, rewritten and read back only
// when the check value differs. The caller holds the device lock; the two synchronisation
// routines step aside between blocks while the busy flag is set.

#include <atomic>
#include <cstdint>
#include <functional>
#include <vector>

class SenderCardTransactions;
struct SenderMemoryData;

class SenderFlashSynchroniser {
public:
    SenderFlashSynchroniser(SenderMemoryData& data, SenderCardTransactions& sender, const std::atomic<bool>& busyFlag);

    // The synchronisation step for one block; with tracking its status word follows
    // the steps (1 reading, 2 erasing, 3 writing, 4 equal) and stays at the failed one.
    bool SyncFlashBlock(int block, bool track);
    void SyncParameterBlock();
    // writeSenderMemoryBlocks writes the box-design areas; true when it finished.
    void SyncMemoryDataBlocks(const std::function<bool()>& writeSenderMemoryBlocks);
    bool WriteParameterBlock();
    // The builders' write: the block's step without tracking, its flag cleared after success.
    bool WriteChangedBlock(int block);

private:
    bool Busy() const { return m_busy.load(); }
    bool ReadChunks(uint32_t address, uint32_t chunks, std::vector<uint8_t>& buffer);
    bool InitialPass(const std::function<bool()>& writeSenderMemoryBlocks);
    void ChangedFlagPass();

    SenderMemoryData& m_data;
    SenderCardTransactions& m_sender;
    const std::atomic<bool>& m_busy;
};
