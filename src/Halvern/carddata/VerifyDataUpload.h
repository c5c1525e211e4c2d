#pragma once
// Sends a box's correction (verify) image file to one card or to every card of a
// port (index 255): the image at 0xF8000 and its trailer, with the trailer-block
// CRCs placed behind the data entries, at 0x1FC000. The file must be exactly the
// size the cards take; the SDRAM write protection is restored on every way out.
// The caller holds the device lock.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class MCBLinkCore;

namespace VerifyDataUpload {

enum class Result { Sent, ProtectFailed, FileUnreadable, WrongLength, WriteFailed, RestoreFailed };

Result Send(MCBLinkCore& core, int port, int index, const std::wstring& path, size_t size,
            const std::vector<uint32_t>& trailerBlockCrcs);

}  // namespace VerifyDataUpload
