#pragma once
// The label editor of the solution tree's nodes: it opens with the text the tree
// chooses (the bare name for the solution's node) and hands the edited text to the
// tree, which decides what the node shows.

#include <QStyledItemDelegate>

#include <functional>

class QTreeWidgetItem;

namespace dunmoray {

class SolutionTreeDelegate final : public QStyledItemDelegate {
public:
    using EditText = std::function<QString(const QModelIndex& index)>;
    using Commit = std::function<void(const QModelIndex& index, const QString& text)>;

    SolutionTreeDelegate(QObject* parent, EditText editText, Commit commit)
        : QStyledItemDelegate(parent), m_editText(std::move(editText)), m_commit(std::move(commit))
    {
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

private:
    EditText m_editText;
    Commit m_commit;
};

}  // namespace dunmoray
