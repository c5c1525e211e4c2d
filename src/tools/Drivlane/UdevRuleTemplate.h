#pragma once
// The udev rule that the set-up program installs comes from a file shipped in its
// program folder. The program runs as root and the rule it copies ends up in
// /etc/udev/rules.d, where any assignment could run commands or open devices to
// everyone; so the file is accepted only when every rule in it is a plain access rule
// for the sending card: it matches the card's vendor and product ids, and assigns
// nothing but a mode without world bits, a group and the "uaccess" tag.

#include <string>
#include <string_view>

namespace drivlane {

inline constexpr std::string_view kCardVendor = "0471";
inline constexpr std::string_view kCardProduct = "2378";

// True when `text` is such a rule file (comment and blank lines allowed, at least one
// rule). Otherwise false, and `reason` says which line is refused and why.
bool CheckRuleTemplate(std::string_view text, std::string& reason);

// True when some rule line of a rules file (comments skipped) matches the card's
// vendor and product ids: the test for rule files of earlier installations.
bool NamesSendingCard(std::string_view text);

}  // namespace drivlane
