// The service settings editor "TIIS Profiles" on Qt Widgets, over the model of
// webservice/host/console/settings_editor.h: the tabs "Global Settings", "Product Settings" and
// "Debug", Update and Close. It shows the model's fields, passes each edit to the model's
// field handlers and reads the fields back after the model changed them (a profile switch,
// a load). Modeless: the console keeps serving while it is open.
#pragma once

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;

namespace torvaline {

class SettingsEditor;

class TiisParamsWindow final : public QWidget {
    Q_OBJECT

public:
    explicit TiisParamsWindow(SettingsEditor& editor, QWidget* parent = nullptr);

    // Shows the model's fields again.
    void refresh();

    QTabWidget* tabs() const { return tabs_; }
    QPushButton* updateButton() const { return update_; }
    QComboBox* profiles() const { return profiles_; }
    // The widget named like the control ("dbasePassword", "NavColWidth", "FrameCheck0" ...).
    QWidget* field(const QString& name) const;

    // The hidden browser's window "BrowserObjects", once "Show Internal Browser" showed it.
    QWidget* internalBrowserWindow() const { return browserWindow_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QLineEdit* line(QWidget* page, const QString& caption, const QString& name,
                    std::function<void(const QString&)> edited, bool password = false);
    QWidget* globalTab();
    QWidget* productTab();
    QWidget* debugTab();

    void showInternalBrowser(bool on);
    void refreshInternalBrowser();

    SettingsEditor& editor_;
    QTabWidget* tabs_;
    QComboBox* profiles_ = nullptr;
    QPushButton* update_;
    std::vector<std::function<void()>> refreshers_;
    bool refreshing_ = false;
    QPointer<QWidget> browserWindow_;
    QTimer browserTimer_;
    std::optional<std::string> shownBrowserHtml_;
};

}  // namespace torvaline
