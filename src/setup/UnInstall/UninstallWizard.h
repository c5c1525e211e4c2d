#pragma once
// The uninstall wizard: welcome, the folder to be removed, progress, finish. The
// plan (what goes) is made when the wizard opens; Next on the folder page asks
// whether to keep the user data, when there is any, and starts the worker; Complete
// removes the install record and the desktop entries (when the pass removed
// everything: otherwise they stay for a second run) and ends with OK.

#include "SetupCommon/SetupPlaces.h"
#include "SetupCommon/SetupTexts.h"
#include "SetupCommon/UninstallPlan.h"
#include "SetupCommon/ui/WizardFrame.h"

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QProgressBar;
class QThread;

namespace setup {

class LevelStatic;

class UninstallWizard : public WizardFrame {
    Q_OBJECT
public:
    // Asks a yes/no question; true: yes.
    using Ask = std::function<bool(const QString& caption, const QString& text)>;

    UninstallWizard(SetupTexts& texts, SetupPlaces places, UninstallPlan plan, QWidget* parent = nullptr);
    ~UninstallWizard() override;

    void setAsk(Ask ask) { m_ask = std::move(ask); }

    LevelStatic* status() const { return m_status; }
    QProgressBar* progress() const { return m_bar; }
    LevelStatic* finishTitle() const { return m_finishTitle; }
    LevelStatic* finishText() const { return m_finishText; }
    // The entries a partial pass could not remove, one a line (hidden after a whole pass).
    QPlainTextEdit* failureList() const { return m_failureList; }
    bool keptUserData() const { return m_keep; }

signals:
    void removalEnded(size_t removed, size_t failed);

private:
    void UpdateButtons();
    void Next();
    void StartWorker();
    void Finish();

    SetupTexts& m_texts;
    SetupPlaces m_places;
    UninstallPlan m_plan;
    LevelStatic* m_status;
    QProgressBar* m_bar;
    LevelStatic* m_finishTitle;
    LevelStatic* m_finishText;
    QPlainTextEdit* m_failureList;
    QThread* m_worker = nullptr;
    bool m_keep = false;
    size_t m_failures = 0;  // entries the pass could not remove
    Ask m_ask;
};

}  // namespace setup
