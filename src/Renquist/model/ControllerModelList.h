#pragma once
// The controller board models a design may use, read from the list CMBConfig.xml
// in the module folder of the large-screen designer (Modules/Vesperon):
//
//   <main>
//     <MCB name="...">
//       <MaxWidth>1280</MaxWidth> <MaxHeight>2048</MaxHeight>
//       <MaxPixelCounts>1310720</MaxPixelCounts> <PixelColorbits>24</PixelColorbits>
//       <SocketCounts counts="2">
//         <SocketItem><Type>GN</Type><BaudRate>1073741824</BaudRate></SocketItem> ...

#include "common/design/lib/DesignRecords.h"

#include <string>
#include <vector>

namespace renquist {

class ControllerModelList {
public:
    // The list's path below the program folder.
    static std::wstring DefaultPath();

    // The first model of the list into `model` (reset first): 0 when it was read
    // completely, -1 otherwise (the fields read so far stay).
    static int LoadFirst(const std::wstring& path, design::MCBRecord& model);
    // Every complete model in file order; the first model that lacks one of its
    // numbers ends the list. A socket without type or baud rate ends that model's
    // sockets. Empty when the file is missing or does not parse.
    static std::vector<design::MCBRecord> LoadAll(const std::wstring& path);
};

}  // namespace renquist
