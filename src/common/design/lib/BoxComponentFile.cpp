/*
 * Converts a box component between its record and one packed file that holds a named module file,
 * a named hub file and an optional parameter block. Load reads the bytes and hands them to Parse;
 * Save writes what Build returns. Parse and Build must keep the same field order and widths, since
 * the format carries no field tags. Extract writes the two embedded files out under their own
 * names, so both it and Parse check those names with IsPlainName.
 */
#include "common/design/lib/BoxComponentFile.h"

#include "platform/AtomicFile.h"
#include "platform/CodePage.h"
#include "platform/WidePath.h"

#include <cstring>

namespace design {
namespace {


// A cursor over the bytes that moves forward only when a read succeeds. It keeps a reference, so
// the string must outlive it.
class Reader {
public:
    explicit Reader(const std::string& bytes) : m_bytes(bytes) {}
    size_t Left() const { return m_bytes.size() - m_at; }
    bool Take(size_t n, std::string& out)
    {
        // Comparing with what is left, instead of adding n to the position, cannot overflow even
        // for a huge length field. It also keeps m_at within the size, so Left never wraps.
        if (n > Left())
            return false;
        out.assign(m_bytes, m_at, n);
        m_at += n;
        return true;
    }
    template <typename T>
    bool Number(T& value)
    {
        std::string raw;
        if (!Take(sizeof(T), raw))
            return false;
        using U = std::make_unsigned_t<T>;
        // Assembles the value with the low byte first, whatever the machine's byte order: bytes 34
        // 12 give 0x1234. The step through uint8_t stops a char above 0x7F from being
        // sign-extended into the higher bytes.
        U v = 0;
        for (size_t i = 0; i < sizeof(T); ++i)
            v = static_cast<U>(v | (static_cast<U>(static_cast<uint8_t>(raw[i])) << (8 * i)));
        value = static_cast<T>(v);
        return true;
    }

private:
    const std::string& m_bytes;
    size_t m_at = 0;
};

// The counterpart of Reader::Number. The type of the argument sets the number of bytes written, so
// callers cast sizes to the exact width of the field.
template <typename T>
void Put(std::string& out, T value)
{
    using U = std::make_unsigned_t<T>;
    const U v = static_cast<U>(value);
    for (size_t i = 0; i < sizeof(T); ++i)
        out += static_cast<char>(static_cast<uint8_t>(v >> (8 * i)));
}

}  // namespace

// Decides whether a name can be joined to a folder without leaving it: separators, colons and
// control characters are refused.
bool BoxComponentFile::IsPlainName(const std::string& name)
{
    if (name.empty() || name.size() > kMaxNameBytes || name == "." || name == "..")
        return false;
    for (char c : name) {
        // Where char is signed, bytes above 0x7F are negative and would fail the 0x20 test; as
        // unsigned they pass, which names in a local code page need.
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x20 || c == '/' || c == '\\' || c == ':' || u == 0x7F)
            return false;
    }
    // Two dots in a row are refused anywhere, so "a..b" fails while "a.b" passes.
    return name.find("..") == std::string::npos;
}

bool BoxComponentFile::Parse(const std::string& bytes, BoxComponent& component, std::string* error)
{
    auto fail = [&](const std::string& why) {
        if (error)
            *error = why;
        return false;
    };
    Reader in(bytes);
    std::string magic;
    if (!in.Take(4, magic) || magic != ".MHR")
        return fail("not a box component file");
    // Everything is read into a local record and moved out at the end, so a failed Parse leaves
    // the caller's component unchanged.
    BoxComponent read;
    uint16_t nameLength = 0;
    uint32_t fileLength = 0;
    if (!in.Number(nameLength) || !in.Take(nameLength, read.moduleName))
        return fail("the module name is cut off");
    if (!in.Number(fileLength) || !in.Take(fileLength, read.moduleFile))
        return fail("the module file is cut off");
    if (!in.Number(nameLength) || !in.Take(nameLength, read.hubName))
        return fail("the hub name is cut off");
    if (!in.Number(fileLength) || !in.Take(fileLength, read.hubFile))
        return fail("the hub file is cut off");
    if (!IsPlainName(read.moduleName))
        return fail("the module name is not a plain file name");
    if (!IsPlainName(read.hubName))
        return fail("the hub name is not a plain file name");
    // The number of bytes left alone decides whether there is a parameter block. A shorter tail is
    // ignored and the component is accepted without parameters.
    if (in.Left() >= ComponentParameterBlock::kPresentFrom) {
        std::string identity;
        ComponentParameterBlock block;
        // The identity text is taken only to step over it. The numbers follow in the order Build
        // writes them, and each field's declared type sets its width in the file, so changing a
        // type changes the format.
        const bool ok = in.Take(ComponentParameterBlock::kIdentitySize, identity) && in.Number(block.horizontalPoints) &&
                        in.Number(block.verticalPoints) && in.Number(block.driverPolarity) &&
                        in.Number(block.scanPolarity) && in.Number(block.dataLineGroups) &&
                        in.Number(block.virtualPointPosition) && in.Number(block.virtualPointLength) &&
                        in.Number(block.scanInterval) && in.Number(block.hubPlugCount);
        if (!ok)
            return fail("the component's parameter block is cut off");
        read.parameters = block;
    }
    component = std::move(read);
    return true;
}

bool BoxComponentFile::Load(const std::filesystem::path& path, BoxComponent& component, std::string* error)
{
    std::string bytes;
    std::string why;
    // Parse runs only after a complete read, and either step leaves its reason in `why`, which is
    // then prefixed with the file name.
    if (!platform::ReadWholeFile(path, bytes, &why) || !Parse(bytes, component, &why)) {
        if (error)
            *error = path.filename().string() + ": " + why;
        return false;
    }
    return true;
}

std::string BoxComponentFile::Build(const BoxComponent& c)
{
    std::string out = ".MHR";
    // Name lengths take 16 bits and file lengths 32, and nothing here checks that they fit. A
    // module name "AB" is written as 02 00 41 42 right after the magic.
    Put(out, static_cast<uint16_t>(c.moduleName.size()));
    out += c.moduleName;
    Put(out, static_cast<uint32_t>(c.moduleFile.size()));
    out += c.moduleFile;
    Put(out, static_cast<uint16_t>(c.hubName.size()));
    out += c.hubName;
    Put(out, static_cast<uint32_t>(c.hubFile.size()));
    out += c.hubFile;
    if (c.parameters) {
        const ComponentParameterBlock& p = *c.parameters;
        // The identity field has a fixed size: the text is copied over zeros, so it must not be
        // longer than kIdentitySize.
        std::string identity(ComponentParameterBlock::kIdentitySize, '\0');
        std::memcpy(identity.data(), ComponentParameterBlock::kIdentity, std::strlen(ComponentParameterBlock::kIdentity));
        out += identity;
        Put(out, p.horizontalPoints);
        Put(out, p.verticalPoints);
        Put(out, p.driverPolarity);
        Put(out, p.scanPolarity);
        Put(out, p.dataLineGroups);
        Put(out, p.virtualPointPosition);
        Put(out, p.virtualPointLength);
        Put(out, p.scanInterval);
        Put(out, p.hubPlugCount);
    }
    return out;
}

bool BoxComponentFile::Save(const std::filesystem::path& path, const BoxComponent& component, std::string* error)
{
    std::string why;
    if (platform::WriteFileAtomically(path, Build(component), &why))
        return true;
    if (error)
        *error = path.filename().string() + ": " + why;
    return false;
}

bool BoxComponentFile::Extract(const BoxComponent& c, const std::filesystem::path& folder,
                               std::filesystem::path& modulePath, std::filesystem::path& hubPath, std::string* error)
{
    // Checked again because a component need not have come through Parse.
    if (!IsPlainName(c.moduleName) || !IsPlainName(c.hubName)) {
        if (error)
            *error = "the component's names are not plain file names";
        return false;
    }
    const std::wstring moduleName = platform::AnsiToWideString(c.moduleName);
    const std::wstring hubName = platform::AnsiToWideString(c.hubName);
    // An empty conversion would leave a file name made of the extension alone.
    if (moduleName.empty() || hubName.empty()) {
        if (error)
            *error = "the component's names cannot be read";
        return false;
    }
    const std::filesystem::path module = folder / platform::PathFromWide(moduleName + L".MDR");
    const std::filesystem::path hub = folder / platform::PathFromWide(hubName + L".HDR");
    // The module is written first, so when the hub fails the module file stays in the folder. The
    // output paths are set only after both succeed. Equal names do not collide, because the
    // extensions differ.
    if (!platform::WriteFileAtomically(module, c.moduleFile, error) || !platform::WriteFileAtomically(hub, c.hubFile, error))
        return false;
    modulePath = module;
    hubPath = hub;
    return true;
}

}  // namespace design
