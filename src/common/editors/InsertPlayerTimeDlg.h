#pragma once
// The insert interval of a programme in play mode "Insert": every so many minutes and
// seconds the programme is inserted into one or all programme windows, optionally
// pausing the current playback. OK refuses, with "Parameter error", an interval under
// 5 seconds, minutes above 32767 or seconds above 59 (the fields are 16 bits wide) and
// a missing window mode; the programme is unchanged then and the dialog stays open.
//
// Child widgets (object names): "minutes", "seconds", "windowMode", "pause", "ok",
// "cancel".
//
// Texts asked for: IDS_DLG_INSERTPROGRAM_TITLE, IDS_DLG_INSERTPROGRAM_EVERY,
// IDS_DLG_INSERTPROGRAM_MINUTE, IDS_DLG_INSERTPROGRAM_SECOND,
// IDS_DLG_INSERTPROGRAM_PLAYCHOOSE, IDS_DLG_INSERTPROGRAM_EVERYWND,
// IDS_DLG_INSERTPROGRAM_ONEWND, IDS_DLG_INSERTPROGRAM_PAUSECURRENTPLAY,
// IDS_DLG_INSERTPROGRAM_ERRORINFO, IDS_DLG_OK, IDS_DLG_CANCEL.

#include "common/editors/EditorTexts.h"

#include <QDialog>

class IProgramProperty;
class QCheckBox;
class QComboBox;
class QLineEdit;

namespace editors {

class CInsertPlayerTimeDlg final : public QDialog {
public:
    CInsertPlayerTimeDlg(IProgramProperty& program, TextLookup texts, QWidget* parent = nullptr);

    void SetMessageSink(MessageSink sink) { m_message = std::move(sink); }
    void accept() override;

protected:
    void paintEvent(class QPaintEvent* event) override;

private:
    IProgramProperty& m_program;
    TextLookup m_texts;
    MessageSink m_message;
    QLineEdit* m_minutes = nullptr;
    QLineEdit* m_seconds = nullptr;
    QComboBox* m_windowMode = nullptr;
    QCheckBox* m_pause = nullptr;
};

}  // namespace editors
