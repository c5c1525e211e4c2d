/*
 * Cuts whole-screen correction data into module files, box files and one list for each port. Run
 * loads the data once into m_words, one packed word a pixel, then handles P0 before P1 with the
 * same Counters object, so their serials form one series. A box writes its modules' files before
 * its own file, and the port's list comes last, so a list is written only after its boxes have
 * gone through. The listener hears of the steps and decides what follows a failed box file; a
 * failed module file ends the run.
 */
#include "Vesperon/model/CorrectionDataParser.h"

#include "common/XmlDocument.h"
#include "common/correction/BoxSerialNumberFile.h"
#include "common/correction/CorrectionDataFile.h"
#include "common/correction/CorrectionWord.h"
#include "common/correction/ScreenBoxListFile.h"
#include "platform/AtomicFile.h"
#include "platform/WidePath.h"

#include <limits>
#include <system_error>

namespace vesperon {
namespace {

namespace fs = std::filesystem;

// The value of the leading digits of `text`; conversion stops at the first
// character that is not a digit.
uint64_t LeadingDigits(const std::wstring& text)
{
    // Digits are taken only while another one is sure to fit into 64 bits, so a long number is cut
    // short and never wraps. "12a4" gives 12, and text without a leading digit gives 0.
    uint64_t value = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9' || value > (std::numeric_limits<uint64_t>::max() - 9) / 10)
            break;
        value = value * 10 + static_cast<uint64_t>(c - L'0');
    }
    return value;
}

// Widens char by char, which is right for plain ASCII such as the serials, but would garble UTF-8.
std::wstring Wide(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// Writes a serial-number document in place of the file; a file marked read-only
// keeps its mark, the new text written under it.
bool WriteDocument(const fs::path& file, const std::wstring& text)
{
    // Empty text means the document could not be composed; returning here leaves an existing file
    // and its permissions untouched.
    if (text.empty())
        return false;
    std::error_code error;
    // A file that does not exist yet counts as writable, so no permissions are changed for it.
    const fs::file_status status = fs::status(file, error);
    const bool readOnly = !error && fs::exists(status) &&
                          (status.permissions() & fs::perms::owner_write) == fs::perms::none;
    if (readOnly)
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::add, error);
    const bool written = CXmlDocument::WriteFileText(platform::WideFromPath(file), text);
    // The mark is put back whether or not the write succeeded; the result returned is that of the
    // write alone.
    if (readOnly)
        fs::permissions(file, fs::perms::owner_write, fs::perm_options::remove, error);
    return written;
}

}  // namespace

// Holds the last box and module numbers given out; WriteBox raises a counter before it uses it. A
// leading 0 would be lost in a number, so RunPort counts with a 1 in its place and Text turns the
// first digit back. Base 012345678901 is held as 112345678901, and the first box gets
// 112345678902, shown as "012345678902".
struct CorrectionDataParser::Counters {
    uint64_t box = 0;
    uint64_t module = 0;
    bool keepLeadingZero = false;

    std::string Text(uint64_t value) const
    {
        std::string text = std::to_string(value);
        if (keepLeadingZero)
            text[0] = '0';
        return text;
    }
};

bool CorrectionDataParser::IsValidBaseNumber(std::wstring_view text)
{
    // RunPort reads and replaces the first character without a check of its own, so it depends on
    // this length test.
    if (text.size() != kBaseNumberLength)
        return false;
    for (const wchar_t c : text)
        if (c == L'/' || c == L'\\' || c < 0x20 || c == 0x7F)
            return false;
    return true;
}

CorrectionDataParser::CorrectionDataParser(ICorrectionParseListener& listener)
    : m_listener(listener), m_clock(&verifydata::LocalTimeNow)
{
}

void CorrectionDataParser::SetClock(std::function<verifydata::WriteTime()> clock) { m_clock = std::move(clock); }

bool CorrectionDataParser::ReadData(const fs::path& file)
{
    correction::CorrectionData data;
    if (correction::CorrectionDataFile::Read(file, data) != correction::CorrectionDataFile::Result::Read)
        return false;
    m_width = static_cast<uint32_t>(data.width);
    m_height = static_cast<uint32_t>(data.height);
    // The coefficients lie as three planes one after the other, n floats each. The value at index
    // k of every plane belongs to the same pixel, and the three codes go into one word.
    const size_t n = data.PixelCount();
    m_words.assign(n, 0);
    const float* plane0 = data.coefficients.data();
    const float* plane1 = plane0 + n;
    const float* plane2 = plane1 + n;
    for (size_t k = 0; k < n; ++k)
        m_words[k] = correction::CorrectionWord::Pack(correction::CorrectionWord::Code(plane0[k]),
                                                      correction::CorrectionWord::Code(plane1[k]),
                                                      correction::CorrectionWord::Code(plane2[k]));
    return true;
}

CorrectionDataParser::Outcome CorrectionDataParser::Run(const CorrectionParseJob& job)
{
    m_listener.StageReached(ICorrectionParseListener::Stage::Started);
    Outcome outcome = Outcome::Failed;
    if (IsValidBaseNumber(job.baseNumber) && ReadData(job.dataFile)) {
        Counters counters;
        outcome = Outcome::Completed;
        // A port without cells is passed over and gets no list file. P1 is not started once P0 has
        // failed.
        if (!job.boxesP0.empty() && !RunPort(job, kPortP0, counters))
            outcome = Outcome::Failed;
        else if (!job.boxesP1.empty() && !RunPort(job, kPortP1, counters))
            outcome = Outcome::Failed;
    }
    // The words are released after success and failure alike; width and height stay for DataWidth
    // and DataHeight.
    m_words.clear();
    m_words.shrink_to_fit();
    m_listener.StageReached(outcome == Outcome::Completed ? ICorrectionParseListener::Stage::Completed
                                                          : ICorrectionParseListener::Stage::Failed);
    return outcome;
}

bool CorrectionDataParser::RunPort(const CorrectionParseJob& job, uint16_t port, Counters& counters)
{
    m_listener.StageReached(port == kPortP0 ? ICorrectionParseListener::Stage::PortP0
                                            : ICorrectionParseListener::Stage::PortP1);
    // P1 goes on where P0 ended; it starts from the base number only when P0 did not
    // count.
    if (port == kPortP0 || counters.box == 0 || counters.module == 0) {
        counters.keepLeadingZero = job.baseNumber[0] == L'0';
        std::wstring digits = job.baseNumber;
        if (counters.keepLeadingZero)
            digits[0] = L'1';
        counters.box = LeadingDigits(digits);
        // For a base of twelve digits the module counter starts at the box counter times 10000:
        // 123456789012 gives 1234567890120000, so the first module is 1234567890120001.
        counters.module = LeadingDigits(digits + L"0000");
    }
    const std::vector<ReceivingCardCell>& cells = port == kPortP0 ? job.boxesP0 : job.boxesP1;
    std::vector<std::wstring> serials;
    int row = 1;
    for (const ReceivingCardCell& cell : cells) {
        if (WriteBox(job, cell, port, row, counters, serials) == BoxResult::Failed)
            return false;
        ++row;
    }
    const fs::path list = job.folder / platform::PathFromWide((port == kPortP0 ? L"P0" : L"P1") + job.baseNumber + L".SNL");
    return WriteDocument(list, correction::ScreenBoxListFile::Compose(serials));
}

CorrectionDataParser::BoxResult CorrectionDataParser::WriteBox(const CorrectionParseJob& job,
                                                               const ReceivingCardCell& cell, uint16_t port, int row,
                                                               Counters& counters, std::vector<std::wstring>& serials)
{
    // Without a design the cell is skipped before any counter moves, so it uses up no serial
    // number.
    const design::BoxDesignRecord* design = cell.usesDefaultBox ? job.defaultBox.get() : cell.box.get();
    if (!design)
        return BoxResult::Skipped;
    // A further pass happens only when no text could be composed and the listener wants another
    // try; every other path returns. The layout is built afresh in each pass because the module
    // serials are written into it.
    for (;;) {
        correction::BoxLayout layout = correction::BoxLayoutFile::FromDesign(*design);
        const std::string serial = counters.Text(++counters.box);
        m_listener.BoxStarted(port, serial);
        uint16_t moduleCount = 0;
        for (correction::BoxModuleRow& hub : layout.rows) {
            for (correction::BoxModule& module : hub.modules) {
                module.serial = counters.Text(++counters.module);
                ++moduleCount;
                const fs::path file = job.folder / (module.serial + ".MVD");
                if (!WriteModule(file, module, cell.offsetX, cell.offsetY)) {
                    m_listener.ModuleFileFailed(file);
                    return BoxResult::Failed;
                }
            }
        }
        const fs::path boxFile = job.folder / (serial + ".MSN");
        ICorrectionParseListener::Answer answer = ICorrectionParseListener::Answer::Continue;
        bool saved = false;
        // The text holds the module serials, so it can be composed only after the loop above has
        // numbered the modules.
        const std::wstring text = correction::BoxSerialNumberFile::Compose(serial, layout);
        // Trying again after a failed save saves the same text again.
        while (!(saved = WriteDocument(boxFile, text))) {
            answer = m_listener.BoxFileFailed(boxFile);
            if (answer != ICorrectionParseListener::Answer::TryAgain || text.empty())
                break;
        }
        if (!saved) {
            if (answer == ICorrectionParseListener::Answer::TryAgain)
                continue;  // the document itself could not be made: the box again, numbered anew
            if (answer == ICorrectionParseListener::Answer::Cancel) {
                std::error_code error;
                if (fs::is_regular_file(boxFile, error))
                    fs::remove(boxFile, error);
            }
            return BoxResult::Failed;
        }
        serials.push_back(Wide(serial));
        CorrectionBoxRow shown;
        shown.port = port;
        shown.row = row;
        shown.serial = serial;
        shown.width = cell.width;
        shown.height = cell.height;
        shown.moduleCount = moduleCount;
        // The counter stands at the box's last module. If that ends in 0024 and the box has 4
        // modules, the first ends in 0021 (24 - 4 + 1).
        shown.firstModuleSerial = counters.Text(counters.module - moduleCount + 1);
        shown.lastModuleSerial = counters.Text(counters.module);
        m_listener.BoxWritten(shown);
        return BoxResult::Written;
    }
}

bool CorrectionDataParser::WriteModule(const fs::path& file, const correction::BoxModule& module, int32_t boxX,
                                       int32_t boxY) const
{
    // The file's 16-bit block count bounds a module's pixel block; a box design that
    // asks for more is refused before anything is allocated.
    const size_t size = size_t{module.width} * module.height * verifydata::kRecordBytesPerPixel;
    if (module.serial.size() < verifydata::kSerialLength ||
        verifydata::BlockCount(size) > std::numeric_limits<uint16_t>::max())
        return false;
    // The sums are made in 64 bits, so a box place plus a module place cannot overflow, and a
    // negative place is caught by the test below.
    const int64_t x0 = int64_t{boxX} + module.x;
    const int64_t y0 = int64_t{boxY} + module.y;
    std::string records;
    records.reserve(size);
    for (int64_t y = y0; y < y0 + module.height; ++y)
        for (int64_t x = x0; x < x0 + module.width; ++x) {
            // Pixels outside the data get a zero word, so the file still has a record for each
            // pixel of the module. With data 100 wide, a module 32 wide at x 80 takes columns 80
            // to 99 from the data and fills the other 12 with zeros.
            const bool inside = x >= 0 && y >= 0 && x < int64_t{m_width} && y < int64_t{m_height};
            verifydata::AppendPixelRecord(records, inside ? m_words[static_cast<size_t>(y) * m_width +
                                                                    static_cast<size_t>(x)]
                                                          : 0u);
        }
    // The clock is asked anew for each module, so the stamps within one run may differ. An empty
    // result counts as a failure, and no file is written for it.
    const std::string bytes =
        verifydata::Compose("000000", module.serial, module.width, module.height, m_clock(), records);
    return !bytes.empty() && platform::WriteFileAtomically(file, bytes);
}

}  // namespace vesperon
