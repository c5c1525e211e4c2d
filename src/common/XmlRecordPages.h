#pragma once
// The element records of CXmlDocument and the pages that hold them.
//
// One record per element, addressed by index; record 0 stands for the document.
// Record i is entry i % 65536 of page i / 65536. Every page but the last holds
// 65536 records, the last only as many as are reserved, so growing copies at most
// the records of one partly filled page. A page is not filled when it is made: a
// record is written when it is taken into use (a load reserves one per 64
// characters, which a file of long texts never fills, and pages never written are
// never touched).

#include <cstdint>
#include <memory>
#include <vector>

struct XmlElementRecord {
    // Bits of `flags`.
    static constexpr uint32_t kLevelMask = 0xFFFF;
    static constexpr uint32_t kDeleted = 0x20000;
    static constexpr uint32_t kFirstChild = 0x80000;
    static constexpr uint32_t kNoEndTag = 0x100000;  // never closed
    static constexpr uint32_t kHasError = 0x200000;
    static constexpr uint32_t kDocumentNotWellFormed = 0x800000;  // record 0 only

    static constexpr uint32_t kMaxStartTagLength = 0x3FFFFF;  // 22 bits
    static constexpr uint32_t kMaxEndTagLength = 0x3FF;       // 10 bits

    // No member initialisers, so pages can be made without writing them: a record
    // is set to XmlElementRecord{} (all zero) when it is taken into use.
    uint32_t start;       // offset of the element's '<'
    uint32_t length;      // '<' to the end of the end tag (or of the start tag without one)
    uint32_t tagLengths;  // start-tag length in the low 22 bits, end-tag length in the high 10
    uint32_t flags;       // level in the low 16 bits, then the bits above
    int32_t parent;
    int32_t firstChild;
    int32_t next;  // 0 after the last sibling
    int32_t prev;  // for the first child: the last child

    uint32_t StartTagLength() const { return tagLengths & kMaxStartTagLength; }
    uint32_t EndTagLength() const { return tagLengths >> 22; }
    void SetTagLengths(uint32_t startTag, uint32_t endTag)
    {
        tagLengths = (startTag & kMaxStartTagLength) | ((endTag & kMaxEndTagLength) << 22);
    }
    uint32_t Level() const { return flags & kLevelMask; }
    void SetLevel(uint32_t level) { flags = (flags & ~kLevelMask) | (level & kLevelMask); }
    uint32_t End() const { return start + length; }
};

class CXmlRecordPages {
public:
    static constexpr int kPageSize = 65536;

    XmlElementRecord& operator[](int index) { return m_pages[index >> 16][index & 0xFFFF]; }
    const XmlElementRecord& operator[](int index) const { return m_pages[index >> 16][index & 0xFFFF]; }

    int Reserved() const { return m_reserved; }
    int PageCount() const { return static_cast<int>(m_pages.size()); }
    // Capacity of the page table: twice the pages plus four whenever it grows.
    int PageTableCapacity() const { return static_cast<int>(m_pages.capacity()); }

    // Makes room for at least `count` records; the records kept keep their values.
    void Reserve(int count);

private:
    std::vector<std::unique_ptr<XmlElementRecord[]>> m_pages;
    int m_reserved = 0;
};
