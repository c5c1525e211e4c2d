/*
 * Collects the name, place and optional driver file of a new solution and hands them over as
 * NewSolutionFields. Run shows the dialog: exec fills the controls, their signals keep the OK
 * button up to date, and accept closes only if TryAccept passes. TryAccept stores the results in
 * members, creates the folder and reads the screen rectangles, which TakeResults then moves to the
 * caller. PrepareDefault takes the other path and fills the fields for an unnamed solution without
 * showing anything.
 */
#include "Dunmoray/views/NewScreenSolution.h"

#include "Dunmoray/model/SolutionPropertyImpl.h"
#include "Dunmoray/views/FileFilter.h"

#include "common/DataIterator.h"
#include "common/IPhysicsScreenDataInterface.h"
#include "common/ScreenAreaReader.h"
#include "common/SupportHelpers.h"
#include "platform/Folders.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>

#include <algorithm>

namespace dunmoray {

namespace {

constexpr const wchar_t* kModule = L"Dunmoray";
// The check and the message both read this list, so a character added here is refused and also
// shown to the operator.
constexpr wchar_t kRefused[] = L"\\/:*?\"<>|#%&";
constexpr int kEditLimit = 50;
constexpr int kBrowseLocationId = 4;
constexpr int kBrowseDriverId = 3;
constexpr int kOkId = 1;      // the dialog's OK and Cancel buttons
constexpr int kCancelId = 2;

QString Text(const wchar_t* key) { return QString::fromStdWString(GetModuleLanguageText(kModule, key)); }

bool IsFolder(const std::wstring& path) { return !path.empty() && QFileInfo(QString::fromStdWString(path)).isDir(); }

// "a/" + "/b" and "a" + "b" both give "a/b".
std::wstring JoinPath(std::wstring folder, std::wstring sub)
{
    std::replace(sub.begin(), sub.end(), L'\\', L'/');
    // A root folder loses its slash here and gets it back from the joint: "/" and "b" give "/b".
    while (!folder.empty() && folder.back() == L'/')
        folder.pop_back();
    while (!sub.empty() && sub.front() == L'/')
        sub.erase(sub.begin());
    return folder + L"/" + sub;
}

// The projects sub-folder of the run-info file ([Project] path), or the default.
std::wstring ReadProjectsSubfolder()
{
    // This stands when there is no config interface, when the read fails or when the value is
    // empty. The leading separator does no harm, as JoinPath strips it.
    std::wstring folder = L"\\VELMORA\\Projects";
    if (IConfigFilebase* config = GetConfigFileInterface()) {
        wchar_t buffer[260] = {};
        const std::wstring runInfo = GetUserFilePath(L"runinfo.ini");
        if (config->ReadIni(L"Project", L"path", buffer, 260, runInfo.c_str()) && buffer[0])
            folder = buffer;
        config->Release();
    }
    std::replace(folder.begin(), folder.end(), L'\\', L'/');
    return folder;
}

// Stores the id as a property and returns the widget, so that creation and tagging fit in one
// expression. InitDialog finds the widgets by this id to set their captions.
template <typename T>
T* Tagged(T* widget, int id)
{
    widget->setProperty(kControlIdProperty, id);
    return widget;
}

}  // namespace

// Empty callbacks are replaced by the platform's documents folder and a message box. The projects
// sub-folder is read once here, so a later change of the ini file is not noticed by this object.
CNewScreenSolution::CNewScreenSolution(QWidget* parent, DocumentsFolder documents, MessageBox message)
    : QDialog(parent), m_documents(std::move(documents)), m_message(std::move(message)),
      m_projectsSubfolder(ReadProjectsSubfolder())
{
    if (!m_documents)
        m_documents = [] { return QString::fromStdString(platform::DocumentsFolder()).toStdWString(); };
    if (!m_message)
        m_message = [this](const std::wstring& text) {
            QMessageBox::warning(this, windowTitle(), QString::fromStdWString(text));
        };
    BuildControls();
}

CNewScreenSolution::~CNewScreenSolution() = default;

// Creates and connects the controls but gives them no captions or values; InitDialog does that
// before each showing. All of them are children of the dialog, which deletes them.
void CNewScreenSolution::BuildControls()
{
    auto* grid = new QGridLayout(this);
    auto label = [this](int id) { return Tagged(new QLabel(this), id); };
    m_nameEdit = Tagged(new QLineEdit(this), kNameEditId);
    m_location = Tagged(new QComboBox(this), kLocationId);
    m_location->setEditable(true);
    m_folderEdit = Tagged(new QLineEdit(this), kFolderEditId);
    m_createFolderBox = Tagged(new QCheckBox(this), kCreateFolderId);
    m_driverBox = Tagged(new QCheckBox(this), kDriverCheckId);
    m_driverPath = Tagged(new QLineEdit(this), kDriverPathId);
    auto* browseLocation = Tagged(new QPushButton(this), kBrowseLocationId);
    auto* browseDriver = Tagged(new QPushButton(this), kBrowseDriverId);
    m_ok = Tagged(new QPushButton(this), kOkId);
    m_cancel = Tagged(new QPushButton(this), kCancelId);
    m_ok->setDefault(true);

    grid->addWidget(label(11012), 0, 0);
    grid->addWidget(m_nameEdit, 0, 1, 1, 2);
    grid->addWidget(label(11013), 1, 0);
    grid->addWidget(m_location, 1, 1);
    grid->addWidget(browseLocation, 1, 2);
    grid->addWidget(label(11014), 2, 0);
    grid->addWidget(m_folderEdit, 2, 1, 1, 2);
    grid->addWidget(m_createFolderBox, 3, 1, 1, 2);
    grid->addWidget(m_driverBox, 4, 1, 1, 2);
    grid->addWidget(label(11015), 5, 0);
    grid->addWidget(m_driverPath, 5, 1);
    grid->addWidget(browseDriver, 5, 2);
    grid->addWidget(m_ok, 6, 1);
    grid->addWidget(m_cancel, 6, 2);

    connect(m_nameEdit, &QLineEdit::textChanged, this, [this] { OnNameChanged(); });
    // Only the user's own typing counts as editing the folder.
    connect(m_folderEdit, &QLineEdit::textEdited, this, [this] { m_folderEdited = true; });
    connect(m_folderEdit, &QLineEdit::textChanged, this, [this] { UpdateOkButton(); });
    connect(m_location, &QComboBox::editTextChanged, this, [this] { UpdateOkButton(); });
    connect(m_location, &QComboBox::currentIndexChanged, this, [this] { UpdateOkButton(); });
    connect(m_createFolderBox, &QCheckBox::toggled, this, [this](bool on) {
        m_createFolder = on;
        m_folderEdit->setReadOnly(!on);
        UpdateOkButton();
    });
    connect(m_driverBox, &QCheckBox::toggled, this, [this](bool on) { m_createScreens = on; });
    connect(browseLocation, &QPushButton::clicked, this, [this] { BrowseLocation(); });
    connect(browseDriver, &QPushButton::clicked, this, [this] { BrowseDriverFile(); });
    connect(m_ok, &QPushButton::clicked, this, &CNewScreenSolution::accept);
    connect(m_cancel, &QPushButton::clicked, this, &CNewScreenSolution::reject);
}

// An empty name passes, as do "." and "..". The OK button's state covers the first, and TryAccept
// tests the folder for the other two.
bool CNewScreenSolution::IsValidName(const std::wstring& name)
{
    return name.find_first_of(kRefused) == std::wstring::npos;
}

std::wstring CNewScreenSolution::InvalidNameMessage()
{
    std::wstring text = GetModuleLanguageText(kModule, L"IDS_LAYOUT_DLG_LAWLESSCHAR");
    for (const wchar_t* c = kRefused; *c; ++c) {
        text += *c;
        text += L' ';
    }
    return text;
}

// Gives an empty path when the documents folder is unknown or the creation fails. Without `create`
// the path is returned whether or not it exists, so the caller has to test it.
std::wstring CNewScreenSolution::DocumentsProjects(bool create) const
{
    const std::wstring documents = m_documents();
    if (documents.empty())
        return {};
    const std::wstring projects = JoinPath(documents, m_projectsSubfolder);
    if (create && !CreateDirectoryTree(projects.c_str()))
        return {};
    return projects;
}

// Runs before every showing and resets the name, the folder and the list of locations. The two
// check boxes keep their last state, as they are set from members.
void CNewScreenSolution::InitDialog()
{
    m_nameEdit->setMaxLength(kEditLimit);
    m_folderEdit->setMaxLength(kEditLimit);
    m_folderEdited = false;
    const std::wstring inputName = GetModuleLanguageText(kModule, L"IDS_LAYOUT_DLG_INPUTNAME");
    m_name = m_folder = inputName;
    {
        // Blocked so that OnNameChanged does not run halfway through; the folder gets the same
        // text just below. That setText emits no textEdited, so m_folderEdited stays false.
        const QSignalBlocker blockName(m_nameEdit);
        m_nameEdit->setText(QString::fromStdWString(inputName));
    }
    m_folderEdit->setText(QString::fromStdWString(inputName));
    m_createFolderBox->setChecked(m_createFolder);
    // toggled fires only on a change. If the box already has the wanted state its handler does not
    // run, so the read-only state is set here as well.
    m_folderEdit->setReadOnly(!m_createFolder);
    m_driverBox->setChecked(m_createScreens);

    m_location->clear();
    wchar_t last[261] = {};
    // The last location goes in first and so becomes the preselected one, provided that it still
    // is a folder.
    if (ReadUserSetting(L"Solution", L"LastSolutionPath", last, 261) && IsFolder(last))
        m_location->addItem(QString::fromStdWString(last));
    // This creates the projects folder as soon as the dialog opens, even if the operator then
    // cancels. If it is also the last location, it is listed only once.
    const std::wstring projects = DocumentsProjects(true);
    if (!projects.empty() && m_location->findText(QString::fromStdWString(projects), Qt::MatchExactly) < 0)
        m_location->addItem(QString::fromStdWString(projects));
    if (m_location->count() > 0)
        m_location->setCurrentIndex(0);
    UpdateOkButton();

    setWindowTitle(Text(L"IDS_LAYOUT_DLG_NEWPROGRESS_NAME"));
    const std::pair<int, const wchar_t*> texts[] = {
        {11012, L"IDS_LAYOUT_DLG_PROGRESSNAME"},   {11013, L"IDS_LAYOUT_DLG_PROGRESSPATH"},
        {11014, L"IDS_LAYOUT_DLG_PROGRESSFOLDER"}, {11015, L"IDS_LAYOUT_DLG_DRIVERFILE"},
        {kBrowseLocationId, L"IDS_LAYOUT_DLG_BTNBROWER1"}, {kCreateFolderId, L"IDS_LAYOUT_DLG_CREATEFOLDER"},
        {kDriverCheckId, L"IDS_LAYOUT_DLG_DRIVERCREATELED"}, {kBrowseDriverId, L"IDS_LAYOUT_DLG_BTNBROWER2"},
        {kOkId, L"IDS_LAYOUT_DLG_BTNOK"},           {kCancelId, L"IDS_LAYOUT_DLG_BTNCANCEL"},
    };
    // Labels, buttons and check boxes all have a "text" property, so no casts are needed. Qt's own
    // inner widgets carry no id; they read as 0 and match nothing.
    for (const auto& [id, key] : texts)
        for (QWidget* child : findChildren<QWidget*>())
            if (child->property(kControlIdProperty).toInt() == id)
                child->setProperty("text", Text(key));
}

bool CNewScreenSolution::IsOkEnabled() const { return m_ok->isEnabled(); }

// Needs an existing location, a name and, if a folder is to be created, a name for it. Refused
// characters do not disable the button; TryAccept reports them with a message.
void CNewScreenSolution::UpdateOkButton()
{
    const bool enabled = IsFolder(m_location->currentText().toStdWString()) && !m_nameEdit->text().isEmpty() &&
                         (!m_folderEdit->text().isEmpty() || !m_createFolder);
    m_ok->setEnabled(enabled);
}

// The folder follows the name until the operator types in the folder box. After "De", typing "De/"
// is invalid and leaves the folder at "De". If the folder is not following and is empty, it gets
// the default text.
void CNewScreenSolution::OnNameChanged()
{
    const std::wstring name = m_nameEdit->text().toStdWString();
    if (IsValidName(name) && !m_folderEdited)
        m_folderEdit->setText(m_nameEdit->text());
    else if (m_folderEdit->text().isEmpty())
        m_folderEdit->setText(Text(L"IDS_LAYOUT_DLG_INPUTNAME"));
    UpdateOkButton();
}

// The message comes first, so that the focus and the selected text are in place when the operator
// returns to the dialog.
void CNewScreenSolution::Refuse(QLineEdit* edit)
{
    m_message(InvalidNameMessage());
    edit->selectAll();
    edit->setFocus();
}

// All checks come before the first change to a member, the settings or the disk, so a refused
// attempt leaves nothing behind and can be repeated.
bool CNewScreenSolution::TryAccept()
{
    const std::wstring name = m_nameEdit->text().left(260).toStdWString();
    if (!IsValidName(name)) {
        Refuse(m_nameEdit);
        return false;
    }
    std::wstring folder = m_folder;
    if (m_createFolder) {
        folder = m_folderEdit->text().toStdWString();
        // "." and ".." contain no refused character but would mean the location itself or its
        // parent instead of a new folder.
        if (!IsValidName(folder) || folder == L"." || folder == L"..") {
            Refuse(m_folderEdit);
            return false;
        }
    }
    const std::wstring location = m_location->currentText().toStdWString();
    // The first save of the new solution would replace an older one of the same
    // name and place: the operator chooses another name or place first.
    const std::wstring file =
        CSolutionPropertyImpl::MakeFilePath(m_createFolder ? JoinPath(location, folder) : location, name);
    if (QFileInfo::exists(QString::fromStdWString(file))) {
        m_message(GetModuleLanguageText(kModule, L"IDS_LAYOUT_DLG_SOLUTIONEXISTS") + L'\n' + file);
        m_nameEdit->selectAll();
        m_nameEdit->setFocus();
        return false;
    }
    m_name = name;
    m_folder = folder;
    // The location is remembered without the new folder, so the next dialog offers the place
    // beside this solution and not inside it.
    WriteUserSetting(L"Solution", L"LastSolutionPath", location.c_str());
    m_path = location;
    if (m_createFolder) {
        m_path = JoinPath(location, m_folder);
        CreateDirectoryTree(m_path.c_str());
    }
    // The path is taken even with the box unchecked; TakeResults then leaves it out.
    m_driverFile = m_driverPath->text().toStdWString();
    if (m_createScreens && !m_driverFile.empty())
        BuildScreenRects();
    return true;
}

void CNewScreenSolution::BuildScreenRects()
{
    auto* reader = QueryPluginInterface<IPhysicsScreenDataInterface>(CLSID_PHYSICS_SCREEN_DATA,
                                                                     IID_PHYSICS_SCREEN_DATA, GetPluginHost());
    // Without a reader the dialog is still accepted, just with no rectangles added.
    if (!reader)
        return;
    // One screen for the whole file unless the setting says exactly otherwise.
    wchar_t mode[260] = {};
    // A setting that cannot be read and the exact text "true" both mean the whole file. Any other
    // text, "True" or "1" included, does not.
    const bool wholeFile = !ReadUserSetting(L"PlayParameter", L"DriverWindowMode", mode, 260) ||
                           std::wstring(mode) == L"true";
    m_driverWindowMode = wholeFile;
    AppendDriverFileAreas(*reader, m_driverFile, !wholeFile, m_rects);
    reader->Release();
}

// Hands the rectangles over once; a second call returns null, as does a call when there are none.
IDataIteratorInterface<RECT>* CNewScreenSolution::TakeScreenRects()
{
    if (m_rects.empty())
        return nullptr;
    IDataIteratorInterface<RECT>* rects = CDataIterator<RECT>::Create(std::move(m_rects));
    // A moved-from vector has no guaranteed content, so it is emptied explicitly.
    m_rects.clear();
    return rects;
}

// Looks for the best existing folder without creating one: the projects folder, else the documents
// folder, else the module's folder if the documents folder is unknown.
std::wstring CNewScreenSolution::SolutionsFolder() const
{
    const std::wstring documents = m_documents();
    if (documents.empty())
        return GetModuleFolder();
    const std::wstring projects = DocumentsProjects(false);
    return IsFolder(projects) ? projects : documents;
}

// Unlike SolutionsFolder this creates the projects folder, and falls back to the documents folder
// if that fails. It also switches m_createFolder off, so a dialog shown later by this object opens
// with that box unchecked.
bool CNewScreenSolution::PrepareUnnamedSolution()
{
    m_createFolder = false;
    m_name = GetModuleLanguageText(kModule, L"IDS_LAYOUT_UNNAME_PLAY");
    const std::wstring documents = m_documents();
    if (documents.empty()) {
        m_path = GetModuleFolder();
    } else {
        const std::wstring projects = DocumentsProjects(true);
        m_path = projects.empty() ? documents : projects;
    }
    return true;
}

void CNewScreenSolution::BrowseLocation()
{
    const QString chosen = QFileDialog::getExistingDirectory(this, Text(L"IDS_LAYOUT_DLG_PROGRESSPOSITION"),
                                                             m_location->currentText());
    if (chosen.isEmpty())
        return;
    // A folder already in the list is selected again instead of being added twice.
    int index = m_location->findText(chosen, Qt::MatchExactly);
    if (index < 0) {
        m_location->addItem(chosen);
        index = m_location->count() - 1;
    }
    m_location->setCurrentIndex(index);
}

void CNewScreenSolution::BrowseDriverFile()
{
    // The filter is the language's ("Large screen driver file (.PDT)|*.PDT||"); Qt's
    // file dialog matches its patterns without regard to case.
    const QString chosen =
        QFileDialog::getOpenFileName(this, Text(L"IDS_LAYOUT_DLG_OPENFILE"), m_driverPath->text(),
                                     QtFileFilter(GetModuleLanguageText(kModule, L"IDS_LAYOUT_DLG_LEDDRIVERFILE")));
    if (!chosen.isEmpty())
        m_driverPath->setText(chosen);
}

// The fields are reset first, so nothing from an earlier use remains, and the driver values are
// filled only with the box checked. The rectangles are moved out, so TakeScreenRects returns null
// afterwards.
void CNewScreenSolution::TakeResults(NewSolutionFields& fields)
{
    fields = NewSolutionFields {};
    fields.name = m_name;
    fields.location = m_path;
    if (m_createScreens) {
        fields.driverFile = m_driverFile;
        fields.driverWindowMode = m_driverWindowMode;
    }
    fields.screens = std::move(m_rects);
    m_rects.clear();
}

// After a cancel the caller's fields are unchanged.
bool CNewScreenSolution::Run(NewSolutionFields& fields)
{
    if (exec() != QDialog::Accepted)
        return false;
    m_unnamed = false;
    TakeResults(fields);
    return true;
}

// Fills only the name and the location; every other field keeps its default, so there are no
// screens.
bool CNewScreenSolution::PrepareDefault(NewSolutionFields& fields)
{
    PrepareUnnamedSolution();
    m_unnamed = true;
    fields = NewSolutionFields {};
    fields.name = m_name;
    fields.location = m_path;
    return true;
}

int CNewScreenSolution::exec()
{
    InitDialog();
    return QDialog::exec();
}

// A refused check leaves the dialog open with the operator's input, because only the base call
// closes it.
void CNewScreenSolution::accept()
{
    if (TryAccept())
        QDialog::accept();
}

}  // namespace dunmoray
