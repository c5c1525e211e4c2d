#pragma once
// What the document panels of the designers do alike: the life of their one
// document (its state, path and file name), the title the frame's tab shows, the
// questions before the document is replaced or the application closes, Save and
// Save As through one save, and notification 6 to the frame after every change of
// the title or the modified state.
//
//   NoDocument -> New: Fresh, Open: Opened -> an edit: Changed -> a save: Saved
//
// Fresh and Changed count as modified (IsDocumentOpen); the title is
// "<file>* - <caption>" while modified, "<file> - <caption>" otherwise, and the
// caption alone without a file name.
//
// Closing (notification 5, for the document's tab or the whole application): a
// modified document is offered for saving with Yes / No / Cancel. Yes saves it, No
// gives it up; either way the panel then holds no document at all, so nothing of it
// is asked about or written later. Cancel, or a save that did not happen (the design
// is incomplete, the path dialog was cancelled, the write failed), keeps the
// document and tells the frame to stop closing (DESIGN_CLOSE_KEPT).
//
// A panel gives its texts and answers the hooks below; what differs between the
// designers (how it asks, what complete means, how a save before leaving is made,
// what emptying the panel takes) stays in the panel. A panel whose document model
// keeps a state of its own answers IsDocumentOpen and GetTitle itself.

#include "common/design/IDesignUIPlugin.h"

#include <string>

class IPluginHost;

class DesignDocumentPanel : public IDesignUIPlugin {
public:
    enum DocumentState { NoDocument = -1, Opened = 0, Fresh = 1, Changed = 2, Saved = 3 };
    enum class Answer { Yes, No, Cancel };

    struct Texts {
        std::wstring caption;          // the title's designer part ("大屏设计")
        std::wstring saveQuestion;     // before a complete design is replaced or the application closes
        std::wstring discardQuestion;  // before an incomplete design is replaced
    };

    // "<name>* - <caption>" while modified, without "*" otherwise; the caption alone
    // without a name.
    static std::wstring ComposeTitle(const std::wstring& name, bool modified, const std::wstring& caption);

    // IDesignUIPlugin: what every panel answers alike.
    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    int Save() override { return SaveTo(false); }
    int SaveAs() override { return SaveTo(true); }
    int SaveCurrent() override;
    int StepBack() override { return 0; }
    int CancelMode() override { return 0; }
    int KeyDown(int) override { return 0; }
    const wchar_t* GetTitle() override;
    bool IsDocumentOpen() override { return m_state == Fresh || m_state == Changed; }

    DocumentState State() const { return m_state; }
    // Notification 9 of `panel` through `host` (for a panel of its own life too).
    static void TellFrameSaved(IPluginHost* host, IDesignUIPlugin* panel, const std::wstring& path);

    // The file the document was read from or last written to; empty until then.
    const std::wstring& DocumentPath() const { return m_path; }
    // The file name the title shows.
    const std::wstring& DocumentName() const { return m_name; }

protected:
    explicit DesignDocumentPanel(Texts texts) : m_texts(std::move(texts)) {}
    ~DesignDocumentPanel() = default;

    // Writes the document, asking for a path when `askPath` or when none is known;
    // 0 when written.
    virtual int SaveTo(bool askPath) = 0;
    // True when the design can be saved.
    virtual bool IsDesignComplete() = 0;
    // Asks the user `question`; true for yes.
    virtual bool AskYes(const std::wstring& question) = 0;
    // Asks the user `question` with Yes, No and Cancel.
    virtual Answer AskYesNoCancel(const std::wstring& question) = 0;
    // The save that a yes to the save question makes; false when the caller should
    // stop (the document was not saved). By default SaveCurrent, going on only when
    // the document is no longer modified.
    virtual bool SaveBeforeLeaving();
    // Empties the panel as the document closes: the design, its pages and the
    // helper windows that belong to it go.
    virtual void DiscardDocument() = 0;
    // The host whose notification service reaches the frame: the module's own.
    virtual IPluginHost* FrameHost() const;

    // Before the document is replaced: a modified, complete design is offered for
    // saving; a modified, incomplete one is given up only when the user says so.
    // False when the caller should stop.
    bool OfferToKeep();
    // Notification 5: the document closes as the user answers (see the top); 0 when
    // the panel holds no document any more, DESIGN_CLOSE_KEPT when it keeps it.
    int OfferToClose();
    // The document changed: Changed, and the frame is told on the first change;
    // nothing without a document.
    void MarkChanged();
    // A document taken, made or written: its state, path and name. The frame is not
    // told (TellFrame), so that a panel tells it once its window shows the document.
    void SetDocument(DocumentState state, std::wstring path, std::wstring name);
    void SetState(DocumentState state) { m_state = state; }
    // Notification 6 to the application's main plug-in; nothing without a host or
    // notification service.
    void TellFrame() const;
    // Notification 9 to the application's main plug-in: the document was written to
    // `path` (the frame's recent files take it).
    void TellFrameSaved(const std::wstring& path);

    const Texts& DocumentTexts() const { return m_texts; }

private:
    Texts m_texts;
    DocumentState m_state = NoDocument;
    std::wstring m_path;
    std::wstring m_name;
    std::wstring m_title;
};
