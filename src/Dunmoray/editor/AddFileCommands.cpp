/*
 * Looks a command id up in one constant table and adds items of that row's kind through a single
 * ItemAdder: one per file picked in the dialog, or just one when the row has no filter.
 */
#include "Dunmoray/editor/AddFileCommands.h"

#include "Dunmoray/editor/ItemAdder.h"

namespace {

struct FileCommand {
    int command;
    const wchar_t* filterKey;  // null: no dialog
    int kind;
};

constexpr FileCommand kCommands[] = {
    {AddFileCommands::kOfficeFiles, L"IDS_LAYOUT_FILTYER_OFFICE", PROPERTY_OFFICE},
    {AddFileCommands::kPictureFiles, L"IDS_LAYOUT_FILTYER_PIC", PROPERTY_PICTURE},
    {AddFileCommands::kMediaFiles, L"IDS_LAYOUT_FILTYER_MEDIA", PROPERTY_MEDIA},
    {AddFileCommands::kTextFiles, L"IDS_LAYOUT_FILTYER_TXT", PROPERTY_TEXT},
    {AddFileCommands::kFlashFiles, L"IDS_LAYOUT_FILTYER_FLASH", PROPERTY_FLASH},
    {AddFileCommands::kVideoInput, nullptr, PROPERTY_VIDEO_INPUT},
};

const FileCommand* Find(int command)
{
    for (const FileCommand& entry : kCommands)
        if (entry.command == command)
            return &entry;
    return nullptr;
}

}  // namespace

bool AddFileCommands::Handles(int command)
{
    return Find(command) != nullptr;
}

int AddFileCommands::Run(int command)
{
    const FileCommand* entry = Find(command);
    // An unknown id and missing services both give -1, which a caller can tell from 0, the result
    // when nothing was added.
    if (!entry || !m_context.services)
        return -1;
    IEditorServices& services = *m_context.services;
    ItemAdder adder(m_context);
    int added = 0;
    // Only what AddItem accepts is counted, so three chosen files of which one is refused give 2.
    if (!entry->filterKey) {
        added = adder.AddItem(services.Text(L"IDS_LAYOUT_INPUT_NAME").c_str(), entry->kind) ? 1 : 0;
    } else {
        for (const std::wstring& path : services.ChooseFiles(services.Text(entry->filterKey) + L"|"))
            if (adder.AddItem(path.c_str(), entry->kind))
                ++added;
    }
    // The new items are set up at once, each on its quick page in turn.
    adder.SetUpAdded();
    return added;
}
