// The database layer's windows on Qt: the SQL Debugger and the Actiondata Viewer as thin
// forms over their models (database/debug/sql_trace.h), the notice of a busy outside
// component, and the script report window that the record library fills while testing.
#pragma once

#include <QDialog>
#include <QWidget>
#include <array>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QScrollBar;

namespace torvaline {

class ActionDataViewer;
class Engine;
class SqlDebuggerWindow;

// `SQLdebug`: the statement, "Continue" and "Stop", and edition a9's frame of the back-office
// call. Closing it by its frame continues.
class SqlDebuggerForm final : public QDialog {
public:
    SqlDebuggerForm(SqlDebuggerWindow& model, QWidget* parent = nullptr);
    void reject() override;

    QPlainTextEdit* text1() const { return text1_; }
    QPushButton* continueButton() const { return continue_; }
    QPushButton* stopButton() const { return stop_; }
    QGroupBox* frame() const { return frame_; }
    QLineEdit* result() const { return result_; }
    QCheckBox* check1(int index) const { return check1_[static_cast<std::size_t>(index)]; }

private:
    void showModel();
    void place(QWidget* parent);

    SqlDebuggerWindow& model_;
    QPlainTextEdit* text1_;
    QPushButton* continue_;
    QPushButton* stop_;
    QGroupBox* frame_;
    QLabel* funcName_;
    QLineEdit* result_;
    std::array<QCheckBox*, 5> check1_{};
    bool filling_ = false;  // the form itself is changing the boxes
};

// `ActiondataViewer`: one field row of one record above, one search row and column below.
class ActionDataViewerForm final : public QDialog {
public:
    ActionDataViewerForm(ActionDataViewer& model, QWidget* parent = nullptr);
    void reject() override;

    QScrollBar* vScroll1() const { return vScroll1_; }
    QScrollBar* hScroll1() const { return hScroll1_; }
    QScrollBar* sVScroll1() const { return sVScroll1_; }
    QScrollBar* sHScroll1() const { return sHScroll1_; }
    QLineEdit* text1(int index) const { return text1_[static_cast<std::size_t>(index)]; }
    QLineEdit* sText1(int index) const { return sText1_[static_cast<std::size_t>(index)]; }
    QLabel* label5() const { return label5_; }
    QLabel* label6() const { return label6_; }

private:
    void showModel();

    ActionDataViewer& model_;
    QScrollBar *vScroll1_, *hScroll1_, *sVScroll1_, *sHScroll1_;
    std::array<QLineEdit*, 4> text1_{}, sText1_{};
    QLineEdit *text2_, *text3_, *sText2_, *sText3_;
    QLabel *label5_, *label6_;
};

// The notice while an outside component is busy: its title and text from the engine's model.
class ComponentBusyForm final : public QWidget {
public:
    ComponentBusyForm(Engine& engine, QWidget* parent = nullptr);
    QLabel* text() const { return text_; }

private:
    QLabel* text_;
};

// The modal forms "SQLdebug" and "ActiondataViewer".
void RegisterDatabaseWindows();
// The tool windows "ComponentBusy" and "ScripRep" (whose model the record library fills
// while it is open).
void RegisterDatabaseToolWindows(Engine& engine);

}  // namespace torvaline
