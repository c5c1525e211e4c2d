/*
 * Checks the record tree of a CXmlDocument after edits. CompareWithReparse first validates the
 * edited document's links, then parses its text into a second document and compares the two trees
 * element by element. The checks return an empty string on success and otherwise describe the
 * first mismatch found, so a test can print the result directly. XmlTempFolder is separate and
 * ties a scratch directory to the lifetime of an object.
 */
#include "XmlTreeCompare.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <vector>

namespace {

using Rec = XmlElementRecord;

// Flag bits outside this mask are ignored both in the comparison and in the printed description.
constexpr uint32_t kComparedFlags = Rec::kLevelMask | Rec::kFirstChild | Rec::kNoEndTag;

// Element indices in document order.
std::vector<int> Preorder(const CXmlDocument& doc)
{
    std::vector<int> order;
    std::vector<int> stack;
    // Index 0 is the document record and also means "no link", so c == 0 ends a sibling chain. For
    // A with children B and C, the order is A, B, C: B has no child, so its next link leads to C,
    // and C's zero link unwinds to A.
    for (int c = doc.GetRecord(0).firstChild; c || !stack.empty();) {
        if (c) {
            order.push_back(c);
            stack.push_back(c);
            c = doc.GetRecord(c).firstChild;
        } else {
            // The sibling must be read before the pop, while the finished element is still on top
            // of the stack.
            c = doc.GetRecord(stack.back()).next;
            stack.pop_back();
        }
    }
    return order;
}

std::string Describe(const CXmlDocument& doc, int i)
{
    const Rec& r = doc.GetRecord(i);
    std::ostringstream s;
    s << "#" << i << " start " << r.start << " length " << r.length << " tags " << r.StartTagLength() << "/"
      << r.EndTagLength() << " flags 0x" << std::hex << (r.flags & kComparedFlags);
    return s.str();
}

int ChildCount(const CXmlDocument& doc, int i)
{
    int n = 0;
    for (int c = doc.GetRecord(i).firstChild; c; c = doc.GetRecord(c).next)
        ++n;
    return n;
}

}  // namespace

std::wstring TagNameOf(const CXmlDocument& doc, int index)
{
    const Rec& r = doc.GetRecord(index);
    const std::wstring& text = doc.GetDocument();
    size_t e = r.start + 1;
    // wcschr also matches the terminating null, so a null character in the text ends the name too.
    // For "<item id" with start 0, e stops at 5 and the result is the four characters "item".
    while (e < text.size() && !wcschr(L" \t\r\n=>/?", text[e]))
        ++e;
    return text.substr(r.start + 1, e - r.start - 1);
}

std::string CheckLinks(const CXmlDocument& doc)
{
    std::vector<int> stack{0};
    while (!stack.empty()) {
        const int p = stack.back();
        stack.pop_back();
        const Rec& pr = doc.GetRecord(p);
        const int first = pr.firstChild;
        int last = 0;
        for (int c = first, prev = 0; c; prev = c, c = doc.GetRecord(c).next) {
            const Rec& r = doc.GetRecord(c);
            if (r.flags & Rec::kDeleted)
                return "deleted record " + std::to_string(c) + " still linked";
            if (r.parent != p)
                return "record " + std::to_string(c) + " has parent " + std::to_string(r.parent) + ", expected " +
                       std::to_string(p);
            if (((r.flags & Rec::kFirstChild) != 0) != (c == first))
                return "first-child flag wrong on record " + std::to_string(c);
            // The first child is exempt because its prev holds the last child of the list, which
            // is checked after the loop.
            if (c != first && r.prev != prev)
                return "prev link wrong on record " + std::to_string(c);
            // Children of record 0 have level 0, their children level 1, and so on.
            const uint32_t level = p ? pr.Level() + 1 : 0;
            if (r.Level() != level)
                return "level of record " + std::to_string(c) + " is " + std::to_string(r.Level());
            if (r.start < pr.start || (p && r.start + r.length > pr.start + pr.length))
                return "record " + std::to_string(c) + " lies outside its parent";
            last = c;
            stack.push_back(c);
        }
        if (first && doc.GetRecord(first).prev != last)
            return "last-child link of record " + std::to_string(p) + " wrong";
    }
    if (doc.GetRecord(0).length != doc.GetDocument().size())
        return "document record length " + std::to_string(doc.GetRecord(0).length) + " but text length " +
               std::to_string(doc.GetDocument().size());
    return {};
}

std::string CompareTrees(const CXmlDocument& a, const CXmlDocument& b)
{
    const std::vector<int> oa = Preorder(a);
    const std::vector<int> ob = Preorder(b);
    if (oa.size() != ob.size())
        return "element counts differ: " + std::to_string(oa.size()) + " vs " + std::to_string(ob.size());
    // Elements are paired by position in document order, not by record index, since edits can
    // number records differently from a new parse.
    for (size_t k = 0; k < oa.size(); ++k) {
        const Rec& ra = a.GetRecord(oa[k]);
        const Rec& rb = b.GetRecord(ob[k]);
        const bool same = ra.start == rb.start && ra.length == rb.length && ra.tagLengths == rb.tagLengths &&
                          (ra.flags & kComparedFlags) == (rb.flags & kComparedFlags) &&
                          ChildCount(a, oa[k]) == ChildCount(b, ob[k]);
        if (!same)
            return "element " + std::to_string(k) + " differs: " + Describe(a, oa[k]) + " vs " + Describe(b, ob[k]);
    }
    return {};
}

std::string CompareWithReparse(const CXmlDocument& edited)
{
    // This has to come first, because CompareTrees follows the links without verifying them.
    const std::string links = CheckLinks(edited);
    if (!links.empty())
        return "edited records: " + links;
    CXmlDocument fresh;
    fresh.SetDocument(edited.GetDocument().c_str());
    return CompareTrees(edited, fresh);
}

XmlTempFolder::XmlTempFolder()
{
    std::string pattern = (std::filesystem::path(testing::TempDir()) / "xml-XXXXXX").string();
    // mkdtemp replaces the X characters in the buffer itself, so the string must be writable. On
    // failure m_path stays empty and the destructor removes nothing.
    if (::mkdtemp(pattern.data()))
        m_path = pattern;
}

XmlTempFolder::~XmlTempFolder()
{
    // With an error code, remove_all reports file system errors through ec instead of throwing out
    // of the destructor.
    std::error_code ec;
    if (!m_path.empty())
        std::filesystem::remove_all(m_path, ec);
}

std::wstring XmlTempFolder::File(const std::string& name) const
{
    const std::string p = (m_path / name).string();
    return std::wstring(p.begin(), p.end());  // the test folders are ASCII
}
