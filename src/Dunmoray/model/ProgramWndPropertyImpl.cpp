/*
 * Gives a programme window its defaults, answers two of its notifications and stores or loads its
 * record. The record begins with the head handled by the area base class, followed by the border,
 * the name, the transparency and the lock state.
 */
#include "Dunmoray/model/ProgramWndPropertyImpl.h"

#include "Dunmoray/model/PropertyDefaults.h"
#include "Dunmoray/model/RecordCodec.h"

using platform::CArchive;

CProgramWndPropertyImpl::CProgramWndPropertyImpl()
{
    const CPropertyDefaults defaults(L"programwindow");
    if (auto name = defaults.Text(L"name"))
        SetName(name->c_str());
    // Pairs a settings key with a pointer to member. The table holds no object address, so one
    // static copy serves every window, and a further numeric default needs just one more row.
    struct NumberKey {
        const wchar_t* key;
        int CProgramWndPropertyImpl::*field;
    };
    static const NumberKey kNumbers[] = {
        {L"xpos", &CProgramWndPropertyImpl::m_x},
        {L"ypos", &CProgramWndPropertyImpl::m_y},
        {L"width", &CProgramWndPropertyImpl::m_width},
        {L"height", &CProgramWndPropertyImpl::m_height},
        {L"backgroundcolor", &CProgramWndPropertyImpl::m_backgroundColor},
        {L"imagestyle", &CProgramWndPropertyImpl::m_imageStyle},
        {L"borderstyle", &CProgramWndPropertyImpl::m_borderStyle},
        {L"borderwidth", &CProgramWndPropertyImpl::m_borderWidth},
        {L"bordercolor", &CProgramWndPropertyImpl::m_borderColor},
        {L"transparent", &CProgramWndPropertyImpl::m_transparency},
    };
    for (const NumberKey& entry : kNumbers) {
        // A key whose text is not a number sets its field to 0; only a missing key leaves the
        // field alone.
        if (auto v = defaults.Number(entry.key))
            this->*entry.field = *v;
    }
    if (auto v = defaults.UnlessFalse(L"enableimage"))
        SetEnableImage(*v);
    if (auto v = defaults.Text(L"imagename"))
        SetImageName(v->c_str());
}

// Answers 0 for null as well, so the caller cannot tell from the result that the old name was
// kept.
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
    return StoreOrLoad(*this, archive, &CProgramWndPropertyImpl::Store, &CProgramWndPropertyImpl::Load);
}

void CProgramWndPropertyImpl::Store(CArchive& ar) const
{
    StoreAreaHead(ar);
    ar << m_borderWidth << m_borderColor << m_borderStyle;
    CRecordCodec::WriteShortText(ar, m_name);
    ar << m_transparency << m_locked;
}

// The name has a variable length and sits between the border and the transparency, so a field
// moved across it here must move in Store as well.
void CProgramWndPropertyImpl::Load(CArchive& ar)
{
    LoadAreaHead(ar);
    CRecordCodec::ReadFields(ar, m_borderWidth, m_borderColor, m_borderStyle);
    CRecordCodec::ReadShortText(ar, m_name);
    CRecordCodec::ReadFields(ar, m_transparency, m_locked);
}
