/*
 * Makes the sample box file without opening a window, on one document passed through every step.
 * NewBox fills its header and hub plugs from the catalogues; WriteBox then loads the module,
 * places it twice, rebuilds and checks the chains, checks the size and saves. A step that fails
 * returns its reason at once, so the save is reached only when the checks before it have passed.
 * The hub and module files must already be below the design folder.
 */
#include "SampleParts.h"

#include "Caltrin/file/BoxFile.h"
#include "Caltrin/file/BoxSdramData.h"
#include "Caltrin/model/BoardFiles.h"
#include "Caltrin/model/BoxChainCheck.h"
#include "Caltrin/model/CanvasView.h"
#include "Caltrin/model/ModuleImport.h"
#include "Caltrin/model/ModulePlacement.h"
#include "Caltrin/model/NewBoxSettings.h"
#include "Ulvenor/CModuleDesignImpl.h"
#include "common/SupportHelpers.h"
#include "platform/WidePath.h"

#include <memory>

namespace sampleparts {
namespace {

// Lets unique_ptr give the module back through Release() in place of its default delete.
struct ReleaseModule {
    void operator()(IModuleLedLayoutInterface* module) const { module->Release(); }
};

std::string Narrow(const std::wstring& text) { return platform::PathFromWide(text).string(); }

// The new-box page with its first choice in every list, the box's name and the hub.
std::string NewBox(const std::filesystem::path& design, caltrin::BoxDocument& doc)
{
    const std::filesystem::path plugin = design / "Modules" / "Caltrin";
    caltrin::NewBoxEntries entries;
    entries.name = L"BOX64x16";
    // This is the file WriteHub makes, so a missing hub sample stops the box here.
    if (caltrin::BoardFiles::ReadHubFile(platform::WideFromPath(design / kHubFile), entries.hubs) != 0)
        return "the sample hub cannot be read";
    std::vector<caltrin::BoardRecord> boards;
    if (!caltrin::NewBoxSettings::ReadBoards(platform::WideFromPath(plugin / "CMBConfig.xml"), boards) || boards.empty())
        return "the controller board catalogue has no board";
    entries.boardName = boards.front().name;
    caltrin::DisplayChoices choices = caltrin::NewBoxSettings::ReadDisplayChoices(platform::WideFromPath(plugin / "Config.xml"));
    if (choices.frameRates.empty() || choices.greyLevels.empty() || choices.shifts.empty())
        return "the display choices are missing";
    entries.frameRate = choices.frameRates.front().second;
    // The refresh rates depend on the frame rate, so the list is looked up by the frame rate value
    // just chosen; it is tested for empty before front() is read.
    const std::vector<std::wstring>& refreshRates = choices.refreshRates[choices.frameRates.front().second];
    if (refreshRates.empty())
        return "the frame rate has no refresh rate";
    // The lists hold the refresh rate and the grey level as text, which must start with a number
    // for stoi.
    entries.refreshRate = std::stoi(refreshRates.front());
    entries.greyLevel = std::stoi(choices.greyLevels.front());
    entries.shiftVal = choices.shifts.front().second;
    caltrin::NewBoxParameters box;
    // Check fills box from the entries, and the header below is copied from box, not from the raw
    // entries.
    if (const std::wstring refused = caltrin::NewBoxSettings::Check(entries, boards, box); !refused.empty())
        return Narrow(refused);
    int major = 0, minor = 0, build = 0;
    ReadRunInfoVersion(&major, &minor, &build);
    doc.versions = {major, minor, build};
    doc.header.boxName = box.boxName;
    doc.header.boxLock = box.boxLock;
    doc.header.frameRate = box.frameRate;
    doc.header.outputGreyLevel = box.outputGreyLevel;
    doc.header.refreshFrequency = box.refreshFrequency;
    doc.header.outputShift = box.outputShift;
    doc.header.board = box.board;
    doc.header.hubs = box.hubs;
    // The plugs must be in the layout before WriteBox goes on, since CheckGrid is given their
    // count.
    doc.layout.HubPlugs() = caltrin::BoardFiles::ToHubPlugs(box.hubs);
    return {};
}

}  // namespace

std::string WriteBox(const std::filesystem::path& design)
{
    caltrin::BoxDocument doc;
    if (std::string refused = NewBox(design, doc); !refused.empty())
        return refused;

    // The automatic placement: one row of two modules, joined to the hub's plug.
    const std::unique_ptr<IModuleLedLayoutInterface, ReleaseModule> module(new ulvenor::CModuleDesignImpl);
    caltrin::ImportedModule imported;
    std::wstring message;
    if (caltrin::ModuleImport::Load(*module, platform::WideFromPath(design / kModuleFile), imported, &message) !=
        caltrin::ModuleImport::Done)
        return Narrow(message);
    // One row by two columns of the 32 x 16 module makes 64 x 16 points, the size in the box's
    // name.
    if (const std::wstring refused = caltrin::ModulePlacement::CheckGrid(1, 2, doc.layout.HubPlugs().size());
        !refused.empty())
        return Narrow(refused);
    const caltrin::CanvasView view;
    caltrin::ModulePlacement::BuildGrid(doc.layout, imported.module, imported.type, 1, 2, true, view.Zoom(),
                                        view.QuarterZoom());

    // The save: the chains complete and true to their plug, a box the card can hold.
    uint16_t failed = 0;
    // The order matters: the check works on the rebuilt chains and is skipped if the rebuild
    // fails, in which case failed is still 0 for the message.
    if (!doc.layout.RebuildChains() || !caltrin::BoxChainCheck::CheckChains(doc.layout, &failed))
        return "the chains do not hold: " + Narrow(caltrin::BoxChainCheck::Message(failed));
    if (const std::wstring tooLarge = caltrin::BoxSdramData::Check(doc.layout); !tooLarge.empty())
        return Narrow(tooLarge);
    // The trailer is the last part of the document to be set, once the layout has passed its
    // checks.
    doc.trailer = caltrin::BoxFile::NewTrailer();
    caltrin::SdramTemplate sdram;
    std::string error;
    if (!caltrin::BoxFile::Save(doc, &sdram, design / kBoxFile, &error))
        return error;
    return {};
}

}  // namespace sampleparts
