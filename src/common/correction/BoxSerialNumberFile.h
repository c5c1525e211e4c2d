#pragma once
// The box serial-number file "<box number>.MSN", XML in UTF-8 without byte-order
// mark, one element per line:
//
//   <BoxSerialNumberInfo Version="1.0" Name="<12-digit box number>">
//   <ModuleRowInfo hub_id="<hub number>">        one per module row with modules
//   <ModuleSerialNumber>16 digits</ModuleSerialNumber>   one per module of the row
//   </ModuleRowInfo>
//   </BoxSerialNumberInfo>

#include "common/correction/BoxLayout.h"

#include <filesystem>
#include <string>

namespace correction {

class BoxSerialNumberFile {
public:
    enum class Result { Written, CannotCreate, CannotSave };

    // Empty when the document cannot be built.
    static std::wstring Compose(const std::string& boxNumber, const BoxLayout& box);
    // CannotCreate: the file is read-only or the document cannot be built (nothing
    // written); CannotSave: the write failed and the old file is as it was.
    static Result Write(const std::filesystem::path& file, const std::string& boxNumber, const BoxLayout& box);
};

}  // namespace correction
