#pragma once
// The page framework of the quick-setting dialog: one page per object kind, built
// from rows (a caption and a control). Every row reads its start value from the
// object and writes each change into the object at once through the object's own
// setter, then tells the property panel with the row's bit of the change mask.
//
// Controls carry their dialog control id (kControlIdProperty), so that code and
// tests find them by it. A number that is not one, or that does not fit, is refused
// with a clear text below the rows; the value in force stays in the object and an
// out-of-range number is replaced in its edit by the value in force, as is a field
// left empty or without a number when the user leaves it. An emptied name is not
// stored, and the name in force comes back when the user leaves the field.
//
// Forget() cuts the page from its object (the object is being deleted): from then
// on no control reaches it.

#include "Ebbrel/QuickServices.h"

#include <QWidget>

#include <climits>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class IProperty;
class QCheckBox;
class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace ebbrel {

struct QuickContext {
    IQuickServices* services = nullptr;
    // The screen player window's size that bounds a programme window; 0 x 0 unknown.
    int screenWidth = 0;
    int screenHeight = 0;
    // Where the single-line text page keeps the files it writes.
    std::filesystem::path tempFolder;
};

// The language text of a key of module "Ebbrel"; empty when missing.
std::wstring EbbrelText(const wchar_t* key);

class QuickPage : public QWidget {
public:
    QuickPage(IProperty* object, const QuickContext& context);
    ~QuickPage() override;

    IProperty* Object() const { return m_object; }
    virtual bool CanSystemOpen() const { return false; }
    virtual bool CanPreview() const { return false; }
    virtual void SystemOpen() {}
    void Forget();
    // The refusal shown below the rows; empty while none.
    std::wstring ErrorText() const;

protected:
    using IntGet = std::function<int()>;
    using IntSet = std::function<void(int)>;

    std::wstring Text(const wchar_t* key) const { return EbbrelText(key); }
    const QuickContext& Context() const { return m_context; }
    IQuickServices& Services() const { return *m_context.services; }
    // Adds a row: the caption of `labelKey` (none when null) and the control.
    void AddRow(const wchar_t* labelKey, QWidget* field, int id);
    void AddSection(const wchar_t* titleKey);
    // Shows or hides a row with its caption.
    void ShowRow(QWidget* field, bool visible);

    QLineEdit* AddName(int id);

    struct NumberRow {
        int id = 0;
        const wchar_t* label = nullptr;
        IntGet get;
        IntSet set;
        int mask = 0;
        int64_t min = 0;
        int64_t max = INT_MAX;
        // Signed screen positions: the leading number of the text, "12px" is 12.
        bool leadingInt = false;
        // The change is put back when the property panel answers false.
        bool putBackOnRefusal = false;
        // A further bound that needs the other values (a window inside its screen).
        std::function<bool(int64_t)> fits;
        // Called after a change was stored (the shown value is the stored one).
        std::function<void()> after;
    };
    QLineEdit* AddNumber(NumberRow row);

    // A drop-down list of `texts`; `chosen` gets the position the user picked.
    QComboBox* AddList(int id, const wchar_t* labelKey, const std::vector<std::wstring>& texts, int position,
                       std::function<void(int)> chosen);
    QCheckBox* AddCheck(int id, const wchar_t* captionKey, bool checked, std::function<void(bool)> toggled);
    QPushButton* AddColour(int id, const wchar_t* labelKey, IntGet get, IntSet set, int mask);
    // Shows `colour` on a button of AddColour (a value changed elsewhere).
    static void ShowColour(QPushButton* button, int colour);
    // A button that opens the font chooser on the stored font record; the chosen
    // record is stored when it differs.
    // Radio buttons (id and caption key each) in one row; `chosen` gets the index of
    // the one the user checked. The row's widget is returned.
    QWidget* AddRadios(const wchar_t* labelKey, const std::vector<std::pair<int, const wchar_t*>>& buttons,
                       int checked, std::function<void(int)> chosen);
    QPushButton* AddFont(int id, const wchar_t* captionKey, std::function<const LOGFONTW*()> get,
                         std::function<void(const LOGFONTW&)> set, int mask);
    QLineEdit* AddText(int id, const wchar_t* labelKey, std::function<std::wstring()> get,
                       std::function<void(const std::wstring&)> set, int mask);
    // A read-only path with its Browse button (id `browseId`): the chosen path goes
    // into `set` when it differs exactly from `get`.
    QLineEdit* AddFile(int pathId, int browseId, const wchar_t* labelKey, const wchar_t* filterKey,
                       std::function<std::wstring()> get, std::function<void(const std::wstring&)> set, int mask,
                       bool startAtCurrent);

    // The end-mode group: 16039 by playing time (mode 1), 16040 by play count
    // (mode 0), the number 16034 and its unit label 16050.
    struct EndModeRow {
        IntGet getMode;
        IntSet setMode;
        IntGet getInfo;
        IntSet setInfo;
        int modeMask = 0;
        int infoMask = 0;
        const wchar_t* timeKey = nullptr;
        const wchar_t* countKey = nullptr;
        const wchar_t* timeUnitKey = nullptr;
        const wchar_t* countUnitKey = nullptr;
        const wchar_t* labelKey = nullptr;
    };
    void AddEndMode(EndModeRow row);

    // An effect list: the 45 effects in table order, position = code.
    QComboBox* AddEffect(int id, const wchar_t* labelKey, IntGet get, IntSet set, int mask);

    // Tells the property panel; true when there is no panel or it took the change.
    bool Announce(int mask);
    void ShowError(const wchar_t* key);
    void ClearError();
    // While filling or restoring controls, their signals change nothing.
    bool Filling() const { return m_filling > 0; }
    struct FillScope {
        explicit FillScope(QuickPage& page) : m_page(page) { ++m_page.m_filling; }
        ~FillScope() { --m_page.m_filling; }
        QuickPage& m_page;
    };
    // True when a control's change may reach the object.
    bool Live() const { return m_object && !Filling(); }

private:
    IProperty* m_object;
    QuickContext m_context;
    QFormLayout* m_form;
    QLabel* m_error;
    int m_filling = 0;
};

// A control of `page` by its dialog control id; null when none.
QWidget* FindControl(QWidget* page, int id);

}  // namespace ebbrel
