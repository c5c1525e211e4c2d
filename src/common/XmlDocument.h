#pragma once
// CXmlDocument: the system's own XML document, built into every plug-in that reads
// or writes XML (settings, language files, the module registry, dialog files).
//
// The whole document is one wide string; an array of element records (paged, 65536
// per page, see XmlRecordPages.h) indexes it by offsets. Reading moves a cursor over
// the records and decodes text and attributes straight out of the string on demand.
// Editing splices the string in place and corrects the records, so they stay valid
// without parsing again. Every XML file the system writes gets its line layout from
// the editing rules: one element per line, lines ended by "\r\n", no indentation.
//
// The cursor is three record indices (0 meaning none): the parent, the current
// element and the saved child (the element inside the current one that
// EnterElement returns to).
//
// Wide characters are 32 bits here. A character above U+FFFF is one wide character,
// both in the text read from a file and in every offset and count (error offsets,
// the "wide chars" of the status texts); on a 16-bit platform it would count as two.
// Numeric references up to 0x10FFFF give their character (see CXmlEntities).
//
// Not thread-safe: one document belongs to one thread at a time.
//
// The members are implemented in four sources along these seams: parsing
// (XmlDocumentParse.cpp), the cursor and reading (XmlDocumentCursor.cpp), editing
// (XmlDocumentEdit.cpp), and the records, links and static helpers they share
// (XmlDocument.cpp).

#include "common/XmlRecordPages.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class CXmlMarkupMap;

class CXmlDocument {
public:
    // Flags of AddElement and SetElementText (may be combined).
    static constexpr int kCData = 0x1;             // the value is written as a CDATA section
    static constexpr int kNoLineBreak = 0x2;       // no line break around the new markup
    static constexpr int kSpaceBeforeSlash = 0x4;  // an element without value ends in " />"
    static constexpr int kLeaveReferences = 0x8;   // existing references stay as they are
    static constexpr int kStartTagOnly = 0x10;     // only "<name>", no "/>" and no end tag; no value allowed
    static constexpr int kQuotes = 0x100;          // apostrophe and quotation mark are encoded too
    static constexpr int kReplaceContent = 0x1000;  // internal: the new text replaces the parent's content
    static constexpr int kBefore = 0x2000;         // before the reference element instead of after it
    static constexpr int kChild = 0x4000;          // a child of the current element instead of a sibling

    // An empty document (its parse leaves "Empty document" in the error text).
    CXmlDocument();
    ~CXmlDocument();
    CXmlDocument(const CXmlDocument&) = delete;
    CXmlDocument& operator=(const CXmlDocument&) = delete;

    // Rebuilds every record from the document text. True when the document is well
    // formed: no error, a root element and no sibling of it. The error text is
    // replaced by the first error (empty when there is none); only Load puts its file
    // status in front, so parsing twice never piles up messages.
    bool Parse();
    // Replaces the text (null: empty), clears the error text and parses.
    bool SetDocument(const wchar_t* text);
    const std::wstring& GetDocument() const { return m_strDoc; }
    // Reads the file (UTF-8) and parses it. False when the file cannot be read (the
    // document is then unchanged and the error text holds the system's reason) or
    // does not parse. The error text starts with the file status:
    // "<bytes> bytes to <chars> wide chars", then ", " and the parse error if any.
    bool Load(const std::wstring& path);
    // Writes the document text as UTF-8; the status goes to the error text. A failed
    // save leaves the old file as it was.
    bool Save(const std::wstring& path);

    bool IsWellFormed() const { return m_wellFormed; }
    std::wstring GetError() const { return m_strError; }

    // --- cursor ---
    void ResetPosition();
    // The next sibling after the current element (or the parent's first child when
    // there is none) whose tag name matches `name` (any with null or empty). The
    // found element becomes current; on failure nothing changes.
    bool FindNextElement(const wchar_t* name = nullptr);
    bool EnterElement();
    bool LeaveElement();
    // Forgets the saved child, so the next EnterElement starts before the current
    // element's first child again.
    void ResetChildPosition() { m_iPosChild = 0; }
    // The search behind FindNextElement: the first child of `parent` after `after`
    // (from the first child when `after` is 0) whose tag matches; 0 when none.
    int LocateElement(int parent, int after, const wchar_t* name) const;

    // --- reading the current element ---
    // Decoded text; empty for an element with child elements, without content or
    // without a current element.
    std::wstring GetElementText() const;
    std::wstring GetAttribute(const wchar_t* name) const;

    // --- editing ---
    // Every editing member returns false and changes nothing when its precondition
    // fails. Beyond the cursor rules: an element needs a name that reads back as one
    // tag name (it starts as the tokenizer's tag names start and holds no
    // whitespace, '=', '>', '/' or '?'); an attribute edit must leave the start tag
    // one tag of the same kind whose other attributes read as before; and no edit
    // may make a start tag longer than a record can hold (4194303 characters) or an
    // end tag longer than 1023.
    bool AddElement(const wchar_t* name, const wchar_t* value = nullptr, int flags = 0);
    bool AddIntElement(const wchar_t* name, int value, int flags = 0);
    bool SetElementText(const wchar_t* text, int flags = 0);
    bool SetIntElementText(int value);
    bool SetAttribute(const wchar_t* name, const wchar_t* value);
    bool SetIntAttribute(const wchar_t* name, int value);
    // Sets or adds an attribute of the element with record index `position` (value
    // encoded with quotes, in double quotation marks). An existing value is replaced
    // from quote to quote (or the bare value); an attribute written without value
    // gets '=' and the value after its name.
    bool WriteAttributeAt(int position, const wchar_t* name, const wchar_t* value);
    bool RemoveElement();

    // --- records, for inspection ---
    // Record 0 is the document; indices below GetRecordCount() are in use (some may
    // be marked deleted).
    const XmlElementRecord& GetRecord(int index) const { return m_records[index]; }
    int GetRecordCount() const { return m_iPosFree; }
    int GetRecordsReserved() const { return m_records.Reserved(); }

    // --- static helpers ---
    static bool ReadFileText(const std::wstring& path, std::wstring& text, std::wstring& status);
    static bool ReadFileText(const std::wstring& path, std::wstring& text);
    static bool WriteFileText(const std::wstring& path, const std::wstring& text, std::wstring& status);
    static bool WriteFileText(const std::wstring& path, const std::wstring& text);
    // Decodes UTF-8 bytes as file text (see platform/Utf8Codec.h): without `out` the
    // number of wide characters needed, with `out` (room for `count` characters and
    // the zero) the bytes consumed; a terminating zero is written.
    static size_t DecodeUtf8(wchar_t* out, const char* bytes, size_t count);
    static std::wstring DecodeEntities(const wchar_t* text, size_t length);
    static std::wstring EncodeEntities(const wchar_t* text, int flags);
    static std::wstring WrapCData(const wchar_t* text);

private:
    struct OpenElement;

    // `map`, when given, is the markup map of the whole document text.
    bool ParseWithStatus(const std::wstring& status, const CXmlMarkupMap* map = nullptr);
    void ScanDocument(std::wstring& error, const CXmlMarkupMap* map);
    bool CloseUnended(std::vector<OpenElement>& stack, size_t from);
    void RecomputeLevels();

    int NewRecord();
    XmlElementRecord& Rec(int index) { return m_records[index]; }
    const XmlElementRecord& Rec(int index) const { return m_records[index]; }
    bool IsElement(int index) const;
    bool IsEmptyElementTag(int index) const;
    std::wstring_view TagName(int index) const;

    void LinkLastChild(int parent, int index);
    void LinkBefore(int reference, int index);
    void LinkAfter(int reference, int index);

    // Splices `markup` into `parent` next to `reference` (see the .cpp); returns the
    // offset at which the markup begins.
    size_t InsertMarkup(int parent, int reference, std::wstring markup, int flags);
    // Replaces `length` characters at `at` by `text` and corrects every record.
    void Splice(size_t at, size_t length, const std::wstring& text);

    // In this order: the text, the error text, the cursor, the free and deleted
    // record chains, the record pages.
    std::wstring m_strDoc;
    std::wstring m_strError;
    int m_iPosParent = 0;
    int m_iPos = 0;
    int m_iPosChild = 0;
    int m_nNodeType = 0;  // 1 when the current position is an element
    int m_iPosFree = 1;
    int m_iPosDeleted = 0;
    CXmlRecordPages m_records;
    bool m_wellFormed = false;  // result of the last Parse
};
