#pragma once
// The pin table of a module's socket: one signal code per pin, the selected pin, the
// rules of assigning signals, the completeness check, the 40-byte signal map sent
// to the hardware and the socket section of the module driver file:
//
//   marker "094D7714-905C-4b37-AF57-DB3A8624D4AB" (36 bytes)
//   pins, scan rows                          u16 each
//   one code byte per pin, pin 0 first      0xFF: no signal
//
// The pins lie in two columns, even pins on the left:  0 1
//                                                      2 3
//                                                      4 5 ...

#include "common/design/lib/DesignStream.h"
#include "platform/Archive.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tesmara {

class SocketPins {
public:
    static constexpr const char* kMarker = "094D7714-905C-4b37-AF57-DB3A8624D4AB";
    static constexpr uint8_t kNoSignal = 0xFF;
    static constexpr int kSignalCount = 12;
    static constexpr int kFirstSignalCommand = 65537;  // signal index 0; 65548 is index 11
    static constexpr int kClearCommand = 65549;
    // The signals' commands by name (the socket page's buttons, in this order).
    static constexpr int kDataLineCommand = kFirstSignalCommand;       // code 0x0F
    static constexpr int kSignal0x10Command = kFirstSignalCommand + 1;
    static constexpr int kSignal0x2FCommand = kFirstSignalCommand + 2;
    static constexpr int kSignal0x3FCommand = kFirstSignalCommand + 3;
    static constexpr uint8_t kDataLine = 0x0F;
    static constexpr int kMaxDataLines = 25;

    // Index 0-11 to its code, anything else to 0xFF; and back (0xFF for codes without index).
    static uint8_t SignalIndexToCode(int index);
    static int SignalCodeToIndex(uint8_t code);

    // A new table of `pins` pins without signals; the selection is cleared.
    void Setup(uint16_t pins, uint16_t scans);
    uint16_t PinCount() const { return static_cast<uint16_t>(m_codes.size()); }
    uint16_t ScanCount() const { return m_scans; }
    uint8_t Code(int pin) const { return m_codes.at(static_cast<size_t>(pin)); }
    const std::vector<uint8_t>& Codes() const { return m_codes; }
    int Selection() const { return m_selection; }
    bool Select(int pin);

    // Gives the selected pin the signal of the command (65537-65548); false when
    // refused: no selection, a single signal another pin carries, or a data line
    // beyond the 25th.
    bool AssignSignal(int command);
    // Removes the selected pin's signal; false when it had none.
    bool ClearSignal();
    // Arrow keys (Qt::Key_Left/Up/Right/Down) move the selection within the two
    // columns, wrapping at the ends; false without pins.
    bool MoveSelection(int key);

    // Exactly one pin each with 0x10, 0x2F and 0x3F, at most one with each address
    // and row-driver signal and 0x90.
    bool IsComplete() const;

    // The hardware's signal map: per pin (at most 40) its code, replaced by the
    // chips' variants when `replace`, nibbles swapped; zeros after the last pin.
    std::array<uint8_t, 40> SignalMap(bool replace, uint32_t driverPolarity, uint32_t scanPolarity,
                                      int32_t scanType) const;

    void Write(platform::CArchive& out) const;
    // False (table unchanged) for a wrong marker, pin or scan counts out of range.
    bool Read(design::DesignStream& in);
    // The socket file (.mjk): ".MJK", three zero words, the section.
    std::string EncodeSocketFile() const;
    // Reads a socket file's bytes; false (table unchanged) when they are none.
    bool DecodeSocketFile(const std::string& bytes);

private:
    std::vector<uint8_t> m_codes;
    uint16_t m_scans = 0;
    int m_selection = -1;
};

}  // namespace tesmara
