// Editing of CXmlDocument: the exact text every edit leaves, and records that stay
// equal to those of a fresh parse of that text.

#include "XmlTreeCompare.h"

#include "common/XmlDocument.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Doc = CXmlDocument;

// Moves to the element reached by the names, entering each but the last.
bool Goto(Doc& doc, std::initializer_list<const wchar_t*> path)
{
    // Makes the path count from the document, wherever an earlier step left the position.
    doc.ResetPosition();
    size_t k = 0;
    for (const wchar_t* name : path) {
        // A null name matches an element of any name; the attribute test below reaches its root
        // that way. On failure the position stays where the search stopped.
        if (!doc.FindNextElement(name))
            return false;
        // For {r, a}: after r, k is 1, below 2, so r is entered; after a, k is 2, so a is not
        // entered and stays the current element, ready for an edit.
        if (++k < path.size() && !doc.EnterElement())
            return false;
    }
    return true;
}

// Makes line breaks readable in a failure message, where \r\n would otherwise just break the line.
// Characters from 128 up all turn into '?', so comparing two results of this function is exact for
// ASCII texts only.
std::string Visible(const std::wstring& w)
{
    std::string s;
    for (const wchar_t c : w) {
        if (c == L'\r')
            s += "\\r";
        else if (c == L'\n')
            s += "\\n";
        else
            s += c < 128 ? static_cast<char>(c) : '?';
    }
    return s;
}

// One edit on one small document. The text `before` is parsed, `edit` runs on it, and both its
// return value and the exact text left behind are checked.
struct EditCase {
    const char* name;
    const wchar_t* before;
    // Chains navigation and edit with &&, so the first step that fails ends the edit and makes it
    // return false.
    std::function<bool(Doc&)> edit;
    bool result;
    // For a refused edit this repeats `before`: a refusal must leave no trace in the text.
    const wchar_t* after;
};

// Flags combine with |. Without kChild a new element becomes a sibling of the current one; with
// it, a child. Line breaks follow the same split: a child put into <p/> turns the tag into a start
// and an end tag with \r\n around the child, unless kNoLineBreak is given. With kLeaveReferences,
// "&x " is encoded to "&amp;x " because no semicolon ends the name, while "&x1-.:_;" passes as a
// reference. With kCData, "x]]>y" is split into the sections "x]]" and ">y", as "]]>" would end a
// section early.
const EditCase kEditCases[] = {
    {"element without value into an empty document", L"", [](Doc& d) { return d.AddElement(L"x"); }, true,
     L"<x/>\r\n"},
    {"root element after the declaration", L"<?xml version=\"1.0\"?>\r\n",
     [](Doc& d) { return d.AddElement(L"r"); }, true, L"<?xml version=\"1.0\"?>\r\n<r/>\r\n"},
    // A document has one root: every way of adding a second one is refused.
    {"second root after the root", L"<r/>", [](Doc& d) { return Goto(d, {L"r"}) && d.AddElement(L"s"); }, false, L"<r/>"},
    {"second root before the root", L"<r/>",
     [](Doc& d) { return Goto(d, {L"r"}) && d.AddElement(L"s", L"1", Doc::kBefore); }, false, L"<r/>"},
    {"second root with nothing current", L"<?xml version=\"1.0\"?><r/>", [](Doc& d) { return d.AddElement(L"s"); },
     false, L"<?xml version=\"1.0\"?><r/>"},
    {"second root before the root with nothing current", L"<r/>",
     [](Doc& d) { return d.AddElement(L"s", nullptr, Doc::kBefore | Doc::kStartTagOnly); }, false, L"<r/>"},
    {"b with value 1 after a on its own line", L"<r>\r\n<a/>\r\n</r>",
     [](Doc& d) { return Goto(d, {L"r", L"a"}) && d.AddElement(L"b", L"1"); }, true,
     L"<r>\r\n<a/>\r\n<b>1</b>\r\n</r>"},
    {"child into an empty-element tag", L"<p/>", [](Doc& d) { return Goto(d, {L"p"}) && d.AddElement(L"c", nullptr, Doc::kChild); },
     true, L"<p>\r\n<c/>\r\n</p>"},
    {"child into an empty-element tag without line breaks", L"<p/>",
     [](Doc& d) { return Goto(d, {L"p"}) && d.AddElement(L"c", L"v", Doc::kChild | Doc::kNoLineBreak); }, true,
     L"<p><c>v</c></p>"},
    {"text of an empty-element tag", L"<a/>", [](Doc& d) { return Goto(d, {L"a"}) && d.SetElementText(L"5"); }, true,
     L"<a>5</a>"},
    {"new attribute after the last one, before />", L"<a x=\"1\"/>",
     [](Doc& d) { return Goto(d, {L"a"}) && d.SetAttribute(L"y", L"2"); }, true, L"<a x=\"1\" y=\"2\"/>"},
    {"new attribute before the space of \" />\"", L"<a x=\"1\" />",
     [](Doc& d) { return Goto(d, {L"a"}) && d.SetAttribute(L"y", L"2"); }, true, L"<a x=\"1\" y=\"2\" />"},
    {"new attribute of a start tag", L"<a>t</a>", [](Doc& d) { return Goto(d, {L"a"}) && d.SetIntAttribute(L"n", -5); },
     true, L"<a n=\"-5\">t</a>"},
    {"quoted value replaced from quote to quote", L"<a x='1' y=\"2\"/>",
     [](Doc& d) { return Goto(d, {L"a"}) && d.SetAttribute(L"x", L"3&\"'<"); }, true,
     L"<a x=\"3&amp;&quot;&apos;&lt;\" y=\"2\"/>"},
    {"bare value replaced", L"<a x=1 y=2></a>", [](Doc& d) { return Goto(d, {L"a"}) && d.SetAttribute(L"x", L"9"); },
     true, L"<a x=\"9\" y=2></a>"},
    {"attribute without value gets one", L"<a x></a>", [](Doc& d) { return Goto(d, {L"a"}) && d.SetAttribute(L"x", L"v"); },
     true, L"<a x=\"v\"></a>"},
    {"attribute without current element", L"<a/>", [](Doc& d) { return d.SetAttribute(L"x", L"v"); }, false, L"<a/>"},
    {"removing an element removes its line break", L"<r>\r\n<a/>\r\n<b/>\r\n</r>",
     [](Doc& d) { return Goto(d, {L"r", L"a"}) && d.RemoveElement(); }, true, L"<r>\r\n<b/>\r\n</r>"},
    {"removing an element followed by text keeps the text", L"<r><a>x</a> t</r>",
     [](Doc& d) { return Goto(d, {L"r", L"a"}) && d.RemoveElement(); }, true, L"<r> t</r>"},
    {"removing with nothing current", L"<r/>", [](Doc& d) { return d.RemoveElement(); }, false, L"<r/>"},
    {"value with ]]> written as CDATA", L"<r/>",
     [](Doc& d) { return Goto(d, {L"r"}) && d.AddElement(L"v", L"x]]>y", Doc::kChild | Doc::kCData); }, true,
     L"<r>\r\n<v><![CDATA[x]]]]><![CDATA[>y]]></v>\r\n</r>"},
    {"value entity-encoded", L"<r/>",
     [](Doc& d) { return Goto(d, {L"r"}) && d.AddElement(L"v", L"a<b & 'c' > \"d\"", Doc::kChild); }, true,
     L"<r>\r\n<v>a&lt;b &amp; 'c' &gt; \"d\"</v>\r\n</r>"},
    {"existing references kept with flag 8", L"<r/>",
     [](Doc& d) { return Goto(d, {L"r"}) && d.AddElement(L"v", L"&amp; & &#65; &x &x1-.:_;", Doc::kChild | Doc::kLeaveReferences); },
     true, L"<r>\r\n<v>&amp; &amp; &#65; &amp;x &x1-.:_;</v>\r\n</r>"},
    {"quotes encoded with flag 0x100", L"<r/>",
     [](Doc& d) { return Goto(d, {L"r"}) && d.AddElement(L"v", L"'\"", Doc::kChild | Doc::kQuotes); }, true,
     L"<r>\r\n<v>&apos;&quot;</v>\r\n</r>"},
    {"space before /> with flag 4", L"<r>\r\n</r>",
     [](Doc& d) { return Goto(d, {L"r"}) && d.AddElement(L"e", nullptr, Doc::kChild | Doc::kSpaceBeforeSlash); }, true,
     L"<r>\r\n<e />\r\n</r>"},
    {"no line break with flag 2", L"<r><a/></r>",
     [](Doc& d) { return Goto(d, {L"r", L"a"}) && d.AddElement(L"b", nullptr, Doc::kNoLineBreak); }, true,
     L"<r><a/><b/></r>"},
    {"start tag only with flag 0x10", L"<r>\r\n<a/>\r\n</r>",
     [](Doc& d) { return Goto(d, {L"r", L"a"}) && d.AddElement(L"s", nullptr, Doc::kStartTagOnly); }, true,
     L"<r>\r\n<a/>\r\n<s>\r\n</r>"},
    {"start tag only refuses a value", L"<r>\r\n<a/>\r\n</r>",
     [](Doc& d) { return Goto(d, {L"r", L"a"}) && d.AddElement(L"s", L"v", Doc::kStartTagOnly); }, false,
     L"<r>\r\n<a/>\r\n</r>"},
    {"child without current element", L"<r/>", [](Doc& d) { return d.AddElement(L"c", nullptr, Doc::kChild); }, false,
     L"<r/>"},
    {"element without a name", L"<r/>", [](Doc& d) { return Goto(d, {L"r"}) && d.AddElement(L"", nullptr, Doc::kChild); },
     false, L"<r/>"},
    {"element name that would end its tag", L"<r/>",
     [](Doc& d) { return Goto(d, {L"r"}) && d.AddElement(L"a>", nullptr, Doc::kChild); }, false, L"<r/>"},
    {"element name that would be a name and an attribute", L"<r/>",
     [](Doc& d) { return Goto(d, {L"r"}) && d.AddElement(L"a b", L"1", Doc::kChild); }, false, L"<r/>"},
    {"element name starting with a digit", L"<r/>",
     [](Doc& d) { return Goto(d, {L"r"}) && d.AddElement(L"1a", nullptr, Doc::kChild); }, false, L"<r/>"},
    {"before the current element with flag 0x2000", L"<r>\r\n<a/>\r\n</r>",
     [](Doc& d) { return Goto(d, {L"r", L"a"}) && d.AddElement(L"b", nullptr, Doc::kBefore); }, true,
     L"<r>\r\n<b/>\r\n<a/>\r\n</r>"},
    {"last child when nothing is current", L"<r>\r\n<a/>\r\n</r>",
     [](Doc& d) { return Goto(d, {L"r"}) && d.EnterElement() && d.AddElement(L"b"); }, true,
     L"<r>\r\n<a/>\r\n<b/>\r\n</r>"},
    {"first child when nothing is current, with 0x2000", L"<r>\r\n<a/>\r\n</r>",
     [](Doc& d) { return Goto(d, {L"r"}) && d.EnterElement() && d.AddElement(L"b", nullptr, Doc::kBefore); }, true,
     L"<r>\r\n<b/>\r\n<a/>\r\n</r>"},
    {"child after the saved child", L"<r>\r\n<a/>\r\n<c/>\r\n</r>",
     [](Doc& d) {
         // Leaving a makes r current but keeps a as its saved child, so n goes behind a instead of
         // behind the last child c. The new element then takes over as the saved child: after
         // EnterElement the attribute lands on n.
         return Goto(d, {L"r", L"a"}) && d.LeaveElement() && d.AddElement(L"n", nullptr, Doc::kChild) &&
                d.EnterElement() && d.SetAttribute(L"k", L"v");
     },
     true, L"<r>\r\n<a/>\r\n<n k=\"v\"/>\r\n<c/>\r\n</r>"},
    {"child before the saved child", L"<r>\r\n<a/>\r\n<c/>\r\n</r>",
     [](Doc& d) {
         // Here c is the saved child, so kBefore puts n directly in front of c and not in front of
         // a, the first child.
         return Goto(d, {L"r", L"c"}) && d.LeaveElement() && d.AddElement(L"n", nullptr, Doc::kChild | Doc::kBefore);
     },
     true, L"<r>\r\n<a/>\r\n<n/>\r\n<c/>\r\n</r>"},
    {"child into empty content", L"<r></r>", [](Doc& d) { return Goto(d, {L"r"}) && d.AddIntElement(L"n", 42, Doc::kChild); },
     true, L"<r>\r\n<n>42</n>\r\n</r>"},
    {"child into a never closed element", L"<r><p><x/></r>",
     [](Doc& d) { return Goto(d, {L"r", L"p"}) && d.AddElement(L"c", nullptr, Doc::kChild); }, true,
     L"<r><p>\r\n<c/>\r\n</p><x/></r>"},
    {"text of a never closed element", L"<r><p></r>", [](Doc& d) { return Goto(d, {L"r", L"p"}) && d.SetElementText(L"t"); },
     true, L"<r><p>t</p></r>"},
    {"text replaced and encoded", L"<a>old</a>", [](Doc& d) { return Goto(d, {L"a"}) && d.SetElementText(L"1<2 & \"q\""); },
     true, L"<a>1&lt;2 &amp; \"q\"</a>"},
    {"text as CDATA", L"<a>old</a>", [](Doc& d) { return Goto(d, {L"a"}) && d.SetElementText(L"<x>", Doc::kCData); },
     true, L"<a><![CDATA[<x>]]></a>"},
    {"text emptied", L"<a>old</a>", [](Doc& d) { return Goto(d, {L"a"}) && d.SetElementText(L""); }, true, L"<a></a>"},
    {"integer text", L"<a>old</a>", [](Doc& d) { return Goto(d, {L"a"}) && d.SetIntElementText(-7); }, true, L"<a>-7</a>"},
    {"text of an element with children", L"<a><b/></a>", [](Doc& d) { return Goto(d, {L"a"}) && d.SetElementText(L"t"); },
     false, L"<a><b/></a>"},
    {"text without current element", L"<a/>", [](Doc& d) { return d.SetElementText(L"t"); }, false, L"<a/>"},
    {"edits move later elements", L"<r>\r\n<a/>\r\n<b><c/></b>\r\n</r>",
     [](Doc& d) {
         // The two edits of a lengthen it from 4 to 26 characters, which moves b from offset 11 to
         // 33. The last attribute reaches c's tag only if the positions held for b and c moved
         // along with the text.
         return Goto(d, {L"r", L"a"}) && d.SetAttribute(L"x", L"long value") && d.SetElementText(L"text") &&
                d.FindNextElement(L"b") && d.EnterElement() && d.FindNextElement(L"c") && d.SetAttribute(L"y", L"1");
     },
     true, L"<r>\r\n<a x=\"long value\">text</a>\r\n<b><c y=\"1\"/></b>\r\n</r>"},
};

// Runs the table with a new document for each row, so no position or record carries over from the
// row before.
TEST(XmlEdit, ExactText)
{
    for (const EditCase& c : kEditCases) {
        Doc doc;
        // The result is not asserted, because the table also holds texts that are not well-formed
        // XML, such as an empty one and one with an unclosed <p>.
        doc.SetDocument(c.before);
        // These checks are non-fatal, so the remaining rows still run after a failure, and the
        // row's name tells which one failed.
        EXPECT_EQ(c.edit(doc), c.result) << c.name;
        EXPECT_EQ(Visible(doc.GetDocument()), Visible(c.after)) << c.name;
        // An empty string means that nothing differs. This catches an edit that leaves the right
        // text but records whose positions or links no longer fit it.
        EXPECT_EQ(CompareWithReparse(doc), "") << c.name;
    }
}

// Attribute edits on tags the attribute reader once got wrong: each edit either
// succeeds, leaving a document that parses well formed again with every attribute
// reading as expected, or fails and leaves the text as it was.
TEST(XmlEdit, AttributeEditsKeepTheDocumentWellFormed)
{
    // An attribute and the value it has to read back after the edit. An attribute written without
    // a value, like x in "x= ", reads as an empty string.
    struct Read {
        const wchar_t* name;
        const wchar_t* value;
    };
    // The rows turn on where a value ends. In <a x= b="1"/> the value of x is empty and b is a
    // separate attribute. In <a x=y/></a> the slash belongs to the bare value, so replacing x
    // removes "y/" as a whole and the tag remains a start tag. A new attribute goes directly
    // behind the last one, ahead of any space before the tag's end: <a x= /> becomes <a x= y="v"
    // />.
    const struct {
        const char* name;
        const wchar_t* before;
        // The name passed to SetAttribute; the value is "v" in every row. The names "b c" and "b>"
        // would change the structure of the tag and have to be refused.
        const wchar_t* attribute;
        bool result;
        const wchar_t* after;
        // What the attributes read as afterwards. A refused edit lists the old value, to show that
        // the existing attribute survived.
        std::vector<Read> reads;
    } cases[] = {
        {"empty value before the empty-element marker", L"<a x= />", L"x", true, L"<a x=\"v\" />", {{L"x", L"v"}}},
        {"new attribute beside an empty value before the marker", L"<a x= />", L"y", true, L"<a x= y=\"v\" />",
         {{L"x", L""}, {L"y", L"v"}}},
        {"attribute after an empty value is its own", L"<a x= b=\"1\"/>", L"b", true, L"<a x= b=\"v\"/>",
         {{L"x", L""}, {L"b", L"v"}}},
        {"empty value before another attribute", L"<a x= b=\"1\"/>", L"x", true, L"<a x=\"v\" b=\"1\"/>",
         {{L"x", L"v"}, {L"b", L"1"}}},
        {"new attribute after an empty value at the end of the tag", L"<d n=></d>", L"m", true,
         L"<d n= m=\"v\"></d>", {{L"n", L""}, {L"m", L"v"}}},
        {"empty value at the end of the tag", L"<d n=></d>", L"n", true, L"<d n=\"v\"></d>", {{L"n", L"v"}}},
        {"bare value with its slash in a start tag", L"<a x=y/></a>", L"x", true, L"<a x=\"v\"></a>", {{L"x", L"v"}}},
        {"quoted value after spaces around =", L"<a x = \"1\"/>", L"x", true, L"<a x = \"v\"/>", {{L"x", L"v"}}},
        {"a name that is two attributes is refused", L"<a x=\"1\"/>", L"b c", false, L"<a x=\"1\"/>", {{L"x", L"1"}}},
        {"a name that ends the tag is refused", L"<a x=\"1\"></a>", L"b>", false, L"<a x=\"1\"></a>",
         {{L"x", L"1"}}},
        {"new attribute after a bare value with a slash", L"<a x=y/ ></a>", L"z", true, L"<a x=y/ z=\"v\" ></a>",
         {{L"x", L"y/"}, {L"z", L"v"}}},
    };
    for (const auto& c : cases) {
        Doc doc;
        // Unlike in the table above, these texts have to parse cleanly at the start, so that a
        // parse error found after the edit can only come from the edit.
        ASSERT_TRUE(doc.SetDocument(c.before)) << c.name;
        // The root is called a in some rows and d in others, hence the null name.
        ASSERT_TRUE(Goto(doc, {nullptr})) << c.name;
        EXPECT_EQ(doc.SetAttribute(c.attribute, L"v"), c.result) << c.name;
        EXPECT_EQ(Visible(doc.GetDocument()), Visible(c.after)) << c.name;
        EXPECT_EQ(CompareWithReparse(doc), "") << c.name;
        Doc again;
        // Parses the edited text from scratch in a second document; on a failure the message
        // carries that document's parse error.
        EXPECT_TRUE(again.SetDocument(doc.GetDocument().c_str())) << c.name << ": " << Visible(again.GetError());
        ASSERT_TRUE(Goto(again, {nullptr})) << c.name;
        // Reads through both documents: `doc` shows that the edited records still lead to the
        // right characters, `again` that the text alone means the same to a new parse.
        for (const Read& read : c.reads) {
            EXPECT_EQ(Visible(doc.GetAttribute(read.name)), Visible(read.value)) << c.name << " " << Visible(read.name);
            EXPECT_EQ(Visible(again.GetAttribute(read.name)), Visible(read.value)) << c.name << " " << Visible(read.name);
        }
    }
}

// Adding an element has to move the current position to it and lengthen the record of the element
// around it.
TEST(XmlEdit, AddedElementBecomesCurrentAndParentGrows)
{
    Doc doc;
    doc.SetDocument(L"<r>\r\n<a/>\r\n</r>");
    ASSERT_TRUE(Goto(doc, {L"r", L"a"}));
    // Record 0 is the document itself, so its first child is the root element r.
    const int r = doc.GetRecord(0).firstChild;
    // Taken before the addition, which changes this same record.
    const uint32_t before = doc.GetRecord(r).length;
    ASSERT_TRUE(doc.AddElement(L"b", L"1"));
    EXPECT_EQ(doc.GetRecord(r).length, before + 10);  // "<b>1</b>\r\n"
    // Reads the current element without any navigation, so "1" shows that b, and no longer a, is
    // current.
    EXPECT_EQ(doc.GetElementText(), L"1");
    EXPECT_FALSE(doc.FindNextElement());  // b is the last child
    // The error text and the well-formed result stay those of the last parse.
    EXPECT_TRUE(doc.IsWellFormed());
    // Well-formed input left the error text empty, and the edit must not put a status of its own
    // there.
    EXPECT_EQ(doc.GetError(), L"");
}

// Without a previous sibling to fall back on, removal leaves the position inside r with nothing
// current.
TEST(XmlEdit, RemovingTheFirstOfTwoChildrenLeavesNoCurrentElement)
{
    Doc doc;
    doc.SetDocument(L"<r>\r\n<a/>\r\n<b n=\"2\"/>\r\n</r>");
    ASSERT_TRUE(Goto(doc, {L"r", L"a"}));
    ASSERT_TRUE(doc.RemoveElement());
    // Since b has n="2", an empty answer also proves that b did not silently become current.
    EXPECT_EQ(doc.GetAttribute(L"n"), L"");  // nothing current
    // A second removal has to be refused; it must not go on to delete b.
    EXPECT_FALSE(doc.RemoveElement());
    // With nothing current, the search starts at the first child still in r, which is now b.
    ASSERT_TRUE(doc.FindNextElement());
    EXPECT_EQ(doc.GetAttribute(L"n"), L"2");
    EXPECT_EQ(CompareWithReparse(doc), "");
}

// Removal of an element that has a previous sibling makes that sibling current, and deletes the
// records of its whole subtree.
TEST(XmlEdit, RemovingALaterChildMakesThePreviousOneCurrent)
{
    Doc doc;
    doc.SetDocument(L"<r>\r\n<a n=\"1\"/>\r\n<b><x/><y/></b>\r\n<c/>\r\n</r>");
    ASSERT_TRUE(Goto(doc, {L"r", L"b"}));
    // The indexes of b and its child x are noted now, as navigation cannot find these records once
    // they are removed.
    const int b = doc.LocateElement(doc.GetRecord(0).firstChild, 0, L"b");
    const int x = doc.GetRecord(b).firstChild;
    ASSERT_TRUE(doc.RemoveElement());
    // Only a carries an attribute n, so reading "1" identifies it as the current element.
    EXPECT_EQ(doc.GetAttribute(L"n"), L"1");
    EXPECT_EQ(Visible(doc.GetDocument()), Visible(L"<r>\r\n<a n=\"1\"/>\r\n<c/>\r\n</r>"));
    // b and everything in it are deleted records, not reused by later additions.
    EXPECT_TRUE(doc.GetRecord(b).flags & XmlElementRecord::kDeleted);
    // Removing b has to mark its descendants too, not just the record named in the call.
    EXPECT_TRUE(doc.GetRecord(x).flags & XmlElementRecord::kDeleted);
    const int count = doc.GetRecordCount();
    ASSERT_TRUE(doc.AddElement(L"d"));
    // Exactly one more record: an addition that took over the slot of b or x would leave the count
    // as it was.
    EXPECT_EQ(doc.GetRecordCount(), count + 1);
    // Has to agree even though this document still holds deleted records that a new parse of the
    // text would not have.
    EXPECT_EQ(CompareWithReparse(doc), "");
}

// Addresses the element by its record index. Nothing has been made current here, so the call
// cannot be relying on the position.
TEST(XmlEdit, WriteAttributeAtAnyElement)
{
    Doc doc;
    doc.SetDocument(L"<r><a/><b/></r>");
    const int r = doc.GetRecord(0).firstChild;
    const int b = doc.LocateElement(r, 0, L"b");
    EXPECT_TRUE(doc.WriteAttributeAt(b, L"k", L"1"));
    EXPECT_EQ(doc.GetDocument(), L"<r><a/><b k=\"1\"/></r>");
    EXPECT_FALSE(doc.WriteAttributeAt(0, L"k", L"1"));    // the document is no element
    EXPECT_FALSE(doc.WriteAttributeAt(999, L"k", L"1"));  // no such record
    EXPECT_EQ(CompareWithReparse(doc), "");
}

TEST(XmlEdit, EncodeEntitiesAndWrapCData)
{
    // Without flags only <, & and > are encoded; quotes need kQuotes, as the next line shows.
    EXPECT_EQ(Doc::EncodeEntities(L"<&>'\"", 0), L"&lt;&amp;&gt;'\"");
    EXPECT_EQ(Doc::EncodeEntities(L"<&>'\"", Doc::kQuotes), L"&lt;&amp;&gt;&apos;&quot;");
    // "&;" has no name and "&a b;" has a space in it, so neither counts as a reference and both
    // ampersands are encoded. A character outside ASCII is accepted in a name, so the last one is
    // kept.
    EXPECT_EQ(Doc::EncodeEntities(L"&lt; &; &a b; &\x4e2d;", Doc::kLeaveReferences), L"&lt; &amp;; &amp;a b; &\x4e2d;");
    EXPECT_EQ(Doc::EncodeEntities(nullptr, 0), L"");
    // Each "]]>" is split after its brackets, which gives three sections holding "a]]", ">b]]" and
    // ">". Read one after the other they yield the original text.
    EXPECT_EQ(Doc::WrapCData(L"a]]>b]]>"), L"<![CDATA[a]]]]><![CDATA[>b]]]]><![CDATA[>]]>");
    EXPECT_EQ(Doc::WrapCData(L""), L"<![CDATA[]]>");
    // Decoding what was encoded gives the text back.
    const wchar_t* text = L"a<b>&c'd\"e &amp;";
    // The text already contains "&amp;". Without kLeaveReferences its ampersand is encoded again,
    // to "&amp;amp;", and one decoding restores it; with that flag the round trip would end in a
    // plain "&".
    const std::wstring encoded = Doc::EncodeEntities(text, Doc::kQuotes);
    EXPECT_EQ(Doc::DecodeEntities(encoded.c_str(), encoded.size()), text);
}

}  // namespace
