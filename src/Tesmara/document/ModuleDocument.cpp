/*
 * Turns a ModuleDocument into the bytes of a driver file and back. Saving runs the section writers
 * in a fixed order into memory, notes where each one starts, and closes with a trailer of those
 * positions and an identity; only then is the file written. Decode runs the section readers in the
 * same order and uses values from earlier sections to check later ones, so neither order can
 * change alone. Failures inside the sections arrive here as false or as exceptions and leave as a
 * reason text.
 */
#include "Tesmara/document/ModuleDocument.h"

#include "Tesmara/document/FormatError.h"
#include "common/SupportHelpers.h"
#include "common/gui/PictureDecoder.h"
#include "platform/AtomicFile.h"

#include <QUuid>

#include <cstdio>
#include <functional>
#include <new>

namespace tesmara {
namespace {

QString Named(const std::filesystem::path& path, const QString& reason)
{
    // Both values go in with one arg call, so a "%1" or "%2" inside a file name is not taken for a
    // place to fill.
    return QStringLiteral("%1: %2").arg(QString::fromStdString(path.string()), reason);
}

// Puts together eight bytes stored lowest first, starting from the highest. It does not check the
// range: Decode calls it only after it knows that exactly the trailer is left. The offset 32 there
// skips four positions of 8 bytes to reach the fifth. In a file of 1104 bytes the trailer starts
// at 1000, and the value read at 1032 must be 1000.
int64_t I64At(const std::string& bytes, size_t at)
{
    uint64_t v = 0;
    for (int i = 7; i >= 0; --i)
        v = v << 8 | static_cast<uint8_t>(bytes[at + static_cast<size_t>(i)]);
    return static_cast<int64_t>(v);
}

}  // namespace

std::array<uint32_t, 3> ModuleDriverFile::RunningVersion()
{
    int major = 0, minor = 0, build = 0;
    // Without a readable version the file is still written, with zeros; Decode skips these numbers
    // anyway.
    if (ReadRunInfoVersion(&major, &minor, &build) != 1)
        return {0, 0, 0};
    // The major number as read; minor and build are kept to their low eight bits.
    return {static_cast<uint32_t>(major), static_cast<uint32_t>(minor) % 256, static_cast<uint32_t>(build) % 256};
}

std::array<uint8_t, 64> ModuleDriverFile::NewIdentity()
{
    const QUuid id = QUuid::createUuid();
    // The text is 38 characters long: 32 hex digits, four hyphens and two braces. With the closing
    // zero from snprintf it needs 39 of the 40 bytes.
    char text[40] = {};
    std::snprintf(text, sizeof text, "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", id.data1, id.data2,
                  id.data3, id.data4[0], id.data4[1], id.data4[2], id.data4[3], id.data4[4], id.data4[5], id.data4[6],
                  id.data4[7]);
    // Cleared first, so the 26 bytes after the text are zero; the closing zero of the text is not
    // copied.
    std::array<uint8_t, 64> identity{};
    for (size_t i = 0; i < 38; ++i)
        identity[i] = static_cast<uint8_t>(text[i]);
    return identity;
}

namespace {

// Shared by whole modules and cuts, which differ only in the information, the background and the
// layout writer handed in. The layout comes as a function because a cut writes a filtered section
// from the same layout object.
std::string EncodeSections(const ModuleInfo& info, const SocketPins& socket,
                           const std::function<void(platform::CArchive&)>& writeLayout,
                           const BackgroundData& background, const std::array<uint32_t, 3>& versions,
                           const std::array<uint8_t, 64>& identity)
{
    platform::CArchive out = platform::CArchive::ForStoring();
    out.WriteBytes(ModuleDriverFile::kMagic);
    for (uint32_t v : versions)
        out << v;
    // Each position is the archive's size just before its section is written. The first is 16,
    // after 4 bytes of magic and three 4-byte versions; the last is where the trailer itself
    // begins.
    std::array<int64_t, 5> positions{};
    positions[0] = static_cast<int64_t>(out.Size());
    info.Write(out);
    positions[1] = static_cast<int64_t>(out.Size());
    socket.Write(out);
    positions[2] = static_cast<int64_t>(out.Size());
    writeLayout(out);
    positions[3] = static_cast<int64_t>(out.Size());
    background.Write(out);
    positions[4] = static_cast<int64_t>(out.Size());
    // Five positions of 8 bytes and the 64-byte identity make the 104 bytes of kTrailerBytes.
    // Decode expects exactly that many after the background, so a change here must change the
    // constant too.
    for (int64_t position : positions)
        out << position;
    out.WriteBytes(identity.data(), identity.size());
    return out.Bytes();
}

// Encodes first and touches the disk second, so a section that cannot be written never reaches the
// existing file. The encoder has to run inside the try block, which is why it is passed as a
// function and not as finished bytes.
bool SaveBytes(const std::filesystem::path& path, const std::function<std::string()>& encode, QString* error)
{
    std::string bytes;
    try {
        bytes = encode();
    } catch (const std::exception& failure) {
        if (error)
            *error = Named(path, QString::fromUtf8(failure.what()));
        return false;
    }
    std::string reason;
    if (!platform::WriteFileAtomically(path, bytes, &reason)) {
        if (error)
            *error = Named(path, QString::fromStdString(reason));
        return false;
    }
    return true;
}

}  // namespace

std::string ModuleDriverFile::Encode(const ModuleDocument& document, const std::array<uint32_t, 3>& versions,
                                     const std::array<uint8_t, 64>& identity)
{
    return EncodeSections(
        document.info, document.socket, [&](platform::CArchive& out) { document.layout.Write(out); },
        document.background, versions, identity);
}

std::string ModuleDriverFile::EncodeCut(const ModuleDocument& document, const ModuleCut& cut,
                                        const std::array<uint32_t, 3>& versions,
                                        const std::array<uint8_t, 64>& identity)
{
    // WriteRange would not stop an empty cut, since it finds 0 cells and expects 0. The file would
    // then hold a size that ModuleInfo::Read refuses.
    if (cut.width == 0 || cut.height == 0)
        throw FormatError("an empty range");
    // Information and background are copied because their size changes while the document is
    // const. Pins, scan rows, name, chips and socket go into the cut unchanged.
    ModuleInfo info = document.info;
    info.width = cut.width;
    info.height = cut.height;
    BackgroundData background = document.background;
    // For a background that did not come from a file this also puts the copy's markers at the
    // edges of the cut.
    background.SetModuleSize(cut.width, cut.height);
    return EncodeSections(
        info, document.socket,
        [&](platform::CArchive& out) {
            document.layout.WriteRange(out, cut.left, cut.top, cut.width, cut.height, cut.chosen);
        },
        background, versions, identity);
}

bool ModuleDriverFile::Save(const std::filesystem::path& path, const ModuleDocument& document, QString* error)
{
    return SaveBytes(path, [&] { return Encode(document, RunningVersion(), NewIdentity()); }, error);
}

bool ModuleDriverFile::SaveCut(const std::filesystem::path& path, const ModuleDocument& document,
                               const ModuleCut& cut, QString* error)
{
    return SaveBytes(path, [&] { return EncodeCut(document, cut, RunningVersion(), NewIdentity()); }, error);
}

int ModuleDriverFile::Decode(const std::string& bytes, ModuleDocument& document, QString* error)
{
    // Everything is read into this local document, so each early return below leaves the caller's
    // document untouched.
    ModuleDocument read;
    QString reason;
    try {
        platform::CArchive archive = platform::CArchive::ForLoading(bytes);
        design::DesignStream in(archive);
        // The magic and versions are not checked: a file that is no module file
        // fails at the first section marker.
        in.Skip(16);
        // From here each step runs only while ok is true, so the reason belongs to the first step
        // that failed.
        bool ok = read.info.Read(in);
        if (!ok)
            reason = QStringLiteral("the module information is damaged");
        if (ok && !(ok = read.socket.Read(in)))
            reason = QStringLiteral("the socket is damaged");
        // Both sections store a pin count, so each can be valid alone while the two disagree.
        if (ok && read.socket.PinCount() != read.info.pins)
            ok = false, reason = QStringLiteral("the socket's pins differ from the module's");
        // The layout is checked against the size just read: it must hold one cell for each of
        // width x height positions.
        if (ok && !(ok = read.layout.Read(in, read.info.width, read.info.height)))
            reason = QStringLiteral("the LED layout is damaged");
        // Every lamp picture and the cell picture must be a picture Qt decodes.
        if (ok) {
            // The pointers refer to the lamps inside the layout, which must not change while this
            // list is in use. An empty cell picture is left out, while each lamp goes to the
            // decoder whatever its length.
            std::vector<const LampImage*> pictures;
            for (const LampImage& lamp : read.layout.lamps)
                pictures.push_back(&lamp);
            if (!read.layout.cellPicture.bytes.empty())
                pictures.push_back(&read.layout.cellPicture);
            for (const LampImage* picture : pictures) {
                const commongui::DecodedPicture decoded = commongui::DecodePicture(picture->bytes);
                if (!decoded.ok()) {
                    ok = false;
                    reason = QStringLiteral("%1: %2").arg(QString::fromStdWString(picture->name), decoded.error);
                    break;
                }
            }
        }
        // This has to come before the background is read: Read takes the size over from the object
        // it replaces.
        read.background.SetModuleSize(read.info.width, read.info.height);
        // Read gives its own reason for a picture that cannot be decoded. A wrong marker leaves
        // the reason empty, and the general text fills in.
        if (ok && !(ok = read.background.Read(in, &reason)) && reason.isEmpty())
            reason = QStringLiteral("the background is damaged");
        // The trailer closes the file: its last position is where the sections end.
        if (ok && (in.Remaining() != kTrailerBytes ||
                   I64At(bytes, bytes.size() - kTrailerBytes + 32) != static_cast<int64_t>(bytes.size() - kTrailerBytes)))
            ok = false, reason = QStringLiteral("the file's trailer is missing or damaged");
        if (!ok) {
            if (error)
                *error = reason;
            return kFormatError;
        }
    } catch (const platform::CArchiveException& failure) {
        if (error)
            *error = QStringLiteral("the file is cut short or damaged (%1)").arg(QString::fromUtf8(failure.what()));
        return kFormatError;
    } catch (const FormatError& failure) {
        if (error)
            *error = QString::fromUtf8(failure.what());
        return kFormatError;
    } catch (const std::bad_alloc&) {
        if (error)
            *error = QStringLiteral("not enough memory");
        return kFormatError;
    }
    // Reached only when all the checks have passed; the old contents are replaced in one move.
    document = std::move(read);
    return kOk;
}

// Keeps two kinds of failure apart: kCannotOpen when the bytes could not be read from disk,
// kFormatError when they were read but refused.
int ModuleDriverFile::Open(const std::filesystem::path& path, ModuleDocument& document, QString* error)
{
    std::string bytes;
    std::string reason;
    if (!platform::ReadWholeFile(path, bytes, &reason)) {
        if (error)
            *error = Named(path, QString::fromStdString(reason));
        return kCannotOpen;
    }
    // Decode does not know the path, so its reason is collected here and the file name put in
    // front.
    QString why;
    const int result = Decode(bytes, document, &why);
    if (result != kOk && error)
        *error = Named(path, why);
    return result;
}

}  // namespace tesmara
