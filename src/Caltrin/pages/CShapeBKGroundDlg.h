#pragma once
// The outline page of a box: the box's outline as a background colour or as a
// small picture (at most 31744 pixels), chosen from the page's context menu and
// kept in the document's outline record.
//
//   outline image 552 x 296: 0x333333, the colour (or the picture stretched) at
//   (20, 20) 512 x 256, a red frame of pen width 4; centred in the page

#include "common/widgets/UserPrompts.h"
#include "Caltrin/model/BoxRecords.h"

#include <QImage>
#include <QWidget>

#include <functional>
#include <string>

namespace caltrin {

class CShapeBKGroundDlg final : public QWidget {
public:
    explicit CShapeBKGroundDlg(QWidget* parent = nullptr);

    // The record the page shows and edits (the document's outline).
    void SetRecord(BoxShapeRecord* record);
    // A background colour (red in the low byte).
    void ChooseColour(uint32_t colour);
    // An outline picture file; false (and the message told, nothing changed) when it
    // cannot be read or decoded or has more than 31744 pixels.
    bool ChoosePicture(const std::wstring& path);
    // Black colour mode, no picture.
    void ResetOutline();
    // The prompts its messages go through (the shipped ones unless given).
    void SetPrompts(UserPrompts& prompts) { m_prompts = &prompts; }
    void SetChangedHandler(std::function<void()> changed) { m_changed = std::move(changed); }

    const QImage& OutlineImage() const { return m_outline; }
    void Redraw();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    BoxShapeRecord* m_record = nullptr;
    BoxShapeRecord m_own;
    QImage m_outline;
    UserPrompts* m_prompts = &StandardPrompts();
    std::function<void()> m_changed;
};

}  // namespace caltrin
