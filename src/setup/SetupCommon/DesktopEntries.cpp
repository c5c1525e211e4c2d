/*
 * Builds the text of the freedesktop launcher files, writes them and deletes them again. Writing
 * takes the list that DesktopEntriesFor returns, and removal calls DesktopEntriesFor itself to
 * learn the paths. Those paths come from the setup info and the places alone, so both must be the
 * same at uninstall as they were at install, or the files are not found.
 */
#include "DesktopEntries.h"

#include "platform/AtomicFile.h"

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace setup {
namespace {

// Lower-cases letters and digits and turns each run of other bytes into one '-', none at either
// end: "My Tarn" and "LED (2)" give "my-tarn-led-2".
std::string Id(const SetupInfo& info)
{
    std::string id;
    for (char c : (info.tarn_folder + "-" + info.program_folder).toStdString()) {
        // std::isalnum is undefined for a negative char, which a UTF-8 byte can be.
        const unsigned char u = static_cast<unsigned char>(c);
        if (std::isalnum(u))
            id += static_cast<char>(std::tolower(u));
        else if (!id.empty() && id.back() != '-')
            id += '-';
    }
    while (!id.empty() && id.back() == '-')
        id.pop_back();
    // Names without one usable character leave nothing, and the file name still needs a stem.
    return id.empty() ? "ledsuite" : id;
}

// A line break inside a value would end its key, and the rest would be read as a line of its own.
std::string OneLine(std::string text)
{
    for (char& c : text)
        if (c == '\n' || c == '\r')
            c = ' ';
    return text;
}

std::string Entry(const std::string& name, const std::string& comment, const fs::path& exec, const fs::path& icon)
{
    std::string s = "[Desktop Entry]\nType=Application\nVersion=1.0\n";
    s += "Name=" + OneLine(name) + "\n";
    if (!comment.empty())
        s += "Comment=" + OneLine(comment) + "\n";
    s += "Exec=" + QuoteExecArgument(exec.string()) + "\n";
    s += "Path=" + OneLine(exec.parent_path().string()) + "\n";
    if (!icon.empty())
        s += "Icon=" + OneLine(icon.string()) + "\n";
    s += "Terminal=false\nCategories=AudioVideo;Video;\n";
    return s;
}

// Only '/' and control bytes are replaced, so UTF-8 names stay readable: "A/B" becomes "A_B" and
// not a file B in a folder A.
std::string SafeFileName(const QString& name)
{
    std::string n = name.toStdString();
    for (char& c : n)
        if (c == '/' || static_cast<unsigned char>(c) < 0x20)
            c = '_';
    return n.empty() || n == "." || n == ".." ? "_" : n;
}

}  // namespace

// Two layers are escaped at once, the quoting of the argument and the string value around it:
// "/opt/My $App" comes out as "/opt/My \\$App" in quotes. A '%' is doubled because it would
// otherwise start a field code, and that alone needs no quotes. An empty argument becomes a pair
// of quotes, so it still counts as one.
std::string QuoteExecArgument(const std::string& argument)
{
    std::string escaped;
    bool needsQuotes = argument.empty();
    for (char c : argument) {
        if (c == '%') {
            escaped += "%%";
            continue;
        }
        if (std::string_view(" \t\n\"'\\><~|&;$*?#()`").find(c) != std::string_view::npos)
            needsQuotes = true;
        // Inside quotes these four take a backslash, and the value's own escaping
        // doubles every backslash once more.
        if (c == '\\')
            escaped += "\\\\\\\\";
        else if (c == '"' || c == '`' || c == '$')
            escaped += std::string("\\\\") + c;
        else
            escaped += c;
    }
    return needsQuotes ? "\"" + escaped + "\"" : escaped;
}

std::vector<DesktopEntryFile> DesktopEntriesFor(const SetupInfo& info, const SetupPlaces& places,
                                                const fs::path& programPath, const fs::path& uninstallPath,
                                                const DesktopEntryIcons& icons, const std::string& locationText)
{
    const std::string id = Id(info);
    const std::string comment = locationText;
    return {
        {places.applicationsFolder / (id + "-player.desktop"),
         Entry(info.start_menu_program_name.toStdString(), comment, programPath, icons.program)},
        {places.applicationsFolder / (id + "-uninstall.desktop"),
         Entry(info.start_menu_uninstall_name.toStdString(), comment, uninstallPath, icons.uninstall)},
        {places.desktopFolder / (SafeFileName(info.desktop_lnk_name) + ".desktop"),
         Entry(info.desktop_lnk_name.toStdString(), comment, programPath, icons.program)},
    };
}

bool WriteDesktopEntries(const std::vector<DesktopEntryFile>& entries, std::string* error)
{
    std::error_code ec;
    for (const auto& e : entries) {
        // The error is not looked at here: without the folder the write below fails and reports
        // it.
        fs::create_directories(e.path.parent_path(), ec);
        // Entries written before the failing one stay on disk.
        if (!platform::WriteFileAtomically(e.path, e.content, error))
            return false;
        ::chmod(e.path.c_str(), 0755);
    }
    return true;
}

void RemoveDesktopEntries(const SetupInfo& info, const SetupPlaces& places)
{
    std::error_code ec;
    // Only the paths are used, so the programs are placeholders and the icons and comment are
    // empty.
    for (const auto& e : DesktopEntriesFor(info, places, "/x", "/x", {}, {}))
        fs::remove(e.path, ec);
}

}  // namespace setup
