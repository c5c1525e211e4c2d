#pragma once
#include "Morvessa/PhysicsScreenContent.h"
#include "Morvessa/PhysicsScreenFileReader.h"
#include "common/IPhysicsScreenDataInterface.h"
#include "common/design/lib/CScreenFileDataBase.h"

namespace morvessa {

// The reader of one physical-screen driver file. Created per query; the caller
// releases it. The lists it hands out share the loaded data and stay valid after the
// reader is loaded again or released.
class CParsePhysicsScreenData final
    : public design::CScreenFileDataBase<CParsePhysicsScreenData, IPhysicsScreenDataInterface> {
public:
    // `trace` receives the reader's trace lines; by default they go to the trace
    // plug-in of the host.
    explicit CParsePhysicsScreenData(PhysicsScreenFileReader::TraceFunction trace = {});
    virtual ~CParsePhysicsScreenData() = default;

    int GetStatus() override { return m_status; }
    int Load(const wchar_t* path) override;
    int32_t GetMajorVersion() override { return m_content.majorVersion; }
    int32_t GetMinorVersion() override { return m_content.minorVersion; }
    int32_t GetBuildVersion() override { return m_content.buildVersion; }
    const wchar_t* GetName() override { return m_content.name.data(); }
    int32_t GetParam1() override { return m_content.lParam1; }
    int32_t GetParam2() override { return m_content.lParam2; }
    const char* GetTrailer() override { return reinterpret_cast<const char*>(m_content.trailer.data()); }
    IBoxDesignDataListInterface* GetBoxDesignDataList() override;
    ILineboradDataInterface* GetLineboardData() override;

    // Reads an archive that holds a whole file (the file-free entry of Load).
    int LoadFromArchive(platform::CArchive& archive);

    // The receiving-card description of the file's header.
    const design::MCBRecord& HeaderMCB() const { return m_content.mcb; }

private:
    int m_status = -1;
    PhysicsScreenContent m_content;
    PhysicsScreenFileReader::TraceFunction m_trace;
};

}  // namespace morvessa
