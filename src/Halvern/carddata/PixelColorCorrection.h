#pragma once
// Puts a uniform pixel colour correction into the receiving cards: for every port
// the boxes whose cards hold no finished correction data get a correction image
// (kept as a file in the verify folder, replacing the box's earlier one), and one
// image per port goes to all its cards at once, with the cards told to mirror it
// into their flash when FLASH/AutoSaveData is on. Takes the stopping flag and the
// device lock for its whole run.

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

    void ApplyPixelColorCorrection(bool enable, uint8_t bg, uint8_t gb, uint8_t gr, uint8_t rg);

private:
    void RunPort(int port);
    bool BuildImage(LogicScreenBoxRecord& box, const ReceiverCardInfo& info, bool portKind);
    void WriteImage(int port, LogicScreenBoxRecord& box);

    LinkModeContext& m_context;
    LogicScreenBoxRecord* m_listA = nullptr;
    LogicScreenBoxRecord* m_listB = nullptr;
};
