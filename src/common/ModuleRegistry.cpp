/*
 * Turns a registry's XML into a ModuleRegistry, or fetches the entries a running host already
 * holds. Reading from disk only loads the bytes and hands them to the parser. The parser moves one
 * shared XML cursor, so each child look-up has to leave it on the element where it found it.
 */
#include "common/ModuleRegistry.h"

#include "common/PluginInterfaces.h"
#include "common/XmlDocument.h"
#include "platform/AtomicFile.h"
#include "platform/CodePage.h"

namespace registry {
namespace {

std::string Trimmed(const std::wstring& text)
{
    const std::string utf8 = platform::WideToUtf8(text);
    const size_t first = utf8.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    // A non-blank character exists by now, so this search succeeds: "  1 " gives first 2, last 2
    // and the result "1".
    const size_t last = utf8.find_last_not_of(" \t\r\n");
    return utf8.substr(first, last - first + 1);
}

// The text of the child `name` of the current element, or empty. The children may
// come in any order: each look-up starts again from the first child.
std::string ChildText(CXmlDocument& xml, const wchar_t* name)
{
    std::string value;
    xml.ResetChildPosition();
    if (!xml.EnterElement())
        return value;
    if (xml.FindNextElement(name))
        value = Trimmed(xml.GetElementText());
    // Back to the parent even when the child was not found; otherwise the caller's search for the
    // next Module would go on inside this one.
    xml.LeaveElement();
    return value;
}

}  // namespace

bool ReadModuleRegistry(const std::string& path, ModuleRegistry& out, std::string& error)
{
    std::string bytes;
    if (!platform::ReadWholeFile(path, bytes, &error))
        return false;
    return ParseModuleRegistry(bytes, path, out, error);
}

bool ParseModuleRegistry(std::string_view bytes, const std::string& path, ModuleRegistry& out, std::string& error)
{
    CXmlDocument xml;
    // A registry cut short or otherwise damaged would read as one without modules
    // (or without main plug-in): refuse it and say where it broke.
    if (!xml.SetDocument(platform::Utf8ToWide(bytes).c_str())) {
        error = "module registry " + path + " is damaged: " + platform::WideToUtf8(xml.GetError());
        return false;
    }
    xml.ResetPosition();
    if (!xml.FindNextElement(L"main")) {
        error = "module registry " + path + " has no <main> element";
        return false;
    }

    ModuleRegistry result;
    // Must precede EnterElement: ChildText enters the current element itself, which has to be
    // <main> here.
    result.mainPlugin = ChildText(xml, L"MainPlugin");
    xml.EnterElement();
    while (xml.FindNextElement(L"Module")) {
        ModuleEntry entry;
        entry.name = ChildText(xml, L"Name");
        entry.clsid = ChildText(xml, L"Clsid");
        entry.url = ChildText(xml, L"Url");
        entry.documents = ChildText(xml, L"Documents");
        const std::string active = ChildText(xml, L"Active");
        // Only these exact spellings switch a module on; a missing element or "yes" leaves it
        // inactive.
        entry.active = active == "1" || active == "true" || active == "TRUE" || active == "True";
        const std::string type = ChildText(xml, L"Type");
        entry.type = type == "1" ? 1 : 0;
        if (entry.url.empty())
            entry.url = entry.name + ".so";
        result.modules.push_back(std::move(entry));
    }
    // Assigned last, so a refused registry leaves the caller's object untouched.
    out = std::move(result);
    return true;
}

std::vector<ModuleEntry> ModulesOfHost(IPluginHost* host)
{
    std::vector<ModuleEntry> modules;
    void* out = nullptr;
    if (!host || !host->QueryPlugin(nullptr, IID_MODULE_REGISTRY, &out) || !out)
        return modules;
    // The void pointer is read as IBaseInterface first, so the downcast can adjust the address.
    auto* recordset = static_cast<IModuleRegistryRecordset*>(static_cast<IBaseInterface*>(out));
    for (int i = 0; i < recordset->GetCount(); ++i)
        if (const ModuleEntry* entry = recordset->GetEntry(i))
            modules.push_back(*entry);
    // Release may destroy the entries, which is why the loop copies them.
    recordset->Release();
    return modules;
}

}  // namespace registry
