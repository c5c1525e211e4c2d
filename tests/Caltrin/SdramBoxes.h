#pragma once
// Two example boxes for the card data and the bytes their SDRAM image must hold,
// laid out by hand from the tag table.
//
//   box 1: one HUB plug, a chain of two 32 x 16 modules of one type (scan rows 4,
//          two signal lines), four plug signals of which three have an output
//   box 2: three HUB plugs (the middle one unused), 64 x 32 modules of two names
//          and two types (scan rows 8, one signal line), the right-most module
//          with an extra column
//
// Behind the image each module type has its entry: a 512-byte block at a multiple
// of 128 bytes; the data are brought to whole pages of 4096 (the body).

#include "Caltrin/model/BoxLayout.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace caltrin_test {

inline void Put(std::vector<uint8_t>& image, size_t offset, std::initializer_list<uint8_t> bytes)
{
    for (uint8_t b : bytes)
        image[offset++] = b;
}

inline void PutText(std::vector<uint8_t>& image, size_t offset, const char* text)
{
    while (*text)
        image[offset++] = static_cast<uint8_t>(*text++);
}

inline std::array<uint8_t, 64> TypeName(const char* text)
{
    std::array<uint8_t, 64> name{};
    std::memcpy(name.data(), text, std::strlen(text));
    return name;
}

inline caltrin::PlacedModuleRecord SdramModule(const wchar_t* name, uint16_t w, uint16_t h, int16_t x, int16_t y)
{
    caltrin::PlacedModuleRecord m;
    m.name = name;
    m.width = w;
    m.height = h;
    m.x = x;
    m.y = y;
    return m;
}

// Adds a plug with the given signals (kind, output) and a chain of the modules,
// linked in list order.
inline void AddPlug(caltrin::BoxLayout& layout, int16_t valueA, std::vector<caltrin::HubPin> pins,
                    std::vector<caltrin::PlacedModuleRecord> chain)
{
    caltrin::HubPlugEntry hub;
    hub.plugNumber = static_cast<int16_t>(layout.HubPlugs().size() + 1);
    hub.valueA = valueA;
    hub.pins = std::move(pins);
    std::vector<int32_t> numbers;
    for (caltrin::PlacedModuleRecord& m : chain)
        numbers.push_back(layout.AddModule(m, {}, m.x, m.y));
    if (!numbers.empty()) {
        hub.firstModule = numbers.front();
        layout.FindModule(numbers.front())->hubPlug = hub.plugNumber;
    }
    layout.HubPlugs().push_back(hub);
    for (size_t i = 1; i < numbers.size(); ++i)
        layout.Connect(numbers[i - 1], numbers[i], {});
}

inline caltrin::BoxLayout SdramBox1()
{
    caltrin::BoxLayout layout;
    caltrin::PlacedModuleRecord m = SdramModule(L"P10", 32, 16, 32, 0);
    m.valueB = 4;      // scan rows
    m.valueF = 2;      // group letter C
    m.valueG = 0x0F;   // first data mask
    m.valueJ = 0xF0;   // second data mask
    m.execOrder = {64, 32};
    m.identity = TypeName("P10-16S");
    m.inX = 124;  // quarter LEDs
    m.inY = 8;
    m.outX = 4;
    m.outY = 8;
    caltrin::PlacedModuleRecord left = m;
    left.x = 0;
    AddPlug(layout, 0x21, {{15, 0, 0}, {15, 1, 0}, {3, 33, 0}, {15, 64, 0}}, {m, left});
    layout.RebuildChains();
    return layout;
}

inline std::vector<uint8_t> SdramImage1()
{
    std::vector<uint8_t> image(106496, 0);
    Put(image, 40, {0, 0, 0, 1});               // one module name, one module type
    Put(image, 80, {0, 7, 0, 28});              // 6 + one page of type data; 27 pages + 1
    Put(image, 84, {0, 1, 0, 4});               // 32 chain rows / 32, size class 4
    Put(image, 88, {0, 4, 0, 1});               // scan rows 4, one plug in use
    Put(image, 92, {0, 0, 0, 'C'});
    Put(image, 96, {0, 0, 0, 0xFF});            // masks 0x0F | 0xF0
    Put(image, 112, {0, 0, 0, 3});              // outputs 0, 1, 33
    Put(image, 116, {0, 0, 0, 3, 0, 0, 0, 2});  // bits 0, 1 | bit 33 - 32
    Put(image, 128, {0, 0, 0, 2});              // two modules, low byte first
    Put(image, 192, {0, 0, 0, 16});             // rows left: 32 - 128 / 4, 32 - 64 / 4
    Put(image, 320, {0, 32, 0, 16});            // chain rows: 128 / 4, 64 / 4
    PutText(image, 4096, "P10");
    PutText(image, 4096 + 32, "P10");
    Put(image, 69632, {0, 0, 0, 0, 0, 16, 0, 1});  // 128 / 4 - sum / 4, output
    Put(image, 69632 + 127, {0x21});
    Put(image, 69632 + 4096, {0, 0, 0, 32});       // module 1: y 0, x 32; module 2 at 0, 0
    return image;
}

inline caltrin::BoxLayout SdramBox2()
{
    caltrin::BoxLayout layout;
    caltrin::PlacedModuleRecord m = SdramModule(L"Q64", 64, 32, 64, 0);
    m.valueB = 8;
    m.valueF = 0;
    m.valueG = 0x11;
    m.valueJ = 0x22;
    m.execOrder = {100};
    m.mode2 = 1;  // a border code asking for an extra column
    m.identity = TypeName("Q64-T");
    caltrin::PlacedModuleRecord left = m;
    left.x = 0;
    left.mode2 = 0;
    caltrin::PlacedModuleRecord below = m;
    below.name = L"Q64B";
    below.identity = TypeName("Q64B-T");
    below.y = 32;
    below.mode2 = 0;
    AddPlug(layout, 1, {{15, 5, 0}}, {m, left});
    AddPlug(layout, 2, {{15, 7, 0}}, {});
    AddPlug(layout, 3, {{15, 40, 0}}, {below});
    layout.RebuildChains();
    return layout;
}

inline std::vector<uint8_t> SdramImage2()
{
    std::vector<uint8_t> image(106496, 0);
    Put(image, 40, {0, 0, 0, 2});               // Q64, Q64B; two module types
    Put(image, 80, {0, 7, 0, 28});
    Put(image, 84, {0, 1, 0, 8});               // 200 / 8 = 25 -> 32 rows; 129 -> 160 wide: class 8
    Put(image, 88, {0, 8, 0, 2});
    Put(image, 92, {0, 0, 0, 'A'});
    Put(image, 96, {0, 0, 0, 0x33});
    Put(image, 112, {0, 0, 0, 2});              // the unused plug's output 7 does not count
    Put(image, 116, {0, 0, 0, 0x20, 0, 0, 1, 0});
    Put(image, 128, {0, 1, 0, 2});              // plugs 1 and 3 share slot 0
    Put(image, 192 + 10, {0, 7});               // output 5: 32 - 25
    Put(image, 192 + 80, {0, 20});              // output 40: 32 - 12
    Put(image, 320 + 10, {0, 25});
    Put(image, 320 + 80, {0, 12});
    PutText(image, 4096, "Q64");
    PutText(image, 4096 + 32, "Q64");
    PutText(image, 4096 + 2 * 2048, "Q64B");
    Put(image, 69632, {0, 7, 0, 5});
    Put(image, 69632 + 127, {1});
    Put(image, 69632 + 2 * 128, {0, 20, 0, 40});
    Put(image, 69632 + 2 * 128 + 127, {3});
    Put(image, 69632 + 4096, {0, 0, 0, 64});
    Put(image, 69632 + 4096 + 2 * 1024, {0, 32, 0, 64});
    return image;
}

// The card data of box 1: the image, the entry of P10 at unit 832 (right behind the
// image), 3584 bytes of filler to the end of page 27.
inline std::vector<uint8_t> SdramBody1()
{
    std::vector<uint8_t> body = SdramImage1();
    body.resize(27 * 4096, 0);
    const size_t e = 106496;
    PutText(body, e, "P10");
    Put(body, e + 24, {0, 16, 0, 32});              // height, width
    Put(body, e + 28, {0, 124, 0, 8, 0, 4, 0, 8});  // input plug, output plug
    Put(body, e + 38, {0, 4});                      // the block alone: 4 x 128 bytes
    Put(body, e + 43, {'C'});
    Put(body, e + 56, {1});
    Put(body, e + 59, {0x0F});                      // the first data mask
    Put(body, e + 61, {4});                         // scan rows
    Put(body, e + 128, {0, 0, 0, 4, 0, 0, 0, 4});   // two line groups, no points, at 512
    Put(body, e + 258, {0, 16, 0, 0, 0, 8});        // chain values 64 / 4, 32 / 4
    PutText(body, e + 384, "P10-16S");
    return body;
}

// Box 2: the entries of Q64 (unit 832) and Q64B (unit 836), 3072 bytes of filler.
inline std::vector<uint8_t> SdramBody2()
{
    std::vector<uint8_t> body = SdramImage2();
    body.resize(27 * 4096, 0);
    const struct {
        size_t at;
        const char* name;
        const char* type;
    } entries[] = {{106496, "Q64", "Q64-T"}, {106496 + 512, "Q64B", "Q64B-T"}};
    for (const auto& e : entries) {
        PutText(body, e.at, e.name);
        Put(body, e.at + 24, {0, 32, 0, 64});
        Put(body, e.at + 38, {0, 4});
        Put(body, e.at + 43, {'A'});
        Put(body, e.at + 56, {1});
        Put(body, e.at + 59, {0x11});
        Put(body, e.at + 61, {8});
        Put(body, e.at + 128, {0, 0, 0, 4});  // one line group
        Put(body, e.at + 258, {0, 12});       // 100 / 8
        PutText(body, e.at + 384, e.type);
    }
    return body;
}

}  // namespace caltrin_test
