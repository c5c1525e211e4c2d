/*
 * Decides whether a rule file may be installed and whether a file found in the rules folder
 * concerns the card. CheckRuleTemplate cuts the text into lines, splits each rule line into tokens
 * with Tokenise and asks RefusalOf about each token; the first objection ends the check.
 * NamesSendingCard is looser: it only searches a line for both ids, so it also recognises rules
 * that CheckRuleTemplate would refuse.
 */
#include "tools/Drivlane/UdevRuleTemplate.h"

#include <algorithm>
#include <cctype>
#include <regex>
#include <vector>

namespace drivlane {
namespace {

struct Token {
    std::string key;
    std::string op;
    std::string value;
};

std::string Lower(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lower;
}

std::string_view Trim(std::string_view text)
{
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

// The views point into the caller's text and are valid only as long as it is.
std::vector<std::string_view> Lines(std::string_view text)
{
    std::vector<std::string_view> lines;
    size_t start = 0;
    // The <= lets a final newline yield one more, empty line: "a\n" gives "a" and "".
    while (start <= text.size()) {
        const size_t end = text.find('\n', start);
        lines.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return lines;
}

// Splits a rule line into its key-operator-value tokens; false when the line is not
// made of them alone.
bool Tokenise(std::string_view line, std::vector<Token>& tokens)
{
    static const std::regex token(R"re(\s*([A-Z]+(?:\{[A-Za-z_]+\})?)\s*(==|!=|\+=|-=|:=|=)\s*"([^"]*)"\s*(,|$))re");
    std::string rest(line);
    std::smatch match;
    while (!rest.empty()) {
        if (!std::regex_search(rest, match, token, std::regex_constants::match_continuous))
            return false;
        tokens.push_back({match[1].str(), match[2].str(), match[3].str()});
        // Read before rest is assigned, since match refers to rest's characters. An empty fourth
        // group means the end of the line and not a comma; after a trailing comma rest is empty
        // and the loop ends, so that is accepted too.
        const bool last = match[4].length() == 0;
        rest = match.suffix().str();
        if (last)
            return Trim(rest).empty();
    }
    return !tokens.empty();
}

bool IsMatchOf(const Token& token, std::string_view attribute, std::string_view value)
{
    const std::string key = token.key;
    return token.op == "==" && (key == "ATTRS{" + std::string(attribute) + "}" || key == "ATTR{" + std::string(attribute) + "}") &&
           Lower(token.value) == value;
}

// Why a token may not stand in an installed rule, or empty when it may.
std::string RefusalOf(const Token& token)
{
    const bool assigns = token.op == "=" || token.op == ":=";
    if (token.key == "SUBSYSTEM" && token.op == "==" && token.value == "usb")
        return {};
    if (token.key == "ENV{DEVTYPE}" && token.op == "==" && token.value == "usb_device")
        return {};
    if (IsMatchOf(token, "idVendor", kCardVendor) || IsMatchOf(token, "idProduct", kCardProduct))
        return {};
    if (token.key == "MODE" && assigns) {
        // Three octal digits with an optional leading 0: "660" and "0660" pass, "4755" does not,
        // so no set-id or sticky bit gets in.
        static const std::regex octal("0?[0-7]{3}");
        if (!std::regex_match(token.value, octal))
            return "MODE must be an octal mode";
        // The last digit holds the rights of others: 0660 & 07 is 0 and passes, 0664 & 07 is 4 and
        // is refused.
        if ((std::stoi(token.value, nullptr, 8) & 07) != 0)
            return "MODE may not give access to every user";
        return {};
    }
    if (token.key == "GROUP" && assigns) {
        static const std::regex name("[a-z_][a-z0-9_-]{0,31}");
        return std::regex_match(token.value, name) ? std::string() : "GROUP must be a group name";
    }
    if (token.key == "TAG" && token.op == "+=" && token.value == "uaccess")
        return {};
    // What no case above accepts ends here, such as RUN+= or a MODE with an operator that does not
    // assign.
    return token.key + token.op + "\"" + token.value + "\" is not allowed";
}

bool IsRuleLine(std::string_view line)
{
    line = Trim(line);
    return !line.empty() && line.front() != '#';
}

}  // namespace

bool CheckRuleTemplate(std::string_view text, std::string& reason)
{
    int rules = 0;
    int number = 0;
    for (std::string_view line : Lines(text)) {
        ++number;
        if (!IsRuleLine(line))
            continue;
        const std::string where = "line " + std::to_string(number) + ": ";
        // udev would join such a line with the next, while here each line is judged alone. back()
        // needs the non-empty line that IsRuleLine ensures.
        if (Trim(line).back() == '\\') {
            reason = where + "continued lines are not allowed";
            return false;
        }
        std::vector<Token> tokens;
        if (!Tokenise(Trim(line), tokens)) {
            reason = where + "not a rule of key, operator and quoted value";
            return false;
        }
        // Both ids must stand in the same line; one rule with the vendor and another with the
        // product do not add up.
        bool vendor = false, product = false;
        for (const Token& token : tokens) {
            const std::string refusal = RefusalOf(token);
            if (!refusal.empty()) {
                reason = where + refusal;
                return false;
            }
            vendor = vendor || IsMatchOf(token, "idVendor", kCardVendor);
            product = product || IsMatchOf(token, "idProduct", kCardProduct);
        }
        if (!vendor || !product) {
            reason = where + "the rule does not match the sending card (idVendor 0471, idProduct 2378)";
            return false;
        }
        ++rules;
    }
    if (rules == 0) {
        reason = "the file holds no rule";
        return false;
    }
    return true;
}

bool NamesSendingCard(std::string_view text)
{
    // The patterns are in lower case because the line is lowered first; the brace before == ties
    // the id to an attribute key.
    static const std::regex vendor(R"(idvendor\}\s*==\s*"0471")");
    static const std::regex product(R"(idproduct\}\s*==\s*"2378")");
    for (std::string_view line : Lines(text)) {
        if (!IsRuleLine(line))
            continue;
        const std::string lower = Lower(line);
        if (std::regex_search(lower, vendor) && std::regex_search(lower, product))
            return true;
    }
    return false;
}

}  // namespace drivlane
