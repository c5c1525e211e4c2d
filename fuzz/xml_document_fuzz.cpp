// Fuzz harness of the XML document: any bytes are decoded as an XML file is and
// parsed; every element is walked (text and attributes read); then edits run over
// the tree. Whenever the document was well formed before an edit that reports
// success, it must parse well formed again afterwards, and its records must match
// those of a fresh parse of the edited text. The tokenizer led by a markup map
// grown in uneven pieces, as the loader grows it, gives the same tokens as without,
// and so does one the decoder marks while it decodes uneven slices of the bytes.
//
// Built with g++ it is a plain program too, run by CTest over fuzz/corpus/xml.

#include "FuzzCheck.h"
#include "common/XmlDocument.h"
#include "common/XmlMarkupMap.h"
#include "common/XmlTokenizer.h"
#include "platform/Utf8Codec.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using fuzzcorpus::Check;

// Names and values the edits use, taken from the input so the fuzzer steers them.
struct Words {
    std::vector<std::wstring> words;
    size_t next = 0;
    const std::wstring& Take() { return words[next++ % words.size()]; }
};

Words WordsOf(const std::wstring& text)
{
    Words w;
    std::wstring word;
    for (const wchar_t c : text) {
        if (c == L'<' || c == L'>' || c == L' ' || c == L'\n' || word.size() >= 12) {
            if (!word.empty())
                w.words.push_back(word);
            word.clear();
        } else {
            word += c;
        }
        if (w.words.size() >= 32)
            break;
    }
    w.words.push_back(L"k");
    w.words.push_back(L"x= />");
    w.words.push_back(L"v\"'&<");
    return w;
}

bool SameRecords(const CXmlDocument& a, const CXmlDocument& b)
{
    // Walk both trees in document order and compare the spans.
    std::vector<std::pair<int, int>> stack{{a.GetRecord(0).firstChild, b.GetRecord(0).firstChild}};
    while (!stack.empty()) {
        auto [x, y] = stack.back();
        stack.pop_back();
        if (!x || !y) {
            if (x != y && (x == 0) != (y == 0))
                return false;
            continue;
        }
        const XmlElementRecord& rx = a.GetRecord(x);
        const XmlElementRecord& ry = b.GetRecord(y);
        if (rx.start != ry.start || rx.length != ry.length || rx.StartTagLength() != ry.StartTagLength() ||
            rx.EndTagLength() != ry.EndTagLength() || rx.Level() != ry.Level())
            return false;
        stack.push_back({rx.next, ry.next});
        stack.push_back({rx.firstChild, ry.firstChild});
    }
    return true;
}

void Walk(CXmlDocument& doc, Words& words, int depth)
{
    while (doc.FindNextElement()) {
        (void)doc.GetElementText();
        (void)doc.GetAttribute(words.Take().c_str());
        (void)doc.GetAttribute(L"name");
        if (depth < 64 && doc.EnterElement()) {
            Walk(doc, words, depth + 1);
            doc.LeaveElement();
        }
    }
}

void AfterEdit(CXmlDocument& doc, bool wasWellFormed, bool done)
{
    if (!wasWellFormed || !done)
        return;
    CXmlDocument again;
    Check(again.SetDocument(doc.GetDocument().c_str()));
    Check(SameRecords(doc, again));
}

void CheckTokensWithMap(const std::wstring& text, const CXmlMarkupMap& map)
{
    CXmlTokenizer plain(text);
    CXmlTokenizer mapped(text, 0, &map);
    for (;;) {
        const XmlToken a = plain.Next();
        const XmlToken b = mapped.Next();
        Check(a.kind == b.kind && a.start == b.start && a.end == b.end);
        if (a.kind == XmlTokenKind::End)
            break;
    }
}

void CheckMappedTokens(const std::wstring& text)
{
    CXmlMarkupMap map;
    for (size_t grown = 0; grown < text.size();) {
        grown = std::min(text.size(), grown + 1 + grown * 7919 % 6000);
        map.Extend(std::wstring_view(text).substr(0, grown));
    }
    CheckTokensWithMap(text, map);
}

// The map the decoder marks while it decodes uneven slices of the bytes.
void CheckDecoderMarkedTokens(std::string_view bytes)
{
    CXmlMarkupMap map;
    std::wstring text;
    for (size_t done = 0; done < bytes.size();) {
        const size_t slice = std::min(bytes.size() - done, 1 + done * 7919 % 6000);
        const platform::Utf8BlockMarks* marks = map.Room(text.size() + slice);
        platform::DecodeUtf8Append(bytes.substr(done, slice), text, platform::Utf8Source::String, marks);
        map.Marked(text.size());
        done += slice;
    }
    CheckTokensWithMap(text, map);
}

void Edit(CXmlDocument& doc, Words& words, int depth, int& budget)
{
    while (budget > 0 && doc.FindNextElement()) {
        const bool wellFormed = doc.IsWellFormed();
        --budget;
        switch (words.next % 5) {
        case 0:
            AfterEdit(doc, wellFormed, doc.SetAttribute(words.Take().c_str(), words.Take().c_str()));
            break;
        case 1:
            AfterEdit(doc, wellFormed, doc.SetElementText(words.Take().c_str(), words.next % 2 ? CXmlDocument::kCData : 0));
            break;
        case 2:
            AfterEdit(doc, wellFormed, doc.AddElement(words.Take().c_str(), words.Take().c_str(), CXmlDocument::kChild));
            break;
        case 3:
            AfterEdit(doc, wellFormed, doc.AddElement(words.Take().c_str(), nullptr, CXmlDocument::kBefore));
            break;
        default:
            AfterEdit(doc, wellFormed, doc.SetAttribute(L"k", words.Take().c_str()));
            break;
        }
        ++words.next;
        if (depth < 16 && doc.EnterElement()) {
            Edit(doc, words, depth + 1, budget);
            doc.LeaveElement();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::wstring text =
        platform::DecodeUtf8(std::string_view(reinterpret_cast<const char*>(data), size), platform::Utf8Source::Text);
    CheckMappedTokens(text);
    CheckDecoderMarkedTokens(std::string_view(reinterpret_cast<const char*>(data), size));
    CXmlDocument doc;
    doc.SetDocument(text.c_str());
    Words words = WordsOf(text);
    doc.ResetPosition();
    Walk(doc, words, 0);

    // The parse reads the same from the start as after any number of parses.
    CXmlDocument again;
    Check(again.SetDocument(doc.GetDocument().c_str()) == doc.IsWellFormed());
    Check(again.GetError() == doc.GetError());

    int budget = 64;
    doc.ResetPosition();
    Edit(doc, words, 0, budget);
    // Removing an element inside the root (the root itself would leave no document).
    doc.ResetPosition();
    if (doc.FindNextElement() && doc.EnterElement() && doc.FindNextElement()) {
        const bool wellFormed = doc.IsWellFormed();
        AfterEdit(doc, wellFormed, doc.RemoveElement());
    }
    return 0;
}

#ifndef FUZZ_WITH_LIBFUZZER
#include "CorpusRunner.h"

namespace {

bool SeedParses(const std::string& bytes)
{
    CXmlDocument doc;
    return doc.SetDocument(platform::DecodeUtf8(bytes, platform::Utf8Source::Text).c_str());
}

}  // namespace

int main(int argc, char** argv) { return fuzzcorpus::RunCorpus(argc, argv, SeedParses); }
#endif
