/*
 * Turns the setup programs' XML documents into plain structures and lookups. Each reader has Parse
 * build a complete Element tree, picks what it needs from it with Find, and lets the tree go on
 * return. The output is emptied before parsing, so a failed read leaves nothing behind from an
 * earlier document.
 */
#include "SetupInfo.h"

#include <QXmlStreamReader>
#include <functional>

namespace setup {
namespace {

// A tiny element tree: enough for the three small documents read here.
struct Element {
    QString name;
    std::map<QString, QString> attributes;
    QString text;
    std::vector<Element> children;
};

// `root` is a nameless holder, and the document's own top element becomes its child; that is why
// the callers look up "INFO" or "doc" with Find(root, ...). The back of the stack is the element
// now open, which receives text and children.
bool Parse(const QByteArray& xml, Element& root)
{
    QXmlStreamReader reader(xml);
    std::vector<Element*> stack{&root};
    while (!reader.atEnd()) {
        reader.readNext();
        if (reader.isStartElement()) {
            Element child;
            child.name = reader.name().toString();
            for (const auto& a : reader.attributes())
                child.attributes[a.name().toString()] = a.value().toString();
            // Growing this vector moves only finished siblings, which have already left the stack,
            // so the pointers on the stack stay valid. The pointer to the new child must be taken
            // after the push.
            stack.back()->children.push_back(std::move(child));
            stack.push_back(&stack.back()->children.back());
        } else if (reader.isEndElement()) {
            if (stack.size() > 1)
                stack.pop_back();
        } else if (reader.isCDATA()) {
            // CDATA is kept even when it is only blanks, whereas ordinary blank text between
            // elements is dropped below as layout.
            stack.back()->text += reader.text().toString();
        } else if (reader.isCharacters() && !reader.isWhitespace()) {
            stack.back()->text += reader.text().toString();
        }
    }
    // A document that breaks off or is malformed counts as unread, even though part of the tree
    // has been filled by then.
    return !reader.hasError() && !root.children.empty();
}

// Searches the direct children only, starting at index `from`; `at` is written only on a match, so
// a caller's position survives a miss.
const Element* Find(const Element& parent, const QString& name, size_t from = 0, size_t* at = nullptr)
{
    for (size_t i = from; i < parent.children.size(); ++i) {
        if (parent.children[i].name == name) {
            if (at)
                *at = i;
            return &parent.children[i];
        }
    }
    return nullptr;
}

}  // namespace

// Leading blanks and one sign are accepted and reading stops at the first other character: " -12x"
// gives -12, an empty text 0.
int LeadingNumber(const QString& text)
{
    long long value = 0;
    int i = 0;
    while (i < text.size() && text[i].isSpace())
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && value < 0x7fffffff; ++i)
        value = value * 10 + (text[i].unicode() - u'0');
    return static_cast<int>(negative ? -value : value);
}

bool ReadSetupInfo(const QByteArray& xml, SetupInfo& info)
{
    info = SetupInfo{};
    Element root;
    if (!Parse(xml, root))
        return false;
    const Element* top = Find(root, "INFO");
    if (!top)
        return false;
    // The order of this table is the order in which the elements must stand in the document, since
    // the search below never goes back.
    const std::pair<const char*, QString*> fields[] = {
        {"tarn_folder", &info.tarn_folder},
        {"program_folder", &info.program_folder},
        {"version", &info.version},
        {"program_name", &info.program_name},
        {"uninstall_name", &info.uninstall_name},
        {"program_mutex", &info.program_mutex},
        {"install_mutex", &info.install_mutex},
        {"uninstall_mutex", &info.uninstall_mutex},
        {"desktop_lnk_name", &info.desktop_lnk_name},
        {"start_menu_program_name", &info.start_menu_program_name},
        {"start_menu_uninstall_name", &info.start_menu_uninstall_name},
    };
    // The position moves only on a match. With tarn_folder at 0, no program_folder and version at
    // 1, the miss leaves it at 0 and version is still found.
    size_t position = 0;
    for (const auto& [name, value] : fields) {
        size_t at = 0;
        if (const Element* e = Find(*top, name, position, &at)) {
            *value = e->text;
            position = at;
        }
    }
    // The folder list is also searched from the last match onwards, so it has to follow the fields
    // that were found.
    if (const Element* folder = Find(*top, "folder", position)) {
        for (const Element& item : folder->children)
            if (item.name == "item")
                info.folders.push_back(item.text);
    }
    return true;
}

bool ReadLanguageList(const QByteArray& xml, std::vector<LanguageEntry>& entries)
{
    entries.clear();
    Element root;
    if (!Parse(xml, root))
        return false;
    const Element* doc = Find(root, "doc");
    if (!doc)
        return false;
    for (const Element& item : doc->children) {
        if (item.name != "item")
            continue;
        auto attribute = [&](const char* name) {
            auto it = item.attributes.find(name);
            return it == item.attributes.end() ? QString() : it->second;
        };
        // A missing attribute reads as an empty string, which makes a missing resid or licenceid
        // 0.
        entries.push_back({LeadingNumber(attribute("resid")), attribute("ext"), LeadingNumber(attribute("licenceid")),
                           item.text.trimmed()});
    }
    return !entries.empty();
}

bool StringTable::Load(const QByteArray& xml)
{
    m_texts.clear();
    Element root;
    if (!Parse(xml, root))
        return false;
    const Element* doc = Find(root, "doc");
    const Element* module = doc ? Find(*doc, "module") : nullptr;
    if (!module)
        return false;
    for (const Element& item : module->children) {
        if (item.name != "item")
            continue;
        auto name = item.attributes.find("name");
        // The first item with a given name wins; later duplicates and items without a name are
        // passed over.
        if (name != item.attributes.end() && !m_texts.count(name->second))
            m_texts[name->second] = item.text;
    }
    return true;
}

QString StringTable::Text(const QString& key) const
{
    auto it = m_texts.find(key);
    return it == m_texts.end() ? QString() : it->second;
}

}  // namespace setup
