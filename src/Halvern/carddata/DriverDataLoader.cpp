/*
 * Copies a physical-screen driver, read through its recordset interfaces, into the plain records
 * of the link core. The helpers at the top each turn one kind of recordset into a record or a
 * little-endian byte vector, and Walk drives them, nested where the lists are nested. Load runs in
 * two stages: first it rebuilds designs and line boards, then it numbers the boxes and joins them
 * to designs and parameter images. The second stage needs the first to be complete, because it
 * keeps pointers to boxes and searches the full design list. Arrays handed out by the interfaces
 * are copied and then freed here.
 */
#include "Halvern/carddata/DriverDataLoader.h"

#include "Halvern/link/ByteOrder.h"
#include "Halvern/link/MCBLinkCore.h"
#include "common/IPhysicsScreenDataInterface.h"
#include "common/SupportHelpers.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Releases a recordset when the walk over it ends.
template <typename T>
struct Releaser {
    void operator()(T* list) const
    {
        if (list)
            list->Release();
    }
};
template <typename T>
using Owned = std::unique_ptr<T, Releaser<T>>;

// Takes ownership of `raw`: the recordset is released when the walk ends, also when `visit`
// throws. A null list counts as an empty one. Nested lists are walked by calling Walk again inside
// the visitor.
template <typename T, typename Visit>
void Walk(T* raw, Visit visit)
{
    Owned<T> list(raw);
    if (!list)
        return;
    // The recordset is its own cursor, so the visitor gets the same object each time, moved to
    // another entry. A visitor must copy what it needs and not keep the reference.
    for (bool more = list->MoveFirst(); more; more = list->MoveNext())
        visit(*list);
}

// A null pointer becomes an empty string. With a limit the text is cut to that many wide
// characters; the default limit cuts nothing.
std::wstring Text(const wchar_t* text, size_t limit = std::wstring::npos)
{
    if (!text)
        return {};
    std::wstring value(text);
    if (value.size() > limit)
        value.resize(limit);
    return value;
}

// Fills the whole array: N bytes from `source`, which must hold that many, or zeros when it is
// null. No old content remains, which matters for blocks that are later compared as keys.
template <size_t N>
void CopyBlock(std::array<uint8_t, N>& target, const void* source)
{
    if (source)
        std::memcpy(target.data(), source, N);
    else
        target.fill(0);
}

template <size_t N>
void CopyBlock(std::array<char, N>& target, const void* source)
{
    if (source)
        std::memcpy(target.data(), source, N);
    else
        target.fill(0);
}

// Compares value1 and value2 as a pair, the first deciding: 1 and 4 or 2 and 0 pass, 1 and 3 does
// not. Load asks a design for a frame rate only when this holds.
bool GivesFrameRate(const BoxDesignRecord& design)
{
    return design.value1 > 1 || (design.value1 == 1 && design.value2 > 3);
}

ModuleDataRecord ReadModule(IModuleDataInterface& in)
{
    ModuleDataRecord module{};
    module.name = Text(in.GetName());
    // The four geometry values open the eight head bytes, low byte first.
    const int16_t geometry[4] = {in.GetParam1(), in.GetParam2(), in.GetParam3(), in.GetParam4()};
    // The casts keep the bit pattern of negative values: -1 is stored as FF FF, and 258 as 02 01.
    for (int i = 0; i < 4; ++i)
        halvern::PutLe16(&module.head[static_cast<size_t>(i) * 2], static_cast<uint16_t>(geometry[i]));
    module.value1 = static_cast<uint32_t>(in.GetParam5());
    module.value2 = in.GetByteCount();
    // The getter hands over an array made with new[], so it is copied and then freed here. When it
    // gives null, `items` stays empty although value2 still holds the reported byte count.
    if (uint8_t* bytes = in.GetBytes()) {
        module.items.emplace_back(bytes, bytes + module.value2);
        delete[] bytes;
    }
    module.value3 = static_cast<uint32_t>(in.GetParam6());
    module.value4 = static_cast<uint32_t>(in.GetParam7());
    const int16_t middle[4] = {in.GetParam8(), in.GetParam9(), in.GetParam10(), in.GetParam11()};
    // Four 16-bit values fill bytes 0 to 7, and the 32-bit value after them fills bytes 8 to 11.
    for (int i = 0; i < 4; ++i)
        halvern::PutLe16(&module.middle[static_cast<size_t>(i) * 2], static_cast<uint16_t>(middle[i]));
    halvern::PutLe32(&module.middle[8], static_cast<uint32_t>(in.GetParam12()));
    module.value5 = static_cast<uint16_t>(in.GetParam13());
    module.value6 = static_cast<uint32_t>(in.GetParam14());
    module.value7 = static_cast<uint32_t>(in.GetParam15());
    module.value8 = static_cast<uint16_t>(in.GetParam16());
    module.value9 = static_cast<uint16_t>(in.GetParam17());
    in.GetParam18();
    in.GetParam19();
    module.value10 = static_cast<uint16_t>(in.GetParam20());  // the value the design's code is made of
    module.text1 = Text(in.GetText1());
    in.GetParam21();
    module.text2 = Text(in.GetText2());
    const uint16_t words = in.GetWordCount();
    if (uint16_t* values = in.GetWords()) {
        // The words are stored as bytes, low byte first, so the entry is twice as long as the word
        // count: 3 words give 6 bytes.
        std::vector<uint8_t> bytes(static_cast<size_t>(words) * 2);
        for (uint16_t i = 0; i < words; ++i)
            halvern::PutLe16(&bytes[static_cast<size_t>(i) * 2], values[i]);
        module.items2.push_back(std::move(bytes));
        delete[] values;
    }
    return module;
}

ModuleLayoutRecord::NamedEntry ReadNamed(IBitmapDataRecordset& in)
{
    ModuleLayoutRecord::NamedEntry entry;
    entry.value1 = static_cast<uint16_t>(in.GetParam1());
    entry.value2 = static_cast<uint16_t>(in.GetParam2());
    // The length comes from the recordset and not from the data itself, so it has to be fetched
    // for the same entry before the copy. Null data leaves `entry.data` empty.
    const uint32_t length = in.GetDataLength();
    if (uint8_t* data = in.GetData()) {
        entry.data.assign(data, data + length);
        delete[] data;
    }
    entry.name = Text(in.GetName());
    return entry;
}

// Flattens a layout into byte vectors whose offsets are fixed here. A reader of these records
// depends on the same offsets, so a change to one of them has to be made on both sides.
ModuleLayoutRecord ReadLayout(IModuleLayoutDataInterface& layout)
{
    using halvern::PutLe16;
    using halvern::PutLe32;
    ModuleLayoutRecord record;
    CopyBlock(record.name, layout.GetHeader());
    Walk(layout.GetExecPointList(), [&](IExecPointDataRecordset& point) {
        // The 20 bytes are packed without padding: 16-bit values at 0, 2 and 4, a 32-bit value at
        // 6, and five 16-bit values from 10 to 18. The 32-bit value is not aligned, hence the
        // byte-wise Put helpers.
        std::vector<uint8_t> bytes(20);
        PutLe16(&bytes[0], static_cast<uint16_t>(point.GetParam1()));
        PutLe16(&bytes[2], static_cast<uint16_t>(point.GetParam2()));
        PutLe16(&bytes[4], static_cast<uint16_t>(point.GetParam3()));
        PutLe32(&bytes[6], static_cast<uint32_t>(point.GetParam4()));
        const int16_t tail[5] = {point.GetParam5(), point.GetParam6(), point.GetParam7(), point.GetParam8(),
                                 point.GetParam9()};
        for (size_t i = 0; i < 5; ++i)
            PutLe16(&bytes[10 + 2 * i], static_cast<uint16_t>(tail[i]));
        record.placedModules.push_back(std::move(bytes));
    });
    Walk(layout.GetLayoutList(), [&](ILayoutDataRecordset& chain) {
        // Each chain starts with a 14-byte head of which bytes 8 to 12 are filled; bytes 0 to 7
        // and 13 stay zero. The LED entries follow directly in the same vector.
        std::vector<uint8_t> bytes(14, 0);
        PutLe16(&bytes[8], static_cast<uint16_t>(chain.GetParam3()));
        PutLe16(&bytes[10], static_cast<uint16_t>(chain.GetParam4()));
        bytes[12] = chain.GetParam5();
        Walk(chain.GetLEDList(), [&](ILEDDataRecordset& led) {
            const int16_t values[11] = {led.GetParam1(), led.GetParam2(), led.GetParam3(), led.GetParam4(),
                                        led.GetParam5(), led.GetParam6(), led.GetParam7(), led.GetParam8(),
                                        led.GetParam9(), led.GetParam10(), led.GetParam11()};
            // Kept as an offset because the resize may move the vector's storage. An LED entry
            // takes 28 bytes (22 + 1 + 1 + 4), so the second LED starts at 14 + 28 = 42 and a
            // chain of three is 98 bytes long.
            const size_t at = bytes.size();
            bytes.resize(at + 28);
            for (size_t i = 0; i < 11; ++i)
                PutLe16(&bytes[at + 2 * i], static_cast<uint16_t>(values[i]));
            bytes[at + 22] = led.GetParam12();
            bytes[at + 23] = led.GetParam14();
            PutLe32(&bytes[at + 24], static_cast<uint32_t>(led.GetParam15()));
        });
        record.others.push_back(std::move(bytes));
    });
    Walk(layout.GetBitmapList(), [&](IBitmapDataRecordset& named) { record.named.push_back(ReadNamed(named)); });
    // The two single pictures: the first entry of each list only.
    if (const Owned<IBitmapDataRecordset> single{layout.GetBitmapA()}; single && single->MoveFirst())
        record.first = ReadNamed(*single);
    // A missing or empty list leaves `record.second` as it was constructed. The recordset is
    // released at the end of this if statement.
    if (const Owned<IBitmapDataRecordset> single{layout.GetBitmapB()}; single && single->MoveFirst())
        record.second = ReadNamed(*single);
    return record;
}

// Fills `design` and hands back what Load needs to build the memory image: the raw source bytes in
// `imageSource`, and in `valueGiven` whether they are a value or a picture. The trace text is
// appended, so one string collects the entries of several designs.
void ReadBoxDesign(IBoxDesignDataListInterface& in, BoxDesignRecord& design, std::vector<uint8_t>& imageSource,
                   bool& valueGiven, std::string& trace)
{
    design.value1 = static_cast<uint32_t>(in.GetParam1());
    design.value2 = static_cast<uint32_t>(in.GetParam2());
    design.value3 = static_cast<uint32_t>(in.GetParam3());
    // Kept in hundredths with the rest cut off: 2.5 becomes 250.
    design.value4 = static_cast<uint16_t>(static_cast<int>(in.GetParamValue() * 100.0f));
    // This block is read in place and not freed, unlike the arrays below that are handed over. It
    // must hold kBlockSize bytes.
    if (const uint8_t* block = in.GetParamBlock()) {
        std::copy(block, block + BoxDesignRecord::kBlockSize, design.designBlock.begin());
        // Bytes 8 and 9 are read high byte first, so 01 02 gives 258, although the tables around
        // this are stored low byte first.
        design.value5 = halvern::GetBe16(block + 8);
    }
    const uint32_t templateLength = in.GetSDRAMTemplateDataLen();
    if (uint8_t* data = in.GetSDRAMTemplateData()) {
        design.dataBuffer.assign(data, data + templateLength);
        delete[] data;
    }
    if (uint32_t* table = in.GetRegisterTable()) {
        // The copy takes the full table size whatever GetRegisterCount reports, so the array must
        // be that long. The count below serves the trace alone.
        for (size_t i = 0; i < BoxDesignRecord::kLocalTableSize / 4; ++i)
            halvern::PutLe32(&design.localDataTable[i * 4], table[i]);
        delete[] table;
    }
    const uint16_t count = in.GetRegisterCount();
    // The last five entries of the local data table go to the trace.
    if (count >= 5) {
        // With a count of 10 this traces entries 5 to 9. The bound of 1024 stops the loop when the
        // count is larger, and a count below 5 adds nothing.
        for (int i = count - 5; i < count && i < 1024; ++i) {
            char item[48] = {};
            std::snprintf(item, sizeof item, "LOCAL[%d] %lu ", i,
                          static_cast<unsigned long>(halvern::GetLe32(&design.localDataTable[static_cast<size_t>(i) * 4])));
            trace += item;
        }
    }
    size_t verifyBytes = 0;
    Walk(in.GetPointVerifyList(), [&](IBoxModuleByPointVerifyInterface& entry) {
        BoxDesignRecord::PointVerifyEntry verify;
        CopyBlock(verify.key, entry.GetBlockA());
        CopyBlock(verify.text, entry.GetBlockB());
        verify.value = static_cast<uint32_t>(entry.GetParam1());
        verify.value2 = static_cast<uint32_t>(entry.GetParam2());
        verify.value3 = static_cast<uint32_t>(entry.GetParam3());
        // value3 is added up here because the sum decides the memory size set at the end of this
        // function.
        verifyBytes += verify.value3;
        design.pointVerify.push_back(verify);
    });
    design.header.name = Text(in.GetMCBName());
    // This block is the key by which Load links boxes to the design: a box belongs to the first
    // design whose `area` is equal to its own.
    CopyBlock(design.area, in.GetTrailer());
    design.header.value1 = static_cast<uint16_t>(in.GetMCBParam1());
    design.header.value2 = static_cast<uint16_t>(in.GetMCBParam2());
    design.header.value3 = static_cast<uint32_t>(in.GetMCBParam3());
    design.header.value4 = static_cast<uint16_t>(in.GetMCBParam4());
    design.header.value5 = in.GetMCBSocketCount();
    Walk(in.GetMCBSocketData(), [&](IMCBSocketDataInterface& socket) {
        // An entry is the 32-bit value followed by the name without a terminator, so the name's
        // length is the entry's length minus 4. Value 5 with the name AB gives 05 00 00 00 41 42.
        std::vector<uint8_t> entry(4);
        halvern::PutLe32(entry.data(), socket.GetValue());
        const std::string name = WideToAnsi(socket.GetName());
        entry.insert(entry.end(), name.begin(), name.end());
        design.header.entries.push_back(std::move(entry));
    });
    Walk(in.GetHUBList(), [&](IHUBListDataInterface& hub) {
        BoxDesignRecord::HubRecord record;
        record.value1 = hub.GetPlnnCount();
        Walk(hub.GetPlnnList(), [&](IPlnnListDataInterface& pin) {
            record.pins.push_back({pin.GetParam1(), pin.GetParam2(), static_cast<uint16_t>(pin.GetParam3())});
        });
        record.value2 = static_cast<uint16_t>(hub.GetParam1());
        record.value3 = static_cast<uint32_t>(hub.GetParam2());
        record.value4 = static_cast<uint32_t>(hub.GetParam3());
        Walk(hub.GetModuleList(), [&](IModuleDataInterface& module) {
            // The modules of successive hubs go into one flat list, and moduleCount is what
            // divides it again. With hubs of 3 and 2 modules, the first owns entries 0 to 2 and
            // the second 3 and 4, so hubs and modules must stay in this order.
            design.modules.push_back(ReadModule(module));
            ++record.moduleCount;
        });
        design.hubs.push_back(std::move(record));
    });
    Walk(in.GetModuleLayoutList(), [&](IModuleLayoutDataInterface& layout) { design.layouts.push_back(ReadLayout(layout)); });
    valueGiven = in.IsValue();
    // Stays null when there is no source; `imageSource` is then left empty and the design gets no
    // memory image.
    uint8_t* source = nullptr;
    const uint32_t length = in.GetValueOrBlock(&source);
    if (source) {
        imageSource.assign(source, source + length);
        delete[] source;
    }
    // The design's memory size: its point-verify data in whole 4096-byte sectors and
    // the fixed areas.
    design.value6 = static_cast<uint32_t>((verifyBytes + 4095) / 4096 * 4096 + 0x6000);
}

// Whether two images are of one box: its name, key, place and number.
bool SameBox(const ReceiverParameterBlock& a, const ReceiverParameterBlock& b)
{
    // Because place and number take part, a box that was moved or renumbered since the images were
    // stored counts as another box.
    return a.name == b.name && a.value1 == b.value1 && a.value2 == b.value2 && a.value3 == b.value3 &&
           a.value4 == b.value4 && a.value6 == b.value6;
}

// Whether the parameter images read from the device data file were stored for the
// boxes `fresh` holds (each box with the image the load makes for it): every image
// is of one of these boxes, and every box links to an image of its own. (The field
// the link also compares may hold a box's point-correction switch instead of its
// line board, so it is not part of what makes a box.)
bool StoredImagesFit(const std::vector<ReceiverParameterBlock>& stored,
                     const std::vector<std::pair<LogicScreenBoxRecord*, ReceiverParameterBlock>>& fresh)
{
    for (const ReceiverParameterBlock& image : stored)
        if (std::none_of(fresh.begin(), fresh.end(), [&](const auto& box) { return SameBox(image, box.second); }))
            return false;
    // Find works on a set of images, so the stored ones are copied into a local set. The caller's
    // blocks and links stay untouched while the check runs.
    BoxParameterImages images;
    images.blocks = stored;
    for (const auto& [box, block] : fresh) {
        // Uses the same three search values as the linking in Load, so the check sees the link
        // Load would make. A box for which nothing is found does not fail the check; a link to
        // another box's image does.
        const int link = images.Find(block.pointCorrection, block.value2, block.value1);
        if (link >= 0 && !SameBox(stored[static_cast<size_t>(link)], block))
            return false;
    }
    return true;
}

}  // namespace

// Either function may be empty. Without a decoder, designs that carry a picture get no memory
// image; without a display rate the fallback rate counts as unknown.
DriverDataLoader::DriverDataLoader(PictureDecoder decoder, std::function<int()> displayRate)
    : m_decoder(std::move(decoder)), m_displayRate(std::move(displayRate))
{
}

uint16_t DriverDataLoader::FramePeriod(int frameRateHz)
{
    // An unusable rate such as 0 is replaced by 60, which also keeps the division below from
    // dividing by zero. 60 Hz gives 1666.
    if (!IsUsableFrameRate(frameRateHz))
        frameRateHz = 60;
    const float period = 1.0f / static_cast<float>(frameRateHz);
    return static_cast<uint16_t>(static_cast<int>(period * 100000.0f));
}

DriverLoadResult DriverDataLoader::Load(IPhysicsScreenDataInterface& screen, MCBLinkCore& core,
                                        BoxParameterImages& images, bool dataLoaded)
{
    DriverLoadResult result;
    ControlDialogState& state = core.DialogState();
    std::vector<LogicScreenGroup>& groups = core.LogicScreenGroups();
    std::list<BoxDesignRecord>& designs = core.BoxDesignList();
    groups.clear();
    designs.clear();
    // The links point at boxes owned by the groups just cleared, so they must go too. The image
    // blocks stay, since they may have been read from the device data file and are judged further
    // down.
    images.links.clear();

    result.screenValues = {screen.GetMajorVersion(), screen.GetMinorVersion(), screen.GetBuildVersion(),
                           screen.GetParam1(), screen.GetParam2()};
    state.screenName = Text(screen.GetName(), ControlDialogState::kScreenNameLength);
    CopyBlock(state.textArea, screen.GetTrailer());

    // Box designs with their memory images.
    Walk(screen.GetBoxDesignDataList(), [&](IBoxDesignDataListInterface& entry) {
        // The designs live in a std::list, so this reference stays valid while the entry is
        // filled.
        BoxDesignRecord& design = designs.emplace_back();
        std::vector<uint8_t> source;
        bool valueGiven = false;
        ReadBoxDesign(entry, design, source, valueGiven, result.localDataTrace);
        // The first design that offers a usable rate settles it, and later designs are no longer
        // asked. An unusable rate leaves the search open for the next design.
        if (!result.frameRateFromFile && GivesFrameRate(design)) {
            const int rate = entry.GetParam5();
            if (IsUsableFrameRate(rate)) {
                state.frameRateHz = rate;
                result.frameRateFromFile = true;
                WriteTraceA({__FILE__, __LINE__, TRACE_LEVEL_INFO}, "m_iFrameHZ=%d", rate);
            }
        }
        std::vector<uint8_t> image;
        if (valueGiven) {
            // A value must be exactly 4 bytes long; any other length leaves the image empty.
            if (source.size() == 4)
                image = BoxMemoryImage::FromValue(halvern::GetLe32(source.data()));  // the value as the data object holds it
        } else if (!source.empty() && m_decoder) {
            DecodedPicture picture;
            // The selector is in bytes 86 and 87, high byte first, so the buffer needs at least 88
            // bytes; a shorter one gives selector 0.
            const uint16_t selector = design.dataBuffer.size() >= 88 ? halvern::GetBe16(&design.dataBuffer[86]) : 0;
            if (m_decoder(source.data(), source.size(), picture))
                image = BoxMemoryImage::FromPicture(picture, selector);
        }
        uint16_t check = 0;
        if (!image.empty()) {
            // Sealing comes before the copy into pictureTable, so that whatever it writes into the
            // image is in the table as well.
            check = BoxMemoryImage::SealCheckWord(image);
            design.pictureTable.resize(BoxMemoryImage::kEntries);
            for (size_t i = 0; i < BoxMemoryImage::kEntries; ++i)
                design.pictureTable[i] = halvern::GetLe32(&image[i * 4]);
        }
        // Pushed for a design without an image too, so that index i in both vectors is design i.
        // The check word is then 0, and hasImage tells that case apart.
        result.checkWords.push_back(check);
        result.hasImage.push_back(!image.empty());
    });
    // Widening character by character is enough here, because the trace holds plain ASCII text.
    WriteTraceW({__FILE__, __LINE__, TRACE_LEVEL_INFO}, L"[local data]【%ls】",
                std::wstring(result.localDataTrace.begin(), result.localDataTrace.end()).c_str());

    // When neither the driver nor the display gives a usable rate, state.frameRateHz keeps the
    // value it had before the load.
    if (!result.frameRateFromFile) {
        const int rate = m_displayRate ? m_displayRate() : 0;
        if (IsUsableFrameRate(rate)) {
            state.frameRateHz = rate;
            WriteTraceW({__FILE__, __LINE__, TRACE_LEVEL_INFO}, L"老版本未保存帧频，取当前显示器帧频 m_iFrameHZ=%d", rate);
        }
    }

    // Line boards, their logic screens, boxes and lines.
    std::vector<std::vector<uint16_t>> directionFlags;
    Walk(screen.GetLineboardData(), [&](ILineboradDataInterface& board) {
        LogicScreenGroup& group = groups.emplace_back();
        const uint8_t kind = board.GetParam1();
        board.GetParam4();
        board.GetParam5();
        const uint16_t socket = static_cast<uint16_t>(board.GetParam2());
        const uint32_t value = static_cast<uint32_t>(board.GetParam3());
        // The head holds the value in bytes 0 to 3, the kind in byte 4 and the socket in bytes 6
        // and 7; byte 5 is not written here.
        halvern::PutLe32(&group.head[0], value);
        group.head[4] = kind;
        halvern::PutLe16(&group.head[6], socket);
        Walk(board.GetLogicScreenList(), [&](ILogicScreenDataInterface& in) {
            // Held by pointer, so the logic screen and its boxes keep their address when `screens`
            // grows or the record is moved into it.
            auto logic = std::make_unique<LogicScreenRecord>();
            logic->geometry = {in.GetX(), in.GetY(), in.GetParam7(), in.GetParam8()};
            Walk(in.GetBoxDataList(), [&](ILogicLargeScreenBoxDataListInterface& boxIn) {
                LogicScreenBoxRecord& box = logic->boxes.emplace_back();
                box.name = Text(boxIn.GetName());
                // Design values: the first, third and sixth 32-bit value; x, y,
                // width and height fill the second, fourth, fifth and seventh.
                box.geometry[0] = static_cast<uint32_t>(boxIn.GetParam1());
                box.geometry[2] = static_cast<uint32_t>(boxIn.GetParam2());
                box.geometry[5] = static_cast<uint32_t>(boxIn.GetParam3());
                // Cast to 16 bits first, so a negative position is kept as its low 16 bits and not
                // sign-extended: -16 is stored as 65520.
                box.geometry[1] = static_cast<uint16_t>(boxIn.GetX());
                box.geometry[3] = static_cast<uint16_t>(boxIn.GetY());
                box.geometry[4] = static_cast<uint16_t>(boxIn.GetWidth());
                box.geometry[6] = static_cast<uint16_t>(boxIn.GetHeight());
                Walk(boxIn.GetModulePosList(), [&](IModulePosDataInterface& position) {
                    // The 12 bytes start with the fifth parameter as a 32-bit value, followed by
                    // the first four as 16-bit values.
                    std::vector<uint8_t> item(12);
                    halvern::PutLe32(&item[0], static_cast<uint32_t>(position.GetParam5()));
                    halvern::PutLe16(&item[4], static_cast<uint16_t>(position.GetParam1()));
                    halvern::PutLe16(&item[6], static_cast<uint16_t>(position.GetParam2()));
                    halvern::PutLe16(&item[8], static_cast<uint16_t>(position.GetParam3()));
                    halvern::PutLe16(&item[10], static_cast<uint16_t>(position.GetParam4()));
                    box.items.push_back(std::move(item));
                });
                const int16_t after[4] = {boxIn.GetParam4(), boxIn.GetParam5(), boxIn.GetParam6(), boxIn.GetParam7()};
                for (int i = 0; i < 4; ++i)
                    halvern::PutLe16(&box.zeros1[static_cast<size_t>(i) * 2], static_cast<uint16_t>(after[i]));
                // Serves twice later: compared as a whole it selects the box design, and its first
                // bytes become the name in the parameter image.
                CopyBlock(box.area, boxIn.GetBlock());
            });
            Walk(in.GetLineList(), [&](ILogicLargeScreenLineListInterface& lineIn) {
                LogicScreenLineRecord& line = logic->lines.emplace_back();
                const uint16_t count = lineIn.GetPointCount();
                if (PointRecord* points = lineIn.GetPoints()) {
                    for (uint16_t i = 0; i < count; ++i)
                        line.points.emplace_back(points[i].dX, points[i].dY);
                    delete[] points;
                }
                line.value1 = lineIn.GetParam1();
                line.value2 = lineIn.GetParam2();
                line.value3 = lineIn.GetParam3();
                line.value4 = lineIn.GetParam4();
                line.value5 = lineIn.GetParam5();
            });
            logic->value2 = static_cast<uint32_t>(in.GetParam9());  // the screen key
            logic->index1 = in.GetParam10();
            logic->index2 = in.GetParam11();
            // A first setting: a direction flag of the line board for this screen replaces it in
            // the numbering stage.
            logic->boxOrder = static_cast<uint16_t>(in.GetParam12());
            logic->value1 = static_cast<uint32_t>(in.GetParam13());
            in.GetParam14();
            logic->name = Text(in.GetName());
            logic->header.name = Text(in.GetMCBName());
            logic->header.value1 = static_cast<uint16_t>(in.GetMCBParam1());
            logic->header.value2 = static_cast<uint16_t>(in.GetMCBParam2());
            logic->header.value3 = static_cast<uint32_t>(in.GetMCBParam3());
            logic->header.value4 = static_cast<uint16_t>(in.GetMCBParam4());
            logic->header.value5 = in.GetMCBSocketCount();
            group.screens.push_back(std::move(logic));
        });
        Walk(board.GetValidPixelList(), [&](IPhysicsScreenValidPixelInterface& pixel) {
            group.elements.push_back({static_cast<uint32_t>(pixel.GetParam1()), static_cast<uint32_t>(pixel.GetParam2()),
                                      static_cast<uint32_t>(pixel.GetParam3()), static_cast<uint32_t>(pixel.GetParam4())});
        });
        // Added for each board, even one without flags, so that directionFlags and groups have the
        // same length and can share the index g below.
        std::vector<uint16_t>& flags = directionFlags.emplace_back();
        const uint16_t count = board.GetWordCount();
        if (count != 0) {
            if (uint16_t* words = board.GetWords()) {
                flags.assign(words, words + count);
                delete[] words;
            }
        }
    });

    // The checks for empty lists come first because front() and back() need an element. A driver
    // with one line board and one logic screen compares that screen with itself and gives true.
    result.sameEndScreenKey = !groups.empty() && !groups.front().screens.empty() && !groups.back().screens.empty() &&
                              groups.front().screens.front()->value2 == groups.back().screens.back()->value2;

    // Numbering, design links and parameter images, line board by line board.
    std::vector<std::pair<LogicScreenBoxRecord*, ReceiverParameterBlock>> fresh;
    for (size_t g = 0; g < groups.size(); ++g) {
        // Restarts for each line board but runs on across its logic screens: screens of 3 and 2
        // boxes get the numbers 0 to 2 and 3 to 4.
        uint16_t counter = 0;
        std::vector<std::unique_ptr<LogicScreenRecord>>& screens = groups[g].screens;
        for (size_t s = 0; s < screens.size(); ++s) {
            LogicScreenRecord& logic = *screens[s];
            // A line board without a flag for this logic screen keeps the screen's
            // own direction.
            if (s < directionFlags[g].size())
                logic.boxOrder = directionFlags[g][s];
            std::vector<LogicScreenBoxRecord*> order;
            for (LogicScreenBoxRecord& box : logic.boxes)
                order.push_back(&box);
            // Only direction 1 follows the stored order. With another value, boxes A, B, C are
            // numbered C = 0, B = 1, A = 2; the list itself is not reordered.
            if (logic.boxOrder != 1)
                std::reverse(order.begin(), order.end());
            for (LogicScreenBoxRecord* box : order) {
                box->receiverIndex = counter++;
                // Stays -1 when no design has the box's area. With equal areas the first design in
                // the list wins.
                box->designLink = -1;
                int index = 0;
                for (const BoxDesignRecord& design : designs) {
                    if (design.area == box->area) {
                        box->designLink = index;
                        break;
                    }
                    ++index;
                }
                ReceiverParameterBlock block{};
                // Taken from the start of the area and not from box->name, so the name compared by
                // SameBox is this one.
                std::memcpy(block.name.data(), box->area.data(), block.name.size());
                block.value1 = box->geometry[0];
                block.value2 = logic.value2;
                block.pointCorrection = static_cast<uint16_t>(g);  // the line-board index
                // The box's place on the screen is its own offset plus that of its logic screen,
                // cut to 16 bits. That also makes negative offsets come out right: 65520 (for -16)
                // + 100 = 65620, which is cut to 84.
                block.value3 = static_cast<uint16_t>(box->geometry[1] + static_cast<uint32_t>(logic.geometry[0]));
                block.value4 = static_cast<uint16_t>(box->geometry[3] + static_cast<uint32_t>(logic.geometry[1]));
                block.value6 = box->receiverIndex;
                // The pointer stays valid because the box lists no longer change from here on.
                fresh.emplace_back(box, block);
            }
        }
    }
    // The device data file is kept per controller and screen name, and many screens
    // share a name (every screen the design tool sends is "tempscreen"): what it
    // stored is taken only for the boxes it was stored for, each where it was.
    if (dataLoaded && !StoredImagesFit(images.blocks, fresh))
        dataLoaded = false;
    // Images that do not belong to these boxes are dropped as a whole, never mixed with new ones;
    // the loop below then adds one block for each box.
    if (!dataLoaded)
        images.blocks.clear();
    for (const auto& [box, block] : fresh) {
        // Added before the search, so that the box's own image is among those Find looks through.
        if (!dataLoaded)
            images.blocks.push_back(block);
        const int link = images.Find(block.pointCorrection, block.value2, block.value1);
        // A box without a matching image gets no link, which can happen when stored images are
        // kept.
        if (link >= 0)
            images.links.emplace_back(box, static_cast<size_t>(link));
    }
    // Must come last, when the links of all boxes are in place.
    images.ApplyToBoxes();
    return result;
}
