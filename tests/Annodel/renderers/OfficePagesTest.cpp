// Office pages: spreadsheet slices, the display modes, and the preparation with its
// cached conversion on a fake office-to-image service.

#include "Annodel/renderers/OfficePages.h"
#include "Dunmoray/model/OfficePropertyImpl.h"
#include "EngineFixture.h"
#include "common/SupportHelpers.h"
#include "common/content/IOfficeToImageInterface.h"
#include "common/content/ImagePackage.h"
#include "common/property/IOfficeProperty.h"
#include "platform/CodePage.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>

#include <cstring>

#include <string>
#include <vector>

namespace {

// Follows office pages from conversion to the images a window shows. SliceSheetPages and
// FitOfficePage are checked alone on plain coloured images, pixel by pixel. PrepareOfficePages is
// then run on whole items: it gets converted pages from the service registered with the host, here
// a fake that counts its calls, and returns a lease on a package of fitted pages. The call count
// shows when converted pages were reused, and the leases decide how long a fitted package stays on
// disk. The last test checks the names given to converted packages.
QImage Plain(int width, int height, QRgb colour)
{
    // Opaque colours and full transparency survive the premultiplied format unchanged, so pixel()
    // can be compared with the exact value passed in.
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(colour);
    return image;
}

TEST(OfficeSliceTest, ThreeTallPagesGiveFiveWindowHighSlices)
{
    const QRgb one = qRgb(255, 0, 0), two = qRgb(0, 255, 0), three = qRgb(0, 0, 255), none = qRgba(0, 0, 0, 0);
    const auto slices = SliceSheetPages({Plain(20, 700, one), Plain(20, 700, two), Plain(20, 700, three)}, 500);
    ASSERT_EQ(slices.size(), 5u);
    struct Row {
        size_t slice;
        int y;
        QRgb colour;
    };
    // The rows sit on both sides of each page border. The pages join into 2100 rows: row 700 is
    // slice 1 row 200, row 1400 is slice 2 row 400, and the pages end at slice 4 row 100, below
    // which the last slice is transparent.
    const Row rows[] = {{0, 0, one},   {0, 499, one},   {1, 0, one},     {1, 199, one},  {1, 200, two},
                        {1, 499, two}, {2, 0, two},     {2, 399, two},   {2, 400, three}, {2, 499, three},
                        {3, 0, three}, {3, 499, three}, {4, 0, three},   {4, 99, three}, {4, 100, none},
                        {4, 499, none}};
    for (const Row& row : rows) {
        EXPECT_EQ(slices[row.slice].size(), QSize(20, 500));
        EXPECT_EQ(slices[row.slice].pixel(10, row.y), row.colour) << row.slice << " " << row.y;
    }
    // A page ending exactly at a slice's bottom is done there.
    EXPECT_EQ(SliceSheetPages({Plain(20, 500, one), Plain(20, 10, two)}, 500).size(), 2u);
}

TEST(OfficeFitTest, DisplayModesPlaceThePage)
{
    const QRgb page = qRgb(200, 10, 10), none = qRgba(0, 0, 0, 0);
    struct Sample {
        int x, y;
        QRgb colour;
    };
    struct Case {
        int mode;
        QSize size;
        std::vector<Sample> samples;
    };
    // Samples lie just inside and just outside the expected edges in the 100 x 80 frame. A centred
    // 40 x 20 page starts at (100 - 40) / 2 = 30 across and (80 - 20) / 2 = 30 down, so it covers
    // x 30 to 69 and y 30 to 49. Keeping the ratio, 50 x 10 doubles to 100 x 20 in rows 30 to 49,
    // and 10 x 40 doubles to 20 x 80 in columns 40 to 59.
    const std::vector<Case> cases = {
        {OFFICE_CENTRED, {40, 20}, {{29, 30, none}, {30, 30, page}, {69, 49, page}, {70, 50, none}, {50, 29, none}}},
        {OFFICE_CENTRED, {200, 100}, {{0, 0, page}, {99, 79, page}}},  // larger: its centre part
        {OFFICE_TILED, {30, 30}, {{0, 0, page}, {99, 79, page}}},
        {OFFICE_STRETCHED, {10, 10}, {{0, 0, page}, {99, 79, page}}},
        {OFFICE_KEEP_RATIO, {50, 40}, {{0, 0, page}, {99, 79, page}}},   // the frame's ratio: fills it
        {OFFICE_KEEP_RATIO, {50, 10}, {{50, 29, none}, {50, 30, page}, {50, 49, page}, {50, 50, none}}},
        {OFFICE_KEEP_RATIO, {10, 40}, {{39, 40, none}, {40, 40, page}, {59, 40, page}, {60, 40, none}}},
    };
    for (const Case& c : cases) {
        const QImage fitted = FitOfficePage(Plain(c.size.width(), c.size.height(), page), QSize(100, 80), c.mode);
        ASSERT_EQ(fitted.size(), QSize(100, 80));
        for (const Sample& s : c.samples)
            EXPECT_EQ(fitted.pixel(s.x, s.y), s.colour) << c.mode << " " << s.x << "," << s.y;
    }
}

// Converts into pages of 60 x 90 and counts its calls.
class FakeOfficeToImage final : public IOfficeToImageInterface {
public:
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int OnNotify(int, WPARAM, LPARAM) override { return 0; }
    int Convert(const wchar_t*, const wchar_t* package, int, int, int, int, int, bool, int) override
    {
        // Counted before the failure check, so a failed conversion also shows up in the count.
        ++calls;
        if (fail)
            return -1;
        QImage page(60, 90, QImage::Format_RGB32);
        page.fill(Qt::red);
        return WritePackagePages(package, {page.convertToFormat(QImage::Format_ARGB32_Premultiplied), page.convertToFormat(QImage::Format_ARGB32_Premultiplied)}) ? 0 : -1;
    }
    int OpenForEditing(IProperty*, bool) override { return 0; }
    int calls = 0;
    bool fail = false;
};

class OfficePrepareTest : public EngineFixture {
protected:
    OfficePrepareTest()
    {
        m_host.Register(&m_plugin);
    }
    // Runs before the members are destroyed, so the host drops the plugin while it and the service
    // still exist.
    ~OfficePrepareTest() override { m_host.Unregister(CLSID_OFFICE_TO_IMAGE); }

    COfficePropertyImpl* Document(int type)
    {
        auto* item = dynamic_cast<COfficePropertyImpl*>(MakeItem(PROPERTY_OFFICE));
        item->SetDocumentType(type);
        item->SetFilePath(MakeTextFile("report.doc", "a document").c_str());
        item->SetDisplayMode(OFFICE_CENTRED);
        return item;
    }

    FakeOfficeToImage m_service;
    // Each request is answered with the same m_service, which belongs to the fixture; its Release
    // therefore deletes nothing.
    ServicePlugin m_plugin{CLSID_OFFICE_TO_IMAGE, IID_OFFICE_TO_IMAGE,
                               [this] { return static_cast<IBaseInterface*>(&m_service); }};
};

TEST_F(OfficePrepareTest, ConvertsOnceAndFitsEveryTime)
{
    struct Case {
        int type;
        size_t pages;  // two 90-row pages: two pages, or 180 rows in 50-row slices
    };
    for (const Case& c : {Case{OFFICE_WORD, 2}, Case{OFFICE_EXCEL, 4}}) {
        // Both rounds share one fake, so the count starts again for each document type, and each
        // type gets a temp folder of its own.
        m_service.calls = 0;
        COfficePropertyImpl* item = Document(c.type);
        const std::wstring temp = platform::Utf8ToWide(Folder() + "temp" + std::to_string(c.type) + "/");
        CreateDirectoryTree(temp.c_str());
        // The lease is kept in a variable because the fitted package is removed with its last
        // hold; the pages are read from that file below.
        const OfficePackageLease firstLease = PrepareOfficePages(*item, QSize(80, 50), temp);
        const std::wstring first = firstLease.Path();
        ASSERT_FALSE(first.empty()) << c.type;
        const auto pages = ReadPackagePages(first);
        ASSERT_EQ(pages.size(), c.pages) << c.type;
        EXPECT_EQ(pages.front().size(), QSize(80, 50));
        const OfficePackageLease secondLease = PrepareOfficePages(*item, QSize(80, 50), temp);
        const std::wstring second = secondLease.Path();
        EXPECT_EQ(second, first);
        EXPECT_EQ(m_service.calls, 1) << c.type;  // the converted pages are a cache
        EXPECT_EQ(ReadPackagePages(second).size(), c.pages);
    }
}

TEST_F(OfficePrepareTest, NothingToShowWithoutPages)
{
    const std::wstring temp = platform::Utf8ToWide(Folder());
    // This type has to come first: the count is not reset in this test, so 0 here shows that the
    // service was not asked at all, and 1 below belongs to the failed Word conversion.
    EXPECT_TRUE(PrepareOfficePages(*Document(OFFICE_POWERPOINT), QSize(80, 50), temp).Empty());
    EXPECT_EQ(m_service.calls, 0);
    m_service.fail = true;
    EXPECT_TRUE(PrepareOfficePages(*Document(OFFICE_WORD), QSize(80, 50), temp).Empty());
    EXPECT_EQ(m_service.calls, 1);
}

// The fitted package of the same pages, size and mode has one name for every item
// object and every run, and lives while some item holds it.
TEST_F(OfficePrepareTest, FittedPackageNameIsStableAndRemovedWithItsLastHold)
{
    const std::wstring temp = platform::Utf8ToWide(Folder() + "stable/");
    CreateDirectoryTree(temp.c_str());
    const auto exists = [](const std::wstring& path) { return QFileInfo::exists(QString::fromStdWString(path)); };
    COfficePropertyImpl* one = Document(OFFICE_WORD);
    COfficePropertyImpl* two = Document(OFFICE_WORD);
    two->SetFilePath(one->GetFilePath());
    OfficePackageLease first = PrepareOfficePages(*one, QSize(80, 50), temp);
    OfficePackageLease shared = PrepareOfficePages(*two, QSize(80, 50), temp);
    ASSERT_FALSE(first.Empty());
    EXPECT_EQ(shared.Path(), first.Path());
    const std::wstring name = first.Path();
    const OfficePackageLease wider = PrepareOfficePages(*one, QSize(120, 50), temp);
    // Changing the mode affects later preparations; the lease in shared still holds the centred
    // package.
    two->SetDisplayMode(OFFICE_STRETCHED);
    const OfficePackageLease stretched = PrepareOfficePages(*two, QSize(80, 50), temp);
    EXPECT_NE(wider.Path(), name);
    EXPECT_NE(stretched.Path(), name);
    EXPECT_NE(stretched.Path(), wider.Path());
    first.Reset();
    EXPECT_TRUE(exists(name));  // still held by the second item
    EXPECT_EQ(ReadPackagePages(name).size(), 2u);
    // Assigning an empty lease gives up the last hold on this name, which deletes the file. The
    // wider package has its own name and hold and stays.
    shared = OfficePackageLease();
    EXPECT_FALSE(exists(name));
    EXPECT_TRUE(exists(wider.Path()));
    // A later preparation (another run, another item object) makes the same name.
    auto* again = dynamic_cast<COfficePropertyImpl*>(MakeItem(PROPERTY_OFFICE));
    again->SetDocumentType(OFFICE_WORD);
    again->SetDisplayMode(OFFICE_CENTRED);
    again->SetFilePath(one->GetFilePath());
    EXPECT_EQ(PrepareOfficePages(*again, QSize(80, 50), temp).Path(), name);
    // Five preparations needed one conversion: deleting a fitted package leaves the converted
    // pages in place for the next fit.
    EXPECT_EQ(m_service.calls, 1);
}

// A font record laid out by hand: its bytes are the record the name's check value
// covers, and the names of both document types have every field in place.
TEST_F(OfficePrepareTest, ConvertedNamesOfWordAndSheetDocuments)
{
    // Five 4-byte numbers, eight single bytes and 32 two-byte characters make 20 + 8 + 64 = 92
    // bytes. Numbers are lowest byte first, so 700, or 0x02bc, is bc 02.
    const uint8_t record[92] = {
        0xf0, 0xff, 0xff, 0xff, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xbc, 0x02, 0, 0,  // height -16, weight 700
        1, 0, 0, 134, 0, 0, 0, 0,                                                      // italic, charset 134
        'A', 0, 'r', 0, 'i', 0, 'a', 0, 'l', 0};                                      // face, the rest zero
    LOGFONTW font;
    font.lfHeight = -16;
    font.lfWeight = 700;
    font.lfItalic = 1;
    font.lfCharSet = 134;
    SetFaceName(font, L"Arial");
    // The whole record is compared, so the fields not set above and the face name after Arial must
    // be zero too. It is an ASSERT because the check value in the sheet names depends on these
    // bytes.
    ASSERT_EQ(std::memcmp(&font, record, sizeof record), 0);

    COfficePropertyImpl& item = *Document(OFFICE_EXCEL);
    item.SetUseFontColor(true);
    item.SetFontColor(255);
    item.SetSheetFont(&font);
    item.SetSheetFlag1(true);
    item.SetSheetValue2(200);
    item.SetSheetValue3(7);
    item.SetSheetFlag2(false);
    item.SetSheetValue4(90);
    item.SetSheetValue5(30);
    temp_names::NameInputs in;
    in.sum = 0x1234;
    in.crc = 0xabcd;
    in.year = 2026, in.month = 12, in.day = 31, in.hour = 6, in.minute = 5, in.second = 4;
    // The names join unpadded hex fields. After E come the time fields 7ea, c, 1f, 6, 5, 4, then
    // the sum 1234, the font colour ff (255) and the crc abcd. A sheet name puts M or A in front,
    // by SheetFlag2, and adds the font check 314b and SheetValue2 as c8 (200). The M form goes on
    // with 7 and 5a, which are SheetValue3 and SheetValue4 (90); the A form leaves them out.
    // SheetValue5, 30 or 1e, appears in none of them.
    struct Case {
        int type;
        bool all;
        const wchar_t* name;
    };
    // The sheet names carry 314b, the CRC-16/XMODEM of the record above.
    const Case cases[] = {
        {OFFICE_WORD, false, L"E7eac1f6541234ffabcd.tmp"},
        {OFFICE_EXCEL, false, L"ME7eac1f6541234ffabcd314bc875a.tmp"},
        {OFFICE_EXCEL, true, L"AE7eac1f6541234ffabcd314bc8.tmp"},
        {OFFICE_POWERPOINT, false, L""},
    };
    for (const Case& c : cases) {
        item.SetDocumentType(c.type);
        item.SetSheetFlag2(c.all);
        EXPECT_EQ(OfficeConvertedName(item, in), c.name) << c.type << " " << c.all;
    }
}

}  // namespace
