#pragma once
// "添加箱体": the box files of the box library folder, more added with "浏览...", and
// the boxes chosen from them (">>" adds, "<<" removes); each choice is the file
// read anew. OK only with at least one box chosen.

#include "common/design/lib/DesignRecords.h"

#include <QDialog>
#include <QStringList>
#include <QString>

#include <vector>

class QListWidget;
class QPushButton;

class UserPrompts;

namespace vesperon {


class CManualAddBoxDlg final : public QDialog {
public:
    CManualAddBoxDlg(UserPrompts& prompts, const QStringList& libraryFolders, QWidget* parent = nullptr);

    void Browse();
    // The library entry that is current, read and chosen; false when it cannot be read.
    bool AddCurrent();
    void RemoveCurrent();
    void accept() override;

    QListWidget& Library() { return *m_library; }
    QListWidget& Chosen() { return *m_chosen; }
    // The chosen boxes, in the order they were added.
    const std::vector<design::BoxDesignRecord>& Boxes() const { return m_boxes; }

private:
    void AddToLibrary(const QString& path);

    UserPrompts& m_prompts;
    std::vector<design::BoxDesignRecord> m_boxes;
    QListWidget* m_library = nullptr;
    QListWidget* m_chosen = nullptr;
};

}  // namespace vesperon
