#include "Renquist/import/AutoCreation.h"

#include "Renquist/model/ScreenFields.h"

namespace renquist {

bool AutoCreation::Accepts(int columns, int rows)
{
    return static_cast<unsigned>(columns) * static_cast<unsigned>(rows) < 256u;
}

int AutoCreation::Create(PhysicsScreenDocument& doc, const PortScreenImport::ReaderFactory& readers,
                         const std::wstring& path, int columns, int rows, bool connectRows)
{
    // The large screen is read once, into a document of its own.
    PhysicsScreenDocument source;
    int32_t id = 0;
    if (const int loaded = PortScreenImport::ImportScreen(source, readers, path, &id); loaded != 0)
        return loaded;
    const design::LogicScreenRecord model = *source.FindScreen(id);

    doc.ClearDesign();
    doc.boxDesigns = std::move(source.boxDesigns);
    struct WiringPoint {
        int32_t screen;
        int point;
    };
    for (int r = 0; r < rows; ++r) {
        std::vector<WiringPoint> row;
        for (int k = 0; k < columns; ++k) {
            const bool even = r % 2 == 0;
            const int c = even ? k : columns - 1 - k;
            design::LogicScreenRecord& s = doc.AddScreen();
            const int32_t newId = ScreenId(s);
            s = model;
            ScreenId(s) = newId;
            s.lX = c * Width(model);
            s.lY = r * Height(model);
            // The first screen of a row gives only its leaving point, every other its
            // entering point and then its leaving point.
            const int enter = even ? 1 : 2;
            if (k != 0)
                row.push_back({newId, enter});
            row.push_back({newId, 3 - enter});
        }
        if (!connectRows)
            continue;
        for (size_t i = 0; i + 1 < row.size(); i += 2) {
            design::LogicScreenLineRecord line;
            LineId(line) = doc.nextLineId++;
            SetEnds(line, row[i].screen, row[i].point, row[i + 1].screen, row[i + 1].point);
            SetPointLine(*doc.FindScreen(row[i].screen), row[i].point, LineId(line));
            SetPointLine(*doc.FindScreen(row[i + 1].screen), row[i + 1].point, LineId(line));
            doc.lines.push_back(std::move(line));
        }
    }
    return 0;
}

}  // namespace renquist
