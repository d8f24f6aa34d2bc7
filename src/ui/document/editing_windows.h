// The document editing's windows on Qt Widgets: the paragraph editor `ParaEdit`, the
// document font dialog `DocFont`, the placement dialog `NewOneWhere` and the edit tools
// palette `DeTools`. Each shows its model and forwards the user's actions to it.
#pragma once

#include <QDialog>
#include <QWidget>

#include <array>

#include "document/editing/edit_tools.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace torvaline {

class Engine;
class ParagraphEditor;
class DocumentFontDialog;
class PlacementDialog;

class ParagraphEditWindow final : public QDialog {
    Q_OBJECT
public:
    ParagraphEditWindow(ParagraphEditor& model, QWidget* owner);
    QPlainTextEdit* editArea() const { return editArea_; }
    QPlainTextEdit* originalArea() const { return originalArea_; }
    QPushButton* acceptButton() const { return accept_; }
    QLabel* caption() const { return id_; }
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void takeText();
    ParagraphEditor& model_;
    QLabel* id_;
    QPlainTextEdit* originalArea_;
    QPlainTextEdit* editArea_;
    QPushButton* clearReview_;
    QPushButton* accept_;
    QTreeWidget* history_ = nullptr;
    QPushButton* adopt_ = nullptr;
};

class DocumentFontWindow final : public QDialog {
    Q_OBJECT
public:
    DocumentFontWindow(DocumentFontDialog& model, QWidget* owner);
    QComboBox* fonts() const { return fonts_; }
    QComboBox* sizes() const { return sizes_; }
    QPushButton* okButton() const { return ok_; }
    void reject() override;

private:
    DocumentFontDialog& model_;
    QComboBox* fonts_;
    QComboBox* sizes_;
    QPushButton* ok_;
};

class PlacementWindow final : public QDialog {
    Q_OBJECT
public:
    PlacementWindow(PlacementDialog& model, QWidget* owner);
    QCheckBox* box(int index) const { return boxes_.at(static_cast<std::size_t>(index)); }
    QPushButton* okButton() const { return ok_; }
    void reject() override;

private:
    void showModel();
    PlacementDialog& model_;
    std::array<QCheckBox*, 9> boxes_{};
    QPushButton* ok_;
};

class ParagraphFileWindow;

// The paragraph file window `Pdbase`.
class ParagraphFileForm final : public QDialog {
    Q_OBJECT
public:
    ParagraphFileForm(ParagraphFileWindow& model, QWidget* owner);
    void showModel();
    void reject() override;
    QLineEdit* referenceBox() const;
    QLineEdit* descriptionBox() const;

protected:
    // The reference and description boxes take only the keys the file's keys may hold.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ParagraphFileWindow& model_;
    QWidget* controls_[12]{};
    bool showing_ = false;
};

class CustomParagraphWindow;
class PrecedentLibraryWindow;

// The custom paragraph maintenance window `WQpmq`.
class CustomParagraphForm final : public QDialog {
    Q_OBJECT
public:
    CustomParagraphForm(CustomParagraphWindow& model, QWidget* owner);
    void showModel();
    void reject() override;
    QComboBox* categoryMenu() const { return menu_; }
    QListWidget* itemList() const { return list_; }
    QLineEdit* descriptionBox() const { return description_; }
    QPlainTextEdit* textBox() const { return text_; }
    QPushButton* button(const QString& label) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void remember(QWidget* box);
    CustomParagraphWindow& model_;
    QComboBox* menu_;
    QLabel* current_;
    QListWidget* list_;
    QLineEdit* description_;
    QPlainTextEdit* text_;
    bool showing_ = false;
};

// The precedent library browser `BrindlowbdBase`.
class PrecedentLibraryForm final : public QDialog {
    Q_OBJECT
public:
    PrecedentLibraryForm(PrecedentLibraryWindow& model, QWidget* owner);
    void showModel();
    void reject() override;
    QLineEdit* searchBox() const { return search_; }
    QCheckBox* matchCase() const { return matchCase_; }
    QTreeWidget* sectionList() const { return sections_; }
    QTreeWidget* itemList() const { return items_; }
    QPlainTextEdit* textBox() const { return text_; }
    QPlainTextEdit* helpBox() const { return help_; }
    QPushButton* acceptButton() const { return accept_; }
    QPushButton* searchButton() const { return searchButton_; }

private:
    PrecedentLibraryWindow& model_;
    QLineEdit* search_;
    QPushButton* searchButton_;
    QCheckBox* matchCase_;
    QTreeWidget* sections_;
    QTreeWidget* items_;
    QLineEdit* reference_;
    QLineEdit* description_;
    QPlainTextEdit* text_;
    QPlainTextEdit* help_;
    QPushButton* accept_;
    bool showing_ = false;
};

class DocumentHistoryWindow;

// The document history window `DocHistory`.
class DocumentHistoryForm final : public QDialog {
    Q_OBJECT
public:
    DocumentHistoryForm(DocumentHistoryWindow& model, QWidget* owner);
    QTreeWidget* historyList() const { return list_; }
    QPushButton* printButton() const { return print_; }
    void reject() override;

private:
    DocumentHistoryWindow& model_;
    QTreeWidget* list_;
    QPushButton* print_;
};

// The palette, shown beside the document view while the document is edited.
class EditToolsWindow final : public QWidget {
    Q_OBJECT
public:
    EditToolsWindow(Engine& engine, QWidget* parent = nullptr);
    // Shows the model's states again.
    void showModel();
    QToolButton* button(Tool tool) const { return buttons_.at(static_cast<std::size_t>(tool)); }
    QLabel* numberInFull() const { return full_; }
    QLabel* numberInDocument() const { return shown_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    Engine& engine_;
    std::array<QToolButton*, ToolCount> buttons_{};
    QLabel* full_;
    QLabel* shown_;
};

// Makes the editing's modal windows known to the Qt windowing layer.
void RegisterEditingWindows();
// Registers the editing tools palette "DeTools" as the engine's tool window.
void RegisterEditToolsWindow(Engine& engine);

}  // namespace torvaline
