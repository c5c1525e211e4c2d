#pragma once
#include "Morvessa/PhysicsScreenContent.h"
#include "Morvessa/PhysicsScreenFileReader.h"
#include "common/IPhysicsScreenDataInterface.h"

namespace morvessa {

// The reader of one physical-screen driver file. Created per query; the caller
// releases it. The lists it hands out share the loaded data and stay valid after the
// reader is loaded again or released.
class CParsePhysicsScreenData final : public IPhysicsScreenDataInterface {
public:
    // `trace` receives the reader's trace lines; by default they go to the trace
    // plug-in of the host.
    explicit CParsePhysicsScreenData(PhysicsScreenFileReader::TraceFunction trace = {});
    virtual ~CParsePhysicsScreenData() = default;

    int GetStatus() override { return m_status; }
    int Release() override;
    int OnNotify(int, WPARAM, LPARAM) override { return 0; }
    int Load(const wchar_t* path) override;
    int Save(const wchar_t*) override { return 0; }
    int32_t GetMajorVersion() override { return m_content.majorVersion; }
    int32_t GetMinorVersion() override { return m_content.minorVersion; }
    int32_t GetBuildVersion() override { return m_content.buildVersion; }
    const wchar_t* GetName() override { return m_content.name.data(); }
    int32_t GetParam1() override { return m_content.lParam1; }
    int32_t GetParam2() override { return m_content.lParam2; }
    const char* GetTrailer() override { return reinterpret_cast<const char*>(m_content.trailer.data()); }
    const wchar_t* GetMCBName() override { return m_content.mcb.strName.c_str(); }
    int16_t GetMCBParam1() override { return m_content.mcb.sParam1; }
    int16_t GetMCBParam2() override { return m_content.mcb.sParam2; }
    int32_t GetMCBParam3() override { return m_content.mcb.lParam3; }
    int16_t GetMCBParam4() override { return m_content.mcb.sParam4; }
    uint16_t GetMCBSocketCount() override { return m_content.mcb.usSocketCount; }
    IMCBSocketDataInterface* GetMCBSocketData() override;
    IBoxDesignDataListInterface* GetBoxDesignDataList() override;
    ILineboradDataInterface* GetLineboardData() override;

    // Reads an archive that holds a whole file (the file-free entry of Load).
    int LoadFromArchive(platform::CArchive& archive);

private:
    int m_status = -1;
    PhysicsScreenContent m_content;
    PhysicsScreenFileReader::TraceFunction m_trace;
};

}  // namespace morvessa
