#pragma once
// The three check modes of the run-mode cycle, each a port walk followed by its
// own check for every connected card in mode 0 after the template CRC comparison:
// - box template: the card's template match for its type's template number, the
//   template mirror state, and after the port the upload of the box template data
//   (0x280000) per type to the cards that lack it;
// - gamma: the start-up markers, display switch, gamma and brightness codes against
//   the box's stored card data, rewriting what differs (registers and, with
//   FLASH/AutoSaveStartSettingData, the start-up areas mirrored into flash);
// - CRC: the box number text of the stored card data against the card's block at
//   0x1FF000.
// Run with the device lock held.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class LinkModeContext;
struct BoxTypeData;
struct LogicScreenBoxRecord;
struct ReceiverCardInfo;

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
    std::vector<const BoxTypeData*> m_uploads;
};
