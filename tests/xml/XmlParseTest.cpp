// Parsing, the cursor and reading of CXmlDocument.

#include "XmlTreeCompare.h"

#include "common/XmlDocument.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Rec = XmlElementRecord;

// Feeds short XML texts to CXmlDocument and checks the result and message of parsing, the records
// built, and what the cursor and the read calls return. Parse tests start at record 0, the
// document, and follow firstChild and next, where index 0 means none. Read and cursor tests must
// find an element before they can read it, and enter it before they can search its children.
// Malformed texts go through CheckLinks as well, so a parse error must still leave consistent
// links. Narrow makes wide text printable in messages, with '?' for each character from 128 up.
std::string Narrow(const std::wstring& w)
{
    std::string s;
    for (const wchar_t c : w)
        s += c < 128 ? static_cast<char>(c) : '?';
    return s;
}

// The wellFormed value is expected from both SetDocument and IsWellFormed, and error is the whole
// message, empty for a well-formed text.
struct ParseCase {
    const char* name;
    const wchar_t* text;
    bool wellFormed;
    const wchar_t* error;
};

// Offsets count characters from 0 and mostly point at the '<' of the tag. The mismatch message
// differs for the end tag: in <a><b></a> the tag </a> begins at 6, but the message says 7, its
// slash, while the start tag b is given as 3, its '<'.
const ParseCase kParseCases[] = {
    {"empty text", L"", false, L"Empty document"},
    {"two empty elements at the top", L"<a/><b/>", false, L"Root element has sibling"},
    {"unclosed child before the end tag", L"<a><b></a>", false,
     L"End tag 'a' at offset 7 does not match start tag 'b' at offset 3"},
    {"start tag and nothing else", L"<a>", false, L"Element 'a' at offset 0 not ended"},
    {"lone end tag", L"</a>", false, L"No root element"},
    {"end tag without start tag", L"<a></b></a>", false, L"No start tag for end tag 'b' at offset 3"},
    {"space after <", L"<a>< b</a>", false, L"Incorrect tag name character at offset 3"},
    {"digit after <", L"<a><1/></a>", false, L"Incorrect tag name character at offset 3"},
    {"bad ! tag", L"<a><!x></a>", false, L"Incorrect ! tag at offset 3"},
    {"bad comment", L"<a><!-x--></a>", false, L"Incorrect comment tag at offset 3"},
    {"bad <![", L"<a><![X[]]></a>", false, L"Incorrect tag at offset 3"},
    {"unterminated comment", L"<a><!-- x", false, L"Comment at offset 3 unterminated"},
    {"unterminated CDATA", L"<a><![CDATA[x", false, L"CDATA Section at offset 3 unterminated"},
    {"unterminated processing instruction", L"<a><?pi x", false, L"Processing instruction at offset 3 unterminated"},
    {"unterminated start tag", L"<r><a x=\"1", false, L"Element tag at offset 3 unterminated"},
    {"unterminated root start tag makes no element", L"<a x=\"1", false, L"No root element"},
    {"unterminated end tag", L"<a></a", false, L"Element end tag at offset 3 unterminated"},
    {"unterminated doctype", L"<a/><!DOCTYPE a [<!ELEMENT a ANY>", false, L"Doctype at offset 4 unterminated"},
    {"unterminated <!", L"<a><!", false, L"tag at offset 3 unterminated"},
    {"first error wins", L"<a><!x><1></a>", false, L"Incorrect ! tag at offset 3"},
    {"unended root with a child: its child becomes a sibling", L"<r><x/>", false, L"Root element has sibling"},
    {"prolog, doctype, comments", L"<?xml version=\"1.0\"?>\r\n<!DOCTYPE a [<!ENTITY e \"]>\">]>\r\n<!-- c -->\r\n<a/>\r\n",
     true, L""},
    {"quotes hide > and /", L"<a x=\"/>\" y='>'></a>", true, L""},
    {"slash after a bare value belongs to it", L"<a x=y/></a>", true, L""},
    {"byte-order mark before the root", L"\xFEFF<a/>", true, L""},
    {"markup declarations at the top", L"<!ELEMENT a ANY><a/>", true, L""},
};

TEST(XmlParse, ResultAndErrorText)
{
    for (const ParseCase& c : kParseCases) {
        // A new document for each case keeps the records and messages of one text out of the next.
        CXmlDocument doc;
        EXPECT_EQ(doc.SetDocument(c.text), c.wellFormed) << c.name;
        EXPECT_EQ(doc.IsWellFormed(), c.wellFormed) << c.name;
        EXPECT_EQ(Narrow(doc.GetError()), Narrow(c.error)) << c.name;
        EXPECT_EQ(CheckLinks(doc), "") << c.name;
    }
}

TEST(XmlParse, EndTagLongerThanARecordHolds)
{
    // End-tag lengths have 10 bits in a record: a longer end tag is an error, not a
    // silently cut length.
    const std::wstring name(1100, L'n');
    // The end tag follows <r> (3 characters) and the start tag (1100 + 2), hence offset 1105 in
    // the message. It is 1103 characters long, and 10 bits hold at most 1023.
    const std::wstring text = L"<r><" + name + L"></" + name + L"></r>";
    CXmlDocument doc;
    EXPECT_FALSE(doc.SetDocument(text.c_str()));
    EXPECT_EQ(doc.GetError(), L"Incorrect end tag length at offset 1105");
    EXPECT_EQ(CheckLinks(doc), "");

    const std::wstring fits(1020, L'n');  // "</" name ">" is 1023 characters
    const std::wstring ok = L"<r><" + fits + L"></" + fits + L"></r>";
    // Exactly 1023 must still pass, so the two halves of the test pin the limit from both sides.
    EXPECT_TRUE(doc.SetDocument(ok.c_str())) << Narrow(doc.GetError());
}

TEST(XmlParse, NewDocumentIsEmpty)
{
    CXmlDocument doc;
    EXPECT_FALSE(doc.IsWellFormed());
    EXPECT_EQ(doc.GetError(), L"Empty document");
    // Record 0 stands for the document itself and exists without any text, so the count starts at
    // 1 and not 0.
    EXPECT_EQ(doc.GetRecordCount(), 1);
    // Parsing again does not pile up messages.
    EXPECT_FALSE(doc.Parse());
    EXPECT_EQ(doc.GetError(), L"Empty document");
}

TEST(XmlParse, UnclosedChildKeepsOnlyItsStartTag)
{
    CXmlDocument doc;
    doc.SetDocument(L"<a><b></a>");
    const Rec& a = doc.GetRecord(doc.GetRecord(0).firstChild);
    // Without this stop, a missing child would make b the document's own record, and the checks
    // below would fail in a confusing way.
    ASSERT_NE(a.firstChild, 0);
    const Rec& b = doc.GetRecord(a.firstChild);
    // The element a spans the whole text: it starts at 0 and its end tag covers offsets 6 to 9.
    EXPECT_EQ(a.length, 10u);
    EXPECT_EQ(a.EndTagLength(), 4u);
    EXPECT_TRUE(a.flags & Rec::kHasError);  // the error moved up from b
    EXPECT_EQ(b.start, 3u);
    // Only <b> itself, offsets 3 to 5, is counted. The unclosed element does not stretch to the
    // place where its parent ends.
    EXPECT_EQ(b.length, 3u);
    EXPECT_TRUE(b.flags & Rec::kNoEndTag);
    EXPECT_FALSE(b.flags & Rec::kHasError);
    EXPECT_EQ(b.firstChild, 0);
    EXPECT_TRUE(doc.GetRecord(0).flags & Rec::kDocumentNotWellFormed);
}

TEST(XmlParse, ChildrenOfUnclosedElementsMoveUpOneLevel)
{
    // b and c are never closed: d (inside c) and c (inside b) end up as siblings of b.
    CXmlDocument doc;
    doc.SetDocument(L"<a><b><c><d/></a>");
    EXPECT_EQ(CheckLinks(doc), "");
    const Rec& a = doc.GetRecord(doc.GetRecord(0).firstChild);
    std::wstring names;
    // The chain ends at 0, which can never be a real sibling because record 0 is the document.
    for (int i = a.firstChild; i; i = doc.GetRecord(i).next) {
        names += TagNameOf(doc, i);
        EXPECT_EQ(doc.GetRecord(i).Level(), 1u);
        // Together with the level of 1 this shows the flattening: c no longer hangs below b, nor d
        // below c.
        EXPECT_EQ(doc.GetRecord(i).firstChild, 0);
    }
    EXPECT_EQ(names, L"bcd");
    // The message names c, the innermost element still open when </a> arrives, and not b, although
    // both lack an end tag.
    EXPECT_EQ(doc.GetError(), L"End tag 'a' at offset 14 does not match start tag 'c' at offset 6");
}

TEST(XmlParse, RecordsOfAWellFormedDocument)
{
    CXmlDocument doc;
    // The numbers below come from this layout: <r> and a line break take 0 to 4, the element a
    // takes 5 to 18 (9 + 1 + 4 characters), a line break takes 19 and 20, b takes 21 to 24, and
    // </r> ends the text at 31 characters.
    ASSERT_TRUE(doc.SetDocument(L"<r>\r\n<a x=\"1\">t</a>\r\n<b/>\r\n</r>"));
    const Rec& doc0 = doc.GetRecord(0);
    const Rec& r = doc.GetRecord(doc0.firstChild);
    EXPECT_EQ(doc0.length, doc.GetDocument().size());
    EXPECT_EQ(r.start, 0u);
    EXPECT_EQ(r.length, doc.GetDocument().size());
    EXPECT_EQ(r.StartTagLength(), 3u);
    EXPECT_EQ(r.EndTagLength(), 4u);
    EXPECT_EQ(r.Level(), 0u);
    EXPECT_TRUE(r.flags & Rec::kFirstChild);
    const Rec& a = doc.GetRecord(r.firstChild);
    const Rec& b = doc.GetRecord(a.next);
    EXPECT_EQ(a.start, 5u);
    EXPECT_EQ(a.length, 14u);
    EXPECT_EQ(a.StartTagLength(), 9u);
    EXPECT_EQ(a.Level(), 1u);
    EXPECT_EQ(a.prev, a.next);  // the first child's previous link is the last child
    EXPECT_EQ(b.start, 21u);
    EXPECT_EQ(b.length, 4u);
    // An empty-element tag is all start tag: its length equals the element's, and the end tag
    // length is 0.
    EXPECT_EQ(b.StartTagLength(), 4u);
    EXPECT_EQ(b.EndTagLength(), 0u);
    EXPECT_FALSE(b.flags & Rec::kFirstChild);
    EXPECT_EQ(b.next, 0);
}

// The expected text is a std::wstring, not a pointer, because one case builds its character with a
// cast. That character must fit in one wchar_t, so the case needs a wchar_t wider than 16 bits.
struct TextCase {
    const char* name;
    const wchar_t* document;
    std::wstring text;
};

// In the case with whitespace runs and comments, " x " and the CDATA content " y " are joined to "
// x  y ", while the runs of nothing but whitespace between markup are dropped. Without markup, as
// in <a>  </a>, the same kind of run is kept.
const TextCase kTextCases[] = {
    {"&amp; becomes an ampersand", L"<a>x &amp; y</a>", L"x & y"},
    {"text and CDATA", L"<a>x<![CDATA[<]]></a>", L"x<"},
    {"CDATA is not decoded", L"<a><![CDATA[&amp;]]></a>", L"&amp;"},
    {"a section opened by a bare <![C holds nothing", L"<a>x<![C]]></a>", L"x"},
    {"a section cut before its [ holds nothing", L"<a>x<![CDATA]]></a>", L"x"},
    {"the five named references", L"<a>&lt;&gt;&apos;&quot;&amp;</a>", L"<>'\"&"},
    {"decimal reference", L"<a>&#65;</a>", L"A"},
    {"hexadecimal reference", L"<a>&#x41;&#x4e2d;</a>", L"A\x4e2d"},
    {"reference 0 stays", L"<a>&#0;</a>", L"&#0;"},
    {"unknown name stays", L"<a>&foo;</a>", L"&foo;"},
    {"reference without semicolon stays", L"<a>&amp</a>", L"&amp"},
    {"eight digits are too many", L"<a>&#12345678;</a>", L"&#12345678;"},
    {"capital X is not hexadecimal", L"<a>&#X41;</a>", L"&#X41;"},
    {"character above U+FFFF", L"<a>&#x1F600;</a>", std::wstring(1, static_cast<wchar_t>(0x1F600))},
    {"whitespace kept without markup", L"<a>  </a>", L"  "},
    {"whitespace runs and comments between markup add nothing", L"<a> x <!-- c --> <![CDATA[ y ]]> <?p?></a>", L" x  y "},
    {"element with a child", L"<a>t<b/></a>", L""},
    {"empty-element tag", L"<a/>", L""},
    {"empty content", L"<a></a>", L""},
};

TEST(XmlRead, ElementText)
{
    for (const TextCase& c : kTextCases) {
        CXmlDocument doc;
        // The result is not checked here; the find below only needs an element a to have been
        // recorded.
        doc.SetDocument(c.document);
        ASSERT_TRUE(doc.FindNextElement(L"a")) << c.name;
        EXPECT_EQ(doc.GetElementText(), c.text) << c.name;
    }
}

TEST(XmlRead, NoCurrentElementReadsNothing)
{
    CXmlDocument doc;
    doc.SetDocument(L"<a x=\"1\">t</a>");
    // Parsing leaves no element current, so both reads give an empty string until a find succeeds.
    EXPECT_EQ(doc.GetElementText(), L"");
    EXPECT_EQ(doc.GetAttribute(L"x"), L"");
}

TEST(XmlRead, Attributes)
{
    CXmlDocument doc;
    // The last attribute has a bare value that takes the slash with it, giving "v/". The tag is
    // therefore not an empty-element tag and needs the </a>.
    ASSERT_TRUE(doc.SetDocument(L"<a x=\"1\" y='2' z=3 w q = \"sp ace\" e=\"&amp;&lt;&#65;\" s=v/></a>"));
    ASSERT_TRUE(doc.FindNextElement(L"a"));
    // An attribute without a value, such as w, reads as its own name. An absent one reads as an
    // empty string, so a caller cannot tell it from an attribute whose value is empty.
    const struct {
        const wchar_t* name;
        const wchar_t* value;
    } rows[] = {
        {L"x", L"1"}, {L"y", L"2"}, {L"z", L"3"}, {L"w", L"w"}, {L"q", L"sp ace"}, {L"e", L"&<A"},
        {L"s", L"v/"}, {L"missing", L""}, {L"x=", L"1"}, {L"X", L""}, {L"", L""},
    };
    for (const auto& row : rows)
        EXPECT_EQ(doc.GetAttribute(row.name), row.value) << Narrow(row.name);
}

TEST(XmlRead, FirstOfTwoEqualAttributesWins)
{
    CXmlDocument doc;
    doc.SetDocument(L"<a k=\"1\" k=\"2\"/>");
    doc.FindNextElement(L"a");
    EXPECT_EQ(doc.GetAttribute(L"k"), L"1");
}

TEST(XmlCursor, TagNameMatching)
{
    const struct {
        const wchar_t* search;
        const wchar_t* found;  // attribute n of the element found, or null for none
    } rows[] = {
        {L"item", L"2"},       // not "items"
        {L"item/sub", L"2"},   // the name may go on with '/'
        {L"item[1]", L"2"},    // ... or '['
        {L"item x", L"2"},     // ... or ' '
        {L"items", L"1"},
        {L"Item", nullptr},    // case-sensitive
        {L"ite", nullptr},
        {L"itemz", nullptr},
        {nullptr, L"1"},       // any element
        {L"", L"1"},
    };
    for (const auto& row : rows) {
        // A successful find moves the cursor and the next search starts after it, so each row
        // needs a fresh document to search from the first child.
        CXmlDocument doc;
        // The longer name comes first, so a search that compared only the beginning of a name
        // would stop at "items" when asked for "item".
        doc.SetDocument(L"<r><items n=\"1\"/><item n=\"2\"/></r>");
        ASSERT_TRUE(doc.FindNextElement(L"r"));
        ASSERT_TRUE(doc.EnterElement());
        const std::string label = row.search ? Narrow(row.search) : "(null)";
        EXPECT_EQ(doc.FindNextElement(row.search), row.found != nullptr) << label;
        if (row.found) {
            EXPECT_EQ(doc.GetAttribute(L"n"), row.found) << label;
        }
    }
}

TEST(XmlCursor, FindEnterLeave)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocument(L"<r><a n=\"1\"><c n=\"c1\"/><c n=\"c2\"/></a><b n=\"2\"/><a n=\"3\"/></r>"));
    EXPECT_FALSE(doc.EnterElement());  // no current element
    EXPECT_FALSE(doc.LeaveElement());  // top level
    ASSERT_TRUE(doc.FindNextElement(L"r"));
    // A failed find leaves the cursor where it was, which the later steps rely on.
    EXPECT_FALSE(doc.FindNextElement(L"r"));  // no sibling: stays on r
    ASSERT_TRUE(doc.EnterElement());
    EXPECT_FALSE(doc.FindNextElement(L"zz"));
    ASSERT_TRUE(doc.FindNextElement(L"b"));
    EXPECT_FALSE(doc.FindNextElement(L"b"));  // the search goes on after the current one
    EXPECT_EQ(doc.GetAttribute(L"n"), L"2");
    ASSERT_TRUE(doc.FindNextElement(L"a"));
    EXPECT_EQ(doc.GetAttribute(L"n"), L"3");

    // Enter a, find the second c, leave and enter again: back on the second c.
    doc.ResetPosition();
    ASSERT_TRUE(doc.FindNextElement(L"r"));
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.FindNextElement(L"a"));
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.FindNextElement());
    ASSERT_TRUE(doc.FindNextElement());
    EXPECT_EQ(doc.GetAttribute(L"n"), L"c2");
    // Leaving makes the entered element current again and remembers the child the cursor stood on.
    ASSERT_TRUE(doc.LeaveElement());
    EXPECT_EQ(doc.GetAttribute(L"n"), L"1");
    ASSERT_TRUE(doc.EnterElement());
    EXPECT_EQ(doc.GetAttribute(L"n"), L"c2");
    EXPECT_FALSE(doc.FindNextElement());
    // A fresh find forgets the saved child: entering starts at the first child.
    ASSERT_TRUE(doc.LeaveElement());
    ASSERT_TRUE(doc.LeaveElement());
    EXPECT_FALSE(doc.LeaveElement());
    doc.ResetPosition();
    ASSERT_TRUE(doc.FindNextElement(L"r"));
    ASSERT_TRUE(doc.EnterElement());
    ASSERT_TRUE(doc.FindNextElement(L"a"));
    ASSERT_TRUE(doc.EnterElement());
    // After entering, the cursor stands before the first child, so there is nothing to read until
    // the next find.
    EXPECT_EQ(doc.GetAttribute(L"n"), L"");
    ASSERT_TRUE(doc.FindNextElement(L"c"));
    EXPECT_EQ(doc.GetAttribute(L"n"), L"c1");
}

TEST(XmlCursor, LocateElement)
{
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocument(L"<r><a/><b/><a/></r>"));
    // The arguments are the parent's record, the child to search after (0 to begin at the first)
    // and the name. The call returns a record index, or 0 for nothing found.
    const int r = doc.LocateElement(0, 0, L"r");
    ASSERT_NE(r, 0);
    const int a1 = doc.LocateElement(r, 0, L"a");
    const int a2 = doc.LocateElement(r, a1, L"a");
    EXPECT_EQ(doc.GetRecord(a1).start, 3u);
    EXPECT_EQ(doc.GetRecord(a2).start, 11u);
    EXPECT_EQ(doc.LocateElement(r, a2, L"a"), 0);
    EXPECT_EQ(doc.LocateElement(r, 0, L"zz"), 0);
    EXPECT_EQ(doc.LocateElement(0, a1, L"a"), 0);   // a1 is not a child of the document
    EXPECT_EQ(doc.LocateElement(999, 0, L"a"), 0);  // no such record
}

TEST(XmlParse, MoreElementsThanOnePage)
{
    // Short elements: the first reservation (one record per 64 characters) is too
    // small, so the pages grow several times and a second page is needed.
    constexpr int kItems = 70000;
    std::wstring text = L"<r>\r\n";
    // An item takes 16 characters with a one-digit number and 24 with five digits, far fewer than
    // the 64 for which one record is reserved.
    for (int i = 0; i < kItems; ++i)
        text += L"<i n=\"" + std::to_wstring(i) + L"\">" + std::to_wstring(i) + L"</i>\r\n";
    text += L"</r>\r\n";
    CXmlDocument doc;
    ASSERT_TRUE(doc.SetDocument(text.c_str()));
    // The two extra records are the document and r, so item i is record i + 2.
    EXPECT_EQ(doc.GetRecordCount(), kItems + 2);
    EXPECT_GE(doc.GetRecordsReserved(), kItems + 2);

    ASSERT_TRUE(doc.FindNextElement(L"r"));
    ASSERT_TRUE(doc.EnterElement());
    int count = 0;
    bool valuesMatch = true;
    while (doc.FindNextElement(L"i")) {
        const std::wstring expected = std::to_wstring(count);
        // The comparisons are gathered in one flag, so a fault shows as one failure and not as
        // thousands.
        valuesMatch = valuesMatch && doc.GetAttribute(L"n") == expected && doc.GetElementText() == expected;
        ++count;
    }
    EXPECT_EQ(count, kItems);
    EXPECT_TRUE(valuesMatch);
    // Record 65536 is the first of the second page.
    EXPECT_EQ(TagNameOf(doc, 65536), L"i");
    // The links must cross the page boundary in both directions, since a sibling is named by its
    // index over all pages.
    EXPECT_EQ(doc.GetRecord(65536).prev, 65535);
    EXPECT_EQ(doc.GetRecord(65535).next, 65536);

    // An edit after the page boundary keeps the records right.
    ASSERT_TRUE(doc.AddElement(L"tail", L"end"));
    EXPECT_EQ(doc.GetElementText(), L"end");
    EXPECT_EQ(CompareWithReparse(doc), "");
}

}  // namespace
