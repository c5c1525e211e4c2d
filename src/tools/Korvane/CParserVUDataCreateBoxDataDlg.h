#pragma once
// The correction data page: reads a box's correction data (.vu1) and its box driver
// file (.BDT), packs the coefficients into correction words on the box's pixel
// array, numbers the box's modules and exports one .MVD per module and the box's
// .MSN. Everything runs on the user-interface thread.

#include "common/widgets/UserPrompts.h"
#include "common/correction/BoxLayout.h"
#include "BoxPixelArray.h"
#include "common/correction/CorrectionDataFile.h"
#include "GradientPage.h"

#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QTableWidget;

namespace korvane {


class CParserVUDataCreateBoxDataDlg : public GradientPage {
public:
    CParserVUDataCreateBoxDataDlg(UserPrompts& prompts, QWidget* parent = nullptr);

    // The buttons: each asks for its file or folder, then does the step below.
    void OnOpenCorrectionData();
    void OnBrowseBoxFile();
    void OnGenerate();
    void OnExport();

    // The steps behind the buttons, once the file or folder is chosen.
    bool ReadCorrectionData(const QString& path);
    bool LoadBoxFile(const QString& path);
    void ExportTo(const QString& folder);

    // What the page holds and shows.
    const correction::CorrectionData& Correction() const { return m_data; }
    const std::optional<correction::BoxLayout>& Box() const { return m_box; }
    const std::optional<BoxPixelArray>& Pixels() const { return m_pixels; }
    QLineEdit* BoxNumberEdit() const { return m_boxNumber; }
    QCheckBox* ZeroFillBox() const { return m_zeroFill; }
    QLabel* DataSizeLabel() const { return m_dataSize; }
    QLabel* DesignSizeLabel() const { return m_designSize; }
    QTableWidget* SerialGridWidget() const { return m_grid; }

private:
    void ShowSerialNumbers();
    void WriteBoxSerialNumbers(const QString& folder);

    UserPrompts& m_prompts;
    QLineEdit* m_boxNumber;
    QLineEdit* m_dataPath;
    QLabel* m_dataSize;
    QLineEdit* m_boxPath;
    QLabel* m_designSize;
    QCheckBox* m_zeroFill;
    QTableWidget* m_grid;

    correction::CorrectionData m_data;
    std::optional<correction::BoxLayout> m_box;
    std::optional<BoxPixelArray> m_pixels;
    std::string m_numberedBox;  // the box number of the last generation
};

}  // namespace korvane
