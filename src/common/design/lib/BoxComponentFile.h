#pragma once
// The box component file (.MHR): a module driver file and a hub file in one, which
// the module designer's intelligent-setting wizard writes and the box settings take
// their module and hub from. Little-endian, no padding; names in the ANSI code page:
//
//   0   4  ".MHR"
//          module entry: u16 n, n bytes of the module's base name, u32 m, m bytes
//          of the module driver file (.MDR)
//          hub entry: the same for the hub file (.HDR)
//          parameter block (96 bytes, only for a split module or one of a single
//          data line group):
//            64  identity text "{9FA4F71D-2A02-4d66-88BB-2043A1B361A6}", zero-filled
//             4  horizontal points      4  vertical points
//             4  driver polarity        4  scan chip polarity
//             4  data line groups       4  virtual point position
//             4  virtual point length   2  scan interval (u16)   2  hub plug count (u16)
//
// The position decides which entry is the module and which the hub; the block
// counts as present when at least 65 bytes follow the hub entry (its identity text
// is not compared). The embedded files are copied byte for byte, never parsed.
//
// The reader writes the module and hub files into a temporary folder under their
// stored names, so a name must be a plain file name: no folder separators, no "..",
// no control characters, at most 64 bytes. A file that breaks any of this is
// refused whole.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace design {

struct ComponentParameterBlock {
    static constexpr const char* kIdentity = "{9FA4F71D-2A02-4d66-88BB-2043A1B361A6}";
    static constexpr size_t kIdentitySize = 64;
    static constexpr size_t kSize = kIdentitySize + 7 * 4 + 2 * 2;  // 96
    // Fewer bytes than this behind the hub entry are no block.
    static constexpr size_t kPresentFrom = kIdentitySize + 1;

    int32_t horizontalPoints = 0;
    int32_t verticalPoints = 0;
    uint32_t driverPolarity = 0;
    uint32_t scanPolarity = 0;
    int32_t dataLineGroups = 0;
    int32_t virtualPointPosition = 0;
    int32_t virtualPointLength = 0;
    uint16_t scanInterval = 0;
    uint16_t hubPlugCount = 16;

    bool operator==(const ComponentParameterBlock&) const = default;
};

struct BoxComponent {
    std::string moduleName;  // ANSI bytes, no extension
    std::string moduleFile;
    std::string hubName;
    std::string hubFile;
    std::optional<ComponentParameterBlock> parameters;
};

class BoxComponentFile {
public:
    static constexpr size_t kMaxNameBytes = 64;

    // False with the reason when the bytes are not a component; `component` is then
    // left as it was.
    static bool Parse(const std::string& bytes, BoxComponent& component, std::string* error = nullptr);
    // The same for a file; the reason names the file.
    static bool Load(const std::filesystem::path& path, BoxComponent& component, std::string* error = nullptr);
    // The file's bytes. The names must be plain (see IsPlainName) for a reader to
    // take them.
    static std::string Build(const BoxComponent& component);
    // Writes the component to `path` atomically: a failure leaves whatever was
    // there before, and no partial file. False with the reason.
    static bool Save(const std::filesystem::path& path, const BoxComponent& component, std::string* error = nullptr);
    // Writes "<module>.MDR" and "<hub>.HDR" into `folder` (each replaced whole);
    // false with the reason.
    static bool Extract(const BoxComponent& component, const std::filesystem::path& folder,
                        std::filesystem::path& modulePath, std::filesystem::path& hubPath, std::string* error = nullptr);

    static bool IsPlainName(const std::string& name);
};

}  // namespace design
