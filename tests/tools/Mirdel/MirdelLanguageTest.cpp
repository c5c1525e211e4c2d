// Qt's own texts of the tool's window in its language: the menu of its edit fields is
// simplified Chinese like the tool's own texts, whatever the system's language is;
// the program's end gives the locale back.

#include "tools/Mirdel/MirdelProgram.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>

#include <gtest/gtest.h>

#include <memory>

namespace {

QStringList MenuTexts(QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions())
        if (!action->isSeparator())
            texts << action->text().section(u'\t', 0, 0);  // without its shortcut
    return texts;
}

}  // namespace

TEST(MirdelLanguageTest, TheEditFieldsMenusAreInTheToolsLanguage)
{
    const QLocale before(QLocale::English, QLocale::UnitedStates);
    QLocale::setDefault(before);
    {
        MirdelProgram program;
        EXPECT_EQ(QLocale().name(), QStringLiteral("zh_CN"));
        std::unique_ptr<QMenu> codeMenu(program.MainWindow().CodeEdit()->createStandardContextMenu());
        EXPECT_TRUE(MenuTexts(*codeMenu).contains(QStringLiteral("粘贴(&P)"))) << MenuTexts(*codeMenu).join(u' ').toStdString();
        std::unique_ptr<QMenu> textMenu(program.MainWindow().TextEdit()->createStandardContextMenu());
        EXPECT_TRUE(MenuTexts(*textMenu).contains(QStringLiteral("全选"))) << MenuTexts(*textMenu).join(u' ').toStdString();
    }
    EXPECT_EQ(QLocale(), before);
}
