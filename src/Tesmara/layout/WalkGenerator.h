#pragma once
// The walk of the whole module, made from one scan-row pass of each channel:
// generated from the first pass the user walked (the further passes shifted along
// the walk's edge or put on the row starts the user chose, then the other data
// groups and the virtual entries of the flat walk), built from the templates of the
// wizard's module record, or a walk made on the real module put onto the doubled
// grid of a decomposed one.
//
// The first pass lies along one edge of the module, which its corner points tell
// (the walk mode); the further passes follow it into the module:
//
//     mode 0: (0, 0) .. (columns-1, 0)             the top edge, passes go down
//     mode 1: (0, rows-1) .. (columns-1, rows-1)   the bottom edge, passes go up
//     mode 2: (columns-1, 0) .. (columns-1, rows-1) the right edge, passes go left
//     mode 3: (0, 0) .. (0, rows-1)                the left edge, passes go right
//
// The result is the layout data's walk group list with its walk-finished flag, both
// replaced together: a failed generation leaves the list empty and the flag off.
// Every row is stored in reverse walking order.

#include "Tesmara/document/ModuleLayoutData.h"
#include "Tesmara/layout/ModuleParameterRecord.h"
#include "Tesmara/layout/WalkParameters.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tesmara {

// The manual walk a generation starts from.
struct WalkedPass {
    const std::vector<ExecPointGroup>& templates;  // one per channel; the first row holds the pass
    const std::vector<ExecPoint>& flatWalk;        // the first channel's points and the virtual entries
    const std::vector<size_t>& rowStarts;          // the cells that start the further scan rows
};

class WalkGenerator {
public:
    WalkGenerator(ModuleLayoutData& data, uint16_t columns, uint16_t rows);

    // The wizard's module record the walk is made for (not owned; null for none).
    void SetRecord(ModuleParameterRecord* record) { m_record = record; }
    ModuleParameterRecord* Record() const { return m_record; }

    // The passes and data groups from the walked first pass. With row starts, the
    // virtual entries of the flat walk go into every row and `params` (and the
    // record) take the counts they make; with a split module record, the record also
    // gets the doubled templates of the split module and its split direction.
    bool Generate(const WalkedPass& walked, WalkParameters& params, bool useRowStarts);
    // The whole walk from the record's templates (the first pass of both halves of a
    // split module) and the record's virtual entries, whose counts `params` and the
    // record take. 0, or -1 when the pass lies on no module edge or a point would
    // leave the module.
    int FromModuleRecord(ModuleParameterRecord& record, const std::vector<ExecPointGroup>& templates,
                         WalkParameters& params);
    // `groups`, made on the real module, put onto the doubled grid of the module
    // decomposed by the record's modes; two red channels change places when the
    // record says so.
    void FromExecData(const ModuleParameterRecord& record, const std::vector<ExecPointGroup>& groups);

private:
    bool AddDataGroups(std::vector<ExecPointGroup>& walk, const WalkParameters& params, int mode,
                       int linesPerPass) const;
    void SplitIntoRecord(const std::vector<ExecPointGroup>& walk, int mode);

    ModuleLayoutData& m_data;
    uint16_t m_columns;
    uint16_t m_rows;
    ModuleParameterRecord* m_record = nullptr;
};

}  // namespace tesmara
