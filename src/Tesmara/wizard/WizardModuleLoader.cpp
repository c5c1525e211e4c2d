#include "Tesmara/wizard/WizardModuleLoader.h"

#include <algorithm>

namespace tesmara {
namespace {

ChipDescription Chip(const ChipRecord& chip, int32_t kind)
{
    return ChipDescription{chip.specification, chip.type, kind, uint32_t(chip.polarity)};
}

void Assign(SocketPins& socket, int pin, uint8_t code)
{
    // A pin beyond the socket's end is skipped, so its signal is left out and the caller is not
    // told.
    if (pin >= socket.PinCount())
        return;
    // AssignSignal takes no pin number, so the pin has to be selected first.
    socket.Select(pin);
    socket.AssignSignal(SocketPins::kFirstSignalCommand + SocketPins::SignalCodeToIndex(code));
}

}  // namespace

ModuleParameterRecord WizardModuleLoader::ToParameterRecord(const ModuleSettingRecord& module)
{
    ModuleParameterRecord r;
    r.pins = module.recordKind;
    // Scans, like the data groups below, are raised to at least 1, because a default record holds
    // 0 for both.
    r.scans = std::max<uint16_t>(1, module.scanInterval);
    // The record's 32-bit sizes are narrowed to 16 bits here; sides that passed WizardInput::Check
    // are at most 256 and fit.
    r.width = uint16_t(module.width);
    r.height = uint16_t(module.height);
    r.name = module.name;
    r.driverChip = Chip(module.driverChip, 0);
    r.scanChip = Chip(module.scanChip, 1);
    r.virtualPixel = module.virtualPixel;
    r.decomposition = module.virtualPixel;
    r.pointsPerGroup = uint16_t(module.pointsPerGroup);
    r.dataLines = uint16_t(module.lines);
    r.passLength = uint16_t(module.pointsPerScan);
    r.split = module.split;
    r.splitMode = module.copyMode;
    r.dataGroups = uint16_t(std::max<uint32_t>(1, module.groups));
    for (int colour : module.colours)
        r.channelColours.push_back(uint16_t(colour));
    r.virtualStart = module.virtualPointPosition;
    r.virtualCount = module.virtualPointLength;
    r.sameColourSwap = module.colourSwap;
    return r;
}

ModuleDocument WizardModuleLoader::ToDocument(const ModuleParameterRecord& record, const SocketPins* socket)
{
    ModuleDocument doc;
    ModuleInfo& info = doc.info;
    info.pins = record.pins;
    info.scans = record.scans;
    info.width = record.width;
    info.height = record.height;
    info.SetName(record.name);
    info.driverChip = record.driverChip;
    info.scanChip = record.scanChip;
    info.defined = true;
    doc.layout.BuildCells(record.width, record.height);
    doc.background.SetModuleSize(record.width, record.height);
    if (socket) {
        // A given socket overrides the record's pin count and keeps its own signals, since the
        // return skips the assignments below.
        info.pins = socket->PinCount();
        doc.socket = *socket;
        return doc;
    }

    doc.socket.Setup(record.pins, record.scans);
    const int d = record.dataLines;
    for (int pin = 0; pin < d; ++pin)
        Assign(doc.socket, pin, SocketPins::kDataLine);
    // The pins follow the data lines without a gap. With 4 data lines, data takes pins 0 to 3,
    // these three codes take 4 to 6, and the row codes start at 7.
    Assign(doc.socket, d, 0x10);
    Assign(doc.socket, d + 1, 0x2F);
    Assign(doc.socket, d + 2, 0x3F);
    // Bit 0x10 of the scan chip's polarity picks the three codes of rowSignals; otherwise the four
    // of addresses are used, which need one pin more.
    const bool rowDriver = (record.scanChip.polarity & 0x10) != 0;
    const uint8_t rowSignals[] = {0x51, 0x70, 0x8F};
    const uint8_t addresses[] = {0x40, 0x41, 0x42, 0x43};
    if (rowDriver)
        for (int i = 0; i < 3; ++i)
            Assign(doc.socket, d + 3 + i, rowSignals[i]);
    else
        for (int i = 0; i < 4; ++i)
            Assign(doc.socket, d + 3 + i, addresses[i]);
    return doc;
}

void WizardModuleLoader::WriteBack(const ModuleParameterRecord& record, ModuleSettingRecord& module)
{
    // Only these four sizes return to the module; its other fields keep what the wizard put there.
    module.width = record.width;
    module.height = record.height;
    module.pointsPerGroup = record.pointsPerGroup;
    module.pointsPerScan = record.passLength;
}

}  // namespace tesmara
