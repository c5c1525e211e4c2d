#include "SampleParts.h"

#include "Nimrelle/LampLibraryLoader.h"
#include "Tesmara/cell/CellLayoutAdaptor.h"
#include "Tesmara/cell/CellModel.h"
#include "Tesmara/document/ModuleDocument.h"
#include "Tesmara/layout/LayoutModel.h"
#include "Tesmara/samples/ShippedSockets.h"
#include "Tesmara/wizard/ChipList.h"
#include "platform/WidePath.h"

#include <optional>

namespace sampleparts {
namespace {

constexpr uint16_t kColumns = 32, kRows = 16, kScans = 4;

// The first chip of the kind (0 driver, 1 scan) in the chip library, as the
// new-module page lists them.
std::optional<tesmara::ChipDescription> FirstChip(const std::vector<tesmara::ChipRecord>& chips, int32_t kind)
{
    for (const tesmara::ChipRecord& chip : chips)
        if (chip.scan == kind)
            return tesmara::ChipDescription{chip.specification, chip.type, kind, static_cast<uint32_t>(chip.polarity)};
    return std::nullopt;
}

// The lamp library of the program folder, as the cell designer reads it.
std::vector<tesmara::CellLamp> ShippedLamps(const std::filesystem::path& design)
{
    std::vector<tesmara::CellLamp> lamps;
    const auto file = platform::WideFromPath(design / "Modules" / "Oakhurn" / "lightlibconfig.xml");
    for (const nimrelle::LampRecord& lamp : nimrelle::LampLibraryLoader::Load(file))
        lamps.push_back({lamp.fileName, lamp.xLen, lamp.yLen, lamp.rgbType, lamp.controlAttribute});
    return lamps;
}

}  // namespace

std::string WriteModule(const std::filesystem::path& design)
{
    const std::filesystem::path plugin = design / "Modules" / "Tesmara";
    tesmara::ModuleDocument doc;

    // The new-module page: pins, scan rows, size, name and the two chips.
    const std::vector<tesmara::ChipRecord> chips =
        tesmara::ChipList::Load(design / "Modules" / "Fennick" / "ChipLib.xml", L"_zh-cn");
    const std::optional<tesmara::ChipDescription> driver = FirstChip(chips, 0), scan = FirstChip(chips, 1);
    if (!driver || !scan)
        return "the chip library has no driver or no scan chip";
    doc.info.pins = 16;
    doc.info.scans = kScans;
    doc.info.width = kColumns;
    doc.info.height = kRows;
    doc.info.SetName(L"P10R32x16");
    doc.info.driverChip = *driver;
    doc.info.scanChip = *scan;
    doc.info.defined = true;
    doc.layout.BuildCells(kColumns, kRows);
    doc.background.SetModuleSize(kColumns, kRows);
    QString error;
    if (!doc.background.LoadPictureFile(platform::WideFromPath(plugin / tesmara::BackgroundData::kDefaultPicture), 0,
                                        &error))
        return error.toStdString();

    // The socket page: the HUB12 connector's signals.
    if (!tesmara::MakeShippedSocket(tesmara::kShippedSockets[1], doc.socket) || !doc.socket.IsComplete())
        return "the HUB12 socket was refused";

    // The cell designer: the default cell of one red lamp, laid out on every point.
    tesmara::CellModel cell([&design] { return ShippedLamps(design); }, design / "Lightlibrary",
                            plugin / tesmara::CellModel::kDefaultBackgroundName);
    if (!cell.LoadCellDesign({0}) || cell.Commit().message != tesmara::CellModel::Message::None)
        return "the default cell of a red lamp was refused";
    tesmara::CellLayoutAdaptor::Apply(cell, doc.layout, kColumns, kRows);

    // The layout page: the whole module the work area, the first pass walked by
    // clicks (each scan row drives every fourth row), Finish.
    tesmara::LayoutModel model(doc.layout, kColumns, kRows);
    model.SetWholeWorkArea(true);
    model.SetParameters(model.ManualWalkParameters(kScans));
    using Step = tesmara::LayoutModel::Step;
    for (int row = 0; row < kRows; row += kScans)
        for (int column = 0; column < kColumns; ++column) {
            const bool last = row + kScans >= kRows && column + 1 == kColumns;
            if (model.WalkTo(column, row) != (last ? Step::PassComplete : Step::PointRecorded))
                return "the walk was refused at column " + std::to_string(column) + ", row " + std::to_string(row);
        }
    if (!model.GenerateWalk(true) || !doc.layout.walkFinished)
        return "the walk was not generated from the first pass";

    if (!tesmara::ModuleDriverFile::Save(design / kModuleFile, doc, &error))
        return error.toStdString();
    return {};
}

}  // namespace sampleparts
