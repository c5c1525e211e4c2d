#pragma once
// The receiving card's data of a box, made from the placed modules and their
// chains behind the HUB plugs and written by tag into the box's SDRAM template:
// module counts, output masks and pairs, per-output chain rows, the module names of
// every plug, the size class of the box, the per-plug module table, one entry per
// module type (its 512-byte block and its data behind the image) and the totals of
// those data. Also the box measures the pages ask for.
//
// Every value is big-endian except the output pairs of tag 16 (least significant
// byte first). The module fields the card data needs are taken from the record
// fields listed in kSdramFieldChoices (BoxSdramData.cpp).

#include "Caltrin/model/BoxLayout.h"
#include "Caltrin/file/SdramTemplate.h"

#include <cstdint>
#include <string>

namespace caltrin {

// Where a value of the card data comes from: the name of the value and the record
// field it is read from ("0" when it is always zero).
struct SdramFieldChoice {
    const char* value;
    const char* source;
};

class BoxSdramData {
public:
    // The card's room: HUB plugs, modules per chain, signals with an output per plug.
    static constexpr size_t kMaxPlugs = 32, kMaxChain = 64, kMaxSignals = 31;

    static const SdramFieldChoice* FieldChoices(size_t* count);

    // x + width (y + height) of the module with the largest x (y); 0 with none.
    static uint16_t BoxWidth(const BoxLayout& layout);
    static uint16_t BoxHeight(const BoxLayout& layout);
    // The right-most module's border codes call for an extra column (row).
    static bool HasExtraColumn(const BoxLayout& layout);
    static bool HasExtraRow(const BoxLayout& layout);
    // The first module's size and name when the box is made of one module type.
    static uint16_t SingleModuleWidth(const BoxLayout& layout);
    static uint16_t SingleModuleHeight(const BoxLayout& layout);
    static std::wstring SingleModuleName(const BoxLayout& layout);
    // The largest chain value of the plugs in use, rounded up to a multiple of 32.
    static uint16_t MaxChainValue(const BoxLayout& layout);
    // 4, 8, 16, 32 or 64 for a box (with its extra column and row) the card can
    // show; 0 for one too large.
    static int SizeClass(const BoxLayout& layout);

    // Why the card cannot take the box ("" when it can): too large, too many plugs,
    // a chain too long, too many signals on a plug, a module with more signal lines
    // than its type entry holds, or module data beyond the card's tables. Nothing
    // is built then.
    static std::wstring Check(const BoxLayout& layout);
    // Fills the template (tags 4, 9 to 23 and 99); the chain height (scan divisor times
    // the chain rows). 0 and nothing written for a box without modules or one that
    // Check refuses.
    static uint16_t Build(const BoxLayout& layout, SdramTemplate& sdram);
};

}  // namespace caltrin
