#include "Dunmoray/ProgramWndPropertyImpl.h"

#include "Dunmoray/PropertyDefaults.h"
#include "Dunmoray/RecordCodec.h"

using platform::CArchive;

CProgramWndPropertyImpl::CProgramWndPropertyImpl()
{
    const CPropertyDefaults defaults(L"programwindow");
    if (auto name = defaults.Text(L"name"))
        SetName(name->c_str());
    if (auto v = defaults.Number(L"xpos"))
        SetXPos(*v);
    if (auto v = defaults.Number(L"ypos"))
        SetYPos(*v);
    if (auto v = defaults.Number(L"width"))
        SetWidth(*v);
    if (auto v = defaults.Number(L"height"))
        SetHeight(*v);
    if (auto v = defaults.Number(L"backgroundcolor"))
        SetBackgroundColor(*v);
    if (auto v = defaults.UnlessFalse(L"enableimage"))
        SetEnableImage(*v);
    if (auto v = defaults.Number(L"imagestyle"))
        SetImageStyle(*v);
    if (auto v = defaults.Text(L"imagename"))
        SetImageName(v->c_str());
    if (auto v = defaults.Number(L"borderstyle"))
        SetBorderStyle(*v);
    if (auto v = defaults.Number(L"borderwidth"))
        SetBorderWidth(*v);
    if (auto v = defaults.Number(L"bordercolor"))
        SetBorderColor(*v);
    if (auto v = defaults.Number(L"transparent"))
        SetTransparent(*v);
}

int CProgramWndPropertyImpl::SetImageName(const wchar_t* name)
{
    if (name)
        m_imageName = name;
    return 0;
}

int CProgramWndPropertyImpl::OnNotify(int msg, WPARAM, LPARAM lparam)
{
    if (msg == NOTIFY_PROPERTY_SELECT)
        return CPropertyListener::Select(this);
    if (msg == NOTIFY_PROPERTY_CHANGED)
        return CPropertyListener::Changed(this, lparam, -1);
    return 0;
}

bool CProgramWndPropertyImpl::Serialize(CArchive& archive)
{
    if (archive.IsStoring())
        Store(archive);
    else
        Load(archive);
    return true;
}

void CProgramWndPropertyImpl::Store(CArchive& ar) const
{
    ar << m_x << m_y << m_width << m_height << m_backgroundColor << m_imageEnabled << m_imageStyle;
    CRecordCodec::WriteShortText(ar, m_imageName);
    ar << m_borderWidth << m_borderColor << m_borderStyle;
    CRecordCodec::WriteShortText(ar, m_name);
    ar << m_transparency << m_locked;
}

void CProgramWndPropertyImpl::Load(CArchive& ar)
{
    ar >> m_x >> m_y >> m_width >> m_height >> m_backgroundColor >> m_imageEnabled >> m_imageStyle;
    CRecordCodec::ReadShortText(ar, m_imageName);
    ar >> m_borderWidth >> m_borderColor >> m_borderStyle;
    CRecordCodec::ReadShortText(ar, m_name);
    ar >> m_transparency >> m_locked;
}
