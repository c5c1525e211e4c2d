#include "DesignToolHarness.h"

#include "Brenvik/BrenvikImpl.h"
#include "Caltrin/ui/CCaltrinImpl.h"
#include "Fennick/CFennickImpl.h"
#include "Garrowen/CGarrowenImpl.h"
#include "Jasmor/JasmorImpl.h"
#include "Ketteril/KetterilImpl.h"
#include "Nimrelle/CNimrelleImpl.h"
#include "Oakhurn/COakhurnImpl.h"
#include "Praxon/CPraxonImpl.h"
#include "Renquist/ui/CRenquistImpl.h"
#include "Tesmara/CTesmaraImpl.h"
#include "Tiberlin/CTiberlinImpl.h"
#include "Ulvenor/CUlvenorImpl.h"
#include "Vesperon/CVesperonImpl.h"
#include "Wovent/CWoventImpl.h"
#include "common/ModuleRegistry.h"
#include "outside/AppFrame/AppFramePlugin.h"
#include "outside/AppFrame/DesignFrameWindow.h"
#include "outside/Idrenne/IdrennePlugin.h"
#include "platform/Folders.h"
#include "platform/UserFolders.h"
#include "support/StagedProgramFolder.h"

#include <QMenuBar>

#include <functional>
#include <map>

namespace stagedtest {
namespace {

namespace fs = std::filesystem;

// The plug-ins of the design tool's registry, by module name.
const std::map<std::string, std::function<IBasePlugins*()>>& Factories()
{
    static const std::map<std::string, std::function<IBasePlugins*()>> factories = {
        {"AppFrame", [] { return new appframe::AppFramePlugin(); }},
        {"Brenvik", [] { return new CBrenvikImpl(); }},
        {"Ketteril", [] { return new CKetterilImpl(); }},
        {"Idrenne", [] { return new idrenne::IdrennePlugin(); }},
        {"Tiberlin", [] { return new tiberlin::CTiberlinImpl(); }},
        {"Praxon", [] { return new praxon::CPraxonImpl(); }},
        {"Ulvenor", [] { return new ulvenor::CUlvenorImpl(); }},
        {"Wovent", [] { return new wovent::CWoventImpl(); }},
        {"Nimrelle", [] { return new nimrelle::CNimrelleImpl(); }},
        {"Jasmor", [] { return new CJasmorImpl(); }},
        {"Tesmara", [] { return new tesmara::CTesmaraImpl(); }},
        {"Vesperon", [] { return new vesperon::CVesperonImpl(); }},
        {"Garrowen", [] { return new garrowen::CGarrowenImpl(); }},
        {"Fennick", [] { return new fennick::CFennickImpl(); }},
        {"Oakhurn", [] { return new oakhurn::COakhurnImpl(); }},
        {"Caltrin", [] { return new caltrin::CCaltrinImpl(); }},
        {"Renquist", [] { return new renquist::CRenquistImpl(); }},
    };
    return factories;
}

}  // namespace

DesignToolHarness::DesignToolHarness(const fs::path& folder, const std::string& language) : m_folder(folder)
{
    m_program = staged_test::MakeProgramFolder(fs::path(LEDSUITE_STAGE_DIR) / "design", folder / "design",
                                               {"runinfo.ini", "userdata", "Mouleconfig", "Pellick", "Container"});
    staged_test::SetRunInfoLanguage(m_program / "runinfo.ini", language);
    platform::SetProgramFolderOverride(m_program.string() + "/");
    platform::SetUserFolderOverride((folder / "user").string());

    registry::ModuleRegistry modules;
    std::string error;
    if (!registry::ReadModuleRegistry((m_program / "Mouleconfig" / "modules.xml").string(), modules, error)) {
        m_problem = "registry: " + error;
        return;
    }
    for (const registry::ModuleEntry& entry : modules.modules) {
        if (!entry.active)
            continue;
        const auto factory = Factories().find(entry.name);
        if (factory == Factories().end()) {
            m_problem += "no plug-in for module " + entry.name + "\n";
            continue;
        }
        IBasePlugins* plugin = factory->second();
        m_plugins.emplace_back(entry.name, plugin);
        m_host.Register(entry.clsid, plugin);
    }
    // As the host does: every plug-in gets the host, then every one is initialised.
    for (const auto& [name, plugin] : m_plugins)
        plugin->SetHost(&m_host);
    for (const auto& [name, plugin] : m_plugins)
        plugin->Initialize();
    m_host.SetMainPluginClsid(modules.mainPlugin);
    m_host.SetRunsPluginsModally(true);
    m_frame = dynamic_cast<appframe::AppFramePlugin*>(Plugin("AppFrame"));
    if (!m_frame) {
        m_problem += "no frame\n";
        return;
    }
    m_window = &m_frame->MakeDesignWindow();
    m_window->show();
}

DesignToolHarness::~DesignToolHarness()
{
    if (m_frame)
        m_frame->CloseDesignWindow();
    m_host.ReleaseAll();
    platform::SetUserFolderOverride("");
    platform::SetProgramFolderOverride("");
}

IBasePlugins* DesignToolHarness::Plugin(const std::string& name) const
{
    for (const auto& [module, plugin] : m_plugins)
        if (module == name)
            return plugin;
    return nullptr;
}

QMenu* DesignToolHarness::Menu(const char* objectName) const
{
    return m_window ? m_window->findChild<QMenu*>(QString::fromLatin1(objectName)) : nullptr;
}

QAction* DesignToolHarness::Action(const char* objectName) const
{
    return m_window ? m_window->findChild<QAction*>(QString::fromLatin1(objectName)) : nullptr;
}

}  // namespace stagedtest
