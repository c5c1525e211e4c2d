#include "Ketteril/LanguageDlg.h"

#include "Ketteril/EditorPlayback.h"
#include "Ketteril/LanguagePageWidget.h"
#include "common/SupportHelpers.h"
#include "platform/WindowHandle.h"

#include <QRadioButton>

#include <optional>

namespace {

constexpr const wchar_t* kModule = L"Ketteril";

// A copy of the language service's pending language; none without the service.
std::optional<std::wstring> PendingLanguage()
{
    IMultilingualInterface* language = GetMultilingualInterface();
    if (!language)
        return std::nullopt;
    const wchar_t* pending = language->GetPendingLanguage();
    std::wstring copy = pending ? pending : L"";
    language->Release();
    return copy;
}

}  // namespace

CLanguageDlg::CLanguageDlg(PlayingQuery isPlaying)
    : m_languages(ketteril::ReadLanguageCatalog(GetModuleFolder(kModule))),
      m_isPlaying(isPlaying ? std::move(isPlaying) : PlayingQuery(&ketteril::IsEditorPlaying))
{
    if (const std::optional<std::wstring> pending = PendingLanguage())
        m_initialIndex = ketteril::FindLanguage(m_languages, *pending);
}

CLanguageDlg::~CLanguageDlg() { delete m_window.data(); }

const wchar_t* CLanguageDlg::GetTitle()
{
    m_title = GetModuleLanguageText(kModule, L"IDS_MAIN_LANGUAGE");
    return m_title.c_str();
}

int CLanguageDlg::Create(HWND parent, int x, int y, int cx, int cy)
{
    QWidget* parentWidget = platform::ToWidget(parent);
    if (!parentWidget)
        return -1;  // the page is a child window: it needs its dialog
    if (!m_window) {
        InitWindow();
        m_window->setParent(parentWidget);
    } else if (m_window->parentWidget() != parentWidget) {
        // A later run of the settings dialog hands the page a new page area.
        m_window->setParent(parentWidget);
    }
    Move(x, y, cx, cy, true);
    m_window->show();
    return 0;
}

void CLanguageDlg::InitWindow()
{
    std::vector<QString> names;
    names.reserve(m_languages.size());
    for (const ketteril::LanguageChoice& choice : m_languages)
        names.push_back(QString::fromStdWString(choice.name));
    // The heading in the active language ("语言" where its file has none).
    const std::wstring heading = GetModuleLanguageText(kModule, L"IDS_MAIN_LANGUAGE_GROUP");
    m_window = new LanguagePageWidget(nullptr, names,
                                      heading.empty() ? QStringLiteral("语言") : QString::fromStdWString(heading));

    if (const std::optional<std::wstring> pending = PendingLanguage()) {
        if (QRadioButton* button = m_window->Button(ketteril::FindLanguage(m_languages, *pending)))
            button->setChecked(true);
    }
    // The language cannot be changed during playback.
    if (m_isPlaying())
        m_window->SetButtonsEnabled(false);
}

int CLanguageDlg::Hide()
{
    if (!m_window || m_window->isHidden())
        return -1;
    m_window->hide();
    return 0;
}

void CLanguageDlg::Move(int x, int y, int cx, int cy, bool repaint)
{
    if (!m_window)
        return;
    m_window->setGeometry(x, y, cx, cy);
    if (repaint)
        m_window->update();
}

int CLanguageDlg::Apply()
{
    if (!m_window)
        return 0;
    int chosen = -1;
    for (int i = 0; i < m_window->ButtonCount(); ++i) {
        if (m_window->Button(i)->isChecked() && i != m_initialIndex) {
            chosen = i;
            break;
        }
    }
    // Still the language that was pending when the page was built: nothing to do.
    if (chosen < 0)
        return 0;

    IMultilingualInterface* language = GetMultilingualInterface();
    if (!language)
        return 0;
    language->SetPendingLanguage(m_languages[static_cast<size_t>(chosen)].suffix.c_str());
    language->Release();

    if (INotifyService* notify = GetNotifyService()) {
        notify->Send(ostrelle::kClsidOstrelle, ostrelle::NTF_LANGUAGE_CHANGED, 0, 0);
        notify->Release();
    }
    return 0;
}
