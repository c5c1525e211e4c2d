#pragma once
// The user gamma table editor: the 1024 values of the receiving cards' user gamma
// table in a grid of 103 rows by 10 columns (row 103 has 4), in a borderless
// window with a caption of its own (menu icon, title, close box) that moves by
// its caption and resizes by its edges (never below 200 x 200). The icon's menu
// sends a ".xma" table image, saves to "user_gma_table.gma" in the user data
// folder, exports, imports, sends the grid to every connected controller, or
// exits; the grid's context menu cuts, copies, pastes and clears cells. Nothing
// is saved or sent while a cell is invalid: the first such cell is selected and
// named. Sending runs on a worker behind the progress prompt and reports whether
// every controller took the table.

#include "Halvern/carddata/UserGammaTable.h"
#include "Halvern/dialogs/PromptedCardTask.h"

#include <QDialog>

#include <filesystem>
#include <functional>

class QMenu;
class QTableWidget;

struct UserGammaServices {
    // Called on the window's thread when a send starts: the write of the table to
    // every controller connected now, run on the worker (true when all took it).
    // Empty: no controller panel (a send does nothing).
    using Write = std::function<bool(const UserGammaTable::Bytes& table)>;
    std::function<Write()> prepareWriteToAll;
    std::filesystem::path userDataFolder;  // where "user_gma_table.gma" lies
    // A file to open (save false) or to write; empty when cancelled.
    std::function<QString(QWidget* parent, bool save, const QString& filter, const QString& title)> chooseFile;
    std::function<void(QWidget* parent, const QString& text)> showMessage;
};

class CUserGMATabDlg : public QDialog {
    Q_OBJECT
public:
    enum Command {
        kUpdateFromFile = 4101,
        kSave = 4096,
        kExport = 4100,
        kImport = 4097,
        kUpdateToDevice = 4098,
        kExit = 4099,
        kCut = 8192,
        kCopy = 8193,
        kPaste = 8194,
        kDelete = 8195,
    };
    static constexpr int kMinimumSize = 200;
    static constexpr int kCaptionHeight = 26;

    explicit CUserGMATabDlg(UserGammaServices services, QWidget* parent = nullptr);
    ~CUserGMATabDlg() override;

    // Runs one command of the icon menu or the context menu.
    void RunCommand(int command);
    // The icon menu's commands in their order.
    static std::vector<int> IconMenuCommands();

    // The grid's cells as a table, and a table shown in the grid.
    UserGammaTable Table() const;
    void ShowTable(const UserGammaTable& table);
    // False (the first bad cell selected and named) when a cell is invalid.
    bool ValidateGrid();
    bool SaveGridFile(const std::filesystem::path& path);
    bool LoadGridFile(const std::filesystem::path& path);
    std::filesystem::path FixedFile() const { return m_services.userDataFolder / "user_gma_table.gma"; }
    // The last send's result (true when every controller took the table).
    bool LastSendOk() const { return m_lastSendOk; }
    // How many sends have ended (their prompt closed and their result known).
    int SendsEnded() const { return m_sendsEnded; }
    const UserGammaTable::Bytes& LastSent() const { return m_sent; }

    QTableWidget* Grid() const { return m_grid; }
    QRect CloseBox() const { return QRect(QPoint(width() - 28, 4), QPoint(width() - 6, 26)); }
    QRect IconButton() const { return QRect(QPoint(5, 3), QPoint(29, 25)); }
    PromptedCardTask& Task() { return m_task; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    int ZoneAt(const QPoint& point) const;
    void Send(const UserGammaTable::Bytes& table);
    void UpdateFromFile();
    void Cut();
    void Copy();
    void Paste();
    void ClearSelection();
    void ShowGridMenu(const QPoint& position);
    void Message(const QString& text);

    UserGammaServices m_services;
    QTableWidget* m_grid = nullptr;
    PromptedCardTask m_task;
    bool m_dragging = false;
    int m_zone = 0;
    QPoint m_anchor;
    QRect m_startGeometry;
    bool m_lastSendOk = false;
    int m_sendsEnded = 0;
    UserGammaTable::Bytes m_sent{};
};
