#pragma once
// Puts a uniform pixel colour correction into the receiving cards: for every port
// the boxes whose cards hold no finished correction data get a correction image
// (kept as a file in the verify folder, replacing the box's earlier one), and one
// image per port goes to all its cards at once, with the cards told to mirror it
// into their flash when FLASH/AutoSaveData is on. Takes the stopping flag and the
// device lock for its whole run. The run succeeds when every port with boxes took
// its broadcast, every card answered, and every image its cards needed was built
// and reached them (and their flash, when asked for); cards that hold finished
// correction data of their own need none.

#include <array>
#include <cstdint>

class LinkModeContext;
struct LogicScreenBoxRecord;
struct ReceiverCardInfo;

class PixelColorCorrection {
public:
    static constexpr uint32_t kMirrorFirstSector = 248;
    static constexpr uint32_t kMirrorSectors = 264;

    explicit PixelColorCorrection(LinkModeContext& context) : m_context(context) {}

    bool ApplyPixelColorCorrection(bool enable, uint8_t bg, uint8_t gb, uint8_t gr, uint8_t rg);

private:
    // False when a card of the port was not reached or its image not built or written.
    bool RunPort(int port);
    bool BuildImage(LogicScreenBoxRecord& box, const ReceiverCardInfo& info, bool portKind);
    bool WriteImage(int port, LogicScreenBoxRecord& box);

    LinkModeContext& m_context;
    LogicScreenBoxRecord* m_listA = nullptr;
    LogicScreenBoxRecord* m_listB = nullptr;
};
