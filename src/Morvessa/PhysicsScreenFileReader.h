#pragma once
// Reads a physical-screen driver file (.PDT), in the layout of
// PhysicsScreenFileLayout.h: of the body, the next line and screen ids and the lines
// are not kept; a file that ends inside the trailer keeps zeros for the missing
// bytes.

#include "Morvessa/PhysicsScreenContent.h"
#include "platform/Archive.h"

#include <functional>
#include <string>

namespace morvessa {

class PhysicsScreenFileReader {
public:
    using TraceFunction = std::function<void(const std::string&)>;

    static constexpr const char* kMissingTemplateText =
        "boxiteminfo.ulSDRAMTemplateDataLen == 0 || NULL == boxiteminfo.pSDRAMTemplateData";

    // Fills `content` (already reset) from the archive. The header fields are stored
    // as they are read, so a failure leaves those read before it; the box designs and
    // line boards are handed over only when the whole file was read. False on a
    // marker mismatch, a truncated or damaged file, or when memory runs out.
    static bool Read(platform::CArchive& archive, PhysicsScreenContent& content, const TraceFunction& trace);
};

}  // namespace morvessa
