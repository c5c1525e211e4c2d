#pragma once
// Helpers of the XML document tests: record-tree checks and a temporary folder.

#include "common/XmlDocument.h"

#include <filesystem>
#include <string>

// Empty when the records of `doc` are linked consistently (parents, first-child
// flags, the last-child link of every first child, levels); else what is wrong.
std::string CheckLinks(const CXmlDocument& doc);

// Empty when both documents have the same element tree: the same starts, lengths,
// tag lengths, levels, first-child and no-end-tag flags, in the same shape. Record
// indices and error flags may differ.
std::string CompareTrees(const CXmlDocument& a, const CXmlDocument& b);

// Parses the text of `edited` again and compares the trees.
std::string CompareWithReparse(const CXmlDocument& edited);

// The tag name of a record, read from the text.
std::wstring TagNameOf(const CXmlDocument& doc, int index);

// A fresh folder removed with everything in it at the end of the test.
class XmlTempFolder {
public:
    XmlTempFolder();
    ~XmlTempFolder();
    XmlTempFolder(const XmlTempFolder&) = delete;
    XmlTempFolder& operator=(const XmlTempFolder&) = delete;

    const std::filesystem::path& path() const { return m_path; }
    std::wstring File(const std::string& name) const;

private:
    std::filesystem::path m_path;
};
