// Property: after any seeded sequence of edits, the records corrected in place are
// the records a fresh parse of the text builds, and the saved file read back gives
// the same elements, attributes and texts.

#include "XmlTreeCompare.h"

#include "common/XmlDocument.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

namespace {

using Doc = CXmlDocument;

// Drives a document through seeded random edits and cursor moves, and after every step compares
// its records with those of a fresh parse. RandomEditor picks the operations and keeps the first
// broken promise as text, which the test asserts after each step. When a seed is finished, the
// document is saved and loaded, and both copies are read into snapshots and compared. The names
// are few, so searches and repeated attribute writes often hit something that exists.
const wchar_t* const kNames[] = {L"a", L"b", L"item", L"k"};
const wchar_t* const kAttributes[] = {L"n", L"v", L"id"};
// Markup characters, both quotes, a tab and non-ASCII letters force escaping. The ']' stands twice
// and so is drawn twice as often, 2 in 16.
const wchar_t kAlphabet[] = L"ab 1;#&<>\"']]\t\x00e9\x4e2d";

// The defaulted comparison covers every field, so a changed depth counts as a difference even when
// names and texts agree.
struct Snapshot {
    std::wstring name;
    int depth;
    std::wstring text;
    std::vector<std::wstring> attributes;
    bool operator==(const Snapshot&) const = default;
};

// What the reading side sees of every element, in document order, through the cursor.
void Collect(Doc& doc, int depth, std::vector<Snapshot>& out, std::vector<std::wstring>& names)
{
    while (doc.FindNextElement()) {
        Snapshot s;
        // The size of out is the document-order number of this element, so names must list the
        // elements in the same order, parents before children.
        s.name = names.size() > out.size() ? names[out.size()] : L"";
        s.depth = depth;
        s.text = doc.GetElementText();
        for (const wchar_t* a : kAttributes)
            s.attributes.push_back(doc.GetAttribute(a));
        out.push_back(s);
        // Entering and leaving are paired, so after the children the cursor is back on this
        // element and the loop goes on with its next sibling.
        doc.EnterElement();
        Collect(doc, depth + 1, out, names);
        doc.LeaveElement();
    }
}

std::vector<Snapshot> Read(Doc& doc)
{
    // Tag names in document order from the records.
    std::vector<std::wstring> names;
    std::vector<int> stack;
    // Walks down first and then across. For a holding b and followed by c: a and b are stored, b
    // has no child or sibling and is popped, then a is popped and its next link leads to c.
    for (int c = doc.GetRecord(0).firstChild; c || !stack.empty();) {
        if (c) {
            names.push_back(TagNameOf(doc, c));
            stack.push_back(c);
            c = doc.GetRecord(c).firstChild;
        } else {
            c = doc.GetRecord(stack.back()).next;
            stack.pop_back();
        }
    }
    std::vector<Snapshot> out;
    // Collect starts from wherever the cursor stands, so it must be at the top. The caller's own
    // position is lost.
    doc.ResetPosition();
    Collect(doc, 0, out, names);
    doc.ResetPosition();
    return out;
}

// Each operation draws from one generator, so an added or removed Pick changes everything that
// follows for the same seed. The distribution is left to the standard library, so sequences may
// also differ between platforms.
class RandomEditor {
public:
    explicit RandomEditor(unsigned seed) : m_random(seed) {}

    // One random operation; returns a description for failure messages and checks
    // what the operation itself promises.
    std::string Step(Doc& doc)
    {
        // A copy of the whole text, taken before the operation, against which refused edits are
        // compared.
        const std::wstring before = doc.GetDocument();
        switch (Pick(12)) {
        case 0:
            doc.ResetPosition();
            return "reset";
        case 1:
        case 2:
            return doc.FindNextElement(Pick(3) ? nullptr : Name()) ? "find" : "find (none)";
        case 3:
            return doc.EnterElement() ? "enter" : "enter (refused)";
        case 4:
            return doc.LeaveElement() ? "leave" : "leave (refused)";
        case 5:
        case 6: {
            const std::wstring value = Pick(3) ? Value() : L"";
            static const int kFlags[] = {0, Doc::kCData, Doc::kNoLineBreak, Doc::kSpaceBeforeSlash, Doc::kBefore,
                                         Doc::kChild, Doc::kChild | Doc::kBefore, Doc::kCData | Doc::kNoLineBreak};
            const int flags = kFlags[Pick(std::size(kFlags))];
            // Without kChild the added element is expected to become the current one, which is why
            // its value can be read back at once. With kChild that check is left out.
            const bool added = doc.AddElement(Name(), value.c_str(), flags);
            if (added && !(flags & Doc::kChild))
                Expect(doc.GetElementText() == value, "the added element reads back its value");
            if (!added)
                Expect(doc.GetDocument() == before, "a refused add changes nothing");
            return "add flags " + std::to_string(flags) + (added ? "" : " (refused)");
        }
        case 7: {
            const std::wstring text = Value();
            const int flags = Pick(2) ? Doc::kCData : 0;
            const bool set = doc.SetElementText(text.c_str(), flags);
            if (set)
                Expect(doc.GetElementText() == text, "the text reads back");
            else
                Expect(doc.GetDocument() == before, "a refused text changes nothing");
            return set ? "text" : "text (refused)";
        }
        case 8:
        case 9: {
            const wchar_t* name = kAttributes[Pick(std::size(kAttributes))];
            const bool asInt = Pick(4) == 0;
            // The cast comes before the subtraction because size_t would wrap below zero. A pick
            // of 0 gives -1000 and 1999 gives 999.
            const int number = static_cast<int>(Pick(2000)) - 1000;
            const std::wstring value = asInt ? std::to_wstring(number) : Value();
            const bool set = asInt ? doc.SetIntAttribute(name, number) : doc.SetAttribute(name, value.c_str());
            if (set)
                Expect(doc.GetAttribute(name) == value, "the attribute reads back");
            else
                Expect(doc.GetDocument() == before, "a refused attribute changes nothing");
            return set ? "attribute" : "attribute (refused)";
        }
        case 10:
            return doc.RemoveElement() ? "remove" : "remove (refused)";
        default: {
            const std::wstring value = Value();
            if (doc.SetAttribute(L"v", value.c_str())) {
                Expect(doc.GetAttribute(L"v") == value, "the attribute value reads back");
                return "attribute v";
            }
            return "attribute v (refused)";
        }
        }
    }

    const std::string& Failure() const { return m_failure; }

private:
    size_t Pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(m_random); }
    const wchar_t* Name() { return kNames[Pick(std::size(kNames))]; }
    std::wstring Value()
    {
        std::wstring v;
        const size_t length = Pick(8);
        // The array size of 17 includes the terminating zero; without the -1 a value could contain
        // a null character and be cut short by c_str().
        for (size_t i = 0; i < length; ++i)
            v += kAlphabet[Pick(std::size(kAlphabet) - 1)];
        // This sequence would end a CDATA section, so text stored with kCData must still read back
        // whole when it contains it.
        if (Pick(4) == 0)
            v += L"]]>";
        if (Pick(6) == 0)
            v += static_cast<wchar_t>(0x1F600);
        return v;
    }
    // Only the first failure is kept, as later ones may just follow from it. Step returns a
    // string, and ASSERT macros work only in functions returning void, so the test does the
    // asserting.
    void Expect(bool ok, const char* what)
    {
        if (!ok && m_failure.empty())
            m_failure = what;
    }

    std::mt19937 m_random;
    std::string m_failure;
};

TEST(XmlProperty, EditedRecordsEqualAFreshParseAndSurviveSaving)
{
    XmlTempFolder folder;
    for (unsigned seed = 1; seed <= 8; ++seed) {
        Doc doc;
        ASSERT_TRUE(doc.SetDocument(L"<?xml version=\"1.0\" encoding=\"utf-8\"?>\r\n<OrvaneDoc>\r\n"
                                    L"<a n=\"1\">x</a>\r\n<b>\r\n<item v='2'/>\r\n</b>\r\n</OrvaneDoc>\r\n"));
        RandomEditor editor(seed);
        std::string history;
        for (int step = 0; step < 250; ++step) {
            history += editor.Step(doc) + "; ";
            // Checked after each step, so the history in a failure message ends with the operation
            // that broke the records.
            const std::string difference = CompareWithReparse(doc);
            ASSERT_EQ(difference, "") << "seed " << seed << " after: " << history;
            ASSERT_EQ(editor.Failure(), "") << "seed " << seed << " after: " << history;
        }

        const std::wstring path = folder.File("edited" + std::to_string(seed) + ".xml");
        ASSERT_TRUE(doc.Save(path)) << "seed " << seed;
        Doc loaded;
        // The result is not asserted; the comparisons below judge the loaded text, records and
        // snapshots.
        loaded.Load(path);
        EXPECT_EQ(loaded.GetDocument(), doc.GetDocument()) << "seed " << seed;
        EXPECT_EQ(CompareTrees(doc, loaded), "") << "seed " << seed;
        // Read moves the cursor of both documents, so it comes last, when no further edit depends
        // on the position.
        EXPECT_TRUE(Read(doc) == Read(loaded)) << "seed " << seed;
    }
}

}  // namespace
