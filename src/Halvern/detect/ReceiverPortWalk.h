#pragma once
// The walk over the receiving cards of every port that each link mode runs: the
// address issue to the port, then per card in connection order the information
// read with the cut-off after the port's second failure, connect and disconnect
// with their traces, and the copy of what the card reports into its box record.
// The mode's own check runs for every connected card; its mask is added to the
// columns the copy changed and the row is refreshed with both.

#include "Halvern/link/ReceiverCardInfo.h"

#include <cstdint>
#include <functional>
#include <vector>

class LinkModeContext;
struct LogicScreenBoxRecord;

class ReceiverPortWalk {
public:
    static constexpr int kPorts = 2;
    static constexpr uint32_t kConnectedMask = 0x301C3;
    static constexpr uint32_t kTemplateConnectedMask = 0x1C3;
    static constexpr int kEnvironmentValues = 9;

    // Returns the mask of the columns the check changed.
    using CardCheck = std::function<uint32_t(int port, LogicScreenBoxRecord& box, const ReceiverCardInfo& info)>;
    using PortEnd = std::function<void(int port, bool stopped)>;

    explicit ReceiverPortWalk(LinkModeContext& context, uint32_t connectedMask = kConnectedMask)
        : m_context(context), m_connectedMask(connectedMask)
    {
    }

    void Run(const CardCheck& check, const PortEnd& portEnd = {});

    // The boxes of a port in connection order (groups after the first feed port 1).
    static std::vector<LogicScreenBoxRecord*> PortBoxes(LinkModeContext& context, int port);
    // A port whose first logic screen is of the port kind (kind word 1) is shown in
    // the port view; any other port in the screen view.
    static bool InScreenView(LinkModeContext& context, int port);
    // The address issue; false (and the failure trace) when the port did not take it.
    static bool IssueAddresses(LinkModeContext& context, int port);
    // Resets the card's status block and link progress and refreshes the whole row.
    static void ResetCard(LinkModeContext& context, LogicScreenBoxRecord& box);
    // Copies what the card reports into its record, marks it connected and returns
    // `baseMask` with the bits of the columns that changed.
    static uint32_t CopyInfo(const ReceiverCardInfo& info, LogicScreenBoxRecord& box, uint32_t baseMask);

private:
    void Disconnect(int port, LogicScreenBoxRecord& box);

    LinkModeContext& m_context;
    uint32_t m_connectedMask;
};
