#pragma once
// The new-solution dialog: the user names a new solution, chooses the folder it is
// stored in (optionally a new sub-folder named like it) and, optionally, a
// physical-screen driver file (.PDT) whose screens the solution gets. The editor keeps
// one object for its lifetime, runs it (or only PrepareUnnamedSolution) for every new
// solution and then reads the results; after OK it takes the screen rectangles.
//
// A name or folder is refused when it holds one of \ / : * ? " < > | # % & , and a
// folder that is "." or ".." is refused too, since it would put the solution beside
// or above the chosen location rather than into a new folder. A name and place whose
// solution file exists already are refused as well: the new solution's first save
// would replace that file.

#include "Dunmoray/editor/INewSolutionDialog.h"
#include "common/PluginInterfaces.h"
#include "platform/Types.h"

#include <QDialog>

#include <functional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace dunmoray {

class CNewScreenSolution final : public QDialog, public INewSolutionDialog {
    Q_OBJECT
public:
    static constexpr int kNameEditId = 11002;
    static constexpr int kDriverCheckId = 11003;
    static constexpr int kDriverPathId = 11004;
    static constexpr int kLocationId = 11005;
    static constexpr int kFolderEditId = 11006;
    static constexpr int kCreateFolderId = 11007;

    // The user's documents folder ('/'-terminated, empty when unknown) and the
    // message box; tests replace both.
    using DocumentsFolder = std::function<std::wstring()>;
    using MessageBox = std::function<void(const std::wstring& text)>;

    explicit CNewScreenSolution(QWidget* parent = nullptr, DocumentsFolder documents = {}, MessageBox message = {});
    ~CNewScreenSolution() override;

    static bool IsValidName(const std::wstring& name);
    // The refusal: IDS_LAYOUT_DLG_LAWLESSCHAR and each refused character and a blank.
    static std::wstring InvalidNameMessage();

    // The dialog's fields as the dialog's opening sets them (exec calls it too).
    void InitDialog();
    // What OK does; false (dialog stays open) for a refused name or folder.
    bool TryAccept();
    bool IsOkEnabled() const;
    // Fills the results for a quick unnamed solution without the dialog; true.
    bool PrepareUnnamedSolution();
    // Where solutions are kept: the projects sub-folder of the documents folder when
    // it exists, else the documents folder, else the program folder (as for an
    // unnamed solution, without creating anything).
    std::wstring SolutionsFolder() const;
    // The projects sub-folder below the documents folder ("/VELMORA/Projects").
    const std::wstring& ProjectsSubfolder() const { return m_projectsSubfolder; }

    const std::wstring& SolutionName() const { return m_name; }
    const std::wstring& SolutionPath() const { return m_path; }
    const std::wstring& FolderName() const { return m_folder; }
    bool CreateFolder() const { return m_createFolder; }
    bool CreateScreensFromDriver() const { return m_createScreens; }
    const std::wstring& DriverFile() const { return m_driverFile; }
    bool IsUnnamed() const { return m_unnamed; }
    void SetUnnamed(bool unnamed) { m_unnamed = unnamed; }
    // The screen rectangles of the driver file, handed over to the caller (who
    // releases the iterator); null when there are none.
    IDataIteratorInterface<RECT>* TakeScreenRects();

    QLineEdit* NameEdit() const { return m_nameEdit; }
    QLineEdit* FolderEdit() const { return m_folderEdit; }
    QComboBox* LocationBox() const { return m_location; }
    QCheckBox* CreateFolderBox() const { return m_createFolderBox; }
    QCheckBox* DriverBox() const { return m_driverBox; }
    QLineEdit* DriverPathEdit() const { return m_driverPath; }
    QPushButton* OkButton() const { return m_ok; }

    // INewSolutionDialog: the dialog run modally, or the unnamed solution's fields.
    bool Run(NewSolutionFields& fields) override;
    bool PrepareDefault(NewSolutionFields& fields) override;
    // The results of an accepted dialog as the editor takes them (the screen
    // rectangles are handed over).
    void TakeResults(NewSolutionFields& fields);

    int exec() override;
    void accept() override;

private:
    void BuildControls();
    void UpdateOkButton();
    void OnNameChanged();
    void BrowseLocation();
    void BrowseDriverFile();
    void BuildScreenRects();
    void Refuse(QLineEdit* edit);
    std::wstring DocumentsProjects(bool create) const;

    DocumentsFolder m_documents;
    MessageBox m_message;
    std::wstring m_projectsSubfolder;

    std::wstring m_name;
    std::wstring m_path;
    std::wstring m_folder;
    bool m_createFolder = true;
    bool m_folderEdited = false;
    bool m_unnamed = false;
    bool m_createScreens = false;
    std::wstring m_driverFile;
    std::vector<RECT> m_rects;
    bool m_driverWindowMode = true;

    QLineEdit* m_nameEdit = nullptr;
    QComboBox* m_location = nullptr;
    QLineEdit* m_folderEdit = nullptr;
    QCheckBox* m_createFolderBox = nullptr;
    QCheckBox* m_driverBox = nullptr;
    QLineEdit* m_driverPath = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancel = nullptr;
};

}  // namespace dunmoray
