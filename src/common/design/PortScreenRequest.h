#pragma once
// What a sender asks of the large-screen designer with notification 8 (the send
// chain): the screen of one sending-card port, written as a temporary large-screen
// file "<name>.LDT" in the send chain's folder (common/SendChainFolder.h). The sender
// owns the request and keeps it alive during the synchronous call.
//
// A box is named by its box driver file, which the large-screen designer reads with
// its own reader: no object of another plug-in crosses the call.

#include <cstdint>
#include <string>
#include <vector>

// One receiving card of the port, in connection order.
struct PortScreenCell {
    uint16_t usesDefaultBox = 1;  // nonzero: the request's default box; 0: `boxPath`
    uint16_t number = 0;          // 1..n, the position on the port
    uint16_t boxIndex = 0;
    uint16_t port = 0;  // 0 for P0, 1 for P1
    uint16_t width = 0;
    uint16_t height = 0;
    int32_t offsetX = 0;  // the low 16 bits are the box's place in screen pixels
    int32_t offsetY = 0;
    std::wstring boxPath;  // the card's own box driver file when it does not use the default box
};

struct PortScreenRequest {
    std::vector<PortScreenCell> cells;
    std::wstring name;            // "P0Screen" or "P1Screen": the screen's and the file's name
    std::wstring defaultBoxPath;  // the box driver file of every cell that uses the default box
};
