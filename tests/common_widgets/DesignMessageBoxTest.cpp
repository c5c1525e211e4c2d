// The designers' message boxes as the user sees them: titled "提示" whatever the host
// program is called, the buttons asked for, Escape as the answer of a user who
// closes the box; and the text of a file failure, which keeps the reader's English
// reason out of the Chinese message.

#include "common/widgets/DesignMessageBox.h"
#include "common/widgets/MessageBoxCaptionWidth.h"
#include "support/WhileModal.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QStyle>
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

// A box with one short line is still as wide as its caption needs in the title bar:
// the caption in the title bar's font beside the window's icon and its three
// buttons, however the box is made (Qt's static helpers, the designers' box).
TEST(MessageBoxCaptionWidthTest, ABoxIsAsWideAsItsCaptionNeeds)
{
    MessageBoxCaptionWidth::Install();
    const auto needs = [](const QString& caption, const QWidget& box) {
        QFont font = QApplication::font("QMdiSubWindowTitleBar");
        font.setBold(true);
        return QFontMetrics(font).horizontalAdvance(caption) +
               4 * box.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &box);
    };
    const QString longCaption = QStringLiteral("发送卡参数配置的提示信息和控制器管理器状态");
    const struct {
        const char* what;
        QString caption;
        std::function<void()> open;
    } cases[] = {
        {"information", QStringLiteral("提示"), [] { QMessageBox::information(nullptr, QStringLiteral("提示"), QStringLiteral("好")); }},
        {"question", longCaption,
         [&] { QMessageBox::question(nullptr, longCaption, QStringLiteral("是否退出?"), QMessageBox::Yes | QMessageBox::No); }},
        {"designer's box", QStringLiteral("提示"), [] { designbox::Tell(nullptr, QStringLiteral("好")); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        int width = 0;
        int needed = 0;
        QString title;
        EXPECT_TRUE(fixture::WhileModal<QMessageBox>(c.open, [&](QMessageBox& box) {
            width = box.width();
            needed = needs(box.windowTitle(), box);
            title = box.windowTitle();
            box.reject();
        }));
        EXPECT_EQ(title, c.caption);
        EXPECT_GE(width, needed);
    }
}

}  // namespace
