#pragma once
// The three check modes of the run-mode cycle, each a port walk followed by its
// own check for every connected card in mode 0 after the template CRC comparison:
// - box template: the card's template match for its type's template number, the
//   template mirror state, and after the port the upload of the box template data
//   (0x280000) per type to the cards that lack it;
// - gamma: the start-up markers, display switch, gamma codes and gamma version,
//   brightness (the automatic brightness's while it is in force), the table bytes
//   V1/V2, the by-pixel value S1 and the disconnect line (W and S2) against the
//   box's stored card data, rewriting what differs (the register block and, with
//   FLASH/AutoSaveStartSettingData, the start-up areas mirrored into flash). A card
//   of another gamma version keeps its codes: the box takes version and codes.
//
// What the box's stored card data holds for the gamma check: gamma and brightness
// codes; V1 = value3 and V2 = value4 (the four table bytes the sending card keeps
// for register 0xCA00000C); S1 = the connection-order byte (the entry of the
// sending card's table for the by-pixel register); S2 = value9, the disconnect-line
// mode; W is the controller's line timing word.
// - CRC: the box number text of the stored card data against the card's block at
//   0x1FF000.
// Run with the device lock held.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class LinkModeContext;
struct BoxTypeData;
struct LogicScreenBoxRecord;
struct ReceiverCardInfo;
struct ReceiverParameterBlock;

class CheckModes {
public:
    static constexpr uint32_t kMarkerA = 0xCC0;
    static constexpr uint32_t kMarkerB = 0x09090909;
    static constexpr uint32_t kNumberTextAddress = 0x1FF000;
    static constexpr size_t kNumberTextSize = 512;

    explicit CheckModes(LinkModeContext& context) : m_context(context) {}

    int CheckBoxTemplateMode();
    int CheckGammaMode();
    int CheckCrcMode();

    // The 512-byte number text block: 0xAA, then eight bytes of two decimal digits
    // each, the sixteenth digit first.
    static std::vector<uint8_t> NumberTextBlock(const std::wstring& text);

    // What the gamma check wants a card to hold.
    struct StartupValues {
        std::array<uint8_t, 3> gamma{};
        std::array<uint8_t, 3> brightness{};
        std::array<uint8_t, 4> table{};
        uint8_t s1 = 0;
        uint8_t s2 = 0;
        uint16_t w = 0;
        bool displayOn = true;
    };
    // The register 0xCA00000C / SDRAM 0x223000 form of V1 and V2.
    static std::array<uint8_t, 4> TableBytes(const ReceiverParameterBlock& entry);
    // The 36-byte register block: the card's registers as it reported them, the
    // fields of the mask's bits replaced by the wanted values.
    static std::array<uint8_t, 36> RegisterBlock(const ReceiverCardInfo& info, const StartupValues& wanted,
                                                 uint32_t mask);

private:
    enum class Mode { Template, Gamma, Crc };
    int Run(Mode mode);
    uint32_t CheckCard(Mode mode, int port, LogicScreenBoxRecord& box, const ReceiverCardInfo& info);
    uint32_t CheckTemplate(int port, LogicScreenBoxRecord& box, const ReceiverCardInfo& info);
    uint32_t CheckGamma(int port, LogicScreenBoxRecord& box, const ReceiverCardInfo& info);
    void CheckNumberText(int port, LogicScreenBoxRecord& box);
    void UploadTemplates(int port);

    LinkModeContext& m_context;
    bool m_finished = false;
    bool m_entryChanged = false;  // the gamma check took a card's codes into its box
    std::vector<const BoxTypeData*> m_uploads;
};
