/*
 * Picks the video values for a frame mode and frame rate by a linear search that starts from the
 * defaults.
 */
#include "Halvern/files/VideoParameterTable.h"

VideoValues SettleVideoValues(const std::vector<VideoParameterMode>& list, uint16_t frameMode, int frameRateHz)
{
    VideoValues values;
    for (const VideoParameterMode& entry : list) {
        if (entry.mode != frameMode)
            continue;
        for (const VideoParameterRow& row : entry.rows) {
            if (row.frame == frameRateHz) {
                values.xn = row.xn;
                values.yn = row.yn;
                values.hid = row.hid;
                return values;
            }
        }
        // The mode was found but has no row for this rate: the defaults are returned.
        return values;
    }
    return values;
}
