#pragma once
// What the office-to-image service hands the solution editor's table renderer for a
// block of spreadsheet rows (by pointer, as the third parameter of
// NOTIFY_TABLE_LAYOUT and NOTIFY_TABLE_RENDER of common/PardoqueIds.h). Both sides
// run in one process and share this one declaration. The cells travel in the request
// itself, so no clipboard is involved; the image comes back in a vector the sender
// owns, so no memory crosses between the modules' allocators.

#include "platform/WinRecords.h"

#include <cstdint>
#include <string>
#include <vector>

struct TableBlockRequest {
    int32_t rows = 0;
    int32_t columns = 0;
    uint8_t grid = 1;              // always 1: draw the grid
    int32_t color1 = 0xFFFFFF;     // COLORREF: both 0xFFFFFF, or both the item's colour
    int32_t color2 = 0xFFFFFF;
    LOGFONTW font{};               // all zero: the renderer's own font
    std::vector<std::wstring> cells;  // rows x columns texts, row by row
    std::vector<uint8_t> imageBytes;  // out: the encoded image of the block
};
