#pragma once
// The user gamma table as the operator edits it: 1024 gamma values of 16 bits in a
// grid of 103 rows by 10 columns (rows and columns counted from 1; row 103 holds
// only columns 1 to 4). Cells keep their text as typed; only a grid that passes
// validation (every cell 1 to 5 digits, at most 65535) is packed or written.
//
// The card's table (2048 bytes, also the whole of a ".xma" file) is 512 words of
// 32 bits, each big-endian: word k holds v(2k+1) x 65536 + v(2k), where v runs
// over the cells in reading order. The ".gma" text file has one CR LF line per
// row, each cell followed by a comma.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class UserGammaTable {
public:
    static constexpr int kRows = 103;
    static constexpr int kColumns = 10;
    static constexpr int kLastRowColumns = 4;
    static constexpr int kValues = 1024;
    static constexpr size_t kTableSize = 2048;
    using Bytes = std::array<uint8_t, kTableSize>;

    UserGammaTable();

    static int ColumnsOfRow(int row) { return row == kRows ? kLastRowColumns : kColumns; }
    static bool IsCell(int row, int column)
    {
        return row >= 1 && row <= kRows && column >= 1 && column <= ColumnsOfRow(row);
    }

    // The text of a cell (empty outside the table); setting outside does nothing.
    const std::wstring& Cell(int row, int column) const;
    void SetCell(int row, int column, std::wstring text);

    // The first cell (row, column) that is not 1 to 5 digits up to 65535.
    std::optional<std::pair<int, int>> FirstInvalidCell() const;
    // The card's table; only for a grid without invalid cells.
    Bytes Pack() const;
    // The grid of a card's table (the inverse of Pack).
    static UserGammaTable Unpack(const Bytes& bytes);

    std::string ToGmaText() const;
    // Reads lines into rows 1, 2, ... (rows after the last line keep their texts);
    // a line's empty parts between commas are dropped, parts past its row's last
    // column ignored. Texts are taken as read.
    void ReadGmaText(const std::string& text);

    // Pastes text laid out in rows (line ends) and columns (tabs or commas) with its
    // first value at (row, column); values that fall outside the table are dropped.
    // The number of cells set.
    int Paste(int row, int column, const std::wstring& text);
    // The cells of a rectangle as text: tabs between columns, line ends between rows.
    std::wstring Copy(int top, int left, int bottom, int right) const;

private:
    static size_t Index(int row, int column) { return static_cast<size_t>((row - 1) * kColumns + (column - 1)); }
    std::vector<std::wstring> m_cells;
};
