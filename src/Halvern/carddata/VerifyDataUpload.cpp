/*
 * Runs as one guarded sequence: lift the write protection, check and read the file, write the
 * image, write the trailer, protect again. Failures after the lift leave through one lambda, which
 * protects the card before handing back the result.
 */
#include "Halvern/carddata/VerifyDataUpload.h"

#include "Halvern/carddata/CorrectionImage.h"
#include "Halvern/link/MCBLinkCore.h"
#include "platform/LedCardFirmware.h"
#include "platform/WidePath.h"

#include <filesystem>
#include <fstream>

namespace VerifyDataUpload {

Result Send(MCBLinkCore& core, int port, int index, const std::wstring& path, size_t size,
            const std::vector<uint32_t>& trailerBlockCrcs)
{
    ReceiverRegisterWriter& writer = core.Writer();
    // True lifts the protection and false sets it again, the reverse of how the name reads.
    if (!writer.EnableSDRAMWritePretect(port, index, true))
        return Result::ProtectFailed;
    auto fail = [&](Result result) {
        writer.EnableSDRAMWritePretect(port, index, false);
        return result;
    };
    std::error_code error;
    const std::filesystem::path file = platform::PathFromWide(path);
    const auto length = std::filesystem::file_size(file, error);
    if (error)
        return fail(Result::FileUnreadable);
    // Refused before the buffer is sized, since the read below asks for exactly this many bytes.
    if (length != size || !CorrectionImage::SizeValid(size))
        return fail(Result::WrongLength);
    std::vector<uint8_t> image(size);
    std::ifstream in(file, std::ios::binary);
    if (!in.read(reinterpret_cast<char*>(image.data()), static_cast<std::streamsize>(size)))
        return fail(Result::FileUnreadable);
    // The trailer is a copy, so the CRCs go into it alone and the image is sent as read.
    std::vector<uint8_t> trailer(image.end() - CorrectionImage::kTrailerSize, image.end());
    CorrectionImage::PlaceTrailerBlockCrcs(trailer.data(), size, trailerBlockCrcs);
    if (!writer.WriteRQXSDRAMData(port, index, ledcard::kVerifyDataAddress, image.data(), image.size()) ||
        !writer.WriteRQXSDRAMData(port, index, ledcard::kVerifyTrailerAddress, trailer.data(), trailer.size()))
        return fail(Result::WriteFailed);
    if (!writer.EnableSDRAMWritePretect(port, index, false))
        return Result::RestoreFailed;
    return Result::Sent;
}

}  // namespace VerifyDataUpload
