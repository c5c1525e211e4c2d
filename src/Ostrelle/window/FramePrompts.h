#pragma once
// The message boxes of the main frame, behind an interface so that the window's
// behaviour can be driven without a person answering them.

#include <QString>

class QWidget;

namespace ostrelle {

enum class PromptButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class PromptIcon { Question, Exclamation };
enum class PromptAnswer { Ok, Cancel, Yes, No };

class IFramePrompts {
public:
    virtual ~IFramePrompts() = default;
    virtual PromptAnswer Ask(QWidget* parent, const QString& text, const QString& caption, PromptButtons buttons,
                             PromptIcon icon) = 0;
};

// Modal message boxes.
class CMessageBoxPrompts final : public IFramePrompts {
public:
    PromptAnswer Ask(QWidget* parent, const QString& text, const QString& caption, PromptButtons buttons,
                     PromptIcon icon) override;
};

}  // namespace ostrelle
