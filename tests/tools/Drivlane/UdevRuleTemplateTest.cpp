/*
 * Checks the two text functions for udev rules: one decides whether a template may be installed
 * and gives a reason if not, the other whether a rule file's text matches the sending card. Both
 * work on strings, so apart from the shipped rule no file is needed.
 */
#include "platform/AtomicFile.h"
#include "tools/Drivlane/UdevRuleTemplate.h"

#include <gtest/gtest.h>

using drivlane::CheckRuleTemplate;
using drivlane::NamesSendingCard;

TEST(UdevRuleTemplate, ShippedRuleIsAccepted)
{
    std::string text, reason;
    // The path is a macro from the build. Reading must succeed first, or the check would judge a
    // text that is not the shipped one.
    ASSERT_TRUE(platform::ReadWholeFile(DRIVLANE_SHIPPED_RULE, text));
    EXPECT_TRUE(CheckRuleTemplate(text, reason)) << reason;
}

TEST(UdevRuleTemplate, OnlyPlainAccessRulesForTheCardPass)
{
    // The match part that most cases share; each case adds or changes one thing, so a refusal
    // points to that thing.
    const std::string card = R"(SUBSYSTEM=="usb", ATTRS{idVendor}=="0471", ATTRS{idProduct}=="2378")";
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
        const char* reasonPart;
    } cases[] = {
        {"uaccess tag", card + R"(, TAG+="uaccess")" "\n", true, ""},
        {"group with 0660, comment and blank lines", "# card\n\n" + card + R"(, MODE="0660", GROUP="plugdev")" "\n", true, ""},
        {"world access", card + R"(, MODE="0666")", false, "every user"},
        {"world read", card + R"(, MODE="0664")", false, "every user"},
        {"runs a program", card + R"(, RUN+="/bin/sh -c id")", false, "RUN"},
        {"another device", R"(SUBSYSTEM=="usb", ATTRS{idVendor}=="1234", ATTRS{idProduct}=="2378", TAG+="uaccess")", false, "not allowed"},
        {"product missing", R"(SUBSYSTEM=="usb", ATTRS{idVendor}=="0471", TAG+="uaccess")", false, "does not match"},
        {"only comments", "# nothing here\n", false, "no rule"},
        {"continued line", card + ", \\\n" R"(TAG+="uaccess")", false, "continued"},
        {"unquoted value", R"(SUBSYSTEM==usb, ATTRS{idVendor}=="0471", ATTRS{idProduct}=="2378")", false, "quoted"},
        {"second rule for another device", card + "\n" R"(SUBSYSTEM=="usb", MODE="0660")", false, "line 2"},
    };
    for (const Case& c : cases) {
        std::string reason;
        EXPECT_EQ(CheckRuleTemplate(c.text, reason), c.accepted) << c.name << ": " << reason;
        // For an accepted text the reason is not looked at.
        if (!c.accepted) {
            EXPECT_NE(reason.find(c.reasonPart), std::string::npos) << c.name << ": " << reason;
        }
    }
}

TEST(UdevRuleTemplate, EarlierRuleFilesAreKnownByTheirMatch)
{
    EXPECT_TRUE(NamesSendingCard("SUBSYSTEM==\"usb\", ATTR{idVendor}==\"0471\", ATTR{idProduct}==\"2378\", MODE=\"0666\"\n"));
    // Attribute names count in either letter case and with spaces around the operator; a comment
    // line before the match does no harm.
    EXPECT_TRUE(NamesSendingCard("# old\nATTRS{IDVENDOR} == \"0471\", ATTRS{idproduct}==\"2378\""));
    EXPECT_FALSE(NamesSendingCard("# ATTRS{idVendor}==\"0471\", ATTRS{idProduct}==\"2378\"\n"));
    EXPECT_FALSE(NamesSendingCard("ATTRS{idVendor}==\"0471\", ATTRS{idProduct}==\"2379\"\n"));
    // Both numbers occur, but swapped: each must belong to its own attribute.
    EXPECT_FALSE(NamesSendingCard("ATTRS{idVendor}==\"2378\", ATTRS{idProduct}==\"0471\"\n"));
}
