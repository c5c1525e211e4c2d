#pragma once
// A message of the setup programs that goes beyond their string tables: why a folder,
// a package or a removal was refused or failed. The core says what happened by key and
// arguments; the window puts it into the language the user chose, from the shared
// message tables (":/setup/messages<suffix>.xml", one per language, in the string
// tables' form). An argument is a text shown as it stands (a path, the system's error
// text) or a message of its own, put into the same language.

#include <QString>

#include <ostream>
#include <string>
#include <type_traits>
#include <vector>

namespace setup {

struct SetupMessage {
    std::string key;                 // IDS_SETUP_...; empty: `literal` as it stands
    std::string literal;
    std::vector<SetupMessage> args;  // %1, %2, ... in order

    static SetupMessage Literal(std::string text) { return {{}, std::move(text), {}}; }
    // A keyed message; each argument a std::string (shown as it stands) or a message.
    template <class... Args>
    static SetupMessage Key(std::string key, Args&&... args)
    {
        SetupMessage m{std::move(key), {}, {}};
        (m.args.push_back(Argument(std::forward<Args>(args))), ...);
        return m;
    }

    bool empty() const { return key.empty() && literal.empty(); }
    bool operator==(const SetupMessage&) const = default;

private:
    static SetupMessage Argument(SetupMessage m) { return m; }
    static SetupMessage Argument(std::string text) { return Literal(std::move(text)); }
    static SetupMessage Argument(const char* text) { return Literal(text); }
};

// The message in the language of `suffix` ("_zh-cn", "_zh-tw", "_en-us"); a key that
// language's table lacks, or an unknown language, gives the English text.
QString MessageText(const SetupMessage& message, const QString& suffix);
// In English: for the console and the tests' failure messages.
std::string English(const SetupMessage& message);
std::ostream& operator<<(std::ostream& out, const SetupMessage& message);

}  // namespace setup
