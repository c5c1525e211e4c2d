#pragma once
// The right-hand pane of the solution editor: a custom-drawn details list of the
// children of the object selected in the tree, one row per child with its 16 by 16
// icon, name and kind. Its state and decisions are ExplorerViewModel's; this window
// paints the model, feeds it the mouse, the keys, the wheel and dropped files, runs
// the rename timer and the in-place edit, and serves the editor's IEditorExplorer.

#include "Dunmoray/editor/IEditorExplorer.h"
#include "Dunmoray/views/ExplorerViewModel.h"

#include <QImage>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <array>

class QScrollBar;

namespace dunmoray {

class CInPlaceEditEx;

class CExplorerViewCtrl final : public QWidget, public IEditorExplorer {
    Q_OBJECT
public:
    static constexpr int kControlId = 4097;
    static constexpr int kHorizontalBarId = 4096;
    static constexpr int kVerticalBarId = 4097;
    static constexpr int kRenameDelayMs = 500;

    // The column titles and kind names come from the editor's language texts.
    CExplorerViewCtrl();
    ~CExplorerViewCtrl() override;

    // Makes the view a child of `parent` over `rect`; true when it exists.
    bool Create(QWidget* parent, const QRect& rect);

    ExplorerViewModel& Model() { return m_model; }
    const ExplorerViewModel& Model() const { return m_model; }
    CInPlaceEditEx* InPlaceEdit() const { return m_edit.data(); }
    QTimer& RenameTimer() { return m_renameTimer; }
    QScrollBar* HorizontalBar() const { return m_hBar; }
    QScrollBar* VerticalBar() const { return m_vBar; }
    // The icon drawn for a row of `kind` (null for kind 0 and kinds without icon).
    const QImage* IconOf(int kind, bool selected, bool cut) const;

    // The picture that follows the pointer while rows are dragged: 300 by 500,
    // magenta where transparent, the focus row at y 240 and the other selected rows
    // within 12 rows of it above or below.
    QImage DragImage() const;
    // The window showing the drag picture while a drag runs; null otherwise.
    QWidget* DragWindow() const { return m_dragWindow.data(); }

    // Arms the rename of the focus row (as F2 does): the edit opens when the rename
    // timer fires.
    void BeginRename();

    // The rename timer fired (the timer calls it; tests may too).
    void OnRenameTimer();

    // IEditorExplorer
    bool HasFocus() const override;
    std::vector<IProperty*> SelectedObjects() const override;
    void ClearSelection() override;
    void RemoveRow(IProperty* object) override;
    void ClearRows() override;
    void ForgetObjects() override;
    void FinishRefill() override;
    bool IsFirstRow(IProperty* object) const override;
    bool IsLastRow(IProperty* object) const override;
    void Redraw() override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    void LoadIcons();
    void AfterInput();
    void PlaceBars();
    void SyncBars();
    void ApplyCursor();
    void PaintRow(class QPainter& p, const ExplorerItem& row);
    void UpdateDragWindow(const QPoint& global);

    ExplorerViewModel m_model;
    QScrollBar* m_hBar = nullptr;
    QScrollBar* m_vBar = nullptr;
    QTimer m_renameTimer;
    QPointer<CInPlaceEditEx> m_edit;
    QPointer<QWidget> m_dragWindow;
    QPoint m_dragHotSpot;
    QPoint m_pressPoint;
    QFont m_font;
    std::array<QImage, 14> m_normalIcons;
    std::array<QImage, 14> m_selectedIcons;
    std::array<QImage, 14> m_cutIcons;
    std::array<bool, 14> m_iconLoaded {};
    bool m_syncingBars = false;
};

}  // namespace dunmoray
