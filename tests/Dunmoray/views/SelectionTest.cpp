/*
 * Checks the ordered set of selected rows, a few entries of the kind name table and the in-place
 * edit box. The edit box tests share a fixture that puts a box on a parent widget and collects
 * what its signals report. Keys go in through sendEvent, which returns after the box has handled
 * them, so the expectations can follow at once. An ended box is deleted later, so its last key can
 * still be read until deferred deletes are delivered.
 */
#include "Dunmoray/views/InPlaceEditEx.h"
#include "Dunmoray/views/Selection.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <gtest/gtest.h>

using namespace dunmoray;

namespace {

TEST(SelectionTest, AnOrderedSetOfRows)
{
    ExplorerItem a, b, c;
    Selection selection;
    EXPECT_TRUE(selection.Add(&b));
    EXPECT_TRUE(selection.Add(&a));
    // A repeated Add leaves both the count and the order alone: b keeps position 0 although it is
    // offered again after a.
    EXPECT_FALSE(selection.Add(&b)) << "already there";
    EXPECT_EQ(selection.GetCount(), 2);
    EXPECT_EQ(selection.GetAt(0), &b);
    EXPECT_EQ(selection.GetAt(1), &a);
    EXPECT_TRUE(selection.Contains(&a));
    EXPECT_FALSE(selection.Contains(&c));
    EXPECT_FALSE(selection.Remove(&c)) << "absent";
    EXPECT_TRUE(selection.Remove(&b));
    EXPECT_EQ(selection.GetCount(), 1);
    selection.Clear();
    EXPECT_EQ(selection.GetCount(), 0);
}

TEST(SelectionTest, KindNames)
{
    EXPECT_STREQ(kKindNames[0], L"我的大屏");
    EXPECT_STREQ(kKindNames[3], L"节目组");
    EXPECT_STREQ(kKindNames[12], L"计时");
}

class InPlaceEditTest : public ::testing::Test {
protected:
    InPlaceEditTest()
    {
        parent.resize(400, 100);
        // The box covers x from 18 up to 58. The 7 passed last comes back as the second argument
        // of EditEnded.
        edit = new CInPlaceEditEx(&parent, QRect(18, 20, 40, 20), QStringLiteral("Screen"), 0, 7);
        QObject::connect(edit, &CInPlaceEditEx::EditEnded, [this](const QString& text, int value) {
            ended.emplace_back(text, value);
        });
        QObject::connect(edit, &CInPlaceEditEx::ResizeRequested,
                         [this](const QString&, const QRect& rect) { resizes.push_back(rect); });
    }

    void Key(int key, const QString& text = {})
    {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
        QApplication::sendEvent(edit, &press);
    }

    QWidget parent;
    // Turns null when the box is destroyed, which is how a test sees that an ended edit has gone.
    QPointer<CInPlaceEditEx> edit;
    std::vector<std::pair<QString, int>> ended;
    std::vector<QRect> resizes;
};

TEST_F(InPlaceEditTest, KeysEndTheEditOnce)
{
    struct Case {
        int key;
        int lastKey;
        QString text;  // reported
    } cases[] = {
        {Qt::Key_Return, 13, QStringLiteral("Screenx")},
        {Qt::Key_Tab, 9, QStringLiteral("Screenx")},
        {Qt::Key_Escape, 27, QStringLiteral("Screen")},
    };
    for (const Case& c : cases) {
        ended.clear();
        // A new box for each key, since an ended one does not report again.
        edit = new CInPlaceEditEx(&parent, QRect(18, 20, 400, 20), QStringLiteral("Screen"), 0, 7);
        QObject::connect(edit, &CInPlaceEditEx::EditEnded,
                         [this](const QString& text, int value) { ended.emplace_back(text, value); });
        edit->setText(QStringLiteral("Screenx"));
        Key(c.key);
        ASSERT_EQ(ended.size(), 1u) << c.lastKey;
        // Escape reports the text the box was opened with, although it holds "Screenx" by then.
        EXPECT_EQ(ended[0].first, c.text);
        EXPECT_EQ(ended[0].second, 7);
        EXPECT_EQ(edit->LastKey(), c.lastKey);
        edit->EndEdit();
        EXPECT_EQ(ended.size(), 1u) << "reported once";
        // No event loop runs in this test, so the deferred delete is delivered by hand; without
        // this the pointer would still be set.
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(edit.isNull()) << "closed itself";
    }
}

TEST_F(InPlaceEditTest, TypingWidensByAtMostTwelvePixels)
{
    EXPECT_EQ(edit->property("controlId").toInt(), 61713);
    edit->setText(QStringLiteral("A rather long name for a screen"));
    Key(Qt::Key_A, QStringLiteral("a"));
    ASSERT_EQ(resizes.size(), 1u);
    EXPECT_EQ(resizes[0].left(), 18);
    // QRect::right() is left + width - 1, hence the + 1. The edge moves from 58 to 70, so the
    // requested box is 52 wide.
    EXPECT_EQ(resizes[0].right() + 1, 18 + 40 + 12) << "12 past the current right edge";
    // The parent moves the box; the next character grows it from there.
    edit->setGeometry(resizes[0]);
    Key(Qt::Key_B, QStringLiteral("b"));
    ASSERT_EQ(resizes.size(), 2u);
    EXPECT_EQ(resizes[1].right() + 1, 18 + 40 + 24);

    // A short text needs no widening.
    CInPlaceEditEx shortEdit(&parent, QRect(0, 0, 300, 20), QStringLiteral("ab"), 1, 0);
    EXPECT_FALSE(shortEdit.ModeFlag());
    // Without this the typed character would replace the selected "ab" instead of following it.
    shortEdit.end(false);  // the caret after the selected text
    int requests = 0;
    QObject::connect(&shortEdit, &CInPlaceEditEx::ResizeRequested, [&] { ++requests; });
    QKeyEvent press(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, QStringLiteral("c"));
    QApplication::sendEvent(&shortEdit, &press);
    EXPECT_EQ(requests, 0);
    EXPECT_EQ(shortEdit.text(), QStringLiteral("abc")) << "the character is typed";
}

}  // namespace
