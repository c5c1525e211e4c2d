/*
 * The grid lives in one row-major vector of 103 x 10 = 1030 texts, the last six of which lie
 * outside the table. Texts stay unparsed until Pack, which takes digits for granted, so
 * FirstInvalidCell must have returned nothing before Pack is called. SetCell, ReadGmaText and
 * Paste store text without validating it, so the check has to be repeated after each of them.
 */
#include "Halvern/carddata/UserGammaTable.h"

#include <cwctype>

namespace {

// Cell returns a reference, so its answer for a place outside the table needs a string that
// outlives the call.
const std::wstring kEmpty;

bool ValidValue(const std::wstring& text)
{
    // Five digits reach at most 99999, so the sum below cannot overflow; 65536 to 99999 fall to
    // the last comparison. Leading zeros pass, as in "00012".
    if (text.empty() || text.size() > 5)
        return false;
    uint32_t value = 0;
    for (const wchar_t c : text) {
        if (c < L'0' || c > L'9')
            return false;
        value = value * 10 + static_cast<uint32_t>(c - L'0');
    }
    return value <= 65535;
}

// Expects text that passed ValidValue. It checks nothing itself, and the cast keeps only the low
// 16 bits: "70000" would come out as 4464.
uint16_t ValueOf(const std::wstring& text)
{
    uint32_t value = 0;
    for (const wchar_t c : text)
        value = value * 10 + static_cast<uint32_t>(c - L'0');
    return static_cast<uint16_t>(value);
}

}  // namespace

UserGammaTable::UserGammaTable() : m_cells(static_cast<size_t>(kRows * kColumns), L"0")
{
    // Columns 5 to 10 of row 103 exist in the vector only to keep Index a plain multiplication;
    // IsCell keeps callers away from them.
    for (int column = kLastRowColumns + 1; column <= kColumns; ++column)
        m_cells[Index(kRows, column)].clear();
}

const std::wstring& UserGammaTable::Cell(int row, int column) const
{
    return IsCell(row, column) ? m_cells[Index(row, column)] : kEmpty;
}

void UserGammaTable::SetCell(int row, int column, std::wstring text)
{
    if (IsCell(row, column))
        m_cells[Index(row, column)] = std::move(text);
}

std::optional<std::pair<int, int>> UserGammaTable::FirstInvalidCell() const
{
    for (int row = 1; row <= kRows; ++row)
        for (int column = 1; column <= ColumnsOfRow(row); ++column)
            if (!ValidValue(Cell(row, column)))
                return std::make_pair(row, column);
    return std::nullopt;
}

UserGammaTable::Bytes UserGammaTable::Pack() const
{
    // Cells in reading order are exactly the first 1024 slots of the row-major store.
    Bytes bytes{};
    // Row 103, column 4 has index 102 x 10 + 3 = 1023, so the 512 pairs end exactly at the last
    // real cell. Each pair is stored with its second cell first: "1" and "2" become the bytes 0,
    // 2, 0, 1.
    for (int k = 0; k < kValues / 2; ++k) {
        const uint16_t low = ValueOf(m_cells[static_cast<size_t>(2 * k)]);
        const uint16_t high = ValueOf(m_cells[static_cast<size_t>(2 * k + 1)]);
        bytes[4 * k] = static_cast<uint8_t>(high >> 8);
        bytes[4 * k + 1] = static_cast<uint8_t>(high);
        bytes[4 * k + 2] = static_cast<uint8_t>(low >> 8);
        bytes[4 * k + 3] = static_cast<uint8_t>(low);
    }
    return bytes;
}

UserGammaTable UserGammaTable::Unpack(const Bytes& bytes)
{
    UserGammaTable table;
    for (int k = 0; k < kValues / 2; ++k) {
        // Bytes 1, 0, 0, 255 give high 256 and low 255, so cell (1, 1) becomes "255" and cell (1,
        // 2) "256".
        const unsigned high = bytes[4 * k] << 8 | bytes[4 * k + 1];
        const unsigned low = bytes[4 * k + 2] << 8 | bytes[4 * k + 3];
        table.m_cells[static_cast<size_t>(2 * k)] = std::to_wstring(low);
        table.m_cells[static_cast<size_t>(2 * k + 1)] = std::to_wstring(high);
    }
    return table;
}

std::string UserGammaTable::ToGmaText() const
{
    std::string text;
    // Only an estimate that saves reallocations; longer texts simply make the string grow.
    text.reserve(static_cast<size_t>(kValues) * 3 + kRows * 2);
    for (int row = 1; row <= kRows; ++row) {
        for (int column = 1; column <= ColumnsOfRow(row); ++column) {
            for (const wchar_t c : Cell(row, column))
                text += static_cast<char>(c < 0x80 ? c : '?');
            text += ',';
        }
        text += "\r\n";
    }
    return text;
}

void UserGammaTable::ReadGmaText(const std::string& text)
{
    size_t position = 0;
    // An empty line uses up its row without changing it, while a line end that closes the text
    // opens no further row.
    for (int row = 1; row <= kRows && position < text.size(); ++row) {
        size_t end = text.find('\n', position);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(position, end - position);
        position = end + 1;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        int column = 1;
        size_t start = 0;
        while (start <= line.size() && column <= ColumnsOfRow(row)) {
            size_t comma = line.find(',', start);
            if (comma == std::string::npos)
                comma = line.size();
            // The column moves on only for a part with text, so "5,,7" fills columns 1 and 2.
            // Cells past a short line's last value keep their old text.
            if (comma > start) {
                SetCell(row, column, std::wstring(line.begin() + static_cast<long>(start),
                                                  line.begin() + static_cast<long>(comma)));
                ++column;
            }
            start = comma + 1;
        }
    }
}

int UserGammaTable::Paste(int row, int column, const std::wstring& text)
{
    int set = 0;
    int r = row;
    size_t position = 0;
    while (position < text.size()) {
        size_t end = text.find(L'\n', position);
        if (end == std::wstring::npos)
            end = text.size();
        std::wstring line = text.substr(position, end - position);
        position = end + 1;
        if (!line.empty() && line.back() == L'\r')
            line.pop_back();
        // A separator at the line's end (as in a ".gma" line) opens no further cell.
        if (!line.empty() && (line.back() == L',' || line.back() == L'\t'))
            line.pop_back();
        int c = column;
        size_t start = 0;
        // Unlike in ReadGmaText, an empty part between separators takes a column and clears its
        // cell: "5,,7" pasted at column 2 sets column 2 to "5", empties column 3 and sets column 4
        // to "7".
        while (start <= line.size()) {
            size_t stop = line.find_first_of(L"\t,", start);
            if (stop == std::wstring::npos)
                stop = line.size();
            std::wstring value = line.substr(start, stop - start);
            // Blanks around a value would fail the digits-only check later, so they are cut off
            // here.
            while (!value.empty() && std::iswspace(value.back()))
                value.pop_back();
            while (!value.empty() && std::iswspace(value.front()))
                value.erase(value.begin());
            // The counters run on outside the table, so later values keep their places: pasted at
            // column 0, a line loses its first value and the second lands in column 1.
            if (IsCell(r, c)) {
                m_cells[Index(r, c)] = std::move(value);
                ++set;
            }
            ++c;
            if (stop == line.size())
                break;
            start = stop + 1;
        }
        ++r;
    }
    return set;
}

// Places outside the table give empty text but keep their tab, so each line has the same number of
// columns. With bottom above top the result is empty.
std::wstring UserGammaTable::Copy(int top, int left, int bottom, int right) const
{
    std::wstring text;
    for (int row = top; row <= bottom; ++row) {
        for (int column = left; column <= right; ++column) {
            if (column > left)
                text += L'\t';
            text += Cell(row, column);
        }
        text += L"\n";
    }
    return text;
}
