#pragma once
// The detection cycle's operations on a controller: the link modes, the keep-alive
// and the sending card's flash blocks. The board data parser, the receiver scan and
// the two special cards' steps (the power card patrol and the monitoring card, whose
// state the dialog's views show) belong to the controller dialog and are handed in;
// without them those steps do nothing.

#include "Halvern/detect/AddressAssignment.h"
#include "Halvern/detect/BoxTemplateVerifier.h"
#include "Halvern/detect/CheckModes.h"
#include "Halvern/detect/IDetectionSteps.h"

#include <functional>

class LinkModeContext;

class LinkModeSteps final : public IDetectionSteps {
public:
    static constexpr int kKeepAliveTimeoutMs = 500;

    explicit LinkModeSteps(LinkModeContext& context);

    void ParseManageMCBoardData() override;
    void PatrolPowerCard() override;
    void ReadEnvironmentMonitor() override;
    void KeepAlive() override;
    void ScanReceiverCards() override;
    void VerifyBoxTemplates() override { m_verifier.VerifyBoxTemplates(); }
    void CheckGammaMode() override { m_checks.CheckGammaMode(); }
    void AssignAddressesAndLink() override { m_addresses.AssignAddressesAndLink(); }
    void CheckBoxTemplateMode() override { m_checks.CheckBoxTemplateMode(); }
    void CheckCrcMode() override { m_checks.CheckCrcMode(); }
    void SyncParameterBlock() override;
    void SyncMemoryDataBlocks() override;

    std::function<void()> parseBoardData;
    std::function<void()> scanReceiverCards;
    std::function<void()> patrolPowerCard;
    std::function<void()> readEnvironmentMonitor;

private:
    LinkModeContext& m_context;
    BoxTemplateVerifier m_verifier;
    AddressAssignment m_addresses;
    CheckModes m_checks;
};
