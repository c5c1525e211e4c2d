/*
 * Holds the editing rules that keep placed modules, connection lines and HUB plugs in step. The
 * records refer to each other by number, and the Find functions turn a number into a pointer that
 * lasts only until its vector changes. Connect, AssignHubPlug and DeleteSelection update both ends
 * of a link and then call RebuildChains, which derives every plug's chain from its first module
 * and the lines. SelectAt and SelectModule set the selection that the move, assign and delete
 * calls act on. Positions are kept in LEDs, and hit tests scale them to pixels by the zoom.
 */
#include "Caltrin/model/BoxLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

namespace caltrin {

void BoxLayout::Clear(bool keepHubPlugs)
{
    m_modules.clear();
    m_lines.clear();
    m_types.clear();
    if (keepHubPlugs) {
        // Kept plugs must let go of their modules, because numbering restarts at 1 and an old
        // firstModule would soon name an unrelated new module.
        for (HubPlugEntry& hub : m_hubs) {
            hub.firstModule = 0;
            hub.chain.clear();
        }
    } else {
        m_hubs.clear();
    }
    m_nextLine = 1;
    m_nextModule = 1;
    ClearSelection();
}

PlacedModuleRecord* BoxLayout::FindModule(int32_t number)
{
    // 0 stands for no module in the link fields, so an unset link finds nothing.
    if (number == 0)
        return nullptr;
    auto it = std::find_if(m_modules.begin(), m_modules.end(), [number](const auto& m) { return m.number == number; });
    return it == m_modules.end() ? nullptr : &*it;
}

const PlacedModuleRecord* BoxLayout::FindModule(int32_t number) const
{
    // The other overload only searches, so casting const away here changes nothing in the layout.
    return const_cast<BoxLayout*>(this)->FindModule(number);
}

ConnectionLineRecord* BoxLayout::FindLine(int32_t number)
{
    if (number == 0)
        return nullptr;
    auto it = std::find_if(m_lines.begin(), m_lines.end(), [number](const auto& l) { return l.number == number; });
    return it == m_lines.end() ? nullptr : &*it;
}

int32_t BoxLayout::AddModule(PlacedModuleRecord module, const ModuleTypeRecord& type, int x, int y)
{
    // Positions are held to 0 to 32767 before the cast to 16 bits: 40000 becomes 32767 instead of
    // wrapping to a negative number.
    module.x = static_cast<int16_t>(std::clamp(x, 0, 32767));
    module.y = static_cast<int16_t>(std::clamp(y, 0, 32767));
    module.number = m_nextModule++;
    // The passed record may be a copy of a placed module, so its links are reset. 255 means no HUB
    // plug, and 0 means no line.
    module.hubPlug = 255;
    module.lineEnding = module.lineStarting = 0;
    module.lineIn = module.lineOut = 0;
    m_modules.push_back(std::move(module));
    // Types are compared by identity, so all modules of one type share a single type record.
    const bool known = std::any_of(m_types.begin(), m_types.end(),
                                   [&type](const ModuleTypeRecord& t) { return t.identity == type.identity; });
    if (!known)
        m_types.push_back(type);
    return m_modules.back().number;
}

int BoxLayout::FreeColumn(int x, int y, int width, int height) const
{
    // A jump to the right can land on a module that was already passed in the list, so the scan
    // repeats until nothing overlaps. With modules 64 wide at 0 and 64 in the same row, a start at
    // 10 moves to 64 and then to 128. Each jump goes further right, to the edge of a placed
    // module, so the loop ends. Modules that merely touch do not overlap.
    for (bool moved = true; moved;) {
        moved = false;
        for (const PlacedModuleRecord& m : m_modules)
            if (x < m.x + m.width && m.x < x + width && y < m.y + m.height && m.y < y + height) {
                x = m.x + m.width;
                moved = true;
            }
    }
    return x;
}

std::vector<int32_t> BoxLayout::UnchainedModules() const
{
    std::vector<int32_t> unchained;
    for (const PlacedModuleRecord& m : m_modules) {
        const bool chained = std::any_of(m_hubs.begin(), m_hubs.end(), [&m](const HubPlugEntry& hub) {
            return std::find(hub.chain.begin(), hub.chain.end(), m.number) != hub.chain.end();
        });
        if (!chained)
            unchained.push_back(m.number);
    }
    return unchained;
}

std::vector<PixelPoint> BoxLayout::LinePoints(const PlacedModuleRecord& start, const PlacedModuleRecord& end, int zoom,
                                              float quarterZoom, bool& alternate)
{
    // Compared as unsigned numbers, so a negative outX counts as larger than any inX from 0 up.
    if (static_cast<uint16_t>(start.outX) <= static_cast<uint16_t>(start.inX))
        return {};
    auto plug = [quarterZoom](int16_t offset) { return static_cast<int>(static_cast<float>(offset) * quarterZoom); };
    const PixelPoint s{start.x * zoom + plug(start.outX), start.y * zoom + plug(start.outY)};
    const PixelPoint e{end.x * zoom + plug(end.inX), end.y * zoom + plug(end.inY)};
    // A twentieth of the horizontal distance, negative when the end lies to the right. From s.x 0
    // to e.x 200 it is -10, and the points get the x values 4, 24, 44, 160, 180 and 204.
    const int w = (s.x - e.x) / 20;
    // The middle part of the line runs three LEDs above or below the output plug's height.
    // Swapping sides from line to line keeps neighbouring lines in a row apart.
    const int v = alternate ? -3 * zoom : 3 * zoom;
    alternate = !alternate;
    return {{s.x + 4, s.y + 4},         {s.x + 4 - 2 * w, s.y + 4}, {s.x + 4 - 4 * w, s.y + 4 + v},
            {e.x + 4 * w, s.y + 4 + v}, {e.x + 2 * w, s.y + 4},     {e.x + 4, e.y + 4}};
}

void BoxLayout::PlaceModules(const PlacedModuleRecord& module, const ModuleTypeRecord& type,
                             const std::vector<std::pair<size_t, std::vector<PixelPoint>>>& placements, int zoom,
                             float quarterZoom)
{
    // The plugs must survive, since the placements name them by index.
    Clear(true);
    m_types.push_back(type);
    bool alternate = false;
    for (const auto& [hubIndex, positions] : placements) {
        // An empty list has no first module to put on the plug. A skipped plug stays without a
        // chain.
        if (hubIndex >= m_hubs.size() || positions.empty())
            continue;
        HubPlugEntry& hub = m_hubs[hubIndex];
        std::vector<int32_t> chain;
        for (const PixelPoint& at : positions) {
            PlacedModuleRecord m = module;
            m.x = static_cast<int16_t>(at.x);
            m.y = static_cast<int16_t>(at.y);
            m.number = m_nextModule++;
            m.hubPlug = 255;
            m.lineEnding = m.lineStarting = 0;
            m.lineIn = m.lineOut = 0;
            m_modules.push_back(std::move(m));
            chain.push_back(m_modules.back().number);
        }
        // Looked up only now, because adding modules can move the vector's elements and would
        // leave earlier pointers dangling.
        PlacedModuleRecord* first = FindModule(chain.front());
        first->hubPlug = hub.plugNumber;
        hub.firstModule = first->number;
        hub.chain = chain;
        for (size_t i = 1; i < chain.size(); ++i) {
            PlacedModuleRecord& earlier = *FindModule(chain[i - 1]);
            PlacedModuleRecord& later = *FindModule(chain[i]);
            ConnectionLineRecord line;
            line.number = m_nextLine++;
            line.endModule = later.number;
            line.startModule = earlier.number;
            // The points are divided back into LEDs as fractions so that they hold at any zoom:
            // pixel 7 at zoom 2 is stored as 3.5.
            for (const PixelPoint& p : LinePoints(earlier, later, zoom, quarterZoom, alternate))
                line.points.push_back({static_cast<double>(p.x) / zoom, static_cast<double>(p.y) / zoom});
            later.lineIn = 1;
            later.lineEnding = line.number;
            earlier.lineOut = 0;
            earlier.lineStarting = line.number;
            m_lines.push_back(std::move(line));
        }
    }
}

bool BoxLayout::OnSegment(PixelPoint a, PixelPoint b, PixelPoint p)
{
    // The cross product is the distance of p from the line through a and b, times the segment's
    // length. On a segment from (0,0) to (10,0), the point (5,1) gives 10 and passes the limit of
    // 2 * 10, while (5,2) gives 20 and misses. A slanted segment has a slightly wider reach, up to
    // about 2.8 pixels at 45 degrees. If a and b are equal the tolerance is 0, and nothing hits.
    const long long cross = static_cast<long long>(p.y - b.y) * (p.x - a.x) - static_cast<long long>(p.y - a.y) * (p.x - b.x);
    const long long tolerance = std::llabs(a.y - b.y) + std::llabs(b.x - a.x);
    return -2 * tolerance < cross && cross < 2 * tolerance &&
           static_cast<long long>(p.x - b.x) * (p.x - a.x) <= 0;
}

namespace {

bool InModule(const PlacedModuleRecord& m, PixelPoint p, int zoom)
{
    // The right and bottom edges are excluded, so a pixel on the border between two adjoining
    // modules belongs to just one of them.
    return p.x >= m.x * zoom && p.x < (m.x + m.width) * zoom && p.y >= m.y * zoom && p.y < (m.y + m.height) * zoom;
}

}  // namespace

const PlacedModuleRecord* BoxLayout::ModuleAt(PixelPoint p, int zoom) const
{
    for (const PlacedModuleRecord& m : m_modules)
        if (InModule(m, p, zoom))
            return &m;
    return nullptr;
}

const PlacedModuleRecord* BoxLayout::ModulePlugAt(PixelPoint p, int zoom, float quarterZoom, int* plug) const
{
    for (const PlacedModuleRecord& m : m_modules) {
        const int left = m.x * zoom, top = m.y * zoom;
        const PixelPoint plugs[2] = {{left + static_cast<int>(quarterZoom * m.inX), top + static_cast<int>(quarterZoom * m.inY)},
                                     {left + static_cast<int>(quarterZoom * m.outX), top + static_cast<int>(quarterZoom * m.outY)}};
        // The input is tried first, so plug 1 is reported where the two crosses of a module
        // overlap. The hit square covers 9 pixels each way at every zoom, because only its corner
        // is scaled.
        for (int i = 0; i < 2; ++i) {
            if (p.x >= plugs[i].x && p.x <= plugs[i].x + 8 && p.y >= plugs[i].y && p.y <= plugs[i].y + 8) {
                if (plug)
                    *plug = i + 1;
                return &m;
            }
        }
    }
    return nullptr;
}

bool BoxLayout::SelectAt(PixelPoint p, int zoom, float quarterZoom)
{
    // Each module's outgoing line and rectangle are tried before the next module, so the rectangle
    // of an earlier module wins over the line of a later one.
    for (const PlacedModuleRecord& m : m_modules) {
        const ConnectionLineRecord* line = FindLine(m.lineStarting);
        if (line) {
            // The drawn line begins at the centre of the start module's output cross.
            std::vector<PixelPoint> pts;
            // Taken from the module's present position: MoveSelected leaves the stored points
            // alone, and this way the first segment still follows the module.
            pts.push_back({m.x * zoom + static_cast<int>(quarterZoom * m.outX) + 4,
                           m.y * zoom + static_cast<int>(quarterZoom * m.outY) + 4});
            for (const LinePoint& lp : line->points)
                pts.push_back({static_cast<int>(lp.x * zoom), static_cast<int>(lp.y * zoom)});
            for (size_t i = 1; i < pts.size(); ++i) {
                if (OnSegment(pts[i - 1], pts[i], p)) {
                    m_selection = Selection::Line;
                    m_selected = line->number;
                    return true;
                }
            }
        }
        if (InModule(m, p, zoom)) {
            m_selection = Selection::Module;
            m_selected = m.number;
            return true;
        }
    }
    ClearSelection();
    return false;
}

PlacedModuleRecord* BoxLayout::SelectedModule()
{
    // The number is looked up afresh each time, so a selected module that has since been removed
    // gives null, not a stale pointer.
    return m_selection == Selection::Module ? FindModule(m_selected) : nullptr;
}

void BoxLayout::SelectModule(int32_t number)
{
    // An unknown number leaves the present selection as it is.
    if (FindModule(number)) {
        m_selection = Selection::Module;
        m_selected = number;
    }
}

void BoxLayout::ClearSelection()
{
    m_selection = Selection::None;
    m_selected = 0;
}

bool BoxLayout::MoveSelected(int dxLeds, int dyLeds)
{
    PlacedModuleRecord* m = SelectedModule();
    if (!m || (dxLeds == 0 && dyLeds == 0))
        return false;
    const int16_t x = static_cast<int16_t>(std::clamp(m->x + dxLeds, 0, 32767));
    const int16_t y = static_cast<int16_t>(std::clamp(m->y + dyLeds, 0, 32767));
    // Clamping can cancel a move: a module at x 0 shifted by -5 stays at 0, which counts as not
    // moved.
    if (x == m->x && y == m->y)
        return false;
    m->x = x;
    m->y = y;
    return true;
}

void BoxLayout::RemoveLine(int32_t number)
{
    // Number 0 finds no line, so callers may pass an unset link. Both ends are released before the
    // erase, which destroys the record that names them, and an end that refers to another line
    // keeps it. The chains are left stale here, so the caller must run RebuildChains.
    ConnectionLineRecord* line = FindLine(number);
    if (!line)
        return;
    if (PlacedModuleRecord* start = FindModule(line->startModule); start && start->lineStarting == number)
        start->lineStarting = 0;
    if (PlacedModuleRecord* end = FindModule(line->endModule); end && end->lineEnding == number) {
        end->lineEnding = 0;
        end->lineIn = 0;
    }
    std::erase_if(m_lines, [number](const ConnectionLineRecord& l) { return l.number == number; });
}

bool BoxLayout::DeleteSelection()
{
    if (m_selection == Selection::Line) {
        // Copied first, because ClearSelection sets m_selected to 0.
        const int32_t number = m_selected;
        ClearSelection();
        if (!FindLine(number))
            return false;
        RemoveLine(number);
        RebuildChains();
        return true;
    }
    PlacedModuleRecord* m = SelectedModule();
    ClearSelection();
    if (!m)
        return false;
    const int32_t number = m->number;
    for (HubPlugEntry& hub : m_hubs) {
        if (hub.firstModule == number)
            hub.firstModule = 0;
    }
    // The lines go before the module so that its neighbours' link fields are reset as well.
    // Deleting module 2 from the chain 1-2-3 leaves 1 on the plug and 3 on no chain.
    RemoveLine(m->lineStarting);
    if (PlacedModuleRecord* again = FindModule(number))
        RemoveLine(again->lineEnding);
    std::erase_if(m_modules, [number](const PlacedModuleRecord& r) { return r.number == number; });
    RebuildChains();
    return true;
}

BoxLayout::AssignResult BoxLayout::AssignHubPlug(int plugNumber)
{
    PlacedModuleRecord* m = SelectedModule();
    // An outgoing line blocks releasing as well as assigning, so the head of a chain needs its
    // plug before it is connected onwards.
    if (!m || m->lineStarting != 0)
        return AssignResult::Refused;
    if (plugNumber == 255) {
        if (m->hubPlug == 255)
            return AssignResult::Refused;
        auto hub = std::find_if(m_hubs.begin(), m_hubs.end(),
                                [m](const HubPlugEntry& h) { return h.plugNumber == m->hubPlug; });
        if (hub == m_hubs.end())
            return AssignResult::Refused;
        // The link is stored on both sides, so both are undone together; RebuildChains then leaves
        // the plug's chain empty.
        hub->firstModule = 0;
        m->hubPlug = 255;
    } else {
        if (m->hubPlug != 255)
            return AssignResult::Refused;
        auto hub = std::find_if(m_hubs.begin(), m_hubs.end(),
                                [plugNumber](const HubPlugEntry& h) { return h.plugNumber == plugNumber; });
        if (hub == m_hubs.end() || hub->firstModule != 0)
            return AssignResult::Refused;
        // The plug's kind is its signal value, which a module of the same socket gives
        // as its socket checksum.
        if (hub->plugValue != m->socketChecksum)
            return AssignResult::KindMismatch;
        hub->firstModule = m->number;
        m->hubPlug = static_cast<int16_t>(plugNumber);
    }
    m->lineOut = 0;
    RebuildChains();
    return AssignResult::Done;
}

int32_t BoxLayout::Connect(int32_t startModule, int32_t endModule, std::vector<LinePoint> points)
{
    PlacedModuleRecord* start = FindModule(startModule);
    PlacedModuleRecord* end = FindModule(endModule);
    // The end may have neither an incoming line nor a plug: a module on a plug heads that plug's
    // chain, and a line into it could put it on a second one.
    if (!start || !end || start == end || start->lineStarting != 0 || end->lineEnding != 0 || end->hubPlug != 255)
        return 0;
    // Following the lines on from the end must not come back to the start.
    std::set<int32_t> seen{endModule};
    for (const PlacedModuleRecord* at = end; at && at->lineStarting != 0;) {
        const ConnectionLineRecord* line = FindLine(at->lineStarting);
        if (!line)
            break;
        // With lines from 1 to 2 and from 2 to 3, connecting 3 to 1 walks from 1 over 2 to 3, the
        // start, and is refused. The set of seen numbers ends the walk if the stored lines already
        // form a loop.
        if (line->endModule == startModule || !seen.insert(line->endModule).second)
            return 0;
        at = FindModule(line->endModule);
    }
    ConnectionLineRecord line;
    line.number = m_nextLine++;
    line.startModule = startModule;
    line.endModule = endModule;
    line.points = std::move(points);
    start->lineStarting = line.number;
    end->lineEnding = line.number;
    end->lineIn = 1;
    m_lines.push_back(std::move(line));
    RebuildChains();
    return m_lines.back().number;
}

bool BoxLayout::RebuildChains()
{
    // Shared by all plugs, so it catches chains that join as well as a chain that loops. If plugs
    // lead to 1 and 2 and both have a line to 3, the chains become 1-3 and 2, and the loop flag is
    // set.
    std::set<int32_t> covered;
    m_chainsLoop = false;
    for (HubPlugEntry& hub : m_hubs) {
        hub.chain.clear();
        PlacedModuleRecord* at = FindModule(hub.firstModule);
        // A plug whose first module is gone becomes free again, so AssignHubPlug accepts it.
        if (!at)
            hub.firstModule = 0;
        // A cycle or a dangling link ends the walk; a module met twice marks the box
        // as looping, so a damaged file never counts as complete.
        while (at) {
            if (!covered.insert(at->number).second) {
                m_chainsLoop = true;
                break;
            }
            at->checkError = 0;
            hub.chain.push_back(at->number);
            const ConnectionLineRecord* line = FindLine(at->lineStarting);
            at = line ? FindModule(line->endModule) : nullptr;
        }
    }
    // The set holds only numbers of modules that were found, so equal sizes mean that none was
    // left off the chains.
    return !m_chainsLoop && !m_modules.empty() && covered.size() == m_modules.size();
}

}  // namespace caltrin
