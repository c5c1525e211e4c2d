/*
 * Lets minizip read an archive from memory through file callbacks, and walks its entries. The
 * constructor passes State to the callbacks as their stream, and reading, seeking and telling
 * share its one position. ForEach moves minizip's current entry forward, and the reader given to
 * the visitor reads whichever entry is current, so it must be used during its own visit and not
 * kept.
 */
#include "MemoryZip.h"

#include <minizip/unzip.h>
#include <zlib.h>
#include <algorithm>
#include <sys/stat.h>
#include <vector>

namespace setup {

struct MemoryZip::State {
    std::string_view bytes;
    uint64_t position = 0;
    unzFile file = nullptr;
};

namespace {

// The stream minizip gets is the State itself; opening for writing is refused with null.
voidpf OpenMemory(voidpf opaque, const void*, int mode)
{
    if (mode & ZLIB_FILEFUNC_MODE_WRITE)
        return nullptr;
    return opaque;
}

uLong ReadMemory(voidpf, voidpf stream, void* buf, uLong size)
{
    auto* s = static_cast<MemoryZip::State*>(stream);
    if (s->position >= s->bytes.size())
        return 0;
    const uint64_t left = s->bytes.size() - s->position;
    // A request beyond the end is cut short: with 10 bytes left, asking for 4096 copies 10, and
    // the next call returns 0 as the end of the file.
    const uLong n = static_cast<uLong>(std::min<uint64_t>(left, size));
    std::copy_n(s->bytes.data() + s->position, n, static_cast<char*>(buf));
    s->position += n;
    return n;
}

uLong WriteMemory(voidpf, voidpf, const void*, uLong) { return 0; }

ZPOS64_T TellMemory(voidpf, voidpf stream) { return static_cast<MemoryZip::State*>(stream)->position; }

long SeekMemory(voidpf, voidpf stream, ZPOS64_T offset, int origin)
{
    auto* s = static_cast<MemoryZip::State*>(stream);
    uint64_t base = 0;
    switch (origin) {
    case ZLIB_FILEFUNC_SEEK_SET: base = 0; break;
    case ZLIB_FILEFUNC_SEEK_CUR: base = s->position; break;
    case ZLIB_FILEFUNC_SEEK_END: base = s->bytes.size(); break;
    default: return -1;
    }
    // A position equal to the size is allowed, as minizip seeks to the end to learn the length. A
    // refused seek leaves the position as it was.
    if (base + offset > s->bytes.size())
        return -1;
    s->position = base + offset;
    return 0;
}

// Nothing to release: the bytes belong to the caller and the State to the MemoryZip.
int CloseMemory(voidpf, voidpf) { return 0; }
int ErrorMemory(voidpf, voidpf) { return 0; }

}  // namespace

MemoryZip::MemoryZip(std::string_view bytes) : m_state(std::make_unique<State>())
{
    m_state->bytes = bytes;
    zlib_filefunc64_def io{};
    io.zopen64_file = OpenMemory;
    io.zread_file = ReadMemory;
    io.zwrite_file = WriteMemory;
    io.ztell64_file = TellMemory;
    io.zseek64_file = SeekMemory;
    io.zclose_file = CloseMemory;
    io.zerror_file = ErrorMemory;
    // Must be set before the archive is opened, since opening already calls the callbacks. The
    // State lives on the heap, so its address holds as long as the object; minizip copies the
    // table itself.
    io.opaque = m_state.get();
    if (!bytes.empty())
        m_state->file = unzOpen2_64("memory", &io);
}

MemoryZip::~MemoryZip()
{
    // Closed while the State still exists, because the handle refers to it.
    if (m_state->file)
        unzClose(m_state->file);
}

bool MemoryZip::IsOpen() const { return m_state->file != nullptr; }

long long MemoryZip::EntryCount() const
{
    unz_global_info64 info{};
    if (!m_state->file || unzGetGlobalInfo64(m_state->file, &info) != UNZ_OK)
        return -1;
    return static_cast<long long>(info.number_entry);
}

bool MemoryZip::ForEach(const std::function<bool(const ZipEntry&, const Reader&)>& visit, SetupMessage* error) const
{
    auto fail = [error](const char* key) {
        if (error)
            *error = SetupMessage::Key(key);
        return false;
    };
    unzFile zf = m_state->file;
    if (!zf)
        return fail("IDS_SETUP_ZIP_NOT_OPEN");
    int status = unzGoToFirstFile(zf);
    if (status == UNZ_END_OF_LIST_OF_FILE)
        return true;
    // A ZIP name length is a 16-bit number, at most 65535, so the longest name fits with one byte
    // to spare.
    std::vector<char> name(65536);
    std::vector<char> buffer(1 << 16);
    while (status == UNZ_OK) {
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zf, &info, name.data(), name.size() - 1, nullptr, 0, nullptr, 0) != UNZ_OK)
            return fail("IDS_SETUP_ZIP_ENTRY_UNREADABLE");
        ZipEntry entry;
        // Taken by length and not up to a NUL, so a name with a NUL inside arrives whole for the
        // caller to judge.
        entry.name.assign(name.data(), std::min<size_t>(info.size_filename, name.size() - 1));
        entry.size = info.uncompressed_size;
        entry.crc = static_cast<uint32_t>(info.crc);
        entry.folder = !entry.name.empty() && entry.name.back() == '/';
        // The high byte names the system the entry was made on. Only for Unix do the upper 16 bits
        // of the attributes hold a file mode: 0x81A40000 gives 0100644, a regular file with mode
        // 0644. Entries of other systems keep mode 0 and are not taken for links.
        const unsigned host = info.version >> 8;
        if (host == 3 /* Unix */) {
            const unsigned unixMode = static_cast<unsigned>(info.external_fa >> 16);
            entry.mode = unixMode & 07777;
            entry.link = S_ISLNK(unixMode);
        }
        const Reader reader = [zf, size = entry.size, crc = entry.crc](const ChunkSink& sink) {
            if (unzOpenCurrentFile(zf) != UNZ_OK)
                return false;
            std::vector<char> chunk(1 << 16);
            // minizip checks the CRC only of an entry read to its recorded end: data that
            // ends early would pass. Every byte is counted and summed here instead.
            uint64_t delivered = 0;
            uLong sum = crc32(0L, Z_NULL, 0);
            bool ok = true;
            for (;;) {
                const int n = unzReadCurrentFile(zf, chunk.data(), static_cast<unsigned>(chunk.size()));
                if (n < 0) {
                    ok = false;
                    break;
                }
                if (n == 0)
                    break;
                delivered += static_cast<uint64_t>(n);
                sum = crc32(sum, reinterpret_cast<const Bytef*>(chunk.data()), static_cast<uInt>(n));
                // The count is checked before the sink is called, so a piece that runs past the
                // recorded size is never delivered.
                if (delivered > size || !sink(chunk.data(), static_cast<size_t>(n))) {
                    ok = false;
                    break;
                }
            }
            // Also runs after a failure, so that the entry does not stay open when the walk goes
            // on.
            const int closed = unzCloseCurrentFile(zf);
            // The sink has already had the data when a wrong count or CRC shows here, so a caller
            // must discard what it received on false.
            return ok && closed == UNZ_OK && delivered == size && static_cast<uint32_t>(sum) == crc;
        };
        // A stop asked for by the visitor counts as success; a visitor that stops because of a
        // failure has to keep the reason itself.
        if (!visit(entry, reader))
            return true;
        status = unzGoToNextFile(zf);
    }
    // The walk may end only at the end of the list; another status means the next directory record
    // could not be read.
    if (status != UNZ_END_OF_LIST_OF_FILE)
        return fail("IDS_SETUP_ZIP_LIST_DAMAGED");
    return true;
}

}  // namespace setup
