#pragma once
// The temporary large-screen file of one sending-card port for the send chain
// (notification 8 with a PortScreenRequest): the port's boxes placed at their
// offsets, joined in list order by straight lines, written as "<name>.LDT" with
// version numbers 0 into the send chain's folder. The screen is built in a model of
// its own: the design open on the canvas stays as it is.

#include "Vesperon/model/LargeScreenInfo.h"
#include "Vesperon/model/LargeScreenModel.h"
#include "common/design/PortScreenRequest.h"

#include <filesystem>
#include <string>

namespace vesperon {

class TempScreenFile {
public:
    enum Result { kWritten = 0, kNotWritten = -1, kNotBuilt = -2 };

    // The screen of `request` into `model` (cleared first): 0, or -1 when a box file
    // cannot be read or the boxes cover no area (`error` says which).
    static int BuildFromBoxList(LargeScreenModel& model, const PortScreenRequest& request, std::wstring& error);
    // Joins connector 1 of box `from` with connector 2 of box `to` (positions) by a
    // straight line.
    static void AddStraightLine(LargeScreenModel& model, size_t from, size_t to);

    // Builds the screen and writes it into `folder`; the sending-card model is the
    // first one of `mcbConfigPath`. 0 written; -1 the name is not a plain file name
    // of at most 24 bytes, or the file was not written (a file of that name is then
    // gone: never one of an earlier send); -2 the screen could not be built.
    static int Write(const PortScreenRequest& request, const std::filesystem::path& folder,
                     const std::wstring& mcbConfigPath, std::wstring& error);
};

}  // namespace vesperon
