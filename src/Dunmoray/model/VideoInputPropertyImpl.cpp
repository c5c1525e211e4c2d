/*
 * Holds a video-input item's capture parameters in memory and moves them to and from its record in
 * a solution file. Store and Load are the two halves of one format, and Serialize hands both to
 * StoreOrLoad, so a field added to one needs the same place in the other. The format block is the
 * costly part: an item gets memory for it when non-zero bytes arrive, and until then readers see a
 * shared zero block.
 */
#include "Dunmoray/model/VideoInputPropertyImpl.h"

#include "Dunmoray/model/CaptureDeviceCatalog.h"
#include "Dunmoray/model/RecordCodec.h"

#include <algorithm>
#include <cstring>
#include <string_view>

using platform::CArchive;

namespace {

// Two int32_t of four bytes each, as Store writes a pair.
constexpr uint64_t kRoutingPairBytes = 8;

// Serves both as the pattern AllZero compares with and as the block GetFormatBlock lends out for
// an item without one.
constexpr std::array<uint8_t, CVideoInputPropertyImpl::kFormatBlockSize> kZeroBlock{};

// At most a block's worth.
bool AllZero(std::string_view bytes) { return std::memcmp(bytes.data(), kZeroBlock.data(), bytes.size()) == 0; }

}  // namespace

CVideoInputPropertyImpl::CVideoInputPropertyImpl() { EnumerateDevices(); }

CVideoInputPropertyImpl::CVideoInputPropertyImpl(const CVideoInputPropertyImpl& other)
    : TEndRuleItemImpl(other),
      m_deviceName(other.m_deviceName),
      m_inputName(other.m_inputName),
      m_inputTypeName(other.m_inputTypeName),
      m_channel(other.m_channel),
      m_valueA(other.m_valueA),
      m_valueB(other.m_valueB),
      m_valueC(other.m_valueC),
      m_routing(other.m_routing),
      m_valueD(other.m_valueD),
      m_valuesEtoM(other.m_valuesEtoM),
      m_formatLength(other.m_formatLength),
      m_formatBlock(other.m_formatBlock ? std::make_unique<FormatBlock>(*other.m_formatBlock) : nullptr),
      m_valueN(other.m_valueN),
      m_deviceList(CCaptureDeviceCatalog::VideoDevices())
{
    // The lists are built here rather than assigned: a load makes thousands of copies
    // and should not read what it has not written yet.
    if (!m_deviceList.empty())
        m_deviceName = m_deviceList.front();
}

void CVideoInputPropertyImpl::EnumerateDevices()
{
    m_deviceList = CCaptureDeviceCatalog::VideoDevices();
    m_inputList.clear();
    m_channelList.clear();
    if (!m_deviceList.empty())
        m_deviceName = m_deviceList.front();
    if (!m_inputList.empty())
        m_inputName = m_inputList.front();
}

const std::array<uint8_t, CVideoInputPropertyImpl::kFormatBlockSize>& CVideoInputPropertyImpl::GetFormatBlock() const
{
    // The reference leads into the item's own block if it has one. A later SetFormatBlock
    // overwrites or frees that block, so a caller that needs the old bytes copies them first.
    return m_formatBlock ? m_formatBlock->bytes : kZeroBlock;
}

void CVideoInputPropertyImpl::GetChannelList(std::vector<std::wstring>& list) const
{
    // With no channels known the caller's list is left as it came, not emptied.
    if (!m_channelList.empty())
        list = m_channelList;
}

void CVideoInputPropertyImpl::SetFormatBlock(uint16_t length, const std::array<uint8_t, kFormatBlockSize>& block)
{
    m_formatLength = static_cast<uint16_t>(std::min<size_t>(length, kFormatBlockSize));
    const std::string_view bytes(reinterpret_cast<const char*>(block.data()), block.size());
    // The length is kept even when the block is dropped, since Store writes it and derives the
    // byte count from it: length 24 gives 1000 bytes, length 1024 none.
    if (AllZero(bytes)) {
        m_formatBlock.reset();
        return;
    }
    if (!m_formatBlock)
        m_formatBlock = std::make_unique<FormatBlock>();
    m_formatBlock->bytes = block;
}

int CVideoInputPropertyImpl::OnNotify(int msg, WPARAM, LPARAM lparam)
{
    switch (msg) {
    case NOTIFY_PROPERTY_CHANGED:
    case NOTIFY_VIDEO_DEVICE_CHANGED:
    case NOTIFY_VIDEO_INPUT_CHANGED:
    case NOTIFY_VIDEO_CHANNEL_CHANGED:
        return CPropertyListener::Changed(this, lparam);
    default:
        return 0;
    }
}

bool CVideoInputPropertyImpl::Serialize(CArchive& archive)
{
    return StoreOrLoad(*this, archive, &CVideoInputPropertyImpl::Store, &CVideoInputPropertyImpl::Load);
}

void CVideoInputPropertyImpl::Store(CArchive& ar) const
{
    CRecordCodec::WriteShortText(ar, m_name);
    ar << m_endMode << m_endInfo;
    CRecordCodec::WriteShortText(ar, m_deviceName);
    CRecordCodec::WriteShortText(ar, m_inputTypeName);
    ar << m_channel << m_valueN;
    CRecordCodec::WriteShortText(ar, m_inputName);
    ar << m_valueA << m_valueB << m_valueC;
    // The count is stored in 16 bits: 65536 pairs would be written as 0, and a load would take the
    // pairs for the fields after them.
    if (m_routing.size() > UINT16_MAX)
        throw platform::CArchiveException(platform::CArchiveException::Cause::TooLong, "too many routing pairs");
    ar << static_cast<uint16_t>(m_routing.size());
    for (const RoutingPair& pair : m_routing)
        ar << pair.first << pair.second;
    ar << m_valueD;
    for (int value : m_valuesEtoM)
        ar << value;
    ar << m_formatLength;
    ar.WriteBytes(GetFormatBlock().data(), kFormatBlockSize - m_formatLength);
}

bool CVideoInputPropertyImpl::Load(CArchive& ar)
{
    CRecordCodec::ReadShortText(ar, m_name);
    CRecordCodec::ReadFields(ar, m_endMode, m_endInfo);
    CRecordCodec::ReadShortText(ar, m_deviceName);
    CRecordCodec::ReadShortText(ar, m_inputTypeName);
    ar >> m_channel;

    // A record of version 1.4.8 or below, or one with no version known, ends after the channel;
    // the remaining members keep their present values.
    const std::optional<SolutionFileVersion> version = CPropertyListener::GetFileVersion();
    if (!version || !version->Above(1, 4, 8))
        return true;
    ar >> m_valueN;
    CRecordCodec::ReadShortText(ar, m_inputName);
    uint16_t pairs = 0;
    CRecordCodec::ReadFields(ar, m_valueA, m_valueB, m_valueC, pairs);
    // RequireFits is asked for 8 bytes per pair, 24 for a count of 3, before the first pair is
    // read.
    CRecordCodec::RequireFits(ar, pairs, kRoutingPairBytes);
    for (uint16_t i = 0; i < pairs; ++i) {
        RoutingPair pair;
        CRecordCodec::ReadFields(ar, pair.first, pair.second);
        m_routing.push_back(pair);
    }
    uint16_t length = 0;
    std::array<int, 9>& v = m_valuesEtoM;
    CRecordCodec::ReadFields(ar, m_valueD, v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8], length);
    // Checked before the subtraction below, which is unsigned: 1024 - 1025 would wrap to a huge
    // size.
    if (length > kFormatBlockSize)
        return false;
    // The bytes after those stored keep what they held.
    const std::string_view bytes = ar.ReadView(kFormatBlockSize - length);
    // Zero bytes need no block where there is none. An existing block is written even with zeros,
    // or its old bytes would remain.
    if (!m_formatBlock && !AllZero(bytes))
        m_formatBlock = std::make_unique<FormatBlock>();
    if (m_formatBlock)
        std::memcpy(m_formatBlock->bytes.data(), bytes.data(), bytes.size());
    m_formatLength = length;
    return true;
}
