#pragma once
// The receiving-card connection chart page of the design tool's settings: the chart
// in a grid with the controls that edit it (counts, port, number, size, cable layout,
// click numbering, default box), its chart files and its picture, and the hidden key
// sequence that opens the whole-screen correction data parser. What it hands out of
// the design tool (the send, the export and the parser) is its ChartOutputBar.

#include "Vesperon/model/ConnectionChart.h"
#include "Vesperon/model/HiddenKeySequence.h"
#include "Vesperon/ui/ChartOutputBar.h"
#include "Vesperon/ui/ConnectionChartGrid.h"

#include <QWidget>

#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QSpinBox;

namespace gridkit {
class GridView;
}

class UserPrompts;

namespace vesperon {

class ChartBoxImport;
class ScreenSender;

class CScreenSettingDlg final : public QWidget {
public:
    // Context menu commands.
    static constexpr int kLayoutP0 = 0x3000;  // + layout
    static constexpr int kLayoutP1 = 0x4000;
    static constexpr int kSavePicture = 8192;
    static constexpr int kSingleCardBackup = 8194;
    static constexpr int kDualSamePortBackup = 8195;
    static constexpr int kDualDifferentPortsBackup = 8196;

    explicit CScreenSettingDlg(QWidget* parent = nullptr);
    ~CScreenSettingDlg() override;

    void SetPrompts(std::unique_ptr<UserPrompts> prompts);
    // Where opening a chart file puts its box driver files.
    void SetBoxFolder(const QString& folder) { m_boxFolder = folder; }
    // Runs "Send to the card"; without one the page makes its own on the first send.
    void SetSender(std::unique_ptr<ScreenSender> sender);

    ConnectionChart& Chart() { return m_chart; }
    gridkit::GridView& Grid() { return *m_grid; }

    // Makes the file the default box; silent when it cannot be read.
    void ApplyDefaultBoxDriver(const QString& path);
    // "Load..." of the default box: the user chooses the file.
    void ChooseDefaultBox();
    void SaveChartFile();
    void OpenChartFile();
    void SavePicture();
    void RunCommand(int command);
    // The context menu as it would open now (its actions carry the commands).
    std::unique_ptr<QMenu> MakeContextMenu();
    // Checks the chart and opens the correction data parser with its port lists.
    void OpenCorrectionParser() { m_output->OpenCorrectionParser(); }
    // Checks the chart and sends its screen to the cards under the progress dialog.
    void SendToCard() { m_output->SendToCard(); }
    // Checks the chart and writes its screen as a physical-screen driver file the user
    // chooses; a backup mode writes the auxiliary card's file after it. With "Load the
    // exported large-screen" the controller manager is told to load the first file.
    void ExportScreenDriver() { m_output->ExportScreenDriver(); }
    // The chosen cards take a box driver file the user picks ("Change box-driven").
    void ChangeBoxDriver();

    // The controls, for the owner's layout and the tests.
    QSpinBox& ColumnsEdit() { return *m_columns; }
    QSpinBox& RowsEdit() { return *m_rows; }
    QComboBox& PortChoice() { return *m_port; }
    QComboBox& LayoutChoice() { return *m_layout; }
    QCheckBox& STypeConnection() { return *m_sType; }
    QCheckBox& ClickNumbering() { return *m_clickNumbering; }
    QSpinBox& NumberEdit() { return *m_number; }
    QLineEdit& WidthEdit() { return *m_width; }
    QLineEdit& HeightEdit() { return *m_height; }
    QLabel& BoxInfo() { return *m_boxInfo; }
    QPushButton& LoadBoxButton() { return *m_loadBox; }
    QPushButton& LoadFileButton() { return *m_loadFile; }
    QPushButton& SaveFileButton() { return *m_saveFile; }
    QPushButton& SendButton() { return m_output->SendButton(); }
    QPushButton& ChangeBoxButton() { return *m_changeBox; }
    QPushButton& ExportButton() { return m_output->ExportButton(); }
    QCheckBox& LoadExported() { return m_output->LoadExported(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildControls();
    void LoadTexts();
    // The box driver files the chart takes in, copied into the page's box folder.
    ChartBoxImport BoxImport();
    bool LoadDefaultBox(const QString& path, bool tell);
    void ShowDefaultBox();
    void Rebuild();
    void ShowPlaces(const std::vector<ChartPlace>& places);
    void Resized();
    void SelectionChanged();
    void Clicked(int row, int column, bool right);
    void ShowCellInfo(const ReceivingCardCell* cell);
    void SizeEdited(bool width);
    void NumberEdited();
    void PortChosen(int port);
    void LayoutChosen(int layout);
    std::vector<ChartPlace> SelectedPlaces() const;
    QString Text(const wchar_t* key, const char* english) const;
    void Tell(const wchar_t* key, const char* english);
    // Runs a command of the page's buttons and menu; an exception it lets out is
    // traced and told as `failKey`.
    void Guarded(const wchar_t* failKey, const char* english, void (CScreenSettingDlg::*command)());

    ConnectionChart m_chart;
    ChartCellTexts m_texts;
    HiddenKeySequence m_keys;
    std::unique_ptr<UserPrompts> m_prompts;
    QString m_boxFolder;
    QString m_previousWidth;
    QString m_previousHeight;

    gridkit::GridView* m_grid = nullptr;
    QPushButton* m_loadFile = nullptr;
    QPushButton* m_saveFile = nullptr;
    QLabel* m_portLabel = nullptr;
    QComboBox* m_port = nullptr;
    QLabel* m_columnsLabel = nullptr;
    QSpinBox* m_columns = nullptr;
    QLabel* m_rowsLabel = nullptr;
    QSpinBox* m_rows = nullptr;
    QCheckBox* m_sType = nullptr;
    QComboBox* m_layout = nullptr;
    QLabel* m_numberLabel = nullptr;
    QSpinBox* m_number = nullptr;
    QCheckBox* m_clickNumbering = nullptr;
    QLabel* m_widthLabel = nullptr;
    QLineEdit* m_width = nullptr;
    QLabel* m_heightLabel = nullptr;
    QLineEdit* m_height = nullptr;
    QLabel* m_boxLabel = nullptr;
    QPushButton* m_loadBox = nullptr;
    QLineEdit* m_boxPath = nullptr;
    QLabel* m_boxInfo = nullptr;
    QPushButton* m_changeBox = nullptr;
    ChartOutputBar* m_output = nullptr;
};

}  // namespace vesperon
