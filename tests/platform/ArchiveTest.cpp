#include "platform/Archive.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"

#include "TempFolder.h"
#include "support/CutUnderTheReader.h"

#include <gtest/gtest.h>

#include <csignal>
#include <functional>
#include <stdexcept>
#include <sys/resource.h>

using platform::CArchive;
using platform::CArchiveException;

namespace {

std::string Bytes(std::initializer_list<int> values)
{
    std::string s;
    for (int v : values)
        s.push_back(static_cast<char>(v));
    return s;
}

// The sample record, field by field, laid out by hand.
const std::string kGolden = Bytes({
    0xFE, 0xFF, 0xFF, 0xFF,                          // int32 -2
    0x78, 0x56, 0x34, 0x12,                          // uint32 0x12345678
    0x01,                                            // bool true
    0x00,                                            // bool false
    0xFD, 0xFF,                                      // int16 -3
    0xAB,                                            // uint8 0xAB
    0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,  // int64 -1
    0x00, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,  // uint64 0x100 (an 8-byte position)
    0x00, 0x00, 0x80, 0x3F,                          // float 1.0
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0x3F,  // double 1.5
    0x02, 0x00, 'A', 'B',                            // "AB"
    0x04, 0x00, 0xD6, 0xD0, 0xCE, 0xC4,              // "中文" in GBK
    0x00, 0x00,                                      // ""
    '.', 's', 'l', 'w',                              // raw tag, no count
});

struct Sample {
    int32_t negative = 0;
    uint32_t hex = 0;
    bool yes = false;
    bool no = true;
    int16_t shortValue = 0;
    uint8_t byte = 0;
    int64_t wide = 0;
    uint64_t position = 0;
    float single = 0;
    double dbl = 0;
    std::wstring ascii;
    std::wstring chinese;
    std::wstring empty = L"not read";
    bool tagMatches = false;
};

Sample Filled()
{
    Sample s;
    s.negative = -2;
    s.hex = 0x12345678;
    s.yes = true;
    s.no = false;
    s.shortValue = -3;
    s.byte = 0xAB;
    s.wide = -1;
    s.position = 0x100;
    s.single = 1.0f;
    s.dbl = 1.5;
    s.ascii = L"AB";
    s.chinese = L"中文";
    s.empty.clear();
    return s;
}

void Store(CArchive& ar, const Sample& s)
{
    ar << s.negative << s.hex << s.yes << s.no << s.shortValue << s.byte << s.wide << s.position << s.single
       << s.dbl << s.ascii << s.chinese << s.empty;
    ar.WriteBytes(".slw");
}

void Load(CArchive& ar, Sample& s)
{
    ar >> s.negative >> s.hex >> s.yes >> s.no >> s.shortValue >> s.byte >> s.wide >> s.position >> s.single >>
        s.dbl >> s.ascii >> s.chinese >> s.empty;
    s.tagMatches = ar.ReadAndCompare(".slw");
}

// A reader's load boundary: the archive's exception becomes a failure result.
bool LoadBoundary(const std::string& bytes, Sample& s, std::string* reason)
{
    CArchive ar = CArchive::ForLoading(bytes);
    try {
        Load(ar, s);
        return true;
    } catch (const CArchiveException& e) {
        *reason = e.what();
        return false;
    }
}

// A writer's save boundary: the record is stored and then the file replaced; an
// exception of the record writer ends the save before anything reaches the disk.
bool SaveBoundary(const std::filesystem::path& path, const std::function<void(CArchive&)>& writer, std::string* error)
{
    CArchive ar = CArchive::ForStoring();
    try {
        writer(ar);
    } catch (const std::exception& e) {
        *error = e.what();
        return false;
    }
    return ar.SaveTo(path, error);
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::string bytes;
    EXPECT_TRUE(platform::ReadWholeFile(path, bytes)) << path;
    return bytes;
}

class ArchiveTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(platform::SetAnsiCodePage(platform::CP_GBK)); }
    TempFolder m_temp;
};

TEST_F(ArchiveTest, StoresTheHandLaidOutBytes)
{
    CArchive ar = CArchive::ForStoring();
    EXPECT_TRUE(ar.IsStoring());
    EXPECT_FALSE(ar.IsLoading());
    Store(ar, Filled());
    EXPECT_EQ(ar.Bytes(), kGolden);
    EXPECT_EQ(ar.GetPosition(), kGolden.size());
}

TEST_F(ArchiveTest, LoadsTheHandLaidOutBytes)
{
    CArchive ar = CArchive::ForLoading(kGolden);
    EXPECT_TRUE(ar.IsLoading());
    Sample s;
    Load(ar, s);
    const Sample want = Filled();
    EXPECT_EQ(s.negative, want.negative);
    EXPECT_EQ(s.hex, want.hex);
    EXPECT_EQ(s.yes, want.yes);
    EXPECT_EQ(s.no, want.no);
    EXPECT_EQ(s.shortValue, want.shortValue);
    EXPECT_EQ(s.byte, want.byte);
    EXPECT_EQ(s.wide, want.wide);
    EXPECT_EQ(s.position, want.position);
    EXPECT_EQ(s.single, want.single);
    EXPECT_EQ(s.dbl, want.dbl);
    EXPECT_EQ(s.ascii, want.ascii);
    EXPECT_EQ(s.chinese, want.chinese);
    EXPECT_EQ(s.empty, L"");
    EXPECT_TRUE(s.tagMatches);
    EXPECT_EQ(ar.Remaining(), 0u);
}

TEST_F(ArchiveTest, AnyNonZeroByteReadsAsTrue)
{
    CArchive ar = CArchive::ForLoading(Bytes({0x02, 0x00}));
    bool a = false, b = true;
    ar >> a >> b;
    EXPECT_TRUE(a);
    EXPECT_FALSE(b);
}

TEST_F(ArchiveTest, WideStringRoundTripThroughTheAnsiCodePage)
{
    const std::wstring text = L"LED 显示屏 Screen-01 (第2屏)";
    CArchive out = CArchive::ForStoring();
    out << text;
    const std::string gbk = platform::WideToMultiByte(text, platform::CP_GBK);
    ASSERT_EQ(out.Bytes().size(), 2 + gbk.size());
    EXPECT_EQ(out.Bytes().substr(2), gbk);

    CArchive in = CArchive::ForLoading(out.Bytes());
    std::wstring back;
    in >> back;
    EXPECT_EQ(back, text);
}

TEST_F(ArchiveTest, MarkerComparisonIsByteForByte)
{
    CArchive ar = CArchive::ForLoading("70ABEE71-F4AB-4c5c-87F8-3C064AB39FE7");
    EXPECT_FALSE(ar.ReadAndCompare("70ABEE71-F4AB-4C5C-87F8-3C064AB39FE7")) << "case differs";
    ar.Seek(0);
    EXPECT_TRUE(ar.ReadAndCompare("70ABEE71-F4AB-4c5c-87F8-3C064AB39FE7"));
}

TEST_F(ArchiveTest, TruncatedInputThrowsAndTheBoundaryReportsFailure)
{
    // Cut inside the last string's bytes, inside a count, inside a number.
    const struct {
        const char* name;
        size_t keep;
    } cuts[] = {{"inside the raw tag", kGolden.size() - 1},
                {"inside the chinese string", 49},
                {"inside a string count", 46},
                {"inside the first integer", 3},
                {"empty file", 0}};
    for (const auto& cut : cuts) {
        Sample s;
        std::string reason;
        EXPECT_FALSE(LoadBoundary(kGolden.substr(0, cut.keep), s, &reason)) << cut.name;
        EXPECT_FALSE(reason.empty()) << cut.name;
    }

    // The fields read before the failure keep their new values.
    Sample s;
    std::string reason;
    EXPECT_FALSE(LoadBoundary(kGolden.substr(0, 49), s, &reason));
    EXPECT_EQ(s.negative, -2);
    EXPECT_EQ(s.ascii, L"AB");
    EXPECT_TRUE(s.chinese.empty());

    CArchive ar = CArchive::ForLoading(Bytes({0x01, 0x02, 0x03}));
    int32_t v = 0;
    try {
        ar >> v;
        FAIL() << "a 4-byte read from 3 bytes must throw";
    } catch (const CArchiveException& e) {
        EXPECT_EQ(e.GetCause(), CArchiveException::Cause::EndOfFile);
    }
}

TEST_F(ArchiveTest, StringCountLongerThanTheDataThrows)
{
    CArchive ar = CArchive::ForLoading(Bytes({0x0A, 0x00, 'a', 'b', 'c'}));
    EXPECT_THROW(ar.ReadString(), CArchiveException);
}

TEST_F(ArchiveTest, RemainingLetsAReaderRefuseAnImpossibleCount)
{
    // A count of 1,000,000 records of 8 bytes with only 8 bytes behind it.
    CArchive ar = CArchive::ForLoading(Bytes({0x40, 0x42, 0x0F, 0x00, 1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(ar.Remaining(), 12u);
    uint32_t count = 0;
    ar >> count;
    EXPECT_EQ(count, 1000000u);
    EXPECT_EQ(ar.Remaining(), 8u);
    EXPECT_GT(uint64_t{count} * 8, ar.Remaining());
    ar.Skip(8);
    EXPECT_EQ(ar.Remaining(), 0u);
    EXPECT_THROW(ar.Skip(1), CArchiveException);
    EXPECT_EQ(CArchive::ForStoring().Remaining(), 0u);
}

TEST_F(ArchiveTest, TrailerIsReachedBySeekingFromTheEnd)
{
    // Sections, then five 8-byte positions and a 64-byte identity text.
    CArchive out = CArchive::ForStoring();
    out.WriteBytes(".MDR");
    out << int32_t{1} << int32_t{4} << int32_t{2};
    const uint64_t p2 = out.GetPosition();
    out << uint32_t{0xDEADBEEF};
    const uint64_t p5 = out.GetPosition();
    for (uint64_t p : {uint64_t{16}, p2, p2, p2, p5})
        out << p;
    out.WriteBytes(std::string(64, '\0'));
    ASSERT_EQ(out.Size(), p5 + 104);

    CArchive in = CArchive::ForLoading(out.Bytes());
    in.SeekFromEnd(104);
    uint64_t positions[5] = {};
    for (uint64_t& p : positions)
        in >> p;
    EXPECT_EQ(positions[0], 16u);
    EXPECT_EQ(positions[4], p5);
    in.Seek(positions[3]);
    uint32_t value = 0;
    in >> value;
    EXPECT_EQ(value, 0xDEADBEEFu);

    EXPECT_THROW(in.SeekFromEnd(in.Size() + 1), CArchiveException);
    EXPECT_THROW(in.Seek(in.Size() + 1), CArchiveException);
    EXPECT_NO_THROW(in.Seek(in.Size()));
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST_F(ArchiveTest, WrongDirectionThrows)
{
    CArchive loading = CArchive::ForLoading("abcd");
    EXPECT_THROW(loading << int32_t{1}, CArchiveException);
    std::string error;
    EXPECT_FALSE(loading.SaveTo(m_temp / "never", &error));
    EXPECT_FALSE(std::filesystem::exists(m_temp / "never"));

    CArchive storing = CArchive::ForStoring();
    int32_t v = 0;
    EXPECT_THROW(storing >> v, CArchiveException);

    // With bytes written every kind of read is still refused as a wrong direction.
    storing << int32_t{4} << int32_t{5} << int32_t{6} << int32_t{7};
    storing.WriteAnsiString("text");
    const auto cause = [&storing](auto read) {
        try {
            read(storing);
        } catch (const CArchiveException& e) {
            return e.GetCause();
        }
        return CArchiveException::Cause::TooLong;  // not thrown: no cause of a refused read
    };
    int16_t small = 0;
    bool flag = false;
    char bytes[4];
    EXPECT_EQ(cause([&](CArchive& ar) { ar >> v; }), CArchiveException::Cause::WrongMode);
    EXPECT_EQ(cause([&](CArchive& ar) { ar >> small; }), CArchiveException::Cause::WrongMode);
    EXPECT_EQ(cause([&](CArchive& ar) { ar >> flag; }), CArchiveException::Cause::WrongMode);
    EXPECT_EQ(cause([&](CArchive& ar) { ar.ReadBytes(bytes, sizeof bytes); }), CArchiveException::Cause::WrongMode);
    EXPECT_EQ(cause([](CArchive& ar) { ar.ReadView(4); }), CArchiveException::Cause::WrongMode);
    EXPECT_EQ(cause([](CArchive& ar) { ar.ReadSome(4); }), CArchiveException::Cause::WrongMode);
    EXPECT_EQ(cause([](CArchive& ar) { ar.ReadView(0); }), CArchiveException::Cause::WrongMode);
    EXPECT_EQ(cause([](CArchive& ar) { ar.ReadSome(0); }), CArchiveException::Cause::WrongMode);
    EXPECT_EQ(cause([](CArchive& ar) { ar.ReadAnsiView(); }), CArchiveException::Cause::WrongMode);
    EXPECT_EQ(storing.Size(), 22u) << "the refused reads took nothing";
}

TEST_F(ArchiveTest, StringTooLongForItsCountIsRefusedWithoutWriting)
{
    CArchive ar = CArchive::ForStoring();
    ar << int32_t{7};
    EXPECT_THROW(ar.WriteString(std::wstring(65536, L'x')), CArchiveException);
    EXPECT_EQ(ar.Size(), 4u);
    EXPECT_NO_THROW(ar.WriteString(std::wstring(65535, L'x')));
    EXPECT_EQ(ar.Size(), 4u + 2 + 65535);
}

TEST_F(ArchiveTest, SaveAndLoadFile)
{
    const auto path = m_temp / "sample.slw";
    CArchive out = CArchive::ForStoring();
    Store(out, Filled());
    std::string error;
    ASSERT_TRUE(out.SaveTo(path, &error)) << error;
    EXPECT_EQ(ReadFile(path), kGolden);

    auto in = CArchive::LoadFile(path, &error);
    ASSERT_TRUE(in.has_value()) << error;
    Sample s;
    Load(*in, s);
    EXPECT_EQ(s.chinese, L"中文");

    for (const auto& unreadable : {m_temp / "missing.slw", m_temp.path()}) {
        error.clear();
        EXPECT_FALSE(CArchive::LoadFile(unreadable, &error).has_value()) << unreadable;
        EXPECT_FALSE(error.empty()) << unreadable;
    }
}

TEST_F(ArchiveTest, WriterThatThrowsBeforeCommitLeavesThePreviousFile)
{
    const auto path = m_temp / "solution.slw";
    const std::string previous = "previous content\n";
    ASSERT_TRUE(platform::WriteFileAtomically(path, previous));

    std::string error;
    const bool saved = SaveBoundary(
        path,
        [](CArchive& ar) {
            ar << int32_t{1} << std::wstring(L"half");
            throw std::runtime_error("record refused");
        },
        &error);
    EXPECT_FALSE(saved);
    EXPECT_EQ(error, "record refused");
    EXPECT_EQ(ReadFile(path), previous);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_temp.path()), {}), 1) << "no partial file left";
}

// Raises SIGXFSZ to "ignore" and limits the size of written files for one scope, so
// that a write fails half way as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        ::getrlimit(RLIMIT_FSIZE, &m_old);
        rlimit limited = m_old;
        limited.rlim_cur = bytes;
        m_ok = ::setrlimit(RLIMIT_FSIZE, &limited) == 0;
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_old);
        std::signal(SIGXFSZ, m_oldHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool ok() const { return m_ok; }

private:
    rlimit m_old {};
    void (*m_oldHandler)(int) = nullptr;
    bool m_ok = false;
};

TEST_F(ArchiveTest, SaveThatFailsHalfWayLeavesThePreviousFileByteIdentical)
{
    const auto path = m_temp / "box.BDT";
    const std::string previous = Bytes({'.', 'B', 'D', 'T', 1, 0, 0, 0, 0xFF, 0x00});
    ASSERT_TRUE(platform::WriteFileAtomically(path, previous));

    CArchive ar = CArchive::ForStoring();
    ar.WriteBytes(std::string(64 * 1024, 'x'));
    std::string error;
    bool saved = true;
    {
        FileSizeLimit limit(4096);
        ASSERT_TRUE(limit.ok());
        saved = ar.SaveTo(path, &error);
    }
    EXPECT_FALSE(saved);
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(ReadFile(path), previous);
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(m_temp.path()), {}), 1) << "no partial file left";
}

// A streamed file is read both ways: from its mapping and through the window.
constexpr CArchive::StreamRead kStreamReads[] = {CArchive::StreamRead::Mapped, CArchive::StreamRead::Window};

const char* StreamReadName(CArchive::StreamRead how)
{
    return how == CArchive::StreamRead::Mapped ? "read from the mapping" : "read through the window";
}

}  // namespace

// A file several windows long, with texts and blocks that straddle the window's
// edges and one block larger than the window: the streamed archive reads every
// value, position and remainder exactly as the archive over the whole file, and a
// mapped one takes its bytes from the mapping throughout.
TEST_F(ArchiveTest, StreamedFileReadsLikeTheWholeFile)
{
    const auto path = m_temp / "large.bin";
    CArchive out = CArchive::ForStoring();
    uint32_t seed = 7;
    const auto next = [&seed] { return seed = seed * 1103515245u + 12345u; };
    for (int i = 0; i < 400; ++i) {
        out << static_cast<uint32_t>(i);
        out.WriteAnsiString(std::string(next() % 4000, static_cast<char>('a' + i % 26)));
        out << static_cast<int16_t>(i) << (i % 3 == 0);
    }
    std::string big(600 * 1024, '\0');
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = static_cast<char>(i * 7 % 251);
    out << static_cast<uint32_t>(big.size());
    out.WriteBytes(big);
    out << static_cast<uint32_t>(0xC0FFEEu);
    std::string error;
    ASSERT_TRUE(out.SaveTo(path, &error)) << error;

    for (const auto how : kStreamReads) {
        SCOPED_TRACE(StreamReadName(how));
        auto whole = CArchive::LoadFile(path, &error);
        auto streamed = CArchive::StreamFile(path, &error, how);
        ASSERT_TRUE(whole && streamed) << error;
        EXPECT_EQ(streamed->Size(), whole->Size());
        for (int i = 0; i < 400; ++i) {
            uint32_t a = 0, b = 0;
            *whole >> a;
            *streamed >> b;
            ASSERT_EQ(b, a);
            ASSERT_EQ(streamed->ReadAnsiView(), whole->ReadAnsiView()) << i;
            int16_t c = 0, d = 0;
            bool e = false, f = false;
            *whole >> c >> e;
            *streamed >> d >> f;
            ASSERT_EQ(d, c);
            ASSERT_EQ(f, e);
            ASSERT_EQ(streamed->GetPosition(), whole->GetPosition());
            ASSERT_EQ(streamed->Remaining(), whole->Remaining());
        }
        uint32_t length = 0;
        *streamed >> length;
        ASSERT_EQ(length, big.size());
        EXPECT_EQ(streamed->ReadView(length), big);  // larger than the window
        uint32_t trailer = 0;
        *streamed >> trailer;
        EXPECT_EQ(trailer, 0xC0FFEEu);
        EXPECT_EQ(streamed->Remaining(), 0u);
        EXPECT_THROW(*streamed >> trailer, platform::CArchiveException);
        EXPECT_EQ(streamed->ReadsMapped(), how == CArchive::StreamRead::Mapped);

        // Seeks back to the start, from the end and past the window read the same bytes.
        streamed->Seek(0);
        uint32_t first = 99;
        *streamed >> first;
        EXPECT_EQ(first, 0u);
        streamed->SeekFromEnd(4);
        *streamed >> trailer;
        EXPECT_EQ(trailer, 0xC0FFEEu);
        streamed->Seek(whole->Size() - 8 - 1024);
        streamed->Skip(1024);
        EXPECT_EQ(streamed->ReadView(4), big.substr(big.size() - 4));
        EXPECT_THROW(streamed->Seek(whole->Size() + 1), platform::CArchiveException);

        // Reads into a buffer of more than a window, from an empty window and from one
        // that holds the first part, take every byte once and leave the archive just
        // behind the block.
        const uint64_t bigAt = whole->Size() - 4 - big.size();
        for (const uint64_t from : {bigAt, bigAt - 4}) {
            streamed->Seek(from);
            if (from < bigAt)
                *streamed >> length;
            std::string copy(big.size(), '\0');
            streamed->ReadBytes(copy.data(), copy.size());
            EXPECT_TRUE(copy == big) << from;
            EXPECT_EQ(streamed->GetPosition(), bigAt + big.size()) << from;
            *streamed >> trailer;
            EXPECT_EQ(trailer, 0xC0FFEEu) << from;
        }
    }
}

// ReadSome hands out what lies ready: everything over a whole file or a mapped one;
// through the window what is left of it, then a fresh window, never more than asked for.
// Taken piece by piece, a block several windows long comes out whole, the archive
// ends just behind it, and asking for more than is left fails as a read would.
TEST_F(ArchiveTest, ReadSomeTakesABlockPieceByPiece)
{
    const auto path = m_temp / "pieces.bin";
    std::string content(700 * 1024 + 3, '\0');
    for (size_t i = 0; i < content.size(); ++i)
        content[i] = static_cast<char>(i * 13 % 253);
    ASSERT_TRUE(platform::WriteFileAtomically(path, content));
    for (const auto how : kStreamReads) {
        SCOPED_TRACE(StreamReadName(how));
        std::string error;
        auto whole = CArchive::LoadFile(path, &error);
        auto streamed = CArchive::StreamFile(path, &error, how);
        ASSERT_TRUE(whole && streamed) << error;

        EXPECT_EQ(whole->ReadView(5), content.substr(0, 5));
        EXPECT_EQ(whole->ReadSome(content.size() - 5), content.substr(5)) << "a whole file holds it all";
        EXPECT_EQ(whole->Remaining(), 0u);

        EXPECT_EQ(streamed->ReadView(1000), content.substr(0, 1000));
        std::string taken;
        size_t pieces = 0;
        for (size_t left = content.size() - 1000 - 2; left > 0; ++pieces) {
            const std::string_view piece = streamed->ReadSome(left);
            ASSERT_FALSE(piece.empty());
            ASSERT_LE(piece.size(), left);
            taken += piece;
            left -= piece.size();
        }
        if (how == CArchive::StreamRead::Mapped)
            EXPECT_EQ(pieces, 1u) << "a mapping hands out the whole block";
        else
            EXPECT_GE(pieces, 3u) << "the block is longer than two windows";
        EXPECT_TRUE(taken == content.substr(1000, content.size() - 1000 - 2));
        EXPECT_EQ(streamed->GetPosition(), content.size() - 2);
        EXPECT_EQ(streamed->ReadSome(1), content.substr(content.size() - 2, 1)) << "never more than asked for";
        try {
            (void)streamed->ReadSome(2);
            FAIL() << "a piece beyond the end was handed out";
        } catch (const CArchiveException& e) {
            EXPECT_EQ(e.GetCause(), CArchiveException::Cause::EndOfFile);
        }
        EXPECT_EQ(streamed->ReadSome(1), content.substr(content.size() - 1));
        EXPECT_TRUE(streamed->ReadSome(0).empty());
    }
}

// A file cut short while it is streamed: the bytes before its new end still read as
// they were, a read past it fails as the end of the file, and a mapped archive sees
// the cut before it hands out the next part, so it never touches a page past the end
// (which would end the process) and reads on through the window instead.
TEST_F(ArchiveTest, StreamedFileThatShrinksWhileReadThrowsAndUnreadableFilesFail)
{
    for (const auto how : kStreamReads) {
        SCOPED_TRACE(StreamReadName(how));
        const auto path = m_temp / "shrinks.bin";
        ASSERT_TRUE(platform::WriteFileAtomically(path, std::string(600 * 1024, 'x')));
        std::string error;
        auto streamed = CArchive::StreamFile(path, &error, how);
        ASSERT_TRUE(streamed) << error;
        EXPECT_EQ(streamed->ReadView(1000), std::string(1000, 'x'));
        std::filesystem::resize_file(path, 300 * 1024);
        streamed->Skip(289 * 1024);
        EXPECT_EQ(streamed->ReadView(8192), std::string(8192, 'x')) << "the bytes before the new end";
        EXPECT_FALSE(streamed->ReadsMapped()) << "a file cut short is read through the window";
        try {
            streamed->Skip(2 * 1024);
            (void)streamed->ReadView(4096);
            FAIL() << "a read past the shrunk end returned";
        } catch (const platform::CArchiveException& e) {
            EXPECT_EQ(e.GetCause(), platform::CArchiveException::Cause::EndOfFile);
        }
        // A read straight into a large destination past the new end fails the same way.
        streamed->Seek(200 * 1024);
        std::string block(200 * 1024, '\0');
        EXPECT_THROW(streamed->ReadBytes(block.data(), block.size()), platform::CArchiveException);
    }

    std::string error;
    for (const auto& unreadable : {m_temp / "missing.bin", m_temp.path()}) {
        error.clear();
        EXPECT_FALSE(CArchive::StreamFile(unreadable, &error).has_value()) << unreadable;
        EXPECT_FALSE(error.empty()) << unreadable;
    }
}

// Another program cuts the file short in place after the archive checked its size and
// handed out a part of its mapping, so the reads of that part touch pages past the
// new end (without the guard, SIGBUS would end the process). The reads go on, the
// bytes before the cut read as they were and the rest as zeros, and the archive
// refuses the file at the first missing page: at the next part it would hand out and
// when the reader asks, once done, whether what it read is whole.
TEST_F(ArchiveTest, FileCutShortUnderAHandedOutPartIsRefusedAndDoesNotEndTheProcess)
{
    constexpr size_t kPart = 256 * 1024;
    struct Case {
        const char* name;
        size_t size;
        size_t cutTo;
        size_t missingFrom;  // the first page past the new end
    };
    const Case cases[] = {
        {"several parts, cut inside the first", 600 * 1024, 128 * 1024 + 100, 132 * 1024},
        {"one part, cut inside a page", 100 * 1024, 40 * 1024 + 5, 44 * 1024},
        {"one part, cut on a page", 100 * 1024, 40 * 1024, 40 * 1024},
        {"one part, cut to nothing", 100 * 1024, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = m_temp / "cut-under-the-reader.bin";
        std::string content(c.size, '\0');
        for (size_t i = 0; i < content.size(); ++i)
            content[i] = static_cast<char>(1 + i * 7 % 251);
        ASSERT_TRUE(platform::WriteFileAtomically(path, content));
        std::optional<CArchive> streamed = support::StreamedThenCut(path, c.cutTo);
        ASSERT_TRUE(streamed);
        const size_t partEnd = std::min(c.size, kPart);
        std::string part(partEnd, '\0');
        streamed->ReadBytes(part.data(), part.size());
        EXPECT_TRUE(part.substr(0, c.cutTo) == content.substr(0, c.cutTo)) << "the bytes before the cut";
        EXPECT_EQ(part.find_first_not_of('\0', c.cutTo), std::string::npos) << "the bytes past it read as zeros";

        const std::string where = "at " + std::to_string(c.missingFrom) + " of " + std::to_string(c.size);
        const auto expectRefused = [&where](const std::function<void()>& read, const char* what) {
            try {
                read();
                ADD_FAILURE() << what << " returned although the file was cut short";
            } catch (const CArchiveException& e) {
                EXPECT_EQ(e.GetCause(), CArchiveException::Cause::EndOfFile) << what;
                EXPECT_NE(std::string(e.what()).find(where), std::string::npos) << what << ": " << e.what();
            }
        };
        expectRefused([&streamed] { streamed->RequireIntact(); }, "the check when done");
        if (c.size > kPart)
            expectRefused([&streamed] { (void)streamed->ReadView(4096); }, "the next part");
        else
            EXPECT_EQ(streamed->Remaining(), 0u);
    }
}
