#pragma once
// The box component file (.MHR) that the module designer writes and the box settings
// take their module and hub from (little-endian; names in the ANSI code page):
//
//   ".MHR", u16 n + n bytes module name, u32 m + m bytes of the module file (.MDR),
//   u16 n + n bytes hub name, u32 m + m bytes of the hub file (.HDR),
//   and, when at least 65 bytes follow: a 64-byte identity text, seven i32 and two
//   u16 values (the component layout: the first five i32 and both u16 are kept)
//
// The module and hub files are written into the temporary folder under their names,
// so a name must be a plain file name: no folder separators, no "..", no control
// characters, at most 64 bytes. A file that breaks any of this is refused whole.

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace caltrin {

struct ComponentLayout {
    std::array<int32_t, 5> values{};  // values 1 and 2: the box's pixels across and down
    std::array<uint16_t, 2> shorts{};
};

struct BoxComponent {
    std::string moduleName;  // ANSI bytes
    std::string moduleFile;
    std::string hubName;
    std::string hubFile;
    std::optional<ComponentLayout> layout;
};

class BoxComponentFile {
public:
    static constexpr size_t kMaxNameBytes = 64;

    // False with the reason (naming the file) when the bytes are not a component.
    static bool Parse(const std::string& bytes, BoxComponent& component, std::string* error = nullptr);
    static bool Load(const std::filesystem::path& path, BoxComponent& component, std::string* error = nullptr);
    // The file's bytes (the identity text of the module designer in the tail).
    static std::string Build(const BoxComponent& component);
    // Writes "<module>.MDR" and "<hub>.HDR" into `folder` (each replaced whole);
    // false with the reason.
    static bool Extract(const BoxComponent& component, const std::filesystem::path& folder,
                        std::filesystem::path& modulePath, std::filesystem::path& hubPath, std::string* error = nullptr);

    static bool IsPlainName(const std::string& name);
};

}  // namespace caltrin
