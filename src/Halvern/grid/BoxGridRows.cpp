/*
 * Flattens port entries, their screens and their boxes into a list of grid rows, in that nesting
 * order. Two filters narrow the walk, and an optional callback adds values to each row.
 */
#include "Halvern/grid/BoxGridRows.h"

namespace BoxGridRows {

std::vector<BoxGridRow> Select(const std::vector<LogicScreenGroup>& groups, const std::vector<bool>& mainEntry, int view,
                               int screen, const std::function<void(const LogicScreenBoxRecord&, BoxGridValues&)>& fill)
{
    std::vector<BoxGridRow> rows;
    for (size_t entry = 0; entry < groups.size(); ++entry) {
        // -1 takes every entry; another value is a zero-based index, and one that matches no entry
        // gives no rows. The screen filter below works the same way within each entry.
        if (view != -1 && static_cast<size_t>(view) != entry)
            continue;
        // An entry beyond the end of mainEntry counts as not main.
        const bool main = entry < mainEntry.size() && mainEntry[entry];
        const std::wstring label = BoxGridFormat::AccessPointLabel(static_cast<int>(entry), main);
        const auto& screens = groups[entry].screens;
        for (size_t s = 0; s < screens.size(); ++s) {
            if (screen != -1 && static_cast<size_t>(screen) != s)
                continue;
            const LogicScreenRecord& logic = *screens[s];
            auto add = [&](const LogicScreenBoxRecord& box) {
                BoxGridRow row;
                row.portEntry = static_cast<int>(entry);
                // The row points at the caller's record and does not own it, so the groups' box
                // lists must stay alive and unchanged while the rows are used.
                row.box = &box;
                // The callback runs first, so the fields assigned below win over whatever it wrote
                // to them.
                if (fill)
                    fill(box, row.values);
                row.values.boxName = box.name;
                row.values.accessPoint = label;
                // Names longer than 24 characters are cut; shorter ones, also empty ones, pass
                // whole.
                row.values.screenName = logic.name.substr(0, 24);
                row.values.receiverIndex = box.receiverIndex;
                row.values.dataHigh = static_cast<uint16_t>(entry);
                rows.push_back(std::move(row));
            };
            // Order 1 lists the boxes as stored, any other value from last to first: A, B, C
            // become C, B, A.
            if (logic.boxOrder == 1) {
                for (const LogicScreenBoxRecord& box : logic.boxes)
                    add(box);
            } else {
                for (auto it = logic.boxes.rbegin(); it != logic.boxes.rend(); ++it)
                    add(*it);
            }
        }
    }
    return rows;
}

}  // namespace BoxGridRows
