/*
 * Moves whole solutions between two trees of the same shape, screens over programmes over windows
 * over items. Enter hands each object over to EntryBuilder and uses the entry it gets back as the
 * parent for the next level. View and Copy walk the entries in the opposite direction; View lends
 * the entries' own pointers, while Copy makes new objects that the caller owns.
 */
#include "Dunmoray/editor/SolutionContentBridge.h"

#include "Dunmoray/editor/EntryBuilder.h"
#include "Dunmoray/editor/ObjectCopier.h"

namespace {

// ObjectCopier returns the general IProperty type, and the node fields want the concrete class, so
// Kind has to match the class of the object passed in.
template <typename Kind>
std::unique_ptr<Kind> CopyAs(const IProperty* object)
{
    auto copy = ObjectCopier::Copy(object);
    return std::unique_ptr<Kind>(dynamic_cast<Kind*>(copy.release()));
}

}  // namespace

bool SolutionContentBridge::Enter(SolutionContent&& content)
{
    EntryBuilder builder(m_context);
    for (SolutionScreenNode& screenNode : content.screens) {
        ScreenEntry* screen = builder.AddScreen(std::move(screenNode.screen));
        if (!screen)
            return false;
        for (SolutionProgramNode& programNode : screenNode.programs) {
            ProgramEntry* program = builder.AddProgram(*screen, std::move(programNode.program));
            if (!program)
                return false;
            for (SolutionWindowNode& windowNode : programNode.windows) {
                WindowEntry* window = builder.AddWindow(*program, std::move(windowNode.window));
                if (!window)
                    return false;
                for (auto& item : windowNode.items)
                    if (!builder.AddItem(*window, std::move(item)))
                        return false;
            }
            program->windowNameCounter = static_cast<int>(program->windows.size());
        }
        screen->programNameCounter = static_cast<int>(screen->programs.size());
    }
    // Counts the screens that were open before as well: two open and three from the file give 5.
    m_context.screenNameCounter = static_cast<int>(m_context.screens.size());
    m_context.SyncScreenCount();
    return true;
}

SolutionContentView SolutionContentBridge::View() const
{
    SolutionContentView view;
    for (const auto& screen : m_context.screens) {
        // This reference stays good because the vector grows again only after the loops below are
        // done with this screen; the same holds for the inner levels and in Copy.
        SolutionScreenView& screenView = view.screens.emplace_back();
        screenView.screen = screen->object.get();
        for (const auto& program : screen->programs) {
            SolutionProgramView& programView = screenView.programs.emplace_back();
            programView.program = program->object.get();
            for (const auto& window : program->windows) {
                SolutionWindowView& windowView = programView.windows.emplace_back();
                windowView.window = window->object.get();
                for (const auto& item : window->items)
                    windowView.items.push_back(item->object.get());
            }
        }
    }
    return view;
}

SolutionContent SolutionContentBridge::Copy() const
{
    SolutionContent content;
    for (const auto& screen : m_context.screens) {
        SolutionScreenNode& screenNode = content.screens.emplace_back();
        screenNode.screen = CopyAs<CScreenPropertyImpl>(screen->object.get());
        for (const auto& program : screen->programs) {
            SolutionProgramNode& programNode = screenNode.programs.emplace_back();
            programNode.program = CopyAs<CProgramPropertyImpl>(program->object.get());
            for (const auto& window : program->windows) {
                SolutionWindowNode& windowNode = programNode.windows.emplace_back();
                windowNode.window = CopyAs<CProgramWndPropertyImpl>(window->object.get());
                // Items stay general IProperty pointers in the node, so they need no CopyAs.
                for (const auto& item : window->items)
                    windowNode.items.push_back(ObjectCopier::Copy(item->object.get()));
            }
        }
    }
    return content;
}
