// The Qt forms of the charity maintenance window `CharityFrm`, its edit dialog
// `CharityEdit` and the QuickAddress pick list `wqQASpicklist`: they show the engine's
// models (picklists/charity/charity_maintenance.h, picklists/address/qas_pick_list.h) and
// forward the user's clicks, keys and buttons. A page of rows is drawn from the model: ten
// rows from its top row, the selected one inverted.
#pragma once

#include <QDialog>
#include <QWidget>
#include <functional>

class QListWidget;
class QLineEdit;
class QPushButton;
class QScrollBar;
class QLabel;

namespace torvaline {

class CharityFrm;
class CharityEdit;
class QasPickList;

// One page of rows: each row is runs of text, bold or not, one colour.
class RowPage final : public QWidget {
    Q_OBJECT

public:
    struct Run {
        QString text;
        bool bold = false;
        bool red = false;
    };
    using Rows = std::function<std::vector<std::vector<Run>>()>;
    RowPage(Rows rows, std::function<int()> selectedRow, QWidget* parent);
    static constexpr int RowPixels = 13;  // 195 twips
    static constexpr int TopPixels = 2;   // 30 twips
    std::function<void(int)> clicked;
    std::function<void()> doubleClicked;
    int horizontalOffset = 0;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    Rows rows_;
    std::function<int()> selectedRow_;
};

class CharityWindow final : public QDialog {
    Q_OBJECT

public:
    CharityWindow(CharityFrm& model, QWidget* parent);
    RowPage* sectionPage() const { return sections_; }
    RowPage* charityPage() const { return charities_; }
    QPushButton* button(const QString& caption) const;
    void reject() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showModel();
    void afterStep(void (CharityFrm::*step)());
    CharityFrm& model_;
    RowPage* sections_;
    RowPage* charities_;
    QScrollBar* sectionScroll_;
    QScrollBar* charityScroll_;
    QScrollBar* charityAcross_;
    QPushButton *insert_, *edit_, *delete_, *quit_;
};

class CharityEditWindow final : public QDialog {
    Q_OBJECT

public:
    CharityEditWindow(CharityEdit& model, QWidget* parent);
    QLineEdit* box(int index) const { return boxes_[index]; }
    QPushButton* okButton() const { return ok_; }
    void reject() override;

private:
    CharityEdit& model_;
    QLineEdit* boxes_[3];
    QPushButton* ok_;
};

class QasPickListWindow final : public QDialog {
    Q_OBJECT

public:
    QasPickListWindow(QasPickList& model, QWidget* parent);
    QListWidget* list() const { return list_; }
    QLabel* matchesLabel() const { return matches_; }
    QPushButton* undoButton() const { return undo_; }
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QasPickList& model_;
    QListWidget* list_;
    QLabel* matches_;
    QPushButton* undo_;
};

// Registers the three forms with QtUi.
void RegisterCharityWindows();

}  // namespace torvaline
