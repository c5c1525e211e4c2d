#pragma once
// The detection cycle's operations on a controller: the link modes, the power and
// environment cards, the keep-alive and the sending card's flash blocks. The board
// data parser and the receiver scan belong to the controller dialog and are handed
// in; without them those steps do nothing.

#include "Halvern/detect/AddressAssignment.h"
#include "Halvern/detect/AuxiliaryCardPatrol.h"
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
    void PatrolPowerCard() override { m_patrol.PatrolPowerCard(); }
    void ReadEnvironmentMonitor() override { m_patrol.ReadEnvironmentMonitor(); }
    void KeepAlive() override;
    void ScanReceiverCards() override;
    void VerifyBoxTemplates() override { m_verifier.VerifyBoxTemplates(); }
    void CheckGammaMode() override { m_checks.CheckGammaMode(); }
    void AssignAddressesAndLink() override { m_addresses.AssignAddressesAndLink(); }
    void CheckBoxTemplateMode() override { m_checks.CheckBoxTemplateMode(); }
    void CheckCrcMode() override { m_checks.CheckCrcMode(); }
    void SyncParameterBlock() override;
    void SyncMemoryDataBlocks() override;

    const AuxiliaryCardPatrol& Patrol() const { return m_patrol; }

    std::function<void()> parseBoardData;
    std::function<void()> scanReceiverCards;

private:
    LinkModeContext& m_context;
    AuxiliaryCardPatrol m_patrol;
    BoxTemplateVerifier m_verifier;
    AddressAssignment m_addresses;
    CheckModes m_checks;
};
