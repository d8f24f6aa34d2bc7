// The script trace window `ScriptInfo` and the report window `ScripRep` on Qt: thin forms
// over their models (script/control/script_windows.h), kept on top of other windows.
#pragma once

#include <QDialog>
#include <QWidget>

#include "script/control/script_windows.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace torvaline {

class Engine;

class ScriptInfoWindow final : public QWidget {
    Q_OBJECT

public:
    ScriptInfoWindow(Engine& engine, int mainTopTwips, QWidget* parent = nullptr);
    ScriptInfoModel& model() { return model_; }
    // Shows the trace as the interpreter has written it.
    void refresh();
    QLineEdit* scriptName() const { return scriptName_; }
    QPushButton* runButton() const { return run_; }
    QPushButton* clearButton() const { return clear_; }
    QPlainTextEdit* info() const { return info_; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    ScriptInfoModel model_;
    QLineEdit* scriptName_;
    QPushButton* run_;
    QPushButton* clear_;
    QPlainTextEdit* info_;
    bool resizing_ = false;
};

// Shows the program's report model (ScriptReport), placed where its load put it; the boxes
// follow each change of the model while the window is open.
class ScriptReportWindow final : public QDialog {
    Q_OBJECT

public:
    ScriptReportWindow(Engine& engine, QWidget* owner);
    ~ScriptReportWindow() override;
    ScriptReportModel& model() { return model_; }
    void refresh();
    QLineEdit* box(const QString& name) const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Engine& engine_;
    ScriptReportModel& model_;
    std::vector<std::pair<std::string*, QLineEdit*>> boxes_;
};

// The report window as the tool window "ScripRep", which SET ENVIRONMENT DLL shows.
void RegisterScriptReportWindow(Engine& engine);

}  // namespace torvaline
