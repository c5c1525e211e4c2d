/*
 * Composes the parameter sector image in memory from the dialog state, the screen groups and the
 * logo file, without any device access. The video values are settled first because the video block
 * is filled from them. Both port blocks get the same name, text and fixed entries, then their own
 * element entries. The optional file copy is written last so that it holds the finished image.
 */
#include "Halvern/startup/SenderRamInitialiser.h"

#include "Halvern/carddata/NoSignalLogo.h"
#include "Halvern/link/ByteOrder.h"
#include "Halvern/startup/PortMemoryBlock.h"
#include "Halvern/startup/SenderMemoryDataBuilder.h"
#include "platform/AtomicFile.h"
#include "platform/UserFiles.h"

#include <string_view>

void SenderRamInitialiser::FillVideoParameterBlock(uint8_t* block, const ControlDialogState& state)
{
    // The index counts 16-bit words, so word 16 starts at byte 32 of the block, which is 0x820 in
    // the image. Words that are not set here keep their contents.
    const auto word = [block](size_t index, uint16_t value) { halvern::PutBe16(block + 2 * index, value); };
    word(0, state.frameMode);
    // The casts keep the bit pattern of a negative offset: -1 goes out as FF FF.
    word(1, static_cast<uint16_t>(state.offsetRow));
    word(2, static_cast<uint16_t>(state.offsetP0Y));
    word(3, static_cast<uint16_t>(state.offsetP0X));
    word(4, static_cast<uint16_t>(state.offsetP1Y));
    word(5, static_cast<uint16_t>(state.offsetP1X));
    word(16, state.videoValues.yn);
    word(17, state.videoValues.xn);
    // This is byte 36, the high half of word 18, between xn and hid.
    block[kAvFlagOffset - kVideoOffset] = state.avFlag;
    block[kAvFlagOffset - kVideoOffset + 1] = 0;
    word(19, state.videoValues.hid);
}

bool SenderRamInitialiser::InitSenderRamData(std::vector<uint8_t>& image, const std::vector<LogicScreenGroup>& groups,
                                             const RamInitSettings& settings, const std::string& programFolder)
{
    // The image is only ever enlarged, so the fixed offsets below stay inside it.
    if (image.size() < kImageSize)
        image.resize(kImageSize, 0);
    m_state.videoValues = SettleVideoValues(m_state.videoParameters, m_state.frameMode, m_state.frameRateHz);

    uint8_t* ports[2] = {image.data(), image.data() + kPort1Offset};
    const std::string name = SenderMemoryDataBuilder::NarrowScreenName(m_state.screenName);
    for (uint8_t* block : ports) {
        PortMemoryBlock::WriteName(block, name);
        PortMemoryBlock::WriteText(block, m_state.textArea.data(), kSectorTextSize);
    }

    const bool flagTaken = settings.enabled && settings.flagRead;
    if (flagTaken)
        halvern::PutLe32(image.data() + kInitFlagOffset, settings.initFlag);

    for (uint8_t* block : ports)
        PortMemoryBlock::WriteFixedEntries(block, kFixedEntryMark, kFixedEntryValues[0], kFixedEntryValues[1]);
    // Group 0 belongs to port 0, and any further group goes to port 1.
    for (size_t g = 0; g < groups.size(); ++g)
        PortMemoryBlock::WriteElementEntries(ports[g == 0 ? 0 : 1], groups[g].elements);

    FillVideoParameterBlock(image.data() + kVideoOffset, m_state);
    NoSignalLogo::ConvertLogoFile(programFolder, m_state.deviceKey, image.data() + kLogoOffset);

    // False here means that no copy was asked for. The image itself is complete.
    if (!flagTaken)
        return false;
    const std::string_view bytes(reinterpret_cast<const char*>(image.data()), kImageSize);
    return platform::WriteFileAtomically(platform::UserPathOf(programFolder, kCopyFile), bytes);
}
