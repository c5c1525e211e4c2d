/*
 * Starts a sending card by device type, under one hold of the device lock. InitMCB loads the
 * offset settings, picks the type's start routine and turns its result code into the return value,
 * m_lastErrorCode and the run and ready flags. Types 1, 2 and 3 write an image to kStartupAddress
 * in 512-byte pieces, and type 1 then also rewrites flash sectors. Type 0 sends image command
 * data, offsets and port buffers instead. The routines share m_tables and the core's memory data,
 * which have to be built before they are written.
 */
#include "Halvern/startup/SenderStartup.h"

#include "Halvern/files/ControllerIdText.h"
#include "Halvern/link/ByteOrder.h"
#include "Halvern/link/LinkOperationState.h"
#include "Halvern/link/MCBLinkCore.h"
#include "Halvern/startup/SenderFlashCopy.h"
#include "Halvern/startup/SenderParameterWriter.h"
#include "common/SupportHelpers.h"
#include "platform/AtomicFile.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <mutex>

namespace {

const TracePosition kTrace{__FILE__, __LINE__, TRACE_LEVEL_EXCEPTION};
constexpr uint16_t kPiece = 512;

bool ReadWholeFile(const std::filesystem::path& path, std::vector<uint8_t>& bytes)
{
    std::string read;
    // An unset path counts as unreadable, so callers move on to their next source.
    if (path.empty() || !platform::ReadWholeFile(path, read))
        return false;
    bytes.assign(read.begin(), read.end());
    return true;
}

}  // namespace

SenderStartup::SenderStartup(MCBLinkCore& core, LinkOperationState& state, ILinkSettingsStore& settings)
    : m_core(core), m_state(state), m_settings(settings), m_tableSync(core, state, m_tables),
      m_imageWriter(core, state), m_offsetWriter(core, state)
{
}

// Sends whole pieces only, so size must be a multiple of kPiece; otherwise the last piece would
// read past the data. The 3072 bytes of type 1 make six pieces.
bool SenderStartup::WritePieces(uint32_t address, const uint8_t* data, size_t size)
{
    for (size_t at = 0; at < size; at += kPiece) {
        if (!m_core.Transport().write_data(address + static_cast<uint32_t>(at), data + at, kPiece))
            return false;
    }
    return true;
}

int SenderStartup::InitMCB()
{
    m_state.runFlag = true;
    std::lock_guard<std::recursive_mutex> lock(m_core.DeviceLock());
    // Cleared before any step runs, so a failed start leaves the board marked not ready.
    m_state.boardReady = false;
    m_lastErrorCode = 0;
    OffsetSettings::Load(m_settings, m_core.DialogState());

    int code = 0;
    switch (m_core.DeviceType()) {
    case 1:
        code = StartType1();
        break;
    case 2:
        code = StartType2Or3(false);
        break;
    case 3:
        code = StartType2Or3(true);
        break;
    default:
        code = StartType0();
        break;
    }
    // Written in whole or in part: the detection reads the port target flags again.
    ++m_state.cardStarts;
    if (code != 0) {
        m_lastErrorCode = code;
        WriteTraceA(kTrace, "[INITMCB] initmcb failed lasterrorcode [%d]", code);
        m_state.runFlag = false;
        return 0;
    }
    m_state.boardReady = true;
    return 1;
}

// Needs the core's memory images, so StartType1 calls BuildSenderMemoryData first. The frame mode
// goes in after the video block, whose copy would otherwise overwrite it. The headers end at 2144;
// the rest of the image stays 0.
void SenderStartup::ComposeType1Image()
{
    const SenderMemoryImages& images = m_core.MemoryImages();
    std::array<uint8_t, LinkOperationState::kStartupImageSize>& image = m_state.startupImage;
    image.fill(0);
    std::memcpy(image.data(), images.portBlocks[0].data(), PortMemoryBlock::kSize);
    std::memcpy(image.data() + PortMemoryBlock::kSize, images.portBlocks[1].data(), PortMemoryBlock::kSize);
    std::memcpy(image.data() + SenderOffsetWriter::kKeptCopyOffset, images.video.bytes.data(), DialogVideoBlock::kSize);
    // The card reads its frame mode where the video block repeats the row offset.
    halvern::PutBe16(image.data() + SenderOffsetWriter::kKeptCopyOffset, m_core.DialogState().frameMode);
    for (size_t port = 0; port < 2; ++port)
        std::memcpy(image.data() + kHeaderOffsets[port], images.video.headers[port].data(), 16);
}

int SenderStartup::StartType1()
{
    m_tableSync.BuildSenderScreenTables(false);
    m_core.BuildSenderMemoryData();
    ComposeType1Image();
    const uint8_t* image = m_state.startupImage.data();
    // A failure here returns before any flash sector is touched.
    if (!WritePieces(kStartupAddress, image, kType1Written)) {
        WriteTraceA(kTrace, "Init MCB Failed - [%d]!!!", m_core.DeviceType());
        return 2000;
    }
    // The 64 bytes stop at 2112, just before the receiving-card headers, which therefore do not
    // reach flash.
    const SenderScreenTables::Table area = SenderScreenTables::CheckedBlock(image + 2048, 64);
    const SenderScreenTables::Table screen =
        SenderScreenTables::CheckedBlock(m_tables.screenBlock.data(), m_tables.screenBlock.size());
    struct Sector {
        uint32_t sector;
        const uint8_t* data;
        int code;
    } const sectors[] = {
        {0x100, image, 2001},
        {0x101, image + 1024, 2001},
        {0x102, area.data(), 2002},
        {0x110, m_tables.portTables[0].data(), 2003},
        {0x111, m_tables.portTables[1].data(), 2004},
        {0x112, screen.data(), 2004},
    };
    // A sector that cannot be erased or written does not stop the others, but the
    // card would start from stale flash after its next power cycle: the start-up fails.
    SenderFlashCopy copy(m_core.Sender());
    int failed = 0;
    for (const Sector& s : sectors) {
        const FlashCopyResult result = copy.Rewrite(s.sector, s.data, 1024);
        if (result != FlashCopyResult::Written) {
            WriteTraceA(kTrace, "Init MCB: flash sector 0x%X not written", s.sector);
            // The first failure decides the code: if sectors 0x101 and 0x110 both fail, the result
            // is 2001. Sectors 0x111 and 0x112 share 2004, and only the trace tells them apart.
            if (failed == 0)
                failed = s.code;
        }
    }
    return failed;
}

std::vector<uint8_t> SenderStartup::BuildColourBuffer() const
{
    std::vector<uint8_t> colour(kColourBufferSize, 0);
    for (const std::filesystem::path& path : {m_colourFiles.controllerCorrection, m_colourFiles.userDefaultCorrection}) {
        std::vector<uint8_t> bytes;
        if (!ReadWholeFile(path, bytes))
            continue;
        // A shorter file fills the front and leaves zeros up to 1541, while bytes 1542-1544 become
        // 0xFF even if the file reached them. A file of 1545 bytes or more supplies those three
        // itself, and anything beyond is dropped.
        if (bytes.size() < kColourBufferSize) {
            std::copy(bytes.begin(), bytes.end(), colour.begin());
            std::fill(colour.begin() + 1542, colour.end(), uint8_t{0xFF});
        } else {
            std::copy(bytes.begin(), bytes.begin() + kColourBufferSize, colour.begin());
        }
        return colour;
    }
    // Without a correction file the buffer is put together from the two gamma tables: positive at
    // 0-511, negative at 512-1535. A table of any other size is ignored and its range stays 0, as
    // do bytes 1536-1541.
    std::fill(colour.begin() + 1542, colour.end(), uint8_t{0xFF});
    std::vector<uint8_t> bytes;
    if (ReadWholeFile(m_colourFiles.negativeGamma, bytes) && bytes.size() == 1024)
        std::copy(bytes.begin(), bytes.end(), colour.begin() + 512);
    if (ReadWholeFile(m_colourFiles.positiveGamma, bytes) && bytes.size() == 512)
        std::copy(bytes.begin(), bytes.end(), colour.begin());
    return colour;
}

// Reverses the byte order of the small values: 1, 2, 3, 4 at 1536-1539 land as 4, 3, 2, 1 at 2060.
// The tables keep their order and end at 4096, so block0 must hold at least that many bytes and
// the colour buffer all 1545.
void SenderStartup::PlaceColourBuffer(const std::vector<uint8_t>& c, std::vector<uint8_t>& block0)
{
    const uint8_t words[12] = {c[1539], c[1538], c[1537], c[1536], 0, 0, c[1541], c[1540], 0, c[1544], c[1543], c[1542]};
    std::copy(std::begin(words), std::end(words), block0.begin() + 2060);
    std::copy(c.begin(), c.begin() + 512, block0.begin() + 2560);
    std::copy(c.begin() + 512, c.begin() + 1536, block0.begin() + 3072);
}

int SenderStartup::StartType2Or3(bool withColour)
{
    m_core.InitSenderRamData();
    SenderMemoryData& memory = m_core.MemoryData();
    if (m_loadParameters)
        m_loadParameters();
    else
        SenderParameterWriter(m_core, m_settings, ControllerSection(m_core.DialogState().deviceKey, L"Parameter"))
            .LoadSenderParameters();
    // Copied after the parameters are loaded, so the image includes them. The colour data goes
    // into this copy, and the memory data takes it over only once the card has accepted every
    // piece.
    std::vector<uint8_t> block = memory.blocks[0];
    if (withColour)
        PlaceColourBuffer(BuildColourBuffer(), block);
    if (!WritePieces(kStartupAddress, block.data(), block.size())) {
        WriteTraceA(kTrace, "Init MCB Failed - [%d]!!!", m_core.DeviceType());
        return 2000;
    }
    if (withColour)
        memory.SetBlock(0, block);
    return 0;
}

int SenderStartup::StartType0()
{
    // The steps run in order and the first failure ends the start, each with its own code from
    // 1000 to 1003.
    m_tableSync.BuildSenderScreenTables(true);
    if (m_imageWriter.WritePXImageCMD() == 0)
        return 1000;
    if (m_offsetWriter.WriteControlRegisterCMD(true) == 0)
        return 1001;
    // With no line boards nothing is sent here, and the start goes on to the VGA parameters.
    for (size_t i = 0; i < m_state.lineBoards.size(); ++i) {
        const uint32_t address = kSendBufferAddress[i == 1 ? 1 : 0];
        if (m_imageWriter.WritePortSendBuffer(static_cast<int>(i), address) == 0)
            return 1002;
    }
    if (!m_core.ReadVGAParameter())
        return 1003;
    return 0;
}
