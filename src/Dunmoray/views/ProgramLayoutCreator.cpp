#include "Dunmoray/views/ProgramLayoutCreator.h"

#include "Dunmoray/editor/EntryBuilder.h"
#include "Dunmoray/editor/ItemAdder.h"
#include "Dunmoray/editor/ObjectNamer.h"
#include "Dunmoray/views/FileFilter.h"

#include <QFileDialog>

namespace dunmoray {

namespace {

std::vector<std::wstring> AskForFiles(const QString& filter)
{
    // No limit on how many names can be chosen together.
    const QStringList chosen = QFileDialog::getOpenFileNames(nullptr, QString(), QString(), filter);
    std::vector<std::wstring> paths;
    for (const QString& path : chosen)
        paths.push_back(path.toStdWString());
    return paths;
}

}  // namespace

ProgramLayoutCreator::ProgramLayoutCreator(EditorContext& context, OpenFilesDialog dialog)
    : m_context(context),
      m_dialog(dialog ? std::move(dialog) : OpenFilesDialog(&AskForFiles)),
      m_kinds([&context](const wchar_t* key) { return context.services ? context.services->Text(key) : std::wstring(); }),
      m_dropped(context)
{
}

std::vector<LayoutWindow> ProgramLayoutCreator::LayoutWindows(int layout, int w, int h)
{
    using P = POINT;
    switch (layout) {
    case 0:
        return {{std::nullopt, w, h}};
    case 1:
        return {{P {0, 0}, w / 2, h}, {P {w / 2, 0}, w / 2, h}};
    case 2:
        return {{P {0, 0}, w, h / 2}, {P {0, h / 2}, w, h / 2}};
    case 3:
        return {{P {0, 0}, w / 2, h / 2},
                {P {0, h / 2}, w / 2, h / 2},
                {P {w / 2, 0}, w / 2, h / 2},
                {P {w / 2, h / 2}, w / 2, h / 2}};
    default:
        return {};
    }
}

bool ProgramLayoutCreator::AddWindows(ProgramEntry& program, const std::vector<LayoutWindow>& windows)
{
    bool created = false;
    for (const LayoutWindow& layout : windows) {
        auto window = std::make_unique<CProgramWndPropertyImpl>();
        window->SetName(ObjectNamer(m_context).NextWindowName(program).c_str());
        if (layout.position) {
            window->SetXPos(layout.position->x);
            window->SetYPos(layout.position->y);
        }
        window->SetWidth(layout.width);
        window->SetHeight(layout.height);
        // A window whose player cannot be made ends the layout; those made stay.
        if (!EntryBuilder(m_context).AddWindow(program, std::move(window)))
            break;
        created = true;
    }
    return created;
}

int ProgramLayoutCreator::AddProgramWithLayout(int layout)
{
    if (!m_context.tree || !m_context.services)
        return 0;
    IProperty* selection = m_context.tree->GetSelected();
    if (!selection)
        return 0;
    ScreenEntry* screen = nullptr;
    ProgramEntry* program = nullptr;
    bool created = false;
    if (selection->GetType() == PROPERTY_SCREEN) {
        screen = ScreenEntryOf(selection);
        if (!screen || !screen->player) {
            m_context.Trace(4, "IPlayerMgr pointer failed");
            return 0;
        }
        auto object = std::make_unique<CProgramPropertyImpl>();
        object->SetName(ObjectNamer(m_context).NextProgramName(*screen).c_str());
        program = EntryBuilder(m_context).AddProgram(*screen, std::move(object));
        if (!program) {
            m_context.Trace(4, "add program fail!");
            return 0;
        }
        created = true;
    } else if (selection->GetType() == PROPERTY_PROGRAM) {
        program = ProgramEntryOf(selection);
        screen = program ? program->screen : nullptr;
    }
    if (!program || !screen)
        return 0;
    created |= AddWindows(*program, LayoutWindows(layout, screen->object->GetWidth(), screen->object->GetHeight()));
    if (!created)
        return 0;
    m_context.MarkModified();
    m_context.services->RefreshExplorerView();
    m_context.services->RefreshPlayerOrder();
    return 1;
}

int ProgramLayoutCreator::OnFileDropped(const std::wstring& path)
{
    const int kind = m_kinds.KindOf(path);
    if (kind >= 0)
        m_dropped.AddItem(path.c_str(), kind);
    return 0;
}

void ProgramLayoutCreator::SetUpDropped() { m_dropped.SetUpAdded(); }

QString ProgramLayoutCreator::DialogFilter() const
{
    std::wstring filter;
    if (m_context.services)
        for (const wchar_t* key : {L"IDS_LAYOUT_FILTYER_ALL", L"IDS_LAYOUT_FILTYER_TXT", L"IDS_LAYOUT_FILTYER_MEDIA",
                                   L"IDS_LAYOUT_FILTYER_FLASH", L"IDS_LAYOUT_FILTYER_OFFICE",
                                   L"IDS_LAYOUT_FILTYER_PIC"})
            filter += m_context.services->Text(key);
    return QtFileFilter(filter + L"|");
}

int ProgramLayoutCreator::AddFilesDialog()
{
    int added = 0;
    ItemAdder adder(m_context);
    for (const std::wstring& path : m_dialog(DialogFilter())) {
        const int kind = m_kinds.KindOf(path);
        if (kind >= 0 && adder.AddItem(path.c_str(), kind))
            ++added;
    }
    adder.SetUpAdded();
    return added;
}

}  // namespace dunmoray
