/*
 * Fills a design with a grid of copies of one imported screen and can chain each row with lines.
 * Create loads the source first and then runs Build, which places the copies while noting their
 * wiring points and turns those points into lines in a second pass.
 */
#include "Renquist/import/AutoCreation.h"

#include "Renquist/model/ScreenFields.h"

namespace renquist {

bool AutoCreation::Accepts(int columns, int rows)
{
    // The limit is exclusive: 15 x 17 = 255 passes, 16 x 16 = 256 does not.
    return static_cast<unsigned>(columns) * static_cast<unsigned>(rows) < 256u;
}

int AutoCreation::LoadSource(PhysicsScreenDocument& source, const PortScreenImport::ReaderFactory& readers,
                             const std::wstring& path)
{
    source = PhysicsScreenDocument{};
    return PortScreenImport::ImportScreen(source, readers, path);
}

void AutoCreation::Build(PhysicsScreenDocument& doc, PhysicsScreenDocument source, int columns, int rows,
                         bool connectRows, const Step& step)
{
    const auto tell = [&step](const std::wstring& text) {
        if (step)
            step(text);
    };
    tell(kStarting);
    doc.ClearDesign();
    if (source.screens.empty())
        return;
    const design::LogicScreenRecord model = source.screens.front();
    doc.boxDesigns = std::move(source.boxDesigns);
    struct WiringPoint {
        int32_t screen;
        int point;
    };
    std::vector<std::vector<WiringPoint>> wiring;
    int made = 0;
    for (int r = 0; r < rows; ++r) {
        std::vector<WiringPoint>& row = wiring.emplace_back();
        for (int k = 0; k < columns; ++k) {
            const bool even = r % 2 == 0;
            // Odd rows count the columns backwards: with three columns, k = 0, 1, 2 gives c = 2,
            // 1, 0.
            const int c = even ? k : columns - 1 - k;
            std::wstring text = kCreating;
            text.replace(text.find(L"%1"), 2, std::to_wstring(++made));
            tell(text);
            design::LogicScreenRecord& s = doc.AddScreen();
            const int32_t newId = ScreenId(s);
            // Copying the model overwrites the id that AddScreen gave, so the id is saved before
            // and put back after.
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
    }
    if (!connectRows || doc.screens.empty())
        return;
    tell(kConnecting);
    // As screen:point, screens 1 to 3 of an even row list 1:2, 2:1, 2:2, 3:1, 3:2. Taken in pairs,
    // this joins 1:2 to 2:1 and 2:2 to 3:1; the last point has no partner and the loop bound
    // leaves it out. A row of one screen gets no line.
    for (const auto& row : wiring)
        for (size_t i = 0; i + 1 < row.size(); i += 2) {
            design::LogicScreenLineRecord line;
            LineId(line) = doc.nextLineId++;
            SetEnds(line, row[i].screen, row[i].point, row[i + 1].screen, row[i + 1].point);
            SetPointLine(*doc.FindScreen(row[i].screen), row[i].point, LineId(line));
            SetPointLine(*doc.FindScreen(row[i + 1].screen), row[i + 1].point, LineId(line));
            doc.lines.push_back(std::move(line));
        }
}

int AutoCreation::Create(PhysicsScreenDocument& doc, const PortScreenImport::ReaderFactory& readers,
                         const std::wstring& path, int columns, int rows, bool connectRows)
{
    PhysicsScreenDocument source;
    if (const int loaded = LoadSource(source, readers, path); loaded != 0)
        return loaded;
    Build(doc, std::move(source), columns, rows, connectRows);
    return 0;
}

}  // namespace renquist
