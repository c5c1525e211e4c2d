/*
 * Keeps the parameter sector image (block 0) and the detection block (block 1) of the sender
 * memory data in step with the card's flash and the settings section. Every public writer first
 * checks the device type, then opens a DeviceTransaction, changes the image in memory, sends it
 * and reports the result. A sector is skipped when its check value is unchanged and its status
 * word says the flash is equal. Flag and mode changes are rolled back in memory if the card
 * refuses them, and settings are stored only after the card took the data.
 */
#include "Halvern/startup/SenderParameterWriter.h"

#include "Halvern/carddata/NoSignalLogo.h"
#include "Halvern/files/OffsetSettings.h"
#include "Halvern/files/VideoParameterTable.h"
#include "Halvern/link/DeviceTransaction.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/startup/SenderRamInitialiser.h"
#include "common/SupportHelpers.h"

#include <QImage>

#include <algorithm>

#include <cwchar>
#include <filesystem>

namespace {

const TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_INFO};
constexpr int kParameterBlock = 0;
constexpr int kDetectBlock = 1;
constexpr uint32_t kPiece = 256;
// The 1024-byte logo goes to the card's memory in two pieces of this size, while flash data goes
// in pieces of kPiece bytes.
constexpr size_t kLogoPiece = 512;

// One byte of the detection block: the high nibble's key (stored whole), the low
// nibble's key (OR-ed in) and what a missing high key stands for.
struct SwitchPair {
    int byte;
    const wchar_t* highKey;
    const wchar_t* lowKey;
    unsigned highMissing;
};
// LoadDetectParameters and the storing loop of WriteSenderParameters both run over this table.
// WriteSenderParameters and GetDetectConfig address bytes 4 to 7 directly, so a changed row needs
// the same change there.
constexpr SwitchPair kPairs[4] = {
    {4, L"mcu_bpv_enable", L"mcu_standby_image", 0xA0},
    {5, L"mcu_ep", L"mcu_settingparameter", 0x00},
    {6, L"mcu_mt", L"mcu_offset", 0xA0},
    {7, L"mcu_lum", L"mcu_gma", 0xA0},
};

}  // namespace

// The callers turn false into different results: the flag and mode writers report success because
// there is nothing to do, while the detection functions return 0.
bool SenderParameterWriter::TypeKeepsParameters() const
{
    return m_core.DeviceType() == 2 || m_core.DeviceType() == 3;
}

std::wstring SenderParameterWriter::Read(const wchar_t* key) const
{
    std::wstring value;
    // A key that cannot be read and a key stored empty look the same to the caller, so both get
    // the caller's value for a missing key.
    if (!m_settings.Read(m_section, key, value))
        value.clear();
    return value;
}

void SenderParameterWriter::LoadDetectParameters()
{
    std::vector<uint8_t>& block = m_core.MemoryData().blocks[kDetectBlock];
    // Only empty text yields the missing value. Text that is present but does not start with a
    // number becomes 0, because wcstol finds no digits.
    auto number = [&](const wchar_t* key, unsigned missing) {
        const std::wstring text = Read(key);
        return text.empty() ? missing : static_cast<unsigned>(std::wcstol(text.c_str(), nullptr, 10));
    };
    block[3] = static_cast<uint8_t>(number(L"mcu_detect_flag", 5));
    for (const SwitchPair& pair : kPairs) {
        // The keys hold ready-made nibble values in decimal, so they are combined without a shift.
        // With mcu_bpv_enable "160" and mcu_standby_image missing, byte 4 becomes 0xA0 | 0x0A =
        // 0xAA.
        block[static_cast<size_t>(pair.byte)] =
            static_cast<uint8_t>(number(pair.highKey, pair.highMissing) | number(pair.lowKey, 0x0A));
    }
}

void SenderParameterWriter::LoadSenderParameters()
{
    SenderMemoryData& memory = m_core.MemoryData();
    // Starts at block 1, so the parameter sector image in block 0 keeps its contents.
    for (int k = kParameterBlock + 1; k < SenderMemoryData::kBlockCount; ++k) {
        std::vector<uint8_t>& block = memory.blocks[static_cast<size_t>(k)];
        std::fill(block.begin(), block.end(), uint8_t{0});
    }
    // Has to follow the clearing loop, which would otherwise wipe the detection bytes again.
    LoadDetectParameters();
    m_core.Tables().FillReceiverTables(m_core.LogicScreenGroups());
    // Comes last because the check values must cover the final contents of the blocks. Later
    // writes compare against them to decide whether the flash needs a rewrite.
    memory.ResetForInitialisation();
}

bool SenderParameterWriter::WriteParameterSector()
{
    SenderMemoryData& memory = m_core.MemoryData();
    const std::vector<uint8_t>& image = memory.blocks[kParameterBlock];
    uint16_t& state = memory.usFlashStatus[kParameterBlock];
    const uint32_t check = memory.ComputeCheckValue(kParameterBlock);
    // A changed image cancels an earlier "equal" status. An unchanged image keeps its status, so a
    // sector left half done by a failed attempt is still rewritten on the next call.
    if (check != memory.checkValue[kParameterBlock]) {
        memory.checkValue[kParameterBlock] = check;
        state = kFlashNotCompared;
    }
    // The flash already holds this image: the sector is not worn by a rewrite.
    if (state == kFlashEqual)
        return true;
    SenderCardTransactions& sender = m_core.Sender();
    // The status is moved on before each device step. If the erase or a piece fails, it stays at
    // erasing or writing and never reads as equal.
    state = kFlashErasing;
    if (!sender.SendSenderControlCode(kParameterSector)) {
        WriteTraceA(kTrace, "[E] failed to init erase flash data");
        return false;
    }
    state = kFlashWriting;
    // The division drops a remainder, so the image size must be a multiple of 256. For 4096 bytes
    // this gives 16 pieces, from 0x81000 to 0x81F00.
    for (uint32_t piece = 0; piece < image.size() / kPiece; ++piece)
        if (!sender.WriteSenderData(image.data() + piece * kPiece, kPiece, kParameterSector * 4096 + piece * kPiece)) {
            WriteTraceA(kTrace, "[W] failed to init write flash data");
            return false;
        }
    state = kFlashEqual;
    return true;
}

// A failed store is only traced. The card already holds the value at this point, so the writer's
// result stays a success.
void SenderParameterWriter::Store(const wchar_t* key, unsigned value, const char* failure)
{
    if (!m_settings.Write(m_section, key, std::to_wstring(value)))
        WriteTraceA(kTrace, "%s", failure);
}

bool SenderParameterWriter::WriteAvFlag(bool on)
{
    if (!TypeKeepsParameters())
        return true;
    DeviceTransaction transaction(m_core);
    std::vector<uint8_t>& image = m_core.MemoryData().blocks[kParameterBlock];
    const uint8_t av = on ? kAvOn : 0;
    // Both old values are taken before anything changes, because the image byte and the dialog's
    // flag are separate copies and may differ.
    const uint8_t before = m_core.DialogState().avFlag;
    const uint8_t imageBefore = image[kAvFlagOffset];
    image[kAvFlagOffset] = av;
    m_core.DialogState().avFlag = av;
    if (!WriteVideoBlockAndSector()) {
        // A refused write leaves the flag the dialog reports as it was, so that the
        // same change can be asked for again.
        image[kAvFlagOffset] = imageBefore;
        m_core.DialogState().avFlag = before;
        return false;
    }
    Store(L"AVFlag", av, "[W] SetUserSetting avflag failed ");
    return true;
}

bool SenderParameterWriter::WriteVideoBlockAndSector()
{
    // The card's memory is sent first, and the sector is not touched if that fails. The memory
    // write happens even when WriteParameterSector then finds the flash equal.
    const std::vector<uint8_t>& image = m_core.MemoryData().blocks[kParameterBlock];
    // No message of its own: the caller's result tells.
    if (!m_core.Transport().write_data(kVideoBlockAddress, image.data() + kVideoBlockOffset, kVideoBlockSize))
        return false;
    return WriteParameterSector();
}

// Sets the frame mode, derives the matching video values and rebuilds the video block from the
// dialog state. The rebuilt block also carries the current offsets and AV flag, so those go out
// with the mode.
bool SenderParameterWriter::WriteFMode(uint16_t mode)
{
    if (!TypeKeepsParameters())
        return true;
    DeviceTransaction transaction(m_core);
    ControlDialogState& state = m_core.DialogState();
    std::vector<uint8_t>& image = m_core.MemoryData().blocks[kParameterBlock];
    const uint16_t modeBefore = state.frameMode;
    const VideoValues valuesBefore = state.videoValues;
    // A copy of all 64 bytes is needed for the way back, since the fill below changes more than
    // the mode word.
    const std::vector<uint8_t> blockBefore(image.begin() + kVideoBlockOffset,
                                           image.begin() + kVideoBlockOffset + kVideoBlockSize);
    state.frameMode = mode;
    // Needs the new mode already in the state, because the values are settled for that mode. The
    // fill below then reads both from the state.
    state.videoValues = SettleVideoValues(state.videoParameters, state.frameMode, state.frameRateHz);
    SenderRamInitialiser::FillVideoParameterBlock(image.data() + kVideoBlockOffset, state);
    if (!WriteVideoBlockAndSector()) {
        // As for the flag: the mode the dialog reports stays the one it had.
        state.frameMode = modeBefore;
        state.videoValues = valuesBefore;
        std::copy(blockBefore.begin(), blockBefore.end(), image.begin() + kVideoBlockOffset);
        return false;
    }
    Store(L"FMode", mode, "[W] SetUserSetting FMode failed ");
    return true;
}

// Turns the configuration into bytes 3 to 7 of the detection block, writes its sector when needed
// and then stores the nine keys. Returns 1 when the flash holds the block, also when no write was
// necessary, and 0 for other device types or a failed write.
int SenderParameterWriter::WriteSenderParameters(const DetectConfig& config)
{
    if (!TypeKeepsParameters())
        return 0;
    DeviceTransaction transaction(m_core);
    SenderMemoryData& memory = m_core.MemoryData();
    std::vector<uint8_t>& block = memory.blocks[kDetectBlock];
    static constexpr uint8_t kModeBytes[3] = {10, 5, 0};
    // Modes 0, 1 and 2 become 10, 5 and 0, and a larger mode counts as mode 0. GetDetectConfig
    // holds the reverse mapping.
    block[3] = kModeBytes[config.mode < 3 ? config.mode : 0];
    // Any nonzero switch counts as on. High on and low off gives 0xA0, both on gives 0xAA.
    auto pair = [](uint32_t high, uint32_t low) {
        return static_cast<uint8_t>((high ? 0xA0 : 0) | (low ? 0x0A : 0));
    };
    block[4] = pair(config.bpv, config.standbyImage);
    block[5] = pair(config.ep, config.settingParameter);
    block[6] = pair(config.mt, config.offset);
    block[7] = pair(config.lum, config.gma);
    uint16_t& state = memory.usFlashStatus[kDetectBlock];
    const uint32_t check = memory.ComputeCheckValue(kDetectBlock);
    if (check != memory.checkValue[kDetectBlock]) {
        memory.checkValue[kDetectBlock] = check;
        state = kFlashNotCompared;
    }
    // Returns before the keys are stored, so an unchanged block leaves the settings as they are.
    if (state == kFlashEqual)
        return 1;
    state = kFlashReading;
    // The block is padded with zeros to one full piece. It must not be longer than 256 bytes, as
    // the copy does not check the room in the array.
    std::array<uint8_t, kPiece> piece{};
    std::copy(block.begin(), block.end(), piece.begin());
    state = kFlashErasing;
    if (!m_core.Sender().SendSenderControlCode(kDetectSector)) {
        WriteTraceA(kTrace, "[E] failed to init erase flash data");
        return 0;
    }
    state = kFlashWriting;
    if (!m_core.Sender().WriteSenderData(piece.data(), kPiece, kDetectSector * 4096)) {
        WriteTraceA(kTrace, "[W] failed to init write flash data");
        return 0;
    }
    state = kFlashEqual;
    // Values are stored in decimal, which is how LoadDetectParameters reads them: a high nibble
    // that is on is kept as "160", a low one as "10".
    Store(L"mcu_detect_flag", block[3], "[W] SetUserSetting mcu_detect_flag failed ");
    for (const SwitchPair& p : kPairs) {
        const uint8_t b = block[static_cast<size_t>(p.byte)];
        // Widening the key names the other way works character by character because the names in
        // kPairs are plain ASCII.
        const std::string high = "[W] SetUserSetting " + std::string(p.highKey, p.highKey + std::wcslen(p.highKey)) + " failed ";
        const std::string low = "[W] SetUserSetting " + std::string(p.lowKey, p.lowKey + std::wcslen(p.lowKey)) + " failed ";
        Store(p.highKey, b & 0xF0, high.c_str());
        Store(p.lowKey, b & 0x0F, low.c_str());
    }
    return 1;
}

// Answers from the block in memory without asking the card, so it reports what was last loaded or
// set there.
int SenderParameterWriter::GetDetectConfig(DetectConfig& config) const
{
    if (!TypeKeepsParameters())
        return 0;
    const std::vector<uint8_t>& block = m_core.MemoryData().blocks[kDetectBlock];
    switch (block[3]) {
    case 0: config.mode = 2; break;
    case 5: config.mode = 1; break;
    case 10: config.mode = 0; break;
    // An unknown mode byte leaves config.mode as the caller passed it in.
    default: break;
    }
    // One set bit of the mask is enough, so 0x80 or 0x20 also reads as on, not just 0xA0.
    config.bpv = (block[4] & 0xA0) != 0;
    config.standbyImage = (block[4] & 0x0A) != 0;
    config.ep = (block[5] & 0xA0) != 0;
    config.settingParameter = (block[5] & 0x0A) != 0;
    config.mt = (block[6] & 0xA0) != 0;
    config.offset = (block[6] & 0x0A) != 0;
    config.lum = (block[7] & 0xA0) != 0;
    config.gma = (block[7] & 0x0A) != 0;
    return 1;
}

// The caller must pass 1024 readable bytes, and the image must reach to its full 4096 bytes,
// because the logo fills its last quarter.
bool SenderParameterWriter::WriteAvLogo(const uint8_t* logo1024)
{
    if (m_core.DeviceType() != 2)
        return true;
    DeviceTransaction transaction(m_core);
    std::vector<uint8_t>& image = m_core.MemoryData().blocks[kParameterBlock];
    std::copy(logo1024, logo1024 + 1024, image.begin() + kLogoOffset);
    // The pieces go to 0xA70C00 and 0xA70E00. They are sent from the image, so the card's memory
    // and the flash sector get the same bytes.
    for (size_t piece = 0; piece < 2; ++piece)
        if (!m_core.Transport().write_data(kLogoAddress + static_cast<uint32_t>(piece * kLogoPiece),
                                           image.data() + kLogoOffset + piece * kLogoPiece, kLogoPiece)) {
            WriteTraceA(kTrace, "[M] failed to write_data dwAV_SRAM data");
            return false;
        }
    return WriteParameterSector();
}

bool SenderParameterWriter::WriteAvLogoFile(const std::string& programFolder, const std::array<uint8_t, 8>& deviceKey)
{
    // The type is checked before the file, so a missing logo file is no failure on cards that take
    // no logo.
    if (m_core.DeviceType() != 2)
        return true;
    const std::string path = NoSignalLogo::ExistingControllerLogoFile(programFolder, deviceKey);
    std::error_code error;
    // The overload with an error code does not throw, so a path that cannot be examined ends in
    // false like a missing file.
    if (!std::filesystem::exists(path, error))
        return false;
    const QImage picture(QString::fromStdString(path));
    std::array<uint8_t, NoSignalLogo::kSize> logo{};
    if (picture.isNull() || !NoSignalLogo::Convert(picture, logo.data()))
        return false;
    return WriteAvLogo(logo.data());
}
