#pragma once
// The controller board (sending-card) models a design may use, the list
// CMBConfig.xml that ships with the large-screen designer (Modules/Vesperon):
//
//   <main>
//     <MCB name="...">
//       <MaxWidth>1280</MaxWidth> <MaxHeight>2048</MaxHeight>
//       <MaxPixelCounts>1310720</MaxPixelCounts> <PixelColorbits>24</PixelColorbits>
//       <SocketCounts counts="2">
//         <SocketItem><Type>GN</Type><BaudRate>1073741824</BaudRate></SocketItem> ...
//
// A model missing one of its five required elements (an empty MCB element among
// them) ends the list there, the models before it kept; a socket item without Type
// or BaudRate ends its model's socket list, the model kept with its count. A missing
// or malformed file gives no model and an error naming it. The large-screen, the
// physical-screen and the box designers read the list through this one reader (the
// box designer its own copy, in its module folder).

#include "common/design/lib/DesignRecords.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace design {

struct ControllerModelList {
    std::vector<MCBRecord> models;
    std::wstring error;   // empty when the file was read through to its end
    bool opened = false;  // the file was loaded and holds its <main> element
    // The models from the first up to the first whose socket list was cut short
    // (all of them when none was): a reader that takes only whole models (the box
    // designer's board catalogue) stops there.
    size_t wholeModels = 0;
};

class ControllerModelFile {
public:
    static ControllerModelList Read(const std::wstring& path);
    // The first model into `model`: 0 when read through its socket list, -1 otherwise
    // (`model` then holds what was read of it; it is left as it was when the file
    // cannot be read or holds no model).
    static int ReadFirst(const std::wstring& path, MCBRecord& model);
    // The list that ships with the large-screen designer (or the user's copy of it),
    // as `reader`, a plug-in declared to read it, finds it.
    static std::wstring DefaultPath(std::string_view reader);
    // The decimal number at the start of `text` (blanks, sign, digits), kept to 32
    // bits as the file's numbers are; 0 without digits.
    static int32_t ParseNumber(const std::wstring& text);
};

}  // namespace design
