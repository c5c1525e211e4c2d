#pragma once
// The error codes of the point-by-point correction process and their texts, and the
// reading of a code typed by the user.

#include <QString>

#include <optional>

namespace mirdel {

// The text of `code` (0 to 19), or "找不到信息" for any other code.
QString ErrorCodeText(int code);

// Reads a code as a 16-bit signed integer: optional blanks, an optional sign, decimal
// digits, optional blanks. A number that does not fit 16 bits keeps its low 16 bits
// (as two's complement), as the 16-bit conversion of the dialog framework gives it.
// Empty when the text is not such a number.
std::optional<short> ParseErrorCode(const QString& text);

}  // namespace mirdel
