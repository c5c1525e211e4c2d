/*
 * Walks every box of every group and rewrites its listed byte, so no mark of an earlier choice
 * remains.
 */
#include "Halvern/models/BoxListing.h"

namespace BoxListing {

int MarkListed(std::vector<LogicScreenGroup>& groups, int view, int screen)
{
    int listed = 0;
    for (size_t entry = 0; entry < groups.size(); ++entry) {
        // Negative values other than -1 become huge when cast and match no entry, which lists
        // nothing.
        const bool entryShown = view == -1 || static_cast<size_t>(view) == entry;
        auto& screens = groups[entry].screens;
        for (size_t s = 0; s < screens.size(); ++s) {
            const bool shown = entryShown && (screen == -1 || static_cast<size_t>(screen) == s);
            for (LogicScreenBoxRecord& box : screens[s]->boxes) {
                box.listed = shown ? 1 : 0;
                listed += shown ? 1 : 0;
            }
        }
    }
    return listed;
}

}  // namespace BoxListing
