#pragma once
// The binary archive the design and solution files are written in.
//
// Layout: little-endian, no padding; the integer types write their own width
// (int32_t/uint32_t 4 bytes, int16_t 2, int64_t 8, ...), bool one byte (0 or 1),
// float and double as IEEE bytes. Mind that long and size_t are 8 bytes here: write a
// count that the file holds in 32 bits as uint32_t. A string is a 16-bit byte count
// followed by that many bytes of the process-wide ANSI code page, without terminator.
//
// A storing archive collects the bytes in memory; SaveTo() replaces the target file
// only when the whole content is there, so a save that fails part-way (a record that
// throws, a full disk) leaves the previous file exactly as it was.
// A loading archive reads from a whole file or a byte buffer held in memory, or
// streams a file: from a private read-only mapping of it (its bytes where they lie
// in the page cache, no copy of them held; a file cut short under it is refused, not
// a fault that ends the process), or through a window of its own read with
// pread (a large file is then never held whole: only what the reader keeps of it).
// Reading past the end, a write to a loading archive, a read from a storing one, or
// a string too long for its count throws CArchiveException; the file readers catch
// it at their load boundary.

#include "platform/FileMapping.h"
#include "platform/PageAlignedBuffer.h"
#include "platform/UniqueFd.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <exception>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

class CArchiveException : public std::exception {
public:
    enum class Cause {
        EndOfFile,     // a read wanted more bytes than are left
        BadSeek,       // a position outside the data
        WrongMode,     // a read from a storing archive or a write to a loading one
        TooLong,       // a string whose bytes do not fit the 16-bit count
    };

    CArchiveException(Cause cause, std::string reason);

    Cause GetCause() const { return m_cause; }
    const char* what() const noexcept override { return m_reason.c_str(); }

private:
    Cause m_cause;
    std::string m_reason;
};

class CArchive {
public:
    // An empty storing archive.
    static CArchive ForStoring();
    // A loading archive over a copy of `bytes`.
    static CArchive ForLoading(std::string bytes);
    // A loading archive over the whole content of `path`; nothing when the file cannot
    // be read (`error` says why). The file is not kept open.
    static std::optional<CArchive> LoadFile(const std::filesystem::path& path, std::string* error = nullptr);
    // How a streamed file's bytes are taken: where they lie in a mapping of the file,
    // its size checked before each further part is handed out (a few hundred
    // kilobytes at first, then twice as much as was handed out before it, so that a
    // large file costs few checks; a file found cut short goes on through the window, which
    // then refuses the missing bytes); or copied through a window with pread, for a file that another
    // program may be changing while it is read.
    enum class StreamRead { Mapped, Window };
    // A loading archive that reads `path` front to back, keeping the file open while
    // it lives; a file that cannot be streamed (not a regular file) is read whole as
    // by LoadFile. Views handed out by ReadView and ReadAnsiView stay valid only
    // until the next read or seek.
    static std::optional<CArchive> StreamFile(const std::filesystem::path& path, std::string* error = nullptr,
                                              StreamRead how = StreamRead::Mapped);

    // Loading: throws EndOfFile when the file was found cut short under bytes that
    // were already handed out from its mapping (they then read as zeros, see
    // FileMapping). A reader of a streamed file calls it once it has read all it
    // wants, inside its load boundary, before it keeps the result; every further part
    // handed out checks the same.
    void RequireIntact() const;

    // Streamed: whether the bytes are taken from a mapping of the file (for tests).
    bool ReadsMapped() const { return m_source == Source::Mapping; }

    CArchive(CArchive&& other) noexcept;
    CArchive& operator=(CArchive&& other) noexcept;
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;

    bool IsStoring() const { return m_storing; }
    bool IsLoading() const { return !m_storing; }

    // Storing: the number of bytes written so far (the length the file will have).
    // Loading: the read position from the start of the data.
    uint64_t GetPosition() const;
    // Loading: the size of the whole data. Storing: the same as GetPosition().
    uint64_t Size() const { return m_storing ? m_data.size() : m_total; }
    // Loading: the bytes left after the read position; lets a reader check that an
    // announced count fits before it allocates. Storing: 0.
    uint64_t Remaining() const { return m_storing ? 0 : m_total - (m_windowStart + m_position); }

    // Loading only: move the read position. Throws BadSeek outside [0, Size()].
    void Seek(uint64_t position);
    void SeekFromEnd(uint64_t bytesBeforeEnd);
    void Skip(uint64_t count);

    // Storing only: the bytes written so far.
    const std::string& Bytes() const { return m_data; }
    // Storing only: writes the content to `path` through a temporary file renamed over
    // it; false (and `error`) when that fails, the previous file then left untouched.
    bool SaveTo(const std::filesystem::path& path, std::string* error = nullptr) const;

    // Raw bytes, no count (magics, markers, blocks).
    void WriteBytes(const void* data, size_t count);
    void WriteBytes(std::string_view bytes) { WriteBytes(bytes.data(), bytes.size()); }
    void ReadBytes(void* data, size_t count)
    {
        // The common case inline (readers take records field by field); the checked
        // read throws with its message otherwise (a storing archive never has bytes
        // ready, see m_end).
        if (count <= m_end - m_position && count > 0) {
            std::memcpy(data, m_bytes + m_position, count);
            m_position += count;
        } else {
            ReadBytesChecked(data, count);
        }
    }
    std::string ReadBytes(size_t count);
    // Loading only: the next `count` bytes in place, valid while the archive lives and
    // is not moved (for a streamed file: until the next read or seek); a reader that
    // converts or copies them needs no buffer of its own.
    std::string_view ReadView(size_t count)
    {
        // The common case inline (readers decode many records where they lie): one or
        // more bytes ready (never in a storing archive, see m_end); none asked goes
        // the checked way, which refuses a storing archive.
        if (count - 1 < m_end - m_position) {
            const std::string_view bytes(m_bytes + m_position, count);
            m_position += count;
            return bytes;
        }
        return ReadViewChecked(count);
    }
    // Loading only: the next bytes in place, as many of `count` as lie ready without
    // moving bytes around (all of them unless the file is streamed; then at least one,
    // the window refilled only once it is used up), valid as ReadView. A reader that
    // copies a large block takes it this way piece by piece. Fails as a read of
    // `count` bytes when fewer are left.
    std::string_view ReadSome(size_t count)
    {
        if (count - 1 < m_end - m_position) {  // as ReadView's
            const std::string_view bytes(m_bytes + m_position, count);
            m_position += count;
            return bytes;
        }
        return ReadSomeChecked(count);
    }
    // Loading: the bytes that lie ready from the read position, nothing read, checked
    // or moved for them (a streamed file's may end before the file does; none in a
    // storing archive), valid as ReadView. A reader that decodes many small records
    // takes as many as lie here whole, then moves on past them with ReadView.
    std::string_view Ready() const { return std::string_view(m_bytes + m_position, m_end - m_position); }
    // Reads expected.size() bytes and tells whether they equal `expected` byte for byte.
    bool ReadAndCompare(std::string_view expected);

    // Strings with their 16-bit byte count. The wide forms convert through the ANSI
    // code page; the narrow forms take and give bytes that are already ANSI.
    void WriteString(std::wstring_view text);
    std::wstring ReadString();
    void WriteAnsiString(std::string_view bytes);
    std::string ReadAnsiString();
    // The counted bytes in place, as ReadView.
    std::string_view ReadAnsiView()
    {
        // The common case inline (a file holds several texts per record).
        if (m_end - m_position >= 2) {
            const size_t count = static_cast<size_t>(static_cast<unsigned char>(m_bytes[m_position])) |
                                 static_cast<size_t>(static_cast<unsigned char>(m_bytes[m_position + 1])) << 8;
            if (count <= m_end - m_position - 2) {
                const std::string_view bytes(m_bytes + m_position + 2, count);
                m_position += 2 + count;
                return bytes;
            }
        }
        return ReadAnsiViewChecked();
    }

    CArchive& operator<<(bool v);
    CArchive& operator<<(char v) { return WriteLE(static_cast<uint8_t>(v)); }
    CArchive& operator<<(int8_t v) { return WriteLE(static_cast<uint8_t>(v)); }
    CArchive& operator<<(uint8_t v) { return WriteLE(v); }
    CArchive& operator<<(int16_t v) { return WriteLE(static_cast<uint16_t>(v)); }
    CArchive& operator<<(uint16_t v) { return WriteLE(v); }
    CArchive& operator<<(int32_t v) { return WriteLE(static_cast<uint32_t>(v)); }
    CArchive& operator<<(uint32_t v) { return WriteLE(v); }
    CArchive& operator<<(int64_t v) { return WriteLE(static_cast<uint64_t>(v)); }
    CArchive& operator<<(uint64_t v) { return WriteLE(v); }
    CArchive& operator<<(float v);
    CArchive& operator<<(double v);
    CArchive& operator<<(const std::wstring& text)
    {
        WriteString(text);
        return *this;
    }

    CArchive& operator>>(bool& v)
    {
        v = ReadLE<uint8_t>() != 0;
        return *this;
    }
    CArchive& operator>>(char& v) { return ReadInto<uint8_t>(v); }
    CArchive& operator>>(int8_t& v) { return ReadInto<uint8_t>(v); }
    CArchive& operator>>(uint8_t& v) { return ReadInto<uint8_t>(v); }
    CArchive& operator>>(int16_t& v) { return ReadInto<uint16_t>(v); }
    CArchive& operator>>(uint16_t& v) { return ReadInto<uint16_t>(v); }
    CArchive& operator>>(int32_t& v) { return ReadInto<uint32_t>(v); }
    CArchive& operator>>(uint32_t& v) { return ReadInto<uint32_t>(v); }
    CArchive& operator>>(int64_t& v) { return ReadInto<uint64_t>(v); }
    CArchive& operator>>(uint64_t& v) { return ReadInto<uint64_t>(v); }
    CArchive& operator>>(float& v);
    CArchive& operator>>(double& v);
    CArchive& operator>>(std::wstring& text)
    {
        text = ReadString();
        return *this;
    }

    // Types whose width differs between this platform and the files' (long long is
    // spelled int64_t here; a wchar_t was 2 bytes), and character pointers that would
    // silently turn into a bool: write them through a fixed-width type or a named method.
    CArchive& operator<<(long long) = delete;
    CArchive& operator<<(unsigned long long) = delete;
    CArchive& operator<<(wchar_t) = delete;
    CArchive& operator<<(const char*) = delete;
    CArchive& operator<<(const wchar_t*) = delete;
    CArchive& operator>>(long long&) = delete;
    CArchive& operator>>(unsigned long long&) = delete;
    CArchive& operator>>(wchar_t&) = delete;

private:
    CArchive(bool storing, std::string data);

    template <typename U>
    CArchive& WriteLE(U v)
    {
        unsigned char bytes[sizeof(U)];
        for (size_t i = 0; i < sizeof(U); ++i)
            bytes[i] = static_cast<unsigned char>((v >> (8 * i)) & 0xFF);
        WriteBytes(bytes, sizeof(U));
        return *this;
    }

    template <typename U>
    U ReadLE()
    {
        unsigned char bytes[sizeof(U)];
        // The common case inline; the checked read throws with its message otherwise.
        if (sizeof(U) <= m_end - m_position) {
            if constexpr (std::endian::native == std::endian::little) {
                U v;  // the file's byte order is the machine's: one load
                std::memcpy(&v, m_bytes + m_position, sizeof(U));
                m_position += sizeof(U);
                return v;
            }
            std::memcpy(bytes, m_bytes + m_position, sizeof(U));
            m_position += sizeof(U);
        } else {
            ReadBytesChecked(bytes, sizeof(U));
        }
        U v = 0;
        for (size_t i = 0; i < sizeof(U); ++i)
            v = static_cast<U>(v | (static_cast<U>(bytes[i]) << (8 * i)));
        return v;
    }

    template <typename U, typename T>
    CArchive& ReadInto(T& v)
    {
        v = static_cast<T>(ReadLE<U>());
        return *this;
    }

    void ReadBytesChecked(void* data, size_t count);
    std::string_view ReadAnsiViewChecked();
    std::string_view ReadViewChecked(size_t count);
    std::string_view ReadSomeChecked(size_t count);
    // Streamed: at least `count` bytes ready from the read position.
    void FillWindow(size_t count);
    // Mapped: the mapping's bytes up to at least `count` past the read position
    // handed out once the file is seen to reach that far, else the rest read through
    // the window.
    void ExtendMapped(size_t count);
    // Mapped, the file found cut short: the reads go on through the window from here.
    void LeaveMapping();
    // Streamed, window used up: the next `count` bytes from the file into `out`.
    void ReadFileInto(char* out, size_t count);
    // Streamed through the window: nothing held, the next read from file offset `at`.
    void EmptyWindowAt(uint64_t at);
    // m_bytes for where the bytes are (after a move, which may move m_data's).
    void Rebase();
    void RequireStoring() const;
    void RequireLoading() const;
    void RequireAvailable(uint64_t count, const char* what) const;

    // Where a loading archive's bytes are: m_data (bytes handed over), m_buffer (a
    // whole file read, or a streamed file's window) or m_mapping.
    enum class Source : unsigned char { String, Buffer, Window, Mapping };

    bool m_storing;
    Source m_source = Source::String;
    // Storing: the bytes written. Loading: the data handed over.
    std::string m_data;
    PageAlignedBuffer m_buffer;
    std::optional<FileMapping> m_mapping;
    // Loading only: the bytes read from (m_data's, m_buffer's or the mapping's), the
    // read position there, the end of the bytes ready there, and the size of the
    // whole data. A storing archive keeps both at 0: no read of a byte or more finds
    // its bytes ready there, so the inline reads need not ask the direction and the
    // checked reads refuse it.
    const char* m_bytes = nullptr;
    size_t m_position = 0;
    size_t m_end = 0;
    uint64_t m_total = 0;
    // Streamed only: the file and the file offset of m_bytes' first byte (a page
    // start for the window, whose valid bytes begin at m_begin; 0 for the mapping).
    UniqueFd m_file;
    uint64_t m_windowStart = 0;
    size_t m_begin = 0;
};

}  // namespace platform
