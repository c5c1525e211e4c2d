#pragma once
// The controller page of the controller manager's settings dialog: which
// physical-screen driver file each sending card is switched to (kept in the
// association file), where the per-pixel correction data comes from (the user
// setting "DeviceVerifyInfo" / "VerifyDataPath": "BoxDevice" for the receiving
// cards, else a folder), and the buttons of the box FLASH and inspection settings.
// The settings dialog creates, moves, hides and applies it through ISettingBase;
// its window is made at the first Create and read afresh each time it is made.

#include "Halvern/dialogs/SettingPageAssociations.h"
#include "Halvern/models/PropertyGridItems.h"
#include "common/PluginInterfaces.h"

#include <QObject>
#include <QPointer>

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>

class IConfigFilebase;
class IControllerPanel;
class IScreenDataSource;
class PropertyGridWidget;
class QComboBox;
class QDialog;
class QWidget;

struct SettingPageServices {
    IControllerPanel* panel = nullptr;         // may be null: no connected controllers
    IConfigFilebase* settings = nullptr;       // null: the host's settings service
    IScreenDataSource* screenData = nullptr;   // the reader that checks a chosen driver file
    std::filesystem::path programFolder;       // empty: the program folder
    // Asks for a driver file or a correction-data folder; empty: cancelled.
    std::function<std::wstring(QWidget* parent)> chooseDriverFile;
    std::function<std::wstring(QWidget* parent)> chooseFolder;
    std::function<void(QWidget* parent, const QString& text)> showMessage;
    // The box FLASH settings and the inspection settings, run modally; may be empty.
    std::function<void(QWidget* parent)> flashSettings;
    std::function<void(QWidget* parent)> detectSettings;
};

class CMCBSettingPage final : public QObject, public ISettingBase {
    Q_OBJECT
public:
    static constexpr int kBrowseData = 11;
    static constexpr int kReceiverData = 10;
    static constexpr const wchar_t* kReceiverSource = L"BoxDevice";

    explicit CMCBSettingPage(SettingPageServices services);
    ~CMCBSettingPage() override;

    // ISettingBase.
    int GetStatus() override { return m_associations.Status(); }
    int Release() override { return 0; }  // the plug-in owns the page
    const wchar_t* GetTitle() override;
    int Apply() override;
    // The dialog ended, applied or given up: the window goes, and the next opening
    // reads the associations and the data source afresh.
    int Close() override;
    bool IsValid() override { return true; }
    int Refresh() override { return SyncConnectedDevices(); }
    int Create(HWND parent, int x, int y, int cx, int cy) override;
    int Hide() override;
    void Move(int x, int y, int cx, int cy, bool repaint) override;
    bool CanApply() override { return true; }

    // Adds a record (and its group) for every connected controller not listed yet.
    int SyncConnectedDevices();
    // A grid item changed (for the driver-file item: its button was pressed).
    int OnPropertyChanged(int id, const std::wstring& value);
    // The data-source choice changed to the entry at index.
    void OnDataSourceChosen(int index);

    QWidget* Window() const { return m_window; }
    const PropertyGridItems& Items() const { return m_items; }
    const SettingPageAssociations& Associations() const { return m_associations; }
    QComboBox* DataSource() const { return m_source; }
    PropertyGridWidget* Grid() const { return m_grid; }
    int AcceptedSource() const { return m_acceptedSource; }
    // The grid item ids of a record: device id, driver file, driver management.
    static int ItemId(size_t record, int part) { return 1 + static_cast<int>(record) * 3 + part; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void InitDialog();
    void AddGroup(size_t record);
    void ReadDataSource();
    void LayOut();
    std::wstring ReadUserSetting(const wchar_t* section, const wchar_t* key) const;
    bool WriteUserSetting(const wchar_t* section, const wchar_t* key, const std::wstring& value) const;

    SettingPageServices m_services;
    IConfigFilebase* m_settings;
    std::filesystem::path m_programFolder;
    SettingPageAssociations m_associations;
    std::wstring m_title;
    bool m_titleFetched = false;
    PropertyGridItems m_items;
    QPointer<QWidget> m_window;
    PropertyGridWidget* m_grid = nullptr;
    QComboBox* m_source = nullptr;
    int m_acceptedSource = 0;
};
