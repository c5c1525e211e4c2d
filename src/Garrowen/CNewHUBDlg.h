#pragma once
// The dialog that picks the sockets of a new hub, in order (a socket file may be
// picked more than once), from the socket files below "PinLib/" and any browsed
// for. OK closes only when the chosen sockets fit together (NewHubCheck).

#include "common/widgets/UserPrompts.h"
#include "Garrowen/SocketLibrary.h"

#include <QDialog>

#include <functional>
#include <vector>

class QListWidget;
class QPushButton;
class IPluginHost;

namespace garrowen {

class CNewHUBDlg final : public QDialog {
public:
    // `folder`: the socket library (empty: the user's and the shipped socket library).
    explicit CNewHUBDlg(IPluginHost* host, QWidget* parent = nullptr, const std::wstring& folder = {});

    const std::vector<SocketChoice>& Available() const { return m_available; }
    const std::vector<SocketChoice>& Chosen() const { return m_chosen; }
    QListWidget* AvailableList() const { return m_availableList; }
    QListWidget* ChosenList() const { return m_chosenList; }

    // The buttons' work: >> (3), << (4), browse (5), delete (6), OK.
    void ChooseSelected();
    void UnchooseSelected();
    void AddSocketFile(const std::wstring& path);  // what browsing does with the file
    void DeleteSelected();
    void accept() override;

    // The prompts its messages go through (the shipped ones unless given).
    void SetPrompts(UserPrompts& prompts) { m_prompts = &prompts; }

private:
    void Browse();
    bool AddChoice(SocketChoice choice);
    static int KeyOf(const QListWidget* list);

    IPluginHost* m_host;
    std::vector<SocketChoice> m_available;
    std::vector<SocketChoice> m_chosen;
    QListWidget* m_availableList;
    QListWidget* m_chosenList;
    int m_nextKey = 1;
    UserPrompts* m_prompts = &StandardPrompts();
};

}  // namespace garrowen
