#pragma once
// The new-box page "箱体参数设置": box name, controller board, box lock, HUB file
// and the four display parameters; OK closes it only when the entries pass the
// checks of NewBoxSettings.

#include "common/widgets/UserPrompts.h"
#include "Caltrin/model/NewBoxSettings.h"

#include <QDialog>

#include <filesystem>
#include <functional>

class QComboBox;
class QLineEdit;

namespace caltrin {

class NewBoxDesignDlg final : public QDialog {
public:
    // `folder`: the plug-in's folder, holding Config.xml and CMBConfig.xml.
    NewBoxDesignDlg(QWidget* parent, std::wstring folder);

    // Reads both files again and refills every list (done when the page opens).
    void Refill();
    // The HUB file choice: the socket list is emptied first; an empty path is a
    // cancelled choice. A file that cannot be read keeps the path shown.
    void ChooseHubFile(const std::wstring& path);
    // Where the HUB file's "浏览..." starts: the folder of the first hub of the box
    // library (the user's, then the shipped one), else the first library folder there is.
    static std::filesystem::path HubBrowseFolder();
    // The checks of OK; true when the page closed with a result.
    bool TryAccept();
    // False unless OK passed.
    bool GetResult(NewBoxParameters& out) const;
    // The prompts its messages go through (the shipped ones unless given).
    void SetPrompts(UserPrompts& prompts) { m_prompts = &prompts; }

    QLineEdit* NameEdit() const { return m_name; }
    QComboBox* FrameCombo() const { return m_frame; }
    QComboBox* RefreshCombo() const { return m_refresh; }
    QComboBox* BoardCombo() const { return m_board; }
    QLineEdit* HubEdit() const { return m_hubPath; }

    void accept() override { TryAccept(); }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FrameChanged(int index);

    std::wstring m_folder;
    DisplayChoices m_choices;
    std::vector<BoardRecord> m_boards;
    std::vector<HubRecord> m_hubs;
    std::wstring m_hubFile;
    uint16_t m_frameRate = 60;
    int m_resultFlag = -1;
    NewBoxParameters m_result;
    UserPrompts* m_prompts = &StandardPrompts();
    QLineEdit* m_name = nullptr;
    QComboBox* m_board = nullptr;
    QComboBox* m_lock = nullptr;
    QLineEdit* m_hubPath = nullptr;
    QComboBox* m_frame = nullptr;
    QComboBox* m_grey = nullptr;
    QComboBox* m_refresh = nullptr;
    QComboBox* m_shift = nullptr;
};

}  // namespace caltrin
