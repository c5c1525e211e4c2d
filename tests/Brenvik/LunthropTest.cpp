// The trace stand-in: formatted lines on standard error when it is active.

#include "common/IQuibTraceInterface.h"
#include "common/ModuleRegistry.h"
#include "common/SupportHelpers.h"
#include "outside/Lunthrop/LunthropPlugin.h"
#include "platform/AtomicFile.h"
#include "platform/Folders.h"
#include "support/InProcessHost.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

// A program folder of the test's own with an optional module registry; restores
// the environment and the program folder afterwards.
class TraceEnvironment {
public:
    TraceEnvironment(const char* variable, const char* activeInRegistry)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "lunthrop-test-XXXXXX").string();
        if (mkdtemp(pattern.data()))
            m_folder = pattern + "/";
        if (activeInRegistry && !m_folder.empty()) {
            std::filesystem::create_directories(m_folder + "Mouleconfig");
            const std::string xml = std::string("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<main>\r\n")
                + "<MainPlugin>367C3469-8F0D-4DED-8AB6-4BBA2C0C7A85</MainPlugin>\r\n"
                + "<Module>\r\n<Name>Lunthrop</Name>\r\n<Clsid>846D0436-AE65-4aad-B5E6-78AD59D24842</Clsid>\r\n"
                + "<Url>Lunthrop.so</Url>\r\n<Active>" + activeInRegistry + "</Active>\r\n<Type>0</Type>\r\n"
                + "</Module>\r\n</main>\r\n";
            platform::WriteFileAtomically(m_folder + "Mouleconfig/modules.xml", xml, nullptr);
        }
        platform::SetProgramFolderOverride(m_folder);
        if (variable)
            setenv("LUNTHROP_TRACE", variable, 1);
        else
            unsetenv("LUNTHROP_TRACE");
    }
    ~TraceEnvironment()
    {
        unsetenv("LUNTHROP_TRACE");
        platform::SetProgramFolderOverride("");
        std::error_code ignored;
        if (!m_folder.empty())
            std::filesystem::remove_all(m_folder, ignored);
    }
    bool ready() const { return !m_folder.empty(); }

private:
    std::string m_folder;
};

TEST(LunthropTest, TraceLinesReachStandardErrorFormattedWhenActive)
{
    struct Row {
        const char* name;
        const char* variable;          // LUNTHROP_TRACE, or unset
        const char* activeInRegistry;  // <Active> of its entry in the program folder's file, or no file
        int listedByHost;              // the host's registry: -1 no entry, else the entry's active state
        bool writes;
    };
    const Row rows[] = {
        {"LUNTHROP_TRACE=1", "1", nullptr, -1, true},
        {"listed active", nullptr, "1", 1, true},
        {"listed inactive", nullptr, "0", 0, false},
        {"LUNTHROP_TRACE=0, no registry", "0", nullptr, -1, false},
        // The host read the registry at its start: the plug-in asks the host and
        // does not read the file again.
        {"active in the file only", nullptr, "1", -1, false},
        {"active in the host's registry only", nullptr, "0", 1, true},
    };
    for (const Row& row : rows) {
        TraceEnvironment environment(row.variable, row.activeInRegistry);
        ASSERT_TRUE(environment.ready()) << row.name;
        InProcessHost host;
        if (row.listedByHost >= 0) {
            registry::ModuleEntry entry;
            entry.name = "Lunthrop";
            entry.clsid = CLSID_TRACE;
            entry.url = "Lunthrop.so";
            entry.active = row.listedByHost == 1;
            host.SetModuleRegistry({entry});
        }
        host.Load(new lunthrop::LunthropPlugin());
        ResetSupportCachesForTest();

        testing::internal::CaptureStderr();
        WriteTraceA(TracePosition {"Reader.cpp", 12, TRACE_LEVEL_ERROR_CODE}, "ErrorCode [%d] in %s", 7, "list");
        WriteTraceW(TracePosition {nullptr, -1, TRACE_LEVEL_INFO}, L"%s has %d boxes", L"screen", 4);
        const std::string written = testing::internal::GetCapturedStderr();

        const std::string expected = row.writes
            ? "trace [3] Reader.cpp(12): ErrorCode [7] in list\ntrace [4] -: screen has 4 boxes\n"
            : "";
        EXPECT_EQ(written, expected) << row.name;
        host.ReleaseAll();
        SetPluginHost(nullptr);
    }
    ResetSupportCachesForTest();
}

}  // namespace
