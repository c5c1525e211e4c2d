// The connection chart page's output bar on its own: what it hands out of the design
// tool is refused, with the page's prompts, while the chart does not check.
#include "Vesperon/ui/ChartOutputBar.h"

#include "support/ScriptedPrompts.h"

#include <QCheckBox>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace vesperon;

TEST(ChartOutputBarTest, AnUncheckedChartIsRefusedBeforeAnythingIsAskedOrSent)
{
    ConnectionChart chart;  // no default box, no cards: it does not check
    std::unique_ptr<UserPrompts> prompts = std::make_unique<testsupport::ScriptedPrompts>();
    ChartOutputBar bar(chart, prompts, nullptr);
    bar.LoadTexts();
    EXPECT_EQ(bar.SendButton().text(), QStringLiteral("Send to the card(&B)"));
    EXPECT_EQ(bar.ExportButton().text(), QStringLiteral("Export large-screen driver"));
    EXPECT_TRUE(bar.LoadExported().isChecked()) << "on when the bar is made";

    // The page's prompts are replaced after the bar was made: the bar tells the new ones.
    auto* scripted = new testsupport::ScriptedPrompts();
    prompts.reset(scripted);
    struct Case {
        const char* name;
        void (ChartOutputBar::*command)();
    } cases[] = {{"send", &ChartOutputBar::SendToCard},
                 {"export", &ChartOutputBar::ExportScreenDriver},
                 {"correction parser", &ChartOutputBar::OpenCorrectionParser}};
    for (const Case& c : cases) {
        scripted->told.clear();
        scripted->paths = {QStringLiteral("/never/asked.PDT")};
        (bar.*c.command)();
        EXPECT_EQ(scripted->told, QStringList {QStringLiteral("No. connection error")}) << c.name;
        EXPECT_EQ(scripted->paths.size(), 1u) << c.name << ": no file was asked for";
    }
}
