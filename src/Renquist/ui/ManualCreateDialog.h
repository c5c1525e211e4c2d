#pragma once
// "增加大屏": large-screen files are browsed for into the file list, loaded one at a
// time with ">>" into the loaded list (a file that cannot be read is named with
// "文件错误." and stays in the file list only; one file may be loaded more than once)
// and taken out of it again with "<<". OK needs at least one loaded large screen.
// The dialog owns the loaded readers until it goes.
//
//   大屏文件列表
//   +-----------+   [ >> ]   +-----------+
//   | file list |   [ << ]   | loaded    |
//   +-----------+            +-----------+
//   [浏览...]                 [确定] [取消]

#include "common/widgets/UserPrompts.h"
#include "Renquist/import/PortScreenImport.h"

#include <QDialog>

#include <functional>
#include <optional>
#include <vector>

class QListWidget;
class QPushButton;

namespace renquist {

class ManualCreateDialog final : public QDialog {
public:
    static constexpr const wchar_t* kFileError = L"文件错误.";
    static constexpr const wchar_t* kNothingLoaded = L"参数错误";

    ManualCreateDialog(PortScreenImport::ReaderFactory readers, QWidget* parent = nullptr);

    QListWidget* FileList() const { return m_files; }
    QListWidget* LoadedList() const { return m_loadedList; }
    QPushButton* BrowseButton() const { return m_browse; }
    QPushButton* LoadButton() const { return m_load; }
    QPushButton* UnloadButton() const { return m_unload; }
    QPushButton* OkButton() const { return m_ok; }
    // The browse button's file choice (an open-file dialog of large-screen files by
    // default); nothing when cancelled.
    void SetFileChooser(std::function<std::optional<QString>()> choose) { m_choose = std::move(choose); }
    // The prompts its messages go through (the shipped ones unless given).
    void SetPrompts(UserPrompts& prompts) { m_prompts = &prompts; }
    // The loaded large screens in the order of the loaded list.
    std::vector<ILogicLargeScreenDataInterface*> Loaded() const;

private:
    void Browse();
    void Load();
    void Unload();
    void TryAccept();

    PortScreenImport::ReaderFactory m_readers;
    std::vector<PortScreenImport::ReaderPtr> m_loaded;  // parallel to the loaded list's rows
    QListWidget* m_files;
    QListWidget* m_loadedList;
    QPushButton* m_browse;
    QPushButton* m_load;
    QPushButton* m_unload;
    QPushButton* m_ok;
    std::function<std::optional<QString>()> m_choose;
    UserPrompts* m_prompts = &StandardPrompts();
};

}  // namespace renquist
