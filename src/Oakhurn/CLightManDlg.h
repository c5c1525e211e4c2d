#pragma once
// The lamp editor: the list of lamps, a 64 x 64 preview of the selected lamp's
// picture, the lamp's values and the buttons "添加", "删除" and "浏览...".

#include "Oakhurn/LampLibrary.h"

#include <QImage>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QTreeWidget;
class QPushButton;

namespace oakhurn {

class CLightManDlg final : public QWidget {
public:
    // Empty: the lamp library of common/design/DesignLibrary.h (the user's copy over
    // the shipped one, changes written to the user's).
    explicit CLightManDlg(QWidget* parent = nullptr, std::wstring libraryPath = {}, std::wstring pictureFolder = {});

    QTreeWidget* List() const { return m_list; }
    QLineEdit* Edit(int id) const;
    QComboBox* Combo(int id) const { return id == 5003 ? m_colour : m_brightness; }
    QPushButton* Button(int id) const;
    const LampLibrary& Lamps() const { return m_lamps; }
    // The 64 x 64 square the preview shows, and where it stands in the editor.
    const QImage& Preview() const { return m_preview; }
    QRect PreviewRect() const;

    void OnLampSelected();
    LampLibrary::AddResult AddLamp();
    void DeleteLamp();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Browse();
    void RenderPreview();
    QString SelectedName() const;
    void AddRow(const std::wstring& fileName);

    LampLibrary m_lamps;
    QTreeWidget* m_list;
    QWidget* m_previewArea;
    QComboBox* m_colour;
    QComboBox* m_brightness;
    std::vector<std::pair<int, QLineEdit*>> m_edits;
    std::vector<std::pair<int, QPushButton*>> m_buttons;
    QImage m_preview;
};

}  // namespace oakhurn
