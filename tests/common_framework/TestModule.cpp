// A plug-in module built twice (TestModuleA, TestModuleB) to show that every module
// keeps its own module-wide host pointer and exports nothing but CreatePlugin.
#include "ModuleReport.h"

#include "common/PluginBase.h"
#include "common/SupportHelpers.h"

#include <memory>
#include <string>

namespace {

// Handed out by TestModulePlugin through QueryInterface and owned there by m_report, so it lives
// no longer than the plug-in.
class Report final : public IModuleReport {
public:
    int GetStatus() override { return 0; }
    // Deletes nothing, because m_report deletes this object; a delete here would make that a
    // second one.
    int Release() override { return 0; }
    IPluginHost* ModuleHost() override { return GetPluginHost(); }
    const wchar_t* ModuleName() override
    {
        // Held in a member so that the returned pointer outlives the call. The next call assigns
        // the string again, which can end the life of a pointer got earlier.
        m_name = GetOwnModuleName();
        return m_name.c_str();
    }

private:
    std::wstring m_name;
};

class TestModulePlugin final : public PluginBase<IBasePlugins> {
public:
    int Release() override
    {
        // Pairs with the new in CreatePlugin and takes m_report along, so neither pointer may be
        // used afterwards.
        delete this;
        return 0;
    }
    int GetKind() override { return PLUGIN_KIND_SERVICE; }
    int Initialize() override { return 0; }
    const char* GetClsid() override { return TEST_MODULE_CLSID; }
    bool QueryInterface(int iid, void** out) override
    {
        return AnswerQuery(iid, out,
                           ServeInterface<IModuleReport>(IID_MODULE_REPORT, [this] { return EnsureObject(m_report); }));
    }

private:
    std::unique_ptr<Report> m_report;
};

}  // namespace

PLUGIN_EXPORT IBasePlugins* CreatePlugin()
{
    // Out of memory gives the caller null rather than an exception thrown across the module
    // boundary.
    return new (std::nothrow) TestModulePlugin();
}
