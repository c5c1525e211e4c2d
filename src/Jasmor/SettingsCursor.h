#pragma once
// Moves a document's cursor through the layout of a settings file: the root element
// OrvaneDoc, one element per section below it and one element per key below a
// section. Tags compare exactly; of several siblings with one tag only the first
// counts.

class CXmlDocument;

class CSettingsCursor {
public:
    explicit CSettingsCursor(CXmlDocument& document) : m_doc(document) {}

    // From the top of the document into the root element. False (cursor at the top)
    // when the root is not OrvaneDoc; the root is never created.
    bool EnterRoot();
    // Inside the root: makes the section current. False when it is missing.
    bool FindSection(const wchar_t* section);
    // Inside the root: finds the section and enters it.
    bool EnterSection(const wchar_t* section);
    // Inside a section: makes the key current. False when it is missing.
    bool FindKey(const wchar_t* key);

    // A tag the service may look up or write: a non-empty XML name (letters, digits
    // and "_-.:" and characters above 127; no digit, '-' or '.' first). An empty
    // text would match any element and a blank or markup character would make the
    // file unreadable once written.
    static bool IsValidName(const wchar_t* name);

    static constexpr const wchar_t* kRootTag = L"OrvaneDoc";

private:
    CXmlDocument& m_doc;
};
