#pragma once
// The first link mode of a run-mode cycle: the port walk, and per card in mode 0
// the box template CRC check: wait for the card's CRC, compare its CRC words with
// the expected ones, give a card up after the time limit or the mismatch count,
// tell the card through its status and mirror registers whether it may keep its
// template, and after each port rewrite the template into the cards given up.
// The rewrite goes to each card with its own box type's template: only the cards
// of one type have their write protection lifted while that type's image is sent.
// Runs with the device lock held.

#include <cstdint>
#include <vector>

class LinkModeContext;
struct BoxTypeData;
struct LogicScreenBoxRecord;
struct ReceiverCardInfo;

class BoxTemplateVerifier {
public:
    static constexpr uint32_t kTemplateSectors = 242;

    explicit BoxTemplateVerifier(LinkModeContext& context) : m_context(context) {}

    int VerifyBoxTemplates();

private:
    struct Queued {
        LogicScreenBoxRecord* box;
        bool displayOn;
    };
    uint32_t CheckCard(int port, LogicScreenBoxRecord& box, const ReceiverCardInfo& info);
    void GiveUp(LogicScreenBoxRecord& box, bool displayOn);
    void MirrorState(int port, LogicScreenBoxRecord& box, const ReceiverCardInfo& info, bool verifiedFinished);
    void Rewrite(int port);
    void RewriteType(int port, const BoxTypeData& type);

    LinkModeContext& m_context;
    bool m_otherModeOnPort = false;
    std::vector<Queued> m_queued;
};
