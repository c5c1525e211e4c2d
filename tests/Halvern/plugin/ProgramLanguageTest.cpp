// What the controller manager's window shows, read in each of its three languages
// from the widgets a user sees (labels, buttons, tabs, lists, the box grid's headers
// and cells, the property grid's lines with their descriptions, the status bar): no
// text is a raw key, and none is a literal of another language (an English word in
// a Chinese program, Chinese in the English one, one Chinese script in the other).
// Texts that come from the files (the driver file's names, the card models' names)
// are the user's data and are left out.

#include "ControllerProgram.h"

#include "Halvern/dialogs/Passwordauthentication.h"
#include "Halvern/dialogs/PromptBox.h"
#include "Halvern/models/PhysicsScreenPropertyModel.h"
#include "Halvern/ui/PropertyGridWidget.h"
#include "support/LanguageFileTexts.h"
#include "support/WhileModal.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTabBar>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <set>

namespace {

// Every text of the visible widgets below `window`, with where it was seen.
std::vector<std::pair<QString, QString>> VisibleTexts(QWidget& window)
{
    std::vector<std::pair<QString, QString>> texts;
    const auto add = [&texts](const QWidget& widget, const QString& text) {
        if (!text.trimmed().isEmpty())
            texts.emplace_back(text, QString::fromLatin1(widget.metaObject()->className()) + u' ' + widget.objectName());
    };
    add(window, window.windowTitle());
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&window))
            continue;
        add(*widget, widget->accessibleDescription());
        if (auto* label = qobject_cast<QLabel*>(widget))
            add(*widget, label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            add(*widget, button->text());
        else if (auto* combo = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < combo->count(); ++i)
                add(*widget, combo->itemText(i));
        else if (auto* tabs = qobject_cast<QTabBar*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                add(*widget, tabs->tabText(i));
        if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && !qobject_cast<QHeaderView*>(widget)) {
            const QAbstractItemModel* model = view->model();
            if (!model)
                continue;
            if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
                for (QTreeWidgetItemIterator it(tree); *it; ++it)
                    for (int column = 0; column < tree->columnCount(); ++column)
                        add(*widget, (*it)->text(column));
                continue;
            }
            for (int column = 0; column < model->columnCount(); ++column)
                add(*widget, model->headerData(column, Qt::Horizontal).toString());
            for (int row = 0; row < model->rowCount(); ++row)
                for (int column = 0; column < model->columnCount(); ++column)
                    add(*widget, model->index(row, column).data().toString());
        }
    }
    return texts;
}

std::set<QString> ShippedTexts(const std::filesystem::path& folder, const std::string& language)
{
    std::set<QString> texts;
    for (const auto& [key, text] : testsupport::ReadLanguageFileTexts(
             (folder / "Modules" / "Halvern" / ("Halvern_" + language + ".lang")).string()))
        texts.insert(QString::fromStdWString(text));
    return texts;
}

bool HasChinese(const QString& text)
{
    static const QRegularExpression han(QStringLiteral("\\p{Han}"));
    return text.contains(han);
}

bool HasEnglishWord(const QString& text)
{
    // A word of four letters or more with a small letter: not an abbreviation such
    // as GMA, nor a value such as P0-1.
    static const QRegularExpression word(QStringLiteral("[A-Za-z]*[a-z][A-Za-z]*"));
    for (auto it = word.globalMatch(text); it.hasNext();)
        if (it.next().capturedLength() >= 4)
            return true;
    return false;
}

}  // namespace

TEST(ProgramLanguageTest, EveryTextOfTheWindowIsInTheProgramsLanguage)
{
    const std::vector<std::string> languages = {"zh-cn", "zh-tw", "en-us"};
    for (const std::string& language : languages) {
        SCOPED_TRACE(language);
        ControllerProgram program(language, 1);
        ASSERT_TRUE(program.Ready()) << "the card's tab shows its screen";
        const std::set<QString> own = ShippedTexts(program.Folder(), language);
        // The other Chinese script: its texts that this language does not share.
        std::set<QString> otherScript;
        if (language != "en-us")
            for (const QString& text : ShippedTexts(program.Folder(), language == "zh-cn" ? "zh-tw" : "zh-cn"))
                if (!own.count(text))
                    otherScript.insert(text);

        // The property grid's descriptions show one at a time, for the current line.
        PropertyGridWidget& grid = *program.Screen().PropertyGrid();
        std::vector<std::pair<QString, QString>> seen = VisibleTexts(program.Window());
        for (const PropertyGridGroup& group : program.Screen().Property().Items().Groups())
            for (const PropertyGridItem& item : group.items)
                if (QTreeWidgetItem* row = grid.Row(item.id)) {
                    grid.Tree()->setCurrentItem(row);
                    for (const QLabel* label : grid.findChildren<QLabel*>())
                        if (label->isVisibleTo(&grid) && !label->text().isEmpty())
                            seen.emplace_back(label->text(), QStringLiteral("description of %1").arg(item.id));
                }
        ASSERT_GT(seen.size(), 100u) << "the window shows its grid and property lines";

        for (auto [text, where] : seen) {
            SCOPED_TRACE(where.toStdString());
            EXPECT_FALSE(text.contains(QStringLiteral("IDS_"))) << "a raw key: " << text.toStdString();
            if (own.count(text))
                continue;
            for (const QString& data : program.DataTexts())
                text.replace(data, QString());
            if (language == "en-us") {
                EXPECT_FALSE(HasChinese(text)) << "Chinese in the English program: " << text.toStdString();
            } else {
                EXPECT_FALSE(HasEnglishWord(text)) << "English in the Chinese program: " << text.toStdString();
                EXPECT_EQ(otherScript.count(text), 0u) << "a text of the other script: " << text.toStdString();
            }
        }
    }
}

// The sending card options' password box and the dialogs' message boxes are windows of
// their own: without a title the window manager names them after the program
// ("Container").
TEST(ProgramLanguageTest, ThePasswordAndMessageBoxesHaveTitlesInTheProgramsLanguage)
{
    for (const std::string language : {"zh-cn", "zh-tw", "en-us"}) {
        SCOPED_TRACE(language);
        ControllerProgram program(language, 1);
        const auto texts = testsupport::ReadLanguageFileTexts(
            (program.Folder() / "Modules" / "Halvern" / ("Halvern_" + language + ".lang")).string());
        const auto title = texts.find(L"IDS_MCBMAN_PWD_TITLE");
        ASSERT_NE(title, texts.end()) << "the title is in every shipped language";
        Passwordauthentication box(nullptr);
        EXPECT_EQ(box.windowTitle().toStdWString(), title->second);
        EXPECT_FALSE(box.windowTitle().trimmed().isEmpty());
        EXPECT_NE(box.windowTitle(), QStringLiteral("Container"));

        // The dialogs' plain messages (a file that cannot be read, a folder refused).
        const auto caption = texts.find(L"IDS_MCBMAN_VERSION_PROMPT");
        ASSERT_NE(caption, texts.end());
        for (const prompt_box::Kind kind : {prompt_box::Kind::Information, prompt_box::Kind::Warning}) {
            QString shown;
            EXPECT_TRUE(fixture::WhileModal<QMessageBox>([kind] { prompt_box::Show(nullptr, QStringLiteral("x"), kind); },
                                                         [&shown](QMessageBox& message) {
                                                             shown = message.windowTitle();
                                                             message.accept();
                                                         }));
            EXPECT_EQ(shown.toStdWString(), caption->second);
            EXPECT_FALSE(shown.trimmed().isEmpty());
        }
    }
}
