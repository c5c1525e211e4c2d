// The designers' message boxes as the user sees them: titled "提示" whatever the host
// program is called, the buttons asked for, Escape as the answer of a user who
// closes the box; and the text of a file failure, which keeps the reader's English
// reason out of the Chinese message.

#include "common/widgets/DesignMessageBox.h"
#include "support/WhileModal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

struct Shown {
    QString title, text;
    QMessageBox::StandardButtons buttons;
};

// Runs `open` and does `act` to the box it opens; what the box showed.
Shown WhileOpen(const std::function<void()>& open, const std::function<void(QMessageBox&)>& act)
{
    Shown shown;
    EXPECT_TRUE(fixture::WhileModal<QMessageBox>(open, [&](QMessageBox& box) {
        shown = {box.windowTitle(), box.text(), box.standardButtons()};
        act(box);
    }));
    return shown;
}

TEST(DesignMessageBoxTest, QuestionsAreTitledAndAnsweredAsTheUserPresses)
{
    QWidget owner;
    using Answer = designbox::Answer;
    const auto press = [](QMessageBox::StandardButton button) {
        return [button](QMessageBox& box) { QTest::mouseClick(box.button(button), Qt::LeftButton); };
    };
    const auto escape = [](QMessageBox& box) { QTest::keyClick(&box, Qt::Key_Escape); };
    const struct {
        const char* name;
        bool withCancel;
        std::function<void(QMessageBox&)> act;
        Answer answer;
    } cases[] = {
        {"Yes", true, press(QMessageBox::Yes), Answer::Yes},
        {"No", true, press(QMessageBox::No), Answer::No},
        {"Cancel", true, press(QMessageBox::Cancel), Answer::Cancel},
        {"Escape with Cancel", true, escape, Answer::Cancel},
        {"Escape without Cancel", false, escape, Answer::No},
        {"Yes without Cancel", false, press(QMessageBox::Yes), Answer::Yes},
    };
    for (const auto& c : cases) {
        Answer answer = Answer::Yes;
        const Shown shown = WhileOpen(
            [&] { answer = designbox::Ask(&owner, QStringLiteral("是否保存当前编辑的箱体设计 ?"), c.withCancel); }, c.act);
        EXPECT_EQ(shown.title, QStringLiteral("提示")) << c.name;
        EXPECT_EQ(shown.text, QStringLiteral("是否保存当前编辑的箱体设计 ?")) << c.name;
        EXPECT_EQ(shown.buttons, c.withCancel ? QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel
                                              : QMessageBox::Yes | QMessageBox::No)
            << c.name;
        EXPECT_EQ(answer, c.answer) << c.name;
    }
    const Shown told = WhileOpen([&] { designbox::Tell(&owner, QStringLiteral("箱体未设计完成.")); },
                                 [](QMessageBox& box) { QTest::mouseClick(box.button(QMessageBox::Ok), Qt::LeftButton); });
    EXPECT_EQ(told.title, QStringLiteral("提示"));
    EXPECT_EQ(told.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
}

TEST(DesignMessageBoxTest, AFileFailureNamesTheFileAndLeavesTheReasonToTheTrace)
{
    EXPECT_EQ(designbox::FileMessage(QStringLiteral("箱体文件无法打开."), QStringLiteral("/工程/箱体.BDT"),
                                     QStringLiteral("the box header is damaged")),
              QStringLiteral("箱体文件无法打开.\n/工程/箱体.BDT"));
}

}  // namespace
