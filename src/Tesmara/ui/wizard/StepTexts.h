#pragma once
// The wizard's texts: the module's language text of a key, else its English text.

#include <QString>

namespace tesmara {

QString StepText(const wchar_t* key);

}  // namespace tesmara
