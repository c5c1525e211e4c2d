/*
 * Builds a screen object from the settings defaults, gives it a GUID text as identity, and moves
 * it to and from an archive. A new object gets its identity and defaults first; loading then
 * overwrites them with the stored values. Notifications go on to the shared property listener.
 * Store and Load form a pair: the stream carries no field names, so both must name the same fields
 * in the same order.
 */
#include "Dunmoray/model/ScreenPropertyImpl.h"

#include "Dunmoray/model/PropertyDefaults.h"
#include "Dunmoray/model/RecordCodec.h"

#include <QUuid>

#include <cwchar>

using platform::CArchive;

namespace {

constexpr int kDefaultBorderColor = 255;  // red, when the settings have no "bordercolor"

}  // namespace

CScreenPropertyImpl::CScreenPropertyImpl()
{
    m_identity = MakeIdentity();
    ReadDefaults();
}

// The defaults are not read again here; the base copy brings over the area's values, and only the
// identity is made afresh.
CScreenPropertyImpl::CScreenPropertyImpl(const CScreenPropertyImpl& other)
    : TAreaPropertyImpl(other), m_identity(MakeIdentity())
{
}

void CScreenPropertyImpl::ReadDefaults()
{
    // A key found in neither file leaves its field at 0, false or empty.
    const CPropertyDefaults defaults(L"systemscreen", 10);
    m_x = defaults.Number(L"xpos").value_or(0);
    m_y = defaults.Number(L"ypos").value_or(0);
    m_width = defaults.Number(L"width").value_or(0);
    m_height = defaults.Number(L"height").value_or(0);
    m_backgroundColor = defaults.Number(L"backgroundcolor").value_or(0);
    m_imageEnabled = defaults.TrueOnly(L"enableimage").value_or(false);
    m_imageStyle = defaults.Number(L"imagestyle").value_or(0);
    m_imageName = defaults.Text(L"imagename").value_or(std::wstring());
    m_borderWidth = defaults.Number(L"borderwidth").value_or(0);
    m_borderColor = defaults.Number(L"bordercolor").value_or(kDefaultBorderColor);
}

std::wstring CScreenPropertyImpl::MakeIdentity()
{
    const QUuid uuid = QUuid::createUuid();
    if (uuid.isNull())
        return std::wstring();
    // The text takes 38 characters (32 hex digits, 4 hyphens, 2 braces), so with its terminator it
    // needs 39 of the 40.
    wchar_t text[40] = {};
    std::swprintf(text, 40, L"{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}", uuid.data1,
                  static_cast<unsigned>(uuid.data2), static_cast<unsigned>(uuid.data3),
                  static_cast<unsigned>(uuid.data4[0]), static_cast<unsigned>(uuid.data4[1]),
                  static_cast<unsigned>(uuid.data4[2]), static_cast<unsigned>(uuid.data4[3]),
                  static_cast<unsigned>(uuid.data4[4]), static_cast<unsigned>(uuid.data4[5]),
                  static_cast<unsigned>(uuid.data4[6]), static_cast<unsigned>(uuid.data4[7]));
    return text;
}

int CScreenPropertyImpl::SetImageName(const wchar_t* name)
{
    // Null is refused with -1 and the old name stays; an empty string is accepted and clears the
    // name.
    if (!name)
        return -1;
    m_imageName = name;
    return 0;
}

int CScreenPropertyImpl::OnNotify(int msg, WPARAM, LPARAM lparam)
{
    if (msg == NOTIFY_PROPERTY_SELECT)
        return CPropertyListener::Select(this);
    if (msg == NOTIFY_PROPERTY_CHANGED)
        return CPropertyListener::Changed(this, lparam);
    return 0;
}

bool CScreenPropertyImpl::Serialize(CArchive& archive)
{
    return StoreOrLoadCatching(*this, archive, &CScreenPropertyImpl::Store, &CScreenPropertyImpl::Load);
}

void CScreenPropertyImpl::Store(CArchive& ar) const
{
    StoreAreaHead(ar);
    // The border colour is stored twice; the reader keeps the second copy.
    ar << m_borderWidth << m_borderColor << m_borderColor << m_borderStyle;
    CRecordCodec::WriteShortText(ar, m_name);
    CRecordCodec::WriteShortText(ar, m_identity);
    ar << m_locked;
}

void CScreenPropertyImpl::Load(CArchive& ar)
{
    LoadAreaHead(ar);
    // The first colour read only moves past the duplicate. Without it, m_borderStyle would be read
    // from the second colour copy and every later field would be out of step.
    ar >> m_borderWidth >> m_borderColor >> m_borderColor >> m_borderStyle;
    CRecordCodec::ReadShortText(ar, m_name);
    // An empty stored identity leaves the one made by the constructor in place.
    CRecordCodec::ReadShortText(ar, m_identity);
    ar >> m_locked;
}
