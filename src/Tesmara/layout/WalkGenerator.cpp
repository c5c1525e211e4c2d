/*
 * Turns the passes given for the channels into the group list of the whole module. Generate and
 * FromModuleRecord work alike: they tell the edge from the pass's corners, copy the pass for the
 * further scan rows, let AddDataGroups copy the channels for the further data groups, make room
 * for virtual entries and reverse the rows last. Both build in a local copy and move it into the
 * layout data at the end, so a failure on the way leaves the list cleared. FromExecData instead
 * moves the points of a finished walk and keeps their order.
 */
#include "Tesmara/layout/WalkGenerator.h"

#include "Tesmara/layout/LayoutModel.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>

namespace tesmara {
namespace {

// The walk mode from the corners the first pass holds, or -1.
int WalkMode(const std::vector<ExecPoint>& pass, int columns, int rows)
{
    auto has = [&pass](int x, int y) {
        return std::any_of(pass.begin(), pass.end(), [x, y](const ExecPoint& p) { return p.column == x && p.row == y; });
    };
    // For 32 x 16 points the corners are at column 31 and row 15. The first pair found wins: a
    // pass holding (0, 0), (31, 0) and (0, 15) fits modes 0 and 3 and gets 0.
    const int right = columns - 1, bottom = rows - 1;
    if (has(0, 0) && has(right, 0))
        return 0;
    if (has(right, bottom) && has(0, bottom))
        return 1;
    if (has(right, bottom) && has(right, 0))
        return 2;
    if (has(0, 0) && has(0, bottom))
        return 3;
    return -1;
}

// Moves a point `by` lines in the direction the passes follow each other.
void Shift(ExecPoint& p, int mode, int by)
{
    // No range check here: the result may be negative or past the far edge, so callers test it
    // with Inside. In mode 1 a point on row 15 moved by 2 lands on row 13.
    switch (mode) {
    case 0: p.row = static_cast<int16_t>(p.row + by); break;
    case 1: p.row = static_cast<int16_t>(p.row - by); break;
    case 2: p.column = static_cast<int16_t>(p.column - by); break;
    default: p.column = static_cast<int16_t>(p.column + by); break;
    }
}

bool Inside(const ExecPoint& p, int columns, int rows)
{
    return p.column >= 0 && p.row >= 0 && p.column < columns && p.row < rows;
}

}  // namespace

WalkGenerator::WalkGenerator(ModuleLayoutData& data, uint16_t columns, uint16_t rows)
    : m_data(data), m_columns(columns), m_rows(rows)
{
}

bool WalkGenerator::Generate(const WalkedPass& walked, WalkParameters& params, bool useRowStarts)
{
    // Cleared before anything is checked, so a return of false does not leave an earlier walk
    // behind.
    m_data.groups.clear();
    m_data.walkFinished = false;
    std::vector<ExecPointGroup> walk = walked.templates;
    if (walk.empty() || walk.front().rows.empty() || walk.front().rows.front().points.empty())
        return false;
    // Refers into `walk`. The rows appended further down may move the first one, so `pass` must
    // not be read after that loop.
    const std::vector<ExecPoint>& pass = walk.front().rows.front().points;
    const int mode = WalkMode(pass, m_columns, m_rows);
    if (mode < 0)
        return false;
    const bool alongRows = mode == 0 || mode == 1;
    // A pass that zigzags touches several lines. The count tells how deep one data group reaches:
    // 8 scans of a pass on rows 0 and 8 fill 16 rows, not 8.
    std::set<int> lines;
    for (const ExecPoint& p : pass)
        lines.insert(alongRows ? p.row : p.column);
    const int linesPerPass = static_cast<int>(lines.size());

    const std::vector<size_t>& rowStarts = walked.rowStarts;
    const bool withStarts = useRowStarts && !rowStarts.empty();
    if (withStarts) {
        // The walked pass is the first scan row and has no start of its own, so 4 scans need
        // exactly 3 starts.
        if (rowStarts.size() + 1 != params.scans)
            return false;
        for (size_t start : rowStarts) {
            const LayoutCell& s = m_data.cells[start];
            // A start may differ from the pass's first point only in its line, since the copies
            // keep their position along the edge.
            if (alongRows ? s.column != pass.front().column : s.row != pass.front().row)
                return false;
        }
    }

    // Equal counts mean that one pass covers the whole group, and no rows are added. With 512
    // points per group and a pass of 64, the 8 scans need 7 copies.
    if (params.passLength < params.pointsPerGroup) {
        for (ExecPointGroup& group : walk) {
            // A copy, not a reference: push_back below may reallocate the rows.
            const ExecPointRow first = group.rows.front();
            for (int i = 1; i < params.scans; ++i) {
                ExecPointRow copy = first;
                // Scan rows count from 1, so the first copy gets 2.
                copy.value = static_cast<uint16_t>(i + 1);
                for (ExecPoint& p : copy.points) {
                    if (withStarts) {
                        // Starts begin with the second scan row, hence i - 1.
                        const LayoutCell& s = m_data.cells[rowStarts[i - 1]];
                        if (alongRows)
                            p.row = static_cast<int16_t>(s.row);
                        else
                            p.column = static_cast<int16_t>(s.column);
                    } else {
                        Shift(p, mode, i);
                    }
                    if (!Inside(p, m_columns, m_rows))
                        return false;
                }
                group.rows.push_back(std::move(copy));
            }
        }
    }

    // Done at this point because `walk` still has one group per channel, in walking order and
    // without virtual entries, while its row count already tells a single pass from several.
    if (useRowStarts && m_record && m_record->split)
        SplitIntoRecord(walk, mode);
    if (!AddDataGroups(walk, params, mode, linesPerPass))
        return false;

    const std::vector<ExecPoint>& flat = walked.flatWalk;
    bool changed = false;
    if (useRowStarts && flat.size() != params.passLength) {
        // Entries the flat walk has beyond the real points of a pass. For 32 x 16 points, one data
        // group, 8 scans and 72 flat entries this is 72 - 64 = 8; the group then has 512 + 8 * 8 =
        // 576 points and a pass 576 / 8 = 72. `scans` is a divisor and must not be 0.
        const int virtualCount = int(flat.size()) - int(params.passLength);
        params.pointsPerGroup = static_cast<uint16_t>(uint32_t{params.width} * params.height /
                                                          std::max<uint16_t>(1, params.dataGroups) +
                                                      virtualCount * params.scans);
        params.passLength = static_cast<uint16_t>(params.pointsPerGroup / params.scans);
        params.virtualRuns.clear();
        // Colour 4 marks a virtual entry. Neighbouring ones are gathered into one run: real, real,
        // 4, 4, real gives the run (2, 2).
        for (size_t i = 0; i < flat.size();) {
            if (flat[i].colour != 4) {
                ++i;
                continue;
            }
            size_t end = i;
            while (end < flat.size() && flat[end].colour == 4)
                ++end;
            params.virtualRuns.emplace_back(static_cast<uint16_t>(i), static_cast<uint16_t>(end - i));
            i = end;
        }
        // The record takes the same counts as `params`, so that the two agree.
        if (m_record) {
            m_record->pointsPerGroup = params.pointsPerGroup;
            m_record->passLength = params.passLength;
            m_record->virtualRuns = params.virtualRuns;
        }
        changed = true;
    }
    for (ExecPointGroup& group : walk) {
        if (changed) {
            group.pointsPerGroup = params.pointsPerGroup;
            group.pointsPerRow = params.passLength;
        }
        for (ExecPointRow& row : group.rows) {
            if (changed) {
                row.value = params.passLength;
                // Run starts count the virtual entries before them, so the runs must go in from
                // first to last. With (2, 2) and (6, 1), a row of 4 points grows to 6, and the
                // second run then fits exactly at its end.
                for (const auto& [start, length] : params.virtualRuns) {
                    if (row.points.size() < start || row.points.empty())
                        continue;
                    // The blank borrows the place of the row's last point, so it stays inside the
                    // module. It is copied first because the insertion moves the points.
                    ExecPoint blank = row.points.back();
                    blank.colour = 4;
                    row.points.insert(row.points.begin() + start, length, blank);
                }
            }
            // Last, because the run starts are positions in walking order.
            std::reverse(row.points.begin(), row.points.end());
        }
    }
    m_data.groups = std::move(walk);
    m_data.walkFinished = true;
    return true;
}

bool WalkGenerator::AddDataGroups(std::vector<ExecPointGroup>& walk, const WalkParameters& params, int mode,
                                  int linesPerPass) const
{
    // Taken before groups are appended, so that only the first data group is copied.
    const size_t channels = walk.size();
    for (int k = 1; k < params.dataGroups; ++k)
        for (size_t t = 0; t < channels; ++t) {
            ExecPointGroup copy = walk[t];
            for (ExecPointRow& row : copy.rows)
                for (ExecPoint& p : row.points) {
                    // Steps over the whole depth of k data groups. With 8 scans and one line per
                    // pass, the second group of a 16-row module starts 8 rows on, and its last
                    // pass ends on row 15.
                    Shift(p, mode, params.scans * k * linesPerPass);
                    // `walk` may already hold some copies here; both callers drop it on false.
                    if (!Inside(p, m_columns, m_rows))
                        return false;
                }
            // Numbers run on through the data groups: with 4 channels the first copy gets 4.
            copy.index = static_cast<uint16_t>(walk.size());
            walk.push_back(std::move(copy));
        }
    return true;
}

// Needs a record: Generate checks for one before the call. Only the first row of each group is
// read, as the templates describe the first pass.
void WalkGenerator::SplitIntoRecord(const std::vector<ExecPointGroup>& walk, int mode)
{
    // A split module drives two modules' worth of points from each channel: the
    // template of each channel doubles, its points alternating between this module
    // and the one beside it (or above or below it).
    ModuleParameterRecord& record = *m_record;
    record.groupTemplates.clear();
    if (walk.empty() || walk.front().rows.empty())
        return;
    auto doubled = [](const ExecPointGroup& g, const ExecPointRow& first, const ExecPointRow& second, uint16_t value) {
        ExecPointGroup d;
        d.pointsPerRow = static_cast<uint16_t>(g.pointsPerRow * 2);
        d.index = g.index;
        d.pointsPerGroup = static_cast<uint16_t>(g.pointsPerGroup * 2);
        d.flag = g.flag;
        ExecPointRow row;
        row.value = value;
        // Points A0, A1 and B0, B1 become A0, B0, A1, B1.
        for (size_t i = 0; i < first.points.size(); ++i) {
            row.points.push_back(first.points[i]);
            if (i < second.points.size())
                row.points.push_back(second.points[i]);
        }
        d.rows.push_back(std::move(row));
        return d;
    };
    // A single pass: the other half lies right of the module (split modes 0 and 2) or
    // below it (1 and 3), and modes 0 and 1 take this half first. Several passes: the
    // other half lies beyond the module in the direction the passes follow each
    // other, and comes first.
    const bool singlePass = walk.front().rows.size() == 1;
    int dx = 0, dy = 0;
    bool otherHalfFirst = true;
    if (singlePass) {
        const bool acrossWidth = record.splitMode == 0 || record.splitMode == 2;
        if (acrossWidth)
            dx = m_columns;
        else
            dy = m_rows;
        otherHalfFirst = record.splitMode > 1;
        record.splitDirection = acrossWidth ? 0 : 1;
    } else {
        // The same directions as in Shift, but by the module's full size.
        switch (mode) {
        case 0: dy = m_rows; break;
        case 1: dy = -m_rows; break;
        case 2: dx = -m_columns; break;
        default: dx = m_columns; break;
        }
        record.splitDirection = mode == 0 || mode == 1 ? 1 : 0;
    }
    for (const ExecPointGroup& g : walk) {
        if (g.rows.empty())
            continue;
        const ExecPointRow& row = g.rows.front();
        ExecPointRow other = row;
        // These points lie outside this module on purpose and are not tested with Inside: with 32
        // columns and a shift to the right, (0, 0) is paired with (32, 0). In modes 1 and 2 they
        // become negative.
        for (ExecPoint& p : other.points) {
            p.column = static_cast<int16_t>(p.column + dx);
            p.row = static_cast<int16_t>(p.row + dy);
        }
        const uint16_t value = singlePass ? 1 : row.value;
        record.groupTemplates.push_back(otherHalfFirst ? doubled(g, other, row, value) : doubled(g, row, other, value));
    }
}

int WalkGenerator::FromModuleRecord(ModuleParameterRecord& record, const std::vector<ExecPointGroup>& templates,
                                    WalkParameters& params)
{
    m_data.groups.clear();
    m_data.walkFinished = false;

    std::vector<ExecPointGroup> walk = templates;
    if (walk.empty() || walk.front().rows.empty())
        return -1;
    const std::vector<ExecPoint>& pass = walk.front().rows.front().points;
    const int mode = WalkMode(pass, m_columns, m_rows);
    if (mode < 0)
        return -1;
    std::set<int> lines;
    for (const ExecPoint& p : pass)
        lines.insert(mode <= 1 ? p.row : p.column);
    // The wizard's templates hold the first pass of both halves of a split module.
    const int linesPerPass = static_cast<int>(lines.size()) / 2;

    if (record.passLength < record.pointsPerGroup)
        for (ExecPointGroup& group : walk) {
            // A channel without rows gets empty ones, so the loop needs no special case for it.
            const ExecPointRow first = group.rows.empty() ? ExecPointRow{} : group.rows.front();
            for (int i = 1; i < params.scans; ++i) {
                ExecPointRow copy = first;
                copy.value = static_cast<uint16_t>(i + 1);
                for (ExecPoint& p : copy.points) {
                    Shift(p, mode, i);
                    if (!Inside(p, m_columns, m_rows))
                        return -1;
                }
                group.rows.push_back(std::move(copy));
            }
        }
    if (!AddDataGroups(walk, params, mode, linesPerPass))
        return -1;

    if (record.virtualCount != 0 && record.pointsPerGroup >= record.virtualStart) {
        // Recomputed from the module's size and not added to the old count, so virtual entries are
        // not counted twice when the record already includes them.
        record.pointsPerGroup = static_cast<uint16_t>(uint32_t{record.width} * record.height /
                                                          std::max<uint16_t>(1, record.dataGroups) +
                                                      uint32_t{record.virtualCount} * params.scans);
        record.passLength = static_cast<uint16_t>(record.pointsPerGroup / params.scans);
        params.pointsPerGroup = record.pointsPerGroup;
        params.passLength = record.passLength;
        for (ExecPointGroup& group : walk) {
            group.pointsPerGroup = record.pointsPerGroup;
            group.pointsPerRow = record.passLength;
            for (ExecPointRow& row : group.rows) {
                row.value = record.passLength;
                // A start equal to the row's size is allowed and appends; a shorter row is left as
                // it is.
                if (row.points.empty() || row.points.size() < record.virtualStart)
                    continue;
                // The filler repeats the row's last point, its colour included, where Generate
                // sets colour 4. Copied before the insertion moves the points.
                const ExecPoint padding = row.points.back();
                row.points.insert(row.points.begin() + record.virtualStart, record.virtualCount, padding);
            }
        }
    }
    for (ExecPointGroup& group : walk)
        for (ExecPointRow& row : group.rows)
            std::reverse(row.points.begin(), row.points.end());
    m_data.groups = std::move(walk);
    m_data.walkFinished = true;
    return 0;
}

void WalkGenerator::FromExecData(const ModuleParameterRecord& record, const std::vector<ExecPointGroup>& groups)
{
    // The first red channel takes the other place of the 2 x 2 block than the rest.
    std::map<size_t, bool> firstRed;
    std::vector<size_t> reds;
    for (size_t i = 0; i < record.channelColours.size(); ++i)
        if (record.channelColours[i] == 0) {
            // True only for the first red found; channels of other colours get no entry at all.
            firstRed[i] = reds.empty();
            reds.push_back(i);
        }
    m_data.groups.clear();
    for (const ExecPointGroup& g : groups) {
        ExecPointGroup moved;
        moved.index = g.index;
        moved.flag = g.flag;
        moved.pointsPerRow = record.passLength;
        moved.pointsPerGroup = record.pointsPerGroup;
        const auto found = firstRed.find(size_t(g.index % 4));
        const bool first = found != firstRed.end() && found->second;
        for (const ExecPointRow& row : g.rows) {
            ExecPointRow to;
            to.value = row.value;
            for (ExecPoint p : row.points) {
                const auto [x, y] = LayoutModel::DecomposedPosition(record.decomposition, p.colour, first, p.column, p.row);
                p.column = static_cast<int16_t>(x);
                p.row = static_cast<int16_t>(y);
                to.points.push_back(p);
            }
            moved.rows.push_back(std::move(to));
        }
        m_data.groups.push_back(std::move(moved));
    }
    const size_t channels = record.channelColours.size();
    // Swaps only when there are exactly two reds. `k` is the channel within the data group, so the
    // groups must come in channel order. For colours 0, 1, 2, 0 the groups 0 and 3 change places,
    // then 4 and 7. Each group takes its index along, so index and list position differ
    // afterwards.
    if (record.sameColourSwap && reds.size() == 2 && channels > 0) {
        size_t k = 0;
        std::optional<size_t> remembered;
        for (size_t i = 0; i < m_data.groups.size(); ++i) {
            if (k == reds[0])
                remembered = i;
            else if (k == reds[1] && remembered)
                std::swap(m_data.groups[*remembered], m_data.groups[i]);
            k = (k + 1) % channels;
        }
    }
    m_data.walkFinished = true;
}

}  // namespace tesmara
