#include "Oakhurn/LampLibrary.h"

#include "platform/AtomicFile.h"
#include "platform/CodePage.h"

#include <QImageReader>
#include <QString>

#include <algorithm>
#include <cwchar>

namespace oakhurn {
namespace fs = std::filesystem;
namespace {

int32_t Decimal(const std::wstring& text) { return static_cast<int32_t>(std::wcstol(text.c_str(), nullptr, 10)); }
fs::path ToPath(const std::wstring& text) { return fs::path(platform::WideToUtf8(text)); }

}  // namespace

std::optional<int32_t> LampLibrary::ParseLength(const std::wstring& millimetres)
{
    const std::wstring text = millimetres.substr(0, 9);
    const double value = std::wcstod(text.c_str(), nullptr);
    const double tenths = value * 10.0;
    if (!(tenths >= 1.0 && tenths < 641.0))
        return std::nullopt;
    return static_cast<int32_t>(tenths);
}

std::wstring LampLibrary::MakeFileName(const std::wstring& pictureFileName, int32_t xLen, int32_t yLen,
                                       const std::wstring& comment)
{
    const size_t dot = pictureFileName.rfind(L'.');
    const std::wstring stem = dot == std::wstring::npos ? pictureFileName : pictureFileName.substr(0, dot);
    const std::wstring extension = dot == std::wstring::npos ? std::wstring() : pictureFileName.substr(dot);
    return stem + L"_" + std::to_wstring(xLen) + L"_" + std::to_wstring(yLen) + L"_" + comment + extension;
}

bool LampLibrary::IsSafeFileName(const std::wstring& name)
{
    if (name.empty() || name == L"." || name.find(L"..") != std::wstring::npos)
        return false;
    return std::none_of(name.begin(), name.end(),
                        [](wchar_t c) { return c == L'/' || c == L'\\' || c < 0x20 || c == 0x7F; });
}

bool LampLibrary::IsAcceptablePicture(const fs::path& path, AddResult* why)
{
    auto refuse = [why](AddResult result) {
        if (why)
            *why = result;
        return false;
    };
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        return refuse(AddResult::NoPicture);
    const uintmax_t size = fs::file_size(path, error);
    if (error || size > kMaxPictureBytes)
        return refuse(AddResult::PictureTooLarge);
    QImageReader reader(QString::fromStdString(path.string()));
    const QSize picture = reader.size();
    if (!reader.canRead() || !picture.isValid())
        return refuse(AddResult::NoPicture);
    if (picture.width() > kMaxPictureSide || picture.height() > kMaxPictureSide)
        return refuse(AddResult::PictureTooLarge);
    return true;
}

LampLibrary::LampLibrary(std::wstring libraryPath, fs::path pictureFolder)
    : LampLibrary(LampLibraryPlaces{std::move(libraryPath), {}, std::move(pictureFolder), {}})
{
}

LampLibrary::LampLibrary(LampLibraryPlaces places)
    : m_read(std::move(places.read)),
      m_path(places.save.empty() ? m_read : std::move(places.save)),
      m_pictures(std::move(places.pictures)),
      m_shippedPictures(std::move(places.shippedPictures))
{
}

bool LampLibrary::Load()
{
    m_records.clear();
    m_doc.SetDocument(nullptr);
    if (!m_doc.Load(m_read) || !EnterMain())
        return false;
    while (m_doc.FindNextElement(L"light")) {
        if (!m_doc.EnterElement())
            break;
        LampRecord lamp;
        auto text = [this](const wchar_t* name) { return m_doc.FindNextElement(name) ? m_doc.GetElementText() : std::wstring(); };
        auto number = [this](const wchar_t* name) { return m_doc.FindNextElement(name) ? Decimal(m_doc.GetElementText()) : 0; };
        lamp.fileName = text(L"FileName");
        lamp.xLen = number(L"XLen");
        lamp.yLen = number(L"YLen");
        lamp.rgbType = number(L"RGBType");
        lamp.comment = text(L"AttachComment");
        lamp.controlAttribute = number(L"ControlAttribute");
        m_records.push_back(lamp);
        m_doc.LeaveElement();
    }
    m_doc.ResetPosition();
    return true;
}

bool LampLibrary::EnterMain()
{
    m_doc.ResetPosition();
    return m_doc.FindNextElement(L"main") && m_doc.EnterElement();
}

const LampRecord* LampLibrary::Find(const std::wstring& fileName) const
{
    const auto found = std::find_if(m_records.begin(), m_records.end(),
                                    [&](const LampRecord& lamp) { return lamp.fileName == fileName; });
    return found == m_records.end() ? nullptr : &*found;
}

fs::path LampLibrary::OwnPicturePath(const std::wstring& fileName) const
{
    return IsSafeFileName(fileName) ? m_pictures / ToPath(fileName) : fs::path();
}

fs::path LampLibrary::PicturePath(const std::wstring& fileName) const
{
    const fs::path own = OwnPicturePath(fileName);
    std::error_code error;
    if (own.empty() || m_shippedPictures.empty() || fs::exists(own, error))
        return own;
    return m_shippedPictures / ToPath(fileName);
}

LampLibrary::AddResult LampLibrary::AddLamp(const NewLamp& lamp)
{
    const auto xLen = ParseLength(lamp.length);
    if (!xLen)
        return AddResult::BadLength;
    const auto yLen = ParseLength(lamp.width);
    if (!yLen)
        return AddResult::BadWidth;
    if (lamp.comment.empty())
        return AddResult::NoComment;
    const fs::path source = ToPath(lamp.picturePath);
    if (lamp.picturePath.empty())
        return AddResult::NoPicture;
    AddResult why = AddResult::NoPicture;
    if (!IsAcceptablePicture(source, &why))
        return why;
    const std::wstring name =
        MakeFileName(platform::Utf8ToWide(source.filename().string()), *xLen, *yLen, lamp.comment);
    if (!IsSafeFileName(name))
        return AddResult::BadName;
    if (Find(name))
        return AddResult::Duplicate;

    std::string bytes;
    std::error_code error;
    fs::create_directories(m_pictures, error);
    const fs::path target = OwnPicturePath(name);
    if (!platform::ReadWholeFile(source, bytes) || !platform::WriteFileAtomically(target, bytes))
        return AddResult::NotWritten;

    const std::wstring before = m_doc.GetDocument();
    bool ok = EnterMain();
    while (ok && m_doc.FindNextElement(L"light")) {
    }
    ok = ok && m_doc.AddElement(L"light") && m_doc.EnterElement() && m_doc.AddElement(L"FileName", name.c_str()) &&
         m_doc.AddIntElement(L"XLen", *xLen) && m_doc.AddIntElement(L"YLen", *yLen) &&
         m_doc.AddIntElement(L"RGBType", lamp.rgbType) && m_doc.AddElement(L"AttachComment", lamp.comment.c_str()) &&
         m_doc.AddIntElement(L"ControlAttribute", lamp.controlAttribute);
    if (!ok || !m_doc.Save(m_path)) {
        m_doc.SetDocument(before.c_str());
        m_doc.ResetPosition();
        fs::remove(target, error);
        return AddResult::NotWritten;
    }
    m_doc.ResetPosition();
    m_records.push_back(LampRecord{name, *xLen, *yLen, lamp.rgbType, lamp.controlAttribute, lamp.comment});
    return AddResult::Added;
}

bool LampLibrary::DeleteLamp(const std::wstring& fileName)
{
    const std::wstring before = m_doc.GetDocument();
    if (!EnterMain())
        return false;
    bool found = false;
    while (m_doc.FindNextElement(L"light")) {
        if (!m_doc.EnterElement())
            break;
        found = m_doc.FindNextElement(L"FileName") && m_doc.GetElementText() == fileName;
        m_doc.LeaveElement();
        if (found)
            break;
    }
    if (!found || !m_doc.RemoveElement() || !m_doc.Save(m_path)) {
        m_doc.SetDocument(before.c_str());
        m_doc.ResetPosition();
        return false;
    }
    m_doc.ResetPosition();
    // A shipped picture stays where it is: the program folder is not the user's.
    const fs::path picture = OwnPicturePath(fileName);
    std::error_code error;
    if (!picture.empty())
        fs::remove(picture, error);
    std::erase_if(m_records, [&](const LampRecord& lamp) { return lamp.fileName == fileName; });
    return true;
}

}  // namespace oakhurn
