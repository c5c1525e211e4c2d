#pragma once
// Reads the records that physical-screen (.PDT) and large-screen (.LDT) files share.
// The two files lay most records out alike; where they differ, the kind decides:
//
//   record                      .PDT                          .LDT
//   sockets of a box design     value, then name              name, then value
//   layout entry                one flag                      two flags (byParam6)
//   box on a screen             module positions, then the    the 64-byte block, then
//                               four 16-bit values and block  the module positions
//
// A module on a HUB board carries one 16-bit byte count before its bytes in both
// files: the large-screen designer writes no second count there.

#include "common/design/lib/DesignRecords.h"
#include "common/design/lib/DesignStream.h"

#include <functional>

namespace design {

enum class ScreenFileKind { PhysicalScreen, LargeScreen };

class ScreenFileRecordReader {
public:
    // Called once for every box design whose SDRAM template is empty.
    using MissingTemplateHandler = std::function<void()>;

    ScreenFileRecordReader(DesignStream& in, ScreenFileKind kind) : m_in(in), m_kind(kind) {}

    void SetMissingTemplateHandler(MissingTemplateHandler handler) { m_onMissingTemplate = std::move(handler); }

    MCBRecord ReadMCB(bool socketsNameFirst);
    BoxDesignRecord ReadBoxDesign();
    ScreenBoxItem ReadScreenBox();
    // The same into `box`, a box as it is made.
    void ReadScreenBox(ScreenBoxItem& box);
    LogicScreenLineRecord ReadLine();
    LogicScreenRecord ReadLogicScreen();
    ScreenSectionRecord ReadLineBoard();

    // Smallest encoded sizes, used to check the counts before lists are allocated.
    static constexpr uint32_t kMinBoxDesignBytes = 12439;
    static constexpr uint32_t kMinScreenBoxBytes = 96;
    static constexpr uint32_t kMinLineBytes = 18;
    static constexpr uint32_t kMinLogicScreenBytes = 146;
    static constexpr uint32_t kMinLineBoardBytes = 21;

private:
    HUBRecord ReadHUB();
    ModuleLayoutRecord ReadModuleLayout();
    void ReadModulePositions(ScreenBoxItem& box);
    bool LargeScreen() const { return m_kind == ScreenFileKind::LargeScreen; }

    DesignStream& m_in;
    ScreenFileKind m_kind;
    MissingTemplateHandler m_onMissingTemplate;
};

}  // namespace design
