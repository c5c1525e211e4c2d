/*
 * Keeps a module's background picture together with its two markers, and moves both through the
 * driver file's background section. Every picture, from disk or from a section, is decoded before
 * any member changes, so a failure leaves the object as it was. The module size is not part of the
 * section: SetModuleSize must run before Read, which carries the size over.
 */
#include "Tesmara/document/BackgroundData.h"

#include "common/gui/PictureDecoder.h"
#include "platform/AtomicFile.h"
#include "platform/WidePath.h"

#include <algorithm>
#include <filesystem>

namespace tesmara {

void BackgroundData::SetModuleSize(uint32_t width, uint32_t height)
{
    m_width = width;
    m_height = height;
    if (!m_loaded) {
        // Halving comes before scaling, so the marker sits on a whole row: a height of 33 gives 16
        // * 4 = 64. With a width of 64 the second marker lands at x = 252, one LED point in from
        // the right edge at 256.
        const int32_t middle = static_cast<int32_t>(height / 2 * 4);
        marker1 = {4, middle};
        marker2 = {static_cast<int32_t>(4 * width) - 4, middle};
    }
}

bool BackgroundData::SetPicture(const std::wstring& name, std::string bytes, uint16_t source, QString* error)
{
    commongui::DecodedPicture decoded = commongui::DecodePicture(bytes);
    if (!decoded.ok()) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QString::fromStdWString(name), decoded.error);
        return false;
    }
    // Only the last part of the path is kept, since the name is written to the file; the error
    // above still shows the name as given.
    m_name = platform::WideFromPath(platform::PathFromWide(name).filename());
    m_bytes = std::move(bytes);
    m_picture = std::move(decoded.image);
    m_source = source;
    return true;
}

bool BackgroundData::LoadPictureFile(const std::wstring& path, uint16_t source, QString* error)
{
    std::string bytes;
    std::string reason;
    if (!platform::ReadWholeFile(platform::PathFromWide(path), bytes, &reason)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(QString::fromStdWString(path), QString::fromStdString(reason));
        return false;
    }
    return SetPicture(path, std::move(bytes), source, error);
}

void BackgroundData::MoveMarker(int which, int32_t x, int32_t y)
{
    // Any number other than 1 moves marker 2.
    MarkerPoint& marker = which == 1 ? marker1 : marker2;
    marker.x = std::clamp<int32_t>(x, 0, static_cast<int32_t>(4 * m_width));
    marker.y = std::clamp<int32_t>(y, 0, static_cast<int32_t>(4 * m_height));
}

void BackgroundData::Write(platform::CArchive& out) const
{
    out.WriteBytes(kMarker);
    out << marker1.x << marker1.y << marker2.x << marker2.y << m_source << m_second;
    out.WriteString(m_name);
    out << static_cast<int32_t>(m_bytes.size());
    out.WriteBytes(m_bytes);
}

bool BackgroundData::Read(design::DesignStream& in, QString* error)
{
    if (!in.Marker(kMarker))
        return false;
    BackgroundData read;
    read.m_width = m_width;
    read.m_height = m_height;
    // Braces evaluate their values from left to right, so x is read before y.
    read.marker1 = {in.I32(), in.I32()};
    read.marker2 = {in.I32(), in.I32()};
    read.m_source = in.U16();
    read.m_second = in.U16();
    read.m_name = in.Text();
    const int32_t length = in.I32();
    // The sign is tested first, because a negative length cast to unsigned would look like a huge
    // one. The check also comes before the bytes are read.
    if (length < 0 || static_cast<uint64_t>(length) > in.Remaining())
        design::FailTruncated("a background picture of " + std::to_string(length) + " bytes");
    // A length of 0 is a module without a picture: bytes and image stay empty and the read
    // succeeds.
    if (length > 0) {
        std::string bytes = in.Archive().ReadBytes(static_cast<size_t>(length));
        commongui::DecodedPicture decoded = commongui::DecodePicture(bytes);
        if (!decoded.ok()) {
            if (error)
                *error = QStringLiteral("%1: %2").arg(QString::fromStdWString(read.m_name), decoded.error);
            return false;
        }
        read.m_bytes = std::move(bytes);
        read.m_picture = std::move(decoded.image);
    }
    // From now on SetModuleSize changes only the size and leaves the markers read here alone.
    read.m_loaded = true;
    *this = std::move(read);
    return true;
}

}  // namespace tesmara
