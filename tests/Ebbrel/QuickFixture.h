/*
 * Lets a test act on a quick page the way a user does and then read back what the page reported.
 * QuickFixture registers the panel and bus plug-ins with the environment's host and points the
 * context at services whose answers the test sets beforehand. Its static helpers find controls by
 * id and drive them through events, signals and clicks, while the recording classes append what
 * reaches them to vectors. The destructor unregisters both plug-ins while they still exist.
 */
#pragma once
// What the quick-setting page and dialog tests share: the model's test environment
// with the English texts of module "Ebbrel", a property panel that records what it is
// told (and can refuse), a notification bus that records what is sent, and choosers
// that answer at once.

#include "EbbrelTexts.h"
#include "ModelTestEnvironment.h"

#include "Ebbrel/QuickPage.h"
#include "common/IShowProperty.h"
#include "support/ServicePlugin.h"
#include "support/SilentNotifyService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

class RecordingPanel final : public IShowProperty {
public:
    std::vector<std::pair<IProperty*, int>> updates;
    bool answer = true;

    int GetStatus() override { return 0; }
    int Release() override { return 0; }
    bool ShowProperty(IProperty*, int) override { return true; }
    void SetCurrent(IProperty*) override {}
    bool UpdateProperty(IProperty* object, int mask) override
    {
        // Recorded before the answer is given, so a refused update is counted as well.
        updates.emplace_back(object, mask);
        return answer;
    }
    // How often `mask` was announced.
    int Count(int mask) const
    {
        int count = 0;
        // Compares whole masks, not single bits: an update with mask 3 does not count for mask 1.
        for (const auto& update : updates)
            count += update.second == mask;
        return count;
    }
};

class RecordingBus final : public SilentNotifyService {
public:
    struct Sent {
        std::string target;
        int message;
        LPARAM lparam;
    };
    std::vector<Sent> sent;
    int Send(const char* target, int message, WPARAM, LPARAM lparam) override
    {
        // The target is copied into a string, so it must not be null; lparam is kept as a bare
        // value and not followed.
        sent.push_back({target, message, lparam});
        return 0;
    }
};

class AnsweringServices final : public ebbrel::IQuickServices {
public:
    // An answer left empty makes its chooser return no choice.
    std::optional<COLORREF> colour;
    std::optional<LOGFONTW> font;
    std::optional<std::wstring> file;
    std::vector<std::wstring> fileStarts;  // the initial name of every file dialog
    std::vector<std::wstring> fileFilters;  // and its filter
    std::vector<ebbrel::QuickEditor> editors;
    std::vector<std::wstring> opened;

    std::optional<COLORREF> ChooseColour(QWidget*, COLORREF) override { return colour; }
    std::optional<LOGFONTW> ChooseFont(QWidget*, const LOGFONTW&) override { return font; }
    std::optional<std::wstring> ChooseFile(QWidget*, const std::wstring& filter, const std::wstring& initial) override
    {
        fileStarts.push_back(initial);
        fileFilters.push_back(filter);
        return file;
    }
    bool OpenEditor(QWidget*, ebbrel::QuickEditor kind, IProperty*) override
    {
        editors.push_back(kind);
        return true;
    }
    bool OpenWithDesktop(const std::wstring& path) override
    {
        opened.push_back(path);
        return true;
    }
};

class QuickFixture {
protected:
    QuickFixture()
    {
        LoadEbbrelTexts(environment.Language());
        environment.Host().Register(&panelPlugin);
        environment.Host().Register(&busPlugin);
        context.services = &services;
        // Only the path is formed here; the folder is not created.
        context.tempFolder = environment.Folder() / "TempResource";
    }
    ~QuickFixture()
    {
        environment.Host().Unregister(panelPlugin.GetClsid());
        environment.Host().Unregister(busPlugin.GetClsid());
    }

    template <typename T>
    static T* Control(QWidget* page, int id)
    {
        // Gives null both when no control has this id and when the control is of another type.
        return qobject_cast<T*>(ebbrel::FindControl(page, id));
    }
    // What a user does to a control. Typing into an edit: the edit takes the focus,
    // its text is replaced, the edit loses the focus again.
    static void Type(QWidget* page, int id, const QString& text)
    {
        QLineEdit* edit = Control<QLineEdit>(page, id);
        // A failed assertion leaves this helper only; the calling test goes on.
        ASSERT_NE(edit, nullptr) << "edit " << id;
        Focus(edit, true);
        edit->setText(text);
        Focus(edit, false);
    }
    static void Focus(QWidget* widget, bool in)
    {
        // The event is sent straight to the widget, so its handlers run even when the window is
        // not active; the application's real focus does not move.
        QFocusEvent event(in ? QEvent::FocusIn : QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(widget, &event);
    }
    static void Choose(QWidget* page, int id, int position)
    {
        QComboBox* list = Control<QComboBox>(page, id);
        ASSERT_NE(list, nullptr) << "list " << id;
        list->setCurrentIndex(position);
        // setCurrentIndex does not emit activated, which Qt keeps for choices made by the user, so
        // it is emitted by hand.
        emit list->activated(position);
    }
    static void Click(QWidget* page, int id)
    {
        auto* button = Control<QAbstractButton>(page, id);
        ASSERT_NE(button, nullptr) << "button " << id;
        // click() does nothing on a disabled button, so a test notices that only by the effect
        // that stays away.
        button->click();
    }
    static QString Shown(QWidget* page, int id)
    {
        QLineEdit* edit = Control<QLineEdit>(page, id);
        return edit ? edit->text() : QStringLiteral("<none>");
    }

    // Members are destroyed in reverse order: the context and services go first, each plug-in
    // before the object it serves, and the environment last.
    ModelTestEnvironment environment;
    RecordingPanel panel;
    ServicePlugin panelPlugin{CLSID_PROPERTY_PANEL, IID_SHOW_PROPERTY, &panel};
    RecordingBus bus;
    ServicePlugin busPlugin{CLSID_NOTIFY_SERVICE, IID_NOTIFY_SERVICE, &bus};
    AnsweringServices services;
    ebbrel::QuickContext context;
};
