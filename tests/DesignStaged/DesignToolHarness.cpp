/*
 * Builds a running design tool inside the test process and takes it down again. The constructor
 * prepares a private program folder, points the process at it, starts the plug-ins of its registry
 * from the factory table and has the frame plug-in make the main window. The destructor undoes
 * this in reverse order. The lookups then reach plug-ins by module name, and menus and actions by
 * object name.
 */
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
#include "outside/AppFrame/AppFramePlugin.h"
#include "outside/AppFrame/DesignFrameWindow.h"
#include "outside/Idrenne/IdrennePlugin.h"
#include "platform/Folders.h"
#include "platform/UserFolders.h"
#include "support/RegistryPlugins.h"
#include "support/StagedProgramFolder.h"

#include <QMenuBar>

#include <functional>
#include <map>

namespace stagedtest {
namespace {

namespace fs = std::filesystem;

// The plug-ins of the design tool's registry, by module name.
const testsupport::PluginFactories& Factories()
{
    // Built once and shared by each harness, but a factory call makes a new object, so two
    // harnesses never share a plug-in instance.
    static const testsupport::PluginFactories factories = {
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
    // The language goes into the copy's run-info file, so it must follow the copying and precede
    // the start of the plug-ins.
    staged_test::SetRunInfoLanguage(m_program / "runinfo.ini", language);
    // Both overrides hold for the whole process, so they are set before a plug-in runs and could
    // look up a folder.
    platform::SetProgramFolderOverride(m_program.string() + "/");
    platform::SetUserFolderOverride((folder / "user").string());

    m_plugins = testsupport::StartRegistryPlugins(m_program, Factories(), m_host);
    m_problem = m_plugins.problem;
    m_host.SetRunsPluginsModally(true);
    // Null when the registry gave no such module or it has another type. The text is then appended
    // to the start's own problem and m_window stays null, so a test checks Problem() before it
    // calls Window().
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
    // The frame is itself a plug-in, so its window has to go before the host releases the
    // plug-ins.
    if (m_frame)
        m_frame->CloseDesignWindow();
    m_host.ReleaseAll();
    // Reset last, so that plug-ins still see the private folders while they are released.
    platform::SetUserFolderOverride("");
    platform::SetProgramFolderOverride("");
}

IBasePlugins* DesignToolHarness::Plugin(const std::string& name) const { return m_plugins.Plugin(name); }

QMenu* DesignToolHarness::Menu(const char* objectName) const
{
    // The search covers nested children too, so submenus are found; the result is null without a
    // window or a QMenu of that name.
    return m_window ? m_window->findChild<QMenu*>(QString::fromLatin1(objectName)) : nullptr;
}

QAction* DesignToolHarness::Action(const char* objectName) const
{
    return m_window ? m_window->findChild<QAction*>(QString::fromLatin1(objectName)) : nullptr;
}

}  // namespace stagedtest
