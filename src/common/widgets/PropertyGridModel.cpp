/*
 * Checks and stores the user's edits, calls the owner back, and keeps removed rows alive while
 * those callbacks run. CommitText and CommitValue first make sure that the row is still in the
 * grid and enabled; a bad text ends in Refuse, a good value in Accept, which stores it, tells the
 * view and then the owner. RemoveAll reads the dispatch depth to decide whether the old rows are
 * freed at once or parked until the outermost callback is over.
 */
#include "common/widgets/PropertyGridModel.h"

#include "platform/WideFormat.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cwchar>
#include <cwctype>

namespace propgrid {

// Marks the grid as inside an owner's callback; the rows removed meanwhile are freed
// when the outermost callback has returned.
class PropertyGridModel::Dispatch {
public:
    explicit Dispatch(PropertyGridModel& model) : m_model(model) { ++m_model.m_dispatchDepth; }
    ~Dispatch()
    {
        // Callbacks can nest: an onEdited that commits to another row raises the depth to 2, and
        // the inner return only brings it back to 1, so rows parked meanwhile live on until the
        // outer call gets to 0.
        if (--m_model.m_dispatchDepth == 0)
            m_model.m_retired.clear();
    }
    Dispatch(const Dispatch&) = delete;
    Dispatch& operator=(const Dispatch&) = delete;

private:
    PropertyGridModel& m_model;
};

namespace {

// Compares addresses and never reads through `row`, so a pointer to a removed row can be asked
// about.
bool ContainsRow(const PropertyRow& parent, const PropertyRow* row)
{
    if (&parent == row)
        return true;
    return std::any_of(parent.SubRows().begin(), parent.SubRows().end(),
                       [row](const auto& sub) { return ContainsRow(*sub, row); });
}

enum class NumberParse { Ok, NotANumber, OutOfRange };

NumberParse ParseNumber(const std::wstring& text, int32_t& out)
{
    size_t begin = 0, end = text.size();
    while (begin < end && std::iswspace(text[begin]))
        ++begin;
    while (end > begin && std::iswspace(text[end - 1]))
        --end;
    if (begin == end)
        return NumberParse::NotANumber;
    size_t digits = begin;
    if (text[digits] == L'+' || text[digits] == L'-')
        ++digits;
    if (digits == end)
        return NumberParse::NotANumber;
    // Only decimal digits may follow the sign, so "1.5" and "0x10" stop here and wcstoll below is
    // sure to read the whole text.
    for (size_t i = digits; i < end; ++i)
        if (text[i] < L'0' || text[i] > L'9')
            return NumberParse::NotANumber;
    const std::wstring number = text.substr(begin, end - begin);
    // wcstoll sets errno on overflow but does not reset it on success. "3000000000" fits a long
    // long and is caught by the INT32_MAX test; a number of twenty nines does not fit and is
    // caught by ERANGE.
    errno = 0;
    const long long value = std::wcstoll(number.c_str(), nullptr, 10);
    if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        return NumberParse::OutOfRange;
    out = static_cast<int32_t>(value);
    return NumberParse::Ok;
}

}  // namespace

PropertyRow* PropertyGridModel::AddGroup(std::unique_ptr<PropertyRow> group)
{
    m_groups.push_back(std::move(group));
    ++m_generation;
    if (onStructureChanged)
        onStructureChanged();
    return m_groups.back().get();
}

void PropertyGridModel::RemoveAll()
{
    // Inside a callback the caller up the stack still holds a reference to one of these rows, so
    // ownership moves to m_retired instead of ending here. Contains and FindById stop finding them
    // all the same.
    if (m_dispatchDepth > 0)
        for (auto& group : m_groups)
            m_retired.push_back(std::move(group));
    m_groups.clear();
    ++m_generation;
    if (onStructureChanged)
        onStructureChanged();
}

PropertyRow* PropertyGridModel::FindById(uint32_t id) const
{
    for (const auto& group : m_groups)
        if (PropertyRow* row = group->Find(id))
            return row;
    return nullptr;
}

bool PropertyGridModel::Contains(const PropertyRow* row) const
{
    return row && std::any_of(m_groups.begin(), m_groups.end(),
                              [row](const auto& group) { return ContainsRow(*group, row); });
}

void PropertyGridModel::SetRowValue(PropertyRow& row, const RowValue& value)
{
    row.SetValue(value);
    RowChanged(row);
}

void PropertyGridModel::RowChanged(const PropertyRow& row)
{
    if (onRowChanged && Contains(&row))
        onRowChanged(row);
}

void PropertyGridModel::Refuse(PropertyRow& row, std::wstring reason)
{
    row.SetRefusal(std::move(reason));
    RowChanged(row);
}

void PropertyGridModel::Accept(PropertyRow& row, const RowValue& value)
{
    // SetValue clears the refusal, so it comes before onEdited: a refusal the owner sets there
    // through Refuse stays in the row.
    row.SetValue(value);
    RowChanged(row);
    Dispatch dispatch(*this);
    if (onEdited)
        onEdited(row);
}

bool PropertyGridModel::CommitText(PropertyRow& row, const std::wstring& text)
{
    if (!Contains(&row))
        return false;
    if (!row.IsEnabled()) {
        Refuse(row, Messages().disabled);
        return false;
    }
    switch (row.Kind()) {
    case RowKind::Number: {
        int32_t number = 0;
        switch (ParseNumber(text, number)) {
        case NumberParse::NotANumber:
            Refuse(row, Messages().notANumber);
            return false;
        case NumberParse::OutOfRange:
            Refuse(row, Messages().outOfRange);
            return false;
        case NumberParse::Ok:
            break;
        }
        if (number < row.Minimum() || number > row.Maximum()) {
            Refuse(row, platform::FormatWide(Messages().notInRange.c_str(), static_cast<int>(row.Minimum()),
                                   static_cast<int>(row.Maximum())));
            return false;
        }
        Accept(row, number);
        return true;
    }
    case RowKind::Text:
        if (!row.AllowsTyping()) {
            const auto& options = row.Options();
            if (std::find(options.begin(), options.end(), text) == options.end()) {
                Refuse(row, Messages().notAnOption);
                return false;
            }
        }
        Accept(row, text);
        return true;
    default:
        Refuse(row, Messages().notAnOption);
        return false;
    }
}

bool PropertyGridModel::CommitValue(PropertyRow& row, const RowValue& value)
{
    if (!Contains(&row))
        return false;
    if (!row.IsEnabled()) {
        Refuse(row, Messages().disabled);
        return false;
    }
    // SetValue would ignore a value of another type, yet onEdited would still be called, so it is
    // turned away here, without a refusal text.
    if (value.index() != row.Value().index())
        return false;
    Accept(row, value);
    return true;
}

void PropertyGridModel::PressButton(PropertyRow& row)
{
    if (!Contains(&row) || !row.IsEnabled() || !row.HasButton())
        return;
    Dispatch dispatch(*this);
    if (onButton)
        onButton(row);
}

}  // namespace propgrid
