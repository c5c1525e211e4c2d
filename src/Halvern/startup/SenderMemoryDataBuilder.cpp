/*
 * Fills the per-port memory blocks, the video block and the receiver entry tables in one pass over
 * the screen groups. BuildSenderMemoryData drives it: it settles the video values, writes what
 * both ports share, adds each group's part, then closes the port blocks with their CRC. The video
 * block and entry tables follow and don't affect that CRC. Results go into the shared images
 * object, while the settled values are stored in the controller state.
 */
#include "Halvern/startup/SenderMemoryDataBuilder.h"

#include "Halvern/link/ByteOrder.h"
#include "Halvern/link/CardAddress.h"
#include "Halvern/link/I2C_COMMAND.h"
#include "platform/CodePage.h"
#include "platform/LedCardFirmware.h"

#include <algorithm>
#include <vector>

namespace {

constexpr int kAllCards = 255;

// With three groups, groups 1 and 2 both land on port 1. The later one replaces the port's
// headers, count and group value, whereas the entry tables gather the boxes of both.
int PortOfGroup(size_t group)
{
    return group == 0 ? 0 : 1;
}

}  // namespace

std::array<uint8_t, 16> SenderMemoryDataBuilder::PortCommandHeader(uint8_t service, uint32_t address, uint16_t dataSize,
                                                                   int port, uint16_t deviceNumber, uint32_t groupValue)
{
    // Any non-zero group value counts as configured; its size has no influence on the addresses.
    const int configured = groupValue != 0 ? 1 : 0;
    I2C_COMMAND header;
    header.version = ledcard::kPacketVersion;
    header.service = service;
    header.target = MakeReceiverAddress(port, kAllCards, deviceNumber, configured);
    header.dataAddress = address;
    header.dataSize = dataSize;
    header.source = MakeSourceAddress(port, deviceNumber, configured);
    return header.Encode();
}

std::string SenderMemoryDataBuilder::NarrowScreenName(const std::wstring& name)
{
    // The name is cut before the conversion, so the limit counts wide characters. In a double-byte
    // code page the result can have more bytes than that.
    return platform::WideToAnsiString(
        std::wstring_view(name).substr(0, std::min(name.size(), ControlDialogState::kScreenNameLength)));
}

void SenderMemoryDataBuilder::BuildSenderMemoryData(const std::vector<LogicScreenGroup>& groups,
                                                    const std::list<BoxDesignRecord>& designs, uint16_t deviceNumber)
{
    // Must come before FillVideoBlock, which reads the settled yn, xn and hid.
    m_state.videoValues = SettleVideoValues(m_state.videoParameters, m_state.frameMode, m_state.frameRateHz);
    // Clearing both marks lets a port without a group in this build be told from one whose group
    // value is really 0.
    m_images.portGroupValue = {};
    m_images.portGroupValueSet = {};

    const std::string name = NarrowScreenName(m_state.screenName);
    for (PortMemoryBlock& block : m_images.portBlocks) {
        PortMemoryBlock::WriteName(block.data(), name);
        PortMemoryBlock::WriteText(block.data(), m_state.textArea.data(), PortMemoryBlock::kTextFieldSize);
        PortMemoryBlock::WriteFixedEntries(block.data(), kFixedEntryMark, kFixedEntryValues[0], kFixedEntryValues[1]);
    }

    for (size_t g = 0; g < groups.size(); ++g)
        FillPortBlock(PortOfGroup(g), groups[g], deviceNumber);

    // The CRC has to be the last write to a port block; a change made after it would leave the
    // block with a stale CRC.
    for (PortMemoryBlock& block : m_images.portBlocks)
        PortMemoryBlock::WriteCrc(block.data());

    FillVideoBlock();
    FillEntryTables(groups, designs);
}

void SenderMemoryDataBuilder::FillPortBlock(int port, const LogicScreenGroup& group, uint16_t deviceNumber)
{
    const size_t p = static_cast<size_t>(port);
    const uint32_t groupValue = group.GroupValue();
    m_images.portGroupValue[p] = groupValue;
    m_images.portGroupValueSet[p] = true;

    uint8_t* block = m_images.portBlocks[p].data();
    const size_t written = PortMemoryBlock::WriteElementEntries(block, group.elements);
    // The count includes the two fixed entries written for both ports beforehand, so 5 element
    // entries give 7 and a group without elements gives 2.
    PortMemoryBlock::WriteCount(block, static_cast<uint32_t>(written + 2));

    const uint8_t services[3] = {kServicePortReset, ledcard::kPacketServiceWrite, ledcard::kPacketServiceWrite};
    for (size_t i = 0; i < 3; ++i) {
        const auto header = PortCommandHeader(services[i], kHeaderAddresses[i], 0, port, deviceNumber, groupValue);
        std::copy(header.begin(), header.end(), block + PortMemoryBlock::kHeadersOffset + PortMemoryBlock::kHeaderSize * i);
    }
    // Only port 0's header announces data; port 1's has a data size of 0.
    m_images.video.headers[p] =
        PortCommandHeader(ledcard::kPacketServiceWrite, DialogVideoBlock::kHeaderAddress,
                          port == 0 ? DialogVideoBlock::kPort0DataSize : 0, port, deviceNumber, groupValue);
}

void SenderMemoryDataBuilder::FillVideoBlock()
{
    uint8_t* video = m_images.video.bytes.data();
    // The cast keeps the bit pattern of negative offsets: -2 is stored as FF FE.
    const auto put = [video](size_t at, int16_t value) { halvern::PutBe16(video + at, static_cast<uint16_t>(value)); };
    // The row offset fills the first two words. Bytes 12 to 31 aren't written by this method.
    put(0, m_state.offsetRow);
    put(2, m_state.offsetRow);
    put(4, m_state.offsetP0Y);
    put(6, m_state.offsetP0X);
    put(8, m_state.offsetP1Y);
    put(10, m_state.offsetP1X);
    halvern::PutBe16(video + 32, m_state.videoValues.yn);
    halvern::PutBe16(video + 34, m_state.videoValues.xn);
    video[36] = m_state.avFlag;
    video[37] = 0;
    halvern::PutBe16(video + 38, m_state.videoValues.hid);

    m_images.zeroArea.fill(0);
    m_images.fiveRow = SenderMemoryImages::kFiveRow;
}

void SenderMemoryDataBuilder::FillEntryTables(const std::vector<LogicScreenGroup>& groups,
                                              const std::list<BoxDesignRecord>& designs)
{
    // A std::list has no index access, so the designs are laid out by position for the box links.
    // The pointers refer to the caller's list and are used only during this call.
    const std::vector<const BoxDesignRecord*> byIndex = [&designs] {
        std::vector<const BoxDesignRecord*> list;
        for (const BoxDesignRecord& design : designs)
            list.push_back(&design);
        return list;
    }();
    // Both tables are cleared once before the loop and not per group, since a later group adds to
    // the table that group 1 has already filled.
    for (ReceiverEntryTable& table : m_images.entryTables)
        table.Clear();
    for (size_t g = 0; g < groups.size(); ++g) {
        ReceiverEntryTable& table = m_images.entryTables[static_cast<size_t>(PortOfGroup(g))];
        for (const auto& screen : groups[g].screens) {
            for (const LogicScreenBoxRecord& box : screen->boxes) {
                // With 3 designs the valid links are 0 to 2. A negative or larger link passes a
                // null design, but the box is still entered and its original link value handed on.
                const bool linked = box.designLink >= 0 && static_cast<size_t>(box.designLink) < byIndex.size();
                table.Fill(box, linked ? byIndex[static_cast<size_t>(box.designLink)] : nullptr, box.designLink);
            }
        }
    }
}
