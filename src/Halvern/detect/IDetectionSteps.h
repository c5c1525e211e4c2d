#pragma once
// The operations one detection cycle runs, in the places the cycle calls them.
// Each is called with the device lock held.

class IDetectionSteps {
public:
    virtual ~IDetectionSteps() = default;
    virtual void ParseManageMCBoardData() = 0;
    virtual void PatrolPowerCard() = 0;
    virtual void ReadEnvironmentMonitor() = 0;
    virtual void KeepAlive() = 0;
    virtual void ScanReceiverCards() = 0;
    virtual void VerifyBoxTemplates() = 0;
    virtual void CheckGammaMode() = 0;
    virtual void AssignAddressesAndLink() = 0;
    virtual void CheckBoxTemplateMode() = 0;
    virtual void CheckCrcMode() = 0;
    virtual void SyncParameterBlock() = 0;
    virtual void SyncMemoryDataBlocks() = 0;
};
