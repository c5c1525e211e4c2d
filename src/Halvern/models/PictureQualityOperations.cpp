/*
 * Turns picture-quality requests into calls on the parts of one controller. It keeps no picture
 * data of its own: the writers and tasks are built per call from m_parts, and their results are
 * reduced to a bool. Brightness and gamma changes for a named selection first ask SelectedVersions
 * whether it meets any box; an all-cards selection skips that check. The parts are borrowed
 * pointers, so they must be set and stay alive for the calls that use them.
 */
#include "Halvern/models/PictureQualityOperations.h"

#include "Halvern/carddata/BoxNumberWriter.h"
#include "Halvern/carddata/ColourTableWriter.h"
#include "Halvern/carddata/PixelColorCorrection.h"
#include "Halvern/carddata/ReceiverValueUpdates.h"
#include "Halvern/detect/BoxWalk.h"
#include "Halvern/files/ControllerIdText.h"
#include "Halvern/link/LinkOperationState.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/link/StoppingScope.h"
#include "Halvern/models/ControlDialogModel.h"
#include "Halvern/models/PanelServiceOperations.h"
#include "Halvern/models/ParameterTaskRunner.h"
#include "Halvern/startup/SenderParameterWriter.h"
#include "Halvern/startup/SenderStartup.h"

#include <algorithm>
#include <mutex>

int PictureQualityOperations::DeviceType() const { return m_parts.core->DeviceType(); }

std::wstring PictureQualityOperations::DeviceIdText() const
{
    return ControllerIdText(m_parts.core->DialogState().deviceKey);
}

std::wstring PictureQualityOperations::LegacyDeviceIdText() const
{
    return LegacyControllerIdText(m_parts.core->DialogState().deviceKey);
}

// Derived from the device key at each call, so GetDetectConfig and WriteSenderParameters use the
// same section for the same controller.
std::wstring PictureQualityOperations::ParameterSection() const
{
    return ControllerSection(m_parts.core->DialogState().deviceKey, L"Parameter");
}

bool PictureQualityOperations::ModifyBrightness(const ReceiverSelection& targets, uint8_t red, uint8_t green,
                                                uint8_t blue)
{
    // Codes above 128 are capped rather than refused: 200 becomes 128.
    const auto clamp = [](uint8_t code) { return std::min<uint8_t>(code, 128); };
    if (targets.allCards)
        return m_parts.panel->SetAllBrightness(clamp(red), clamp(green), clamp(blue)) == 1;
    // A selection that meets no box is reported as a failure, and no task is started for it.
    if (SelectedVersions(targets).empty())
        return false;
    BrightnessTask task;
    task.codes = {clamp(red), clamp(green), clamp(blue)};
    task.selection = targets;
    StoppingScope stopping(m_parts.core->BusyFlag());
    // Declared after the scope object, so the lock is released before that scope ends.
    std::lock_guard<std::recursive_mutex> lock(m_parts.core->DeviceLock());
    return ReceiverValueUpdates(*m_parts.core, *m_parts.state, m_parts.startup->TableSync()).UpdateBrightness(task);
}

bool PictureQualityOperations::ModifyGamma(const ReceiverSelection& targets,
                                           const gamma_types::ColourChoice (&choices)[3], IOperatorPrompt& prompt)
{
    if (!targets.allCards && SelectedVersions(targets).empty())
        return false;
    GammaTask task;
    task.selection = targets;
    // The lookup is moved away with the task, so it carries its own copy of the choices instead of
    // a reference to the caller's array.
    const gamma_types::ColourChoice copy[3] = {choices[0], choices[1], choices[2]};
    task.lookup = [copy](uint16_t screenParam, uint16_t listNumber) {
        // A colour whose choice has no code in the card's list keeps 0.
        uint8_t codes[3] = {0, 0, 0};
        gamma_types::LookupGammaEntry(listNumber, copy, screenParam, codes);
        // The card's register takes first, second and third as red, green and blue.
        return std::array<uint8_t, 3>{codes[0], codes[1], codes[2]};
    };
    SenderStartup& startup = *m_parts.startup;
    ParameterTaskRunner runner(*m_parts.core, *m_parts.state, startup.TableSync(), startup.Tables(),
                               startup.OffsetWriter(), *m_parts.settings, prompt, *m_parts.clock);
    // Any result of the runner other than 1 is reported as false.
    return runner.Run(std::move(task)) == 1;
}

// A named selection passes with one version among its boxes, or with no box met: versions 3 and 3
// pass, 3 and -1 do not. An all-cards selection passes without looking.
bool PictureQualityOperations::CheckVersionConsistent(const ReceiverSelection& targets) const
{
    return targets.allCards || (targets.Any() && SelectedVersions(targets).size() <= 1);
}

// Cards of equal version merge into one entry, so the size counts distinct versions and an empty
// set means that no box matched. The lock covers the walk over the core's box records.
std::set<int> PictureQualityOperations::SelectedVersions(const ReceiverSelection& targets) const
{
    // The version each card reported to the gamma check (-1: not met yet, which
    // is not known to be the others').
    std::set<int> versions;
    std::lock_guard<std::recursive_mutex> lock(m_parts.core->DeviceLock());
    ForEachBox(m_parts.core->LogicScreenGroups(), -1, [&](int port, LogicScreenRecord&, LogicScreenBoxRecord& box) {
        if (targets.Contains(port, box.receiverIndex))
            versions.insert(box.link.gammaType);
    });
    return versions;
}

bool PictureQualityOperations::WriteUserGammaTable(const UserGammaTable::Bytes& table)
{
    StoppingScope stopping(m_parts.core->BusyFlag());
    // Starts at 0, so success is simply the writer leaving it there.
    int failed = 0;
    BoxNumberWriter(*m_parts.core).WriteUserGammaTable(table, m_parts.dialog->LinkState(), &failed);
    return failed == 0;
}

bool PictureQualityOperations::WriteColorGammaTables(const ColourBlock& block)
{
    return ColourTableWriter(*m_parts.core).WriteColorGammaTables(block) == ColourTableWriter::Result::Written;
}

bool PictureQualityOperations::ApplyPixelColorCorrection(bool enable, uint8_t bg, uint8_t gb, uint8_t gr, uint8_t rg)
{
    // Without a link context nothing is written and the caller gets false.
    if (!m_parts.linkContext)
        return false;
    return PixelColorCorrection(*m_parts.linkContext).ApplyPixelColorCorrection(enable, bg, gb, gr, rg);
}

bool PictureQualityOperations::GetDetectConfig(DetectConfig& config)
{
    std::lock_guard<std::recursive_mutex> lock(m_parts.core->DeviceLock());
    return SenderParameterWriter(*m_parts.core, *m_parts.settings, ParameterSection()).GetDetectConfig(config) != 0;
}

bool PictureQualityOperations::WriteSenderParameters(const DetectConfig& config)
{
    return SenderParameterWriter(*m_parts.core, *m_parts.settings, ParameterSection()).WriteSenderParameters(config) !=
           0;
}

EnvironmentStatus PictureQualityOperations::GetEnvironmentStatus() const
{
    return m_parts.dialog->GetEnvironmentStatus();
}

uint32_t PictureQualityOperations::AutoBrightnessEnabled() const { return m_parts.dialog->AutoBrightnessEnable(); }

void PictureQualityOperations::SetAutoBrightnessEnabled(uint32_t enable)
{
    m_parts.dialog->SetAutoBrightnessEnabled(enable);
    m_parts.dialog->SaveDeviceData();
}

std::vector<AutoBrightnessRow> PictureQualityOperations::AutoBrightnessRows() const
{
    return m_parts.dialog->AutoBrightnessRows();
}

void PictureQualityOperations::SetAutoBrightnessRows(std::vector<AutoBrightnessRow> rows)
{
    // The rows are moved into the dialog before the save is asked for, since SaveDeviceData is
    // given no rows itself.
    m_parts.dialog->SetAutoBrightnessRows(std::move(rows));
    m_parts.dialog->SaveDeviceData();
}
