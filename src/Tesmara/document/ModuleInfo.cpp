/*
 * Holds the rules for a module's basic numbers and name, and moves them through the information
 * section. Write and Read must keep the same field order, as the fields carry no tags. Read fills
 * a local record and replaces the current one only at the end. ValuesAccepted guards the reading
 * side; Write checks only the length of the name.
 */
#include "Tesmara/document/ModuleInfo.h"

#include "Tesmara/document/FormatError.h"
#include "common/SupportHelpers.h"

namespace tesmara {
namespace {

void WriteChip(platform::CArchive& out, const ChipDescription& chip)
{
    out << chip.kind << chip.type << chip.polarity;
    out.WriteString(chip.name);
}

ChipDescription ReadChip(design::DesignStream& in)
{
    ChipDescription chip;
    chip.kind = in.I32();
    chip.type = in.I32();
    chip.polarity = in.U32();
    chip.name = in.Text();
    return chip;
}

}  // namespace

void ModuleInfo::SetName(const std::wstring& name)
{
    // Six characters a part; a longer name (not written by this designer) keeps its
    // rest in the last part, so the whole name survives.
    for (size_t part = 0; part < nameParts.size(); ++part) {
        // A name of 26 characters gives parts of 6, 6, 6 and 8. Parts past the end of a short name
        // are cleared, so nothing of an earlier name stays behind.
        const size_t start = part * 6;
        if (start >= name.size())
            nameParts[part].clear();
        else if (part + 1 == nameParts.size())
            nameParts[part] = name.substr(start);
        else
            nameParts[part] = name.substr(start, 6);
    }
}

bool ModuleInfo::ValuesAccepted(int pins, int scans, int width, int height)
{
    // The product limit is tighter than the sides: 255 x 16 = 4080 is accepted, 255 x 17 = 4335 is
    // not.
    return pins >= 1 && pins <= kMaxPins && scans >= 1 && scans <= kMaxScans && width >= 1 && width <= kMaxSide &&
           height >= 1 && height <= kMaxSide && width * height <= kMaxPoints;
}

void ModuleInfo::Write(platform::CArchive& out) const
{
    // The limit applies to the converted bytes and not to characters, since one character can take
    // more than one ANSI byte.
    const std::string name = WideToAnsi(Name().c_str());
    if (name.size() > kMaxNameBytes)
        throw FormatError("a module name of " + std::to_string(name.size()) + " bytes");
    out.WriteBytes(kMarker);
    out << pins << scans << width << height;
    out.WriteAnsiString(name);
    WriteChip(out, driverChip);
    WriteChip(out, scanChip);
}

bool ModuleInfo::Read(design::DesignStream& in)
{
    if (!in.Marker(kMarker))
        return false;
    ModuleInfo read;
    read.pins = in.U16();
    read.scans = in.U16();
    read.width = in.U16();
    read.height = in.U16();
    // Checked before the strings are read, so a section with a wrong size fails at once.
    if (!ValuesAccepted(read.pins, read.scans, read.width, read.height))
        return false;
    read.SetName(in.Text());
    read.driverChip = ReadChip(in);
    read.scanChip = ReadChip(in);
    read.defined = true;
    *this = std::move(read);
    return true;
}

}  // namespace tesmara
