#pragma once
// Reads a physical-screen driver file (.PDT) back into a document for editing. The
// large screens are taken from the chains of the line boards, each once; the line
// boards themselves keep only their socket numbers and wiring, since the chains are
// built again before every save. The document is replaced only when the whole file
// was read.

#include "Renquist/model/PhysicsScreenDocument.h"

#include <filesystem>

namespace renquist {

class PhysicsScreenFileLoader {
public:
    enum class Result { Done, CannotOpen, Damaged };

    static Result Load(const std::filesystem::path& path, PhysicsScreenDocument& doc);
    static Result LoadBytes(std::string bytes, PhysicsScreenDocument& doc);
};

}  // namespace renquist
