// The office-to-image service: statuses, LibreOffice conversions of documents the
// test makes, the editor's table renderer, and opening documents for editing.
#include "Dunmoray/model/OfficePropertyImpl.h"
#include "Pardoque/FlatDocuments.h"
#include "Pardoque/OfficeToImageImpl.h"
#include "Pardoque/PardoqueImpl.h"
#include "common/ILayoutControlInterface.h"
#include "common/PardoqueIds.h"
#include "common/content/ImagePackage.h"
#include "common/content/TableBlockRequest.h"
#include "common/office/PdfPages.h"
#include "platform/Process.h"
#include "support/ServiceContract.h"
#include "support/SilentNotifyService.h"

#include <QBuffer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <string>

#include <sys/types.h>

using namespace pardoque;

namespace {

// Decodes a package's records in order, one image each. A package that does not open gives an
// empty list, and a record without a stream gives a null image, so the list's size is still the
// number of records.
std::vector<QImage> Images(const QString& package)
{
    CParseFile reader;
    std::vector<QImage> out;
    if (!reader.Open(package.toStdWString()))
        return out;
    for (bool ok = reader.MoveFirst(); ok; ok = reader.MoveNext()) {
        auto bytes = reader.GetImageStream();
        out.push_back(bytes ? QImage::fromData(bytes->data(), int(bytes->size())) : QImage());
    }
    return out;
}

// The editor's side of the table notifications: records the requests and answers
// each block with a small PNG.
class FakeEditorBus final : public SilentNotifyService {
public:
    // Answers 1 for the two table messages, 0 for other messages and -1 for another target. The
    // pointer in lparam is read only once the message is known to be one of those two, since only
    // then must it point to a TableBlockRequest.
    int Send(const char* target, int msg, WPARAM, LPARAM lparam) override
    {
        if (QByteArray(target) != CLSID_LAYOUT_CONTROL)
            return -1;
        auto* request = reinterpret_cast<TableBlockRequest*>(lparam);
        if (msg == NOTIFY_TABLE_LAYOUT) {
            // A copy is kept, so the tests can read the request after the conversion has ended.
            layouts.push_back(*request);
            return 1;
        }
        if (msg != NOTIFY_TABLE_RENDER)
            return 0;
        // Copied before the picture is filled in below, so the record shows the request as it came
        // from the service.
        blocks.push_back(*request);
        // Ten pixels of height for each row make the block recognisable in the package: a block of
        // 5 rows comes back as 40 by 50.
        QImage image(40, 10 * request->rows, QImage::Format_ARGB32);
        image.fill(Qt::black);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "png");
        // The picture goes back inside the caller's own request; the return value only says that
        // the block was handled.
        request->imageBytes.assign(bytes.begin(), bytes.end());
        return 1;
    }

    std::vector<TableBlockRequest> layouts;
    std::vector<TableBlockRequest> blocks;
};

// Each test gets its own fixture and so its own temporary folder, which lets tests use the same
// file names without meeting each other's files.
class OfficeToImageTest : public ::testing::Test {
protected:
    QString Path(const QString& name) const { return m_dir.filePath(name); }
    // Replaces a file of the same name. The file is closed when `file` goes out of scope, so a
    // script written here is complete before it is run. EXPECT is used because ASSERT cannot
    // return from a function that gives a value.
    QString WriteFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(Path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }
    // A stand-in LibreOffice that only leaves a mark, to see whether one was started.
    QString MarkingProgram()
    {
        const QString path = WriteFile("fake-soffice", "#!/bin/sh\ntouch \"" + Path("started").toUtf8() + "\"\n");
        // Without the owner's execute permission the script could not be started, and a missing
        // mark would prove nothing.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return path;
    }
    // Fixes the picture size at 320 by 240, which the page tests below expect of their images.
    // Callers vary only the kind, the format and the recolouring.
    static int Convert(COfficeToImageImpl& service, const QString& source, const QString& package, int kind,
                       int format = 0, bool recolor = false, int color = 0)
    {
        return service.Convert(source.toStdWString().c_str(), package.toStdWString().c_str(), kind, format, 320,
                               240, 0xffffff, recolor, color);
    }
    static bool LibreOfficeMissing() { return !office::OfficeConverter().IsAvailable(); }

    // Deleted with its contents at the end of the test, including packages and scripts.
    QTemporaryDir m_dir;
};

TEST_F(OfficeToImageTest, BadFormatOrKindFailsWithoutStartingAProcess)
{
    COfficeToImageImpl::Options options;
    options.converter.executable = MarkingProgram();
    options.useHostNotify = false;
    COfficeToImageImpl service(options);
    const QString source = WriteFile("doc.docx", "not really a document");
    struct Case {
        int kind;
        int format;
        int status;
    };
    // The first two cases have a kind that is accepted further down (0) and a bad format, one
    // above and one below the range; the last two have a bad kind.
    for (const Case c : {Case{0, 3, OFFICE_STATUS_BAD_FORMAT}, Case{0, -1, OFFICE_STATUS_BAD_FORMAT},
                         Case{2, 0, OFFICE_STATUS_BAD_KIND}, Case{5, 1, OFFICE_STATUS_BAD_KIND}}) {
        EXPECT_EQ(Convert(service, source, Path("out.pkg"), c.kind, c.format), -1);
        EXPECT_EQ(service.GetStatus(), c.status) << c.kind << "/" << c.format;
    }
    // One check after the loop covers all four cases, because the mark stays once any of them has
    // made it.
    EXPECT_FALSE(QFileInfo::exists(Path("started")));
    // The mark works: a real attempt starts the program (which converts nothing).
    const QString stale = WriteFile("out.pkg", "old package");
    // The output path already holds an old package here, so its absence afterwards shows that it
    // was removed and not merely never written.
    EXPECT_EQ(Convert(service, source, stale, 0), -1);
    EXPECT_EQ(service.GetStatus(), OFFICE_STATUS_WORD_FAILED);
    EXPECT_TRUE(QFileInfo::exists(Path("started")));
    EXPECT_FALSE(QFileInfo::exists(stale)) << "a failed conversion leaves no package";
    // The failure status follows the kind asked for: kind 0 ended in the Word status above, kind 1
    // with a source that does not exist ends in the Excel one.
    EXPECT_EQ(Convert(service, Path("missing.xlsx"), Path("x.pkg"), 1), -1);
    EXPECT_EQ(service.GetStatus(), OFFICE_STATUS_EXCEL_FAILED);
}

TEST_F(OfficeToImageTest, AHangingConverterIsStoppedAtItsTimeOut)
{
    // The stand-in writes down its process id and then hangs as that same process.
    const QString pidFile = Path("hanging-soffice.pid");
    // `exec` replaces the shell by sleep without changing the process id, so the id written by
    // `echo $$` is the id of the hanging process itself. Without it the file would name the shell
    // and sleep would be its child.
    const QString program = WriteFile(
        "hanging-soffice", "#!/bin/sh\necho $$ > '" + pidFile.toUtf8() + "'\nexec sleep 30\n");
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    office::OfficeConverter::Options options;
    options.executable = program;
    // Far below the 30 seconds of the sleep, yet long enough for the shell to write its id first;
    // the checks below need that file.
    options.timeout = std::chrono::milliseconds(200);
    const QString source = WriteFile("doc.docx", "x");
    QElapsedTimer timer;
    timer.start();
    const office::ConversionResult result = office::OfficeConverter(options).Convert(source, "pdf", m_dir.path());
    EXPECT_FALSE(result.ok);
    // Tells a time-out from other failures, such as a program that could not be started.
    EXPECT_TRUE(result.error.contains(QStringLiteral("in time"))) << result.error.toStdString();
    // The limit lies between the 200 ms time-out and the 30 s sleep: a slow machine still passes,
    // but waiting for the sleep to finish does not.
    EXPECT_LT(timer.elapsed(), 10000);

    // The converter ended the child and collected it: no such process is left, not
    // even as a zombie (a process id taken again since is no longer the stand-in).
    QFile written(pidFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << "the stand-in never ran";
    bool isNumber = false;
    const pid_t pid = pid_t(written.readAll().trimmed().toInt(&isNumber));
    // The id must be positive, because kill() takes 0 and negative numbers as process groups.
    ASSERT_TRUE(isNumber && pid > 0);
    errno = 0;
    // Signal 0 delivers nothing and only asks whether the process exists. EPERM also means that it
    // does, but belongs to someone else.
    const bool exists = ::kill(pid, 0) == 0 || errno == EPERM;
    if (exists) {
        QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(pid));
        const QByteArray command = cmdline.open(QIODevice::ReadOnly) ? cmdline.readAll() : QByteArray();
        EXPECT_FALSE(command.startsWith("sleep")) << "the hanging converter " << pid << " still runs";
        QFile status(QStringLiteral("/proc/%1/stat").arg(pid));
        const QByteArray stat = status.open(QIODevice::ReadOnly) ? status.readAll() : QByteArray();
        // In /proc/<pid>/stat the state letter follows the command name in parentheses, so ") Z "
        // marks a process that has ended but was not waited for.
        EXPECT_FALSE(stat.contains(") Z ")) << "the hanging converter " << pid << " was not collected";
    }
}

// Ending only the program that was started would leave its child behind, so the child's process id
// is what this test follows.
TEST_F(OfficeToImageTest, AHungConverterIsEndedWithEveryProcessItStarted)
{
    // As LibreOffice's start script does with the office program, the stand-in
    // starts a child and waits for it; the child hangs, in one case deaf to SIGTERM.
    struct Case {
        const char* name;
        const char* childSetup;
    };
    const Case cases[] = {{"a child that ends when asked", ""}, {"a child that ignores SIGTERM", "trap '' TERM; "}};
    for (const Case& c : cases) {
        const QString pidFile = Path("child.pid");
        // The second case must not read the id left by the first.
        QFile::remove(pidFile);
        // The subshell becomes sleep through `exec`, so `$!` is the sleeping process's id, and a
        // signal ignored by `trap ''` stays ignored across `exec`. The id is written to a .part
        // file and renamed, so child.pid never exists half written. `wait` keeps the script alive
        // as the parent until the time-out.
        const QString program = WriteFile("forking-soffice", QByteArray("#!/bin/sh\n( ") + c.childSetup +
                                                                 "exec sleep 30 ) &\necho $! > '" + pidFile.toUtf8() +
                                                                 ".part'\nmv '" + pidFile.toUtf8() + ".part' '" +
                                                                 pidFile.toUtf8() + "'\nwait\n");
        QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        office::OfficeConverter::Options options;
        options.executable = program;
        options.timeout = std::chrono::milliseconds(300);
        options.grace = std::chrono::milliseconds(100);
        const office::ConversionResult result =
            office::OfficeConverter(options).Convert(WriteFile("doc.docx", "x"), "pdf", m_dir.path());
        EXPECT_FALSE(result.ok) << c.name;

        QFile written(pidFile);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly)) << c.name << ": the stand-in never started its child";
        bool isNumber = false;
        const pid_t child = pid_t(written.readAll().trimmed().toInt(&isNumber));
        ASSERT_TRUE(isNumber && child > 0) << c.name;
        // Kept in a variable because it also decides the cleanup: a child left over would
        // otherwise sleep on after the test, for up to 30 seconds.
        const bool left = platform::IsProcessRunning(child);
        EXPECT_FALSE(left) << c.name << ": the converter's child " << child << " was left running";
        if (left)
            ::kill(child, SIGKILL);
    }
}

// What a page of black text looks like: its paper is left out, so the corners are
// transparent, the ink is dark (or the recolour colour) and covers a small part of the
// page, at its top where the line of text lies.
struct PageInk {
    int drawn = 0;      // pixels with any alpha
    int solid = 0;      // pixels of alpha above 128
    int offColour = 0;  // solid pixels far from the expected ink colour
    QRect bounds;       // of the solid pixels
};

// Sorts the pixels by alpha: 0 is paper, 1 to 128 counts only as drawn, and above that as solid.
// Only solid pixels are held to the ink colour, so the faint edges of smoothed letters cannot fail
// the test. For black ink a solid (50, 50, 50) passes and (70, 0, 0) is off colour.
PageInk InkOf(const QImage& page, QColor ink)
{
    PageInk out;
    for (int y = 0; y < page.height(); ++y)
        for (int x = 0; x < page.width(); ++x) {
            const QRgb p = page.pixel(x, y);
            if (qAlpha(p) == 0)
                continue;
            ++out.drawn;
            if (qAlpha(p) <= 128)
                continue;
            ++out.solid;
            // Uniting with the empty starting rectangle gives the pixel's own square, so the first
            // solid pixel needs no special case.
            out.bounds |= QRect(x, y, 1, 1);
            if (std::abs(qRed(p) - ink.red()) > 60 || std::abs(qGreen(p) - ink.green()) > 60 ||
                std::abs(qBlue(p) - ink.blue()) > 60)
                ++out.offColour;
        }
    return out;
}

// Converts the same three-page document twice, plain and recoloured, and holds both results to the
// same rules except for the ink colour.
TEST_F(OfficeToImageTest, RealWordDocumentGivesOneImagePerPage)
{
    if (LibreOfficeMissing())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: scripts/setup.sh installs it";
    const QString docx = flatdocs::MakeDocument(m_dir.path(), "three", "fodt", flatdocs::TextDocument(3), "docx",
                                                "MS Word 2007 XML");
    ASSERT_FALSE(docx.isEmpty()) << "LibreOffice could not make the test's .docx";
    COfficeToImageImpl::Options options;
    options.useHostNotify = false;
    COfficeToImageImpl service(options);
    const QString package = Path("three.pkg");
    ASSERT_EQ(Convert(service, docx, package, OFFICE_WORD), 0) << service.LastError().toStdString();
    EXPECT_EQ(service.GetStatus(), 0);
    // Read before the second conversion, which writes to the same package path.
    const auto pages = Images(package);
    ASSERT_EQ(pages.size(), 3u);
    // Recoloured (0x0000FF is red), only the ink takes the colour.
    ASSERT_EQ(Convert(service, docx, package, OFFICE_WORD, 0, true, 0x000000FF), 0);
    const auto red = Images(package);
    // Still three and not six: the second conversion replaced the first one's records.
    ASSERT_EQ(red.size(), 3u);
    struct Case {
        const char* name;
        // A reference, so the cases copy no images; `pages` and `red` both outlive the loop.
        const std::vector<QImage>& pages;
        QColor ink;
    };
    for (const Case& c : {Case{"plain", pages, Qt::black}, Case{"recoloured", red, Qt::red}}) {
        for (size_t i = 0; i < c.pages.size(); ++i) {
            const QImage& page = c.pages[i];
            SCOPED_TRACE(std::string(c.name) + " page " + std::to_string(i + 1));
            // An ASSERT, because the fixed pixel positions below are valid only in an image of
            // this size.
            ASSERT_EQ(page.size(), QSize(320, 240));
            EXPECT_EQ(qAlpha(page.pixel(0, 0)), 0) << "the paper is not drawn";
            EXPECT_EQ(qAlpha(page.pixel(160, 200)), 0) << "the page's empty lower part is not drawn";
            const PageInk ink = InkOf(page, c.ink);
            EXPECT_LT(ink.drawn, page.width() * page.height() / 2);
            // Also guards the bounds check below: without any solid pixel the rectangle is empty,
            // its bottom is -1, and that check would pass on a blank page.
            EXPECT_GT(ink.solid, 20) << "the line of text is drawn";
            EXPECT_EQ(ink.offColour, 0);
            // A quarter of 240 is 60, so the last solid row must be above row 60.
            EXPECT_LT(ink.bounds.bottom(), page.height() / 4) << "the text lies at the top of the page";
        }
    }
}

// A PDF page that paints no background of its own (as a document's pages): a
// document's page keeps only its ink, a slide's page is white paper under it.
TEST_F(OfficeToImageTest, PdfPagesLeaveThePaperOutOrMakeItWhite)
{
    const QString pdf = Path("hello.pdf");
    {
        // The inner block ends the painter and then the writer, in that order, so the PDF is
        // finished before it is read below.
        QPdfWriter writer(pdf);
        writer.setPageSize(QPageSize(QPageSize::A5));
        writer.setPageOrientation(QPageLayout::Landscape);
        // At 72 dots per inch one unit is one point. A5 landscape is about 595 by 420 points, so
        // rendering it at 300 by 212 halves it, and the 120-point text box becomes about 60 pixels
        // high.
        writer.setResolution(72);
        QPainter painter(&writer);
        QFont font;
        font.setPointSize(60);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QRect(0, 0, 400, 120), Qt::AlignLeft | Qt::AlignTop, QStringLiteral("Hello"));
    }
    struct Case {
        const char* name;
        office::PaperGround paper;
        QRgb corner;
    };
    for (const Case c : {Case{"document", office::PaperGround::Transparent, 0u},
                         Case{"slide", office::PaperGround::White, 0xFFFFFFFFu}}) {
        SCOPED_TRACE(c.name);
        const std::vector<QImage> pages = office::RenderPdfPages(pdf, 300, 212, c.paper);
        ASSERT_EQ(pages.size(), 1u);
        // One known format lets the pixels be compared with exact ARGB values: 0 for left-out
        // paper, 0xFFFFFFFF for white.
        const QImage page = pages[0].convertToFormat(QImage::Format_ARGB32);
        EXPECT_EQ(page.pixel(290, 200), c.corner);
        EXPECT_EQ(page.pixel(150, 150), c.corner) << "below the text";
        int dark = 0, drawn = 0;
        for (int y = 0; y < page.height(); ++y)
            for (int x = 0; x < page.width(); ++x) {
                const QRgb p = page.pixel(x, y);
                // Neither transparent nor pure white counts as drawn, so one limit serves both
                // kinds of paper: 300 * 212 / 5 = 12720 pixels.
                drawn += qAlpha(p) > 0 && p != 0xFFFFFFFFu;
                dark += qAlpha(p) == 255 && qGray(p) < 60 && y < 80;
            }
        EXPECT_GT(dark, 100) << "the word is drawn black in the top part";
        EXPECT_LT(drawn, page.width() * page.height() / 5);
    }
}

TEST_F(OfficeToImageTest, RealSpreadsheetWithoutTheEditorIsDrawnAsPrinted)
{
    if (LibreOfficeMissing())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: scripts/setup.sh installs it";
    const QString xlsx = flatdocs::MakeDocument(m_dir.path(), "sheet", "fods", flatdocs::Spreadsheet(25), "xlsx",
                                                "Calc MS Excel 2007 XML");
    ASSERT_FALSE(xlsx.isEmpty()) << "LibreOffice could not make the test's .xlsx";
    COfficeToImageImpl::Options options;
    // With neither a host nor a bus of its own the service has no editor to ask, and the sheet
    // must still give a picture.
    options.useHostNotify = false;
    COfficeToImageImpl service(options);
    const QString package = Path("sheet.pkg");
    ASSERT_EQ(Convert(service, xlsx, package, OFFICE_EXCEL), 0) << service.LastError().toStdString();
    EXPECT_FALSE(service.LastSheetUsedTableRenderer());
    const auto pages = Images(package);
    // Only a lower limit, since the number of printed pages depends on LibreOffice's page layout.
    ASSERT_GE(pages.size(), 1u);
    EXPECT_EQ(pages[0].size(), QSize(320, 240));
    EXPECT_TRUE(office::HasVisibleContent(pages[0]));
}

TEST_F(OfficeToImageTest, SpreadsheetCellsReachTheEditorInBlocks)
{
    if (LibreOfficeMissing())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed: scripts/setup.sh installs it";
    const QString xlsx = flatdocs::MakeDocument(m_dir.path(), "cells", "fods", flatdocs::Spreadsheet(25), "xlsx",
                                                "Calc MS Excel 2007 XML");
    ASSERT_FALSE(xlsx.isEmpty());
    FakeEditorBus bus;
    COfficeToImageImpl::Options options;
    // With this bus as the editor, the conversion takes the table renderer's way and the package
    // holds the bus's pictures.
    options.notify = &bus;
    COfficeToImageImpl service(options);
    const QString package = Path("cells.pkg");
    ASSERT_EQ(Convert(service, xlsx, package, OFFICE_EXCEL, 0, true, 0x00336699), 0)
        << service.LastError().toStdString();
    EXPECT_TRUE(service.LastSheetUsedTableRenderer());
    // One layout request describes the whole sheet, 25 rows by 3 columns, while the render
    // requests carry it in parts of 10, 10 and 5 rows.
    ASSERT_EQ(bus.layouts.size(), 1u);
    EXPECT_EQ(bus.layouts[0].rows, 25);
    EXPECT_EQ(bus.layouts[0].columns, 3);
    ASSERT_EQ(bus.blocks.size(), 3u);
    EXPECT_EQ(bus.blocks[0].rows, 10);
    EXPECT_EQ(bus.blocks[1].rows, 10);
    EXPECT_EQ(bus.blocks[2].rows, 5);
    // Two blocks of 10 rows come before this one, so it starts at row 21. Cells are listed row by
    // row, which puts R25C3 last.
    EXPECT_EQ(bus.blocks[2].cells.front(), L"R21C1");
    EXPECT_EQ(bus.blocks[2].cells.back(), L"R25C3");
    EXPECT_EQ(bus.blocks[0].color1, 0x00336699);
    const auto images = Images(package);
    ASSERT_EQ(images.size(), 3u) << "one record per block image";
    // The last block's 5 rows at 10 pixels each, which also shows that the pictures are stored in
    // block order.
    EXPECT_EQ(images[2].size(), QSize(40, 50));
}

TEST_F(OfficeToImageTest, OnlyExistingDocumentsAreOpenedForEditing)
{
    std::vector<QString> opened;
    COfficeToImageImpl::Options options;
    options.useHostNotify = false;
    // Stands in for the desktop: it records the path and reports success, so no program is opened
    // by the test.
    options.opener = [&](const QString& path) {
        opened.push_back(path);
        return true;
    };
    COfficeToImageImpl service(options);
    // A folder whose name ends like a document, to show that existing under the right suffix is
    // not enough.
    QDir(m_dir.path()).mkdir("folder.docx");
    struct Case {
        QString path;
        int kind;
        int result;
    };
    // The suffix is matched without regard to case, and a script or a .desktop file is refused
    // though it exists and is passed off as a document. A presentation gives 1, apart from both
    // success (0) and refusal (-1).
    const Case cases[] = {
        {WriteFile("report.DOCX", "x"), OFFICE_WORD, 0},
        {WriteFile("sheet.xls", "x"), OFFICE_EXCEL, 0},
        {WriteFile("run.sh", "#!/bin/sh"), OFFICE_WORD, -1},
        {WriteFile("tool.desktop", "x"), OFFICE_EXCEL, -1},
        {Path("missing.docx"), OFFICE_WORD, -1},
        {Path("folder.docx"), OFFICE_WORD, -1},
        {WriteFile("show.pptx", "x"), OFFICE_POWERPOINT, 1},
    };
    for (const auto& c : cases) {
        COfficePropertyImpl item(c.kind);
        item.SetDocumentType(c.kind);
        item.SetFilePath(c.path.toStdWString().c_str());
        EXPECT_EQ(service.OpenForEditing(&item, true), c.result) << c.path.toStdString();
    }
    // Only the two results of 0 reached the opener; neither the refused files nor the presentation
    // did.
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_TRUE(opened[0].endsWith(QStringLiteral("report.DOCX")));
}

TEST(PardoquePlugin, OneSharedServiceAndItsSinkOnceMade)
{
    // Reference counted: it is given up through Release() below and not deleted.
    auto* plugin = new CPardoqueImpl();
    // The sink is made with the service: not there before the first service query.
    EXPECT_NE(ExpectServiceContract(
                  *plugin, {"8A6644A9-01A1-4f3d-B58E-448DD457293B", IID_OFFICE_TO_IMAGE, {IID_NOTIFY_SINK, 0xff03}}),
              nullptr);
    void* sink = nullptr;
    // Succeeds now because the contract check above has already queried the service, and the sink
    // came with it.
    EXPECT_TRUE(plugin->QueryInterface(IID_NOTIFY_SINK, &sink));
    EXPECT_NE(sink, nullptr);
    plugin->Release();
}

}  // namespace
