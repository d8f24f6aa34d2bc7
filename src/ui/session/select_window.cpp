// The selection dialog's controls made and placed by the form's design, the tree, list and
// composition shown from the model, and clicks (double clicks on the tick) forwarded.
#include "ui/session/select_window.h"

#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

#include "engine/engine.h"
#include "picklists/pick_lists.h"
#include "ui/qt_text.h"
#include "ui/qt_ui.h"

namespace torvaline {

namespace {

// Builds its own SelectDlg from the loaded one, with text widths and screen size measured here,
// and shows that model in a tree, a list, a flat box and the composition widgets. User actions go
// to the model first, and a show method then repaints from it, so the decisions stay in the model.
// Insert and the composition's Next read the typed text back before they call it. The widgets must
// exist before they are filled, and they are filled before signals are connected. The form ends
// when closeWhenDone() finds the model's Closed flag set, or through reject().
constexpr int NodeRole = Qt::UserRole;
// A double-click is taken on the timer's tick, so the click before it is seen first.
constexpr int DoubleClickWaitMs = 1000;

// The form's design, in twips: the search row at the top, the views under it, then the
// composition and replacement rows and the OK and Cancel buttons.
constexpr int Margin = 120;
// At 15 twips per pixel, 300 twips make a row 20 pixels high.
constexpr int TextRowHeight = 300;
constexpr int SearchBoxWidth = 3000;
constexpr int SearchButtonLeft = 3240;
constexpr int NextButtonLeft = 4360;
constexpr int ViewsTopUnderSearch = 600;
// A double because std::max compares it with the model's ListHeight, and both arguments must have
// one type.
constexpr double MinViewHeight = 4000;
constexpr int ButtonWidth = 1000;
constexpr int ButtonHeight = 375;
constexpr int SecondButtonLeft = 1240;
constexpr int SideMargins = 360;  // both margins and the frame
constexpr int CompositionHeight = 1200;
constexpr int ReplacementLabelLeft = 2400;
constexpr int ReplacementLabelDrop = 90;
constexpr int ReplacementLabelWidth = 3000;
constexpr int ReplacementListGap = 150;
constexpr int ReplacementListHeight = 1000;
constexpr int RightGap = 240;  // from Cancel's right edge to the window's
constexpr int CancelFromRight = RightGap + ButtonWidth;
// 240 + 2120 = 2360 twips from the right edge. OK is 1000 wide and so ends at 1360, which leaves
// 120 twips before Cancel starts at 1240.
constexpr int OkFromRight = RightGap + 2120;  // OK starts 2120 left of Cancel's right edge
constexpr int BottomMargin = 500;             // frame included

// Drops the fraction: 500 twips at 15 per pixel give 33. Converting a sum can therefore differ by
// a pixel from adding converted parts.
int pixels(double twips, int twipsPerPixel) { return static_cast<int>(twips / twipsPerPixel); }

// An inch has 1440 twips, so 96 dots per inch give 15 and 144 give 10; fractions are cut off. The
// result is at least 1 because the callers divide by it, and 15 is used when there is no screen or
// no usable resolution.
int twipsPerPixelOf(const QWidget* parent) {
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (!screen || screen->logicalDotsPerInchX() <= 0) return 15;
    return std::max(1, static_cast<int>(1440 / screen->logicalDotsPerInchX()));
}

// Lets the model measure texts without knowing Qt: a text 10 pixels wide at 15 twips per pixel
// measures 150. The lambda holds its own copy of the font, since the constructor passes a
// temporary.
TextMetric metricOf(const QFont& font, int twipsPerPixel) {
    return [font, twipsPerPixel](const std::string& text) {
        return static_cast<double>(QFontMetrics(font).horizontalAdvance(ToQtText(text)) * twipsPerPixel);
    };
}

// Returns the right or bottom edge of the work area in twips. The 1 is added because
// QRect::right() and bottom() name the last pixel inside: the fallback of 1024 by 768 at 15 twips
// gives 15360 and 11520.
double screenTwips(const QWidget* parent, int twipsPerPixel, bool width) {
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    const QRect work = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    return (width ? work.right() + 1 : work.bottom() + 1) * static_cast<double>(twipsPerPixel);
}

}  // namespace

// The model is built in the initialiser list, before the body can set any member, so the helpers
// are free functions that work from the parent. Texts are measured in the same 8 point font the
// window is given below; with two different fonts, the widths from the model would not fit the
// texts shown.
SelectWindow::SelectWindow(SelectDlg& loaded, QWidget* parent)
    : QDialog(parent),
      model_(loaded.engine(), metricOf(QFont("MS Sans Serif", 8), twipsPerPixelOf(parent)),
             screenTwips(parent, twipsPerPixelOf(parent), true), screenTwips(parent, twipsPerPixelOf(parent), false),
             &loaded.GivenAnswer) {
    twipsPerPixel_ = twipsPerPixelOf(parent);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFont(QFont("MS Sans Serif", 8));
    setWindowTitle(ToQtText(model_.Caption));
    createControls();
    fillTree();
    showList();
    // Connected after fillTree(), whose setExpanded() calls could otherwise reach expandNode() as
    // if the user had opened the nodes.
    connectViews();
    connectButtons();
    // Runs once, so the rows that get space follow SearchShown, CompositionShown and
    // ReplacementShown as they stand now.
    placeControls();
    repLabel_->setVisible(model_.ReplacementShown);
    showModel();
    showComposition();
}

void SelectWindow::createControls() {
    tree_ = new QTreeWidget(this);
    tree_->setHeaderHidden(true);
    tree_->setRootIsDecorated(true);
    list_ = new QTreeWidget(this);
    list_->setRootIsDecorated(false);
    // Handlers identify a list entry by its row position, so Qt must not reorder the rows by
    // itself.
    list_->setSortingEnabled(false);
    flat_ = new QTextEdit(this);
    flat_->setReadOnly(true);
    search_ = new QLineEdit(this);
    searchButton_ = new QPushButton("&Search", this);
    nextButton_ = new QPushButton("&Next", this);
    ok_ = new QPushButton("&OK", this);
    cancel_ = new QPushButton("&Cancel", this);
    add_ = new QPushButton("&Add", this);
    // The access key is L because C belongs to Cancel; in the same way rtbNext_ takes X because N
    // belongs to nextButton_.
    clear_ = new QPushButton("C&lear", this);
    insert_ = new QPushButton("&Insert", this);
    rtbNext_ = new QPushButton("Ne&xt", this);
    addText_ = new QPlainTextEdit(this);
    addText_->setReadOnly(true);
    rich_ = new QTextEdit(this);
    // Pasted text arrives without formatting, so the colours in this box are those
    // showComposition() puts on.
    rich_->setAcceptRichText(false);
    repList_ = new QListWidget(this);
    repLabel_ = new QLabel("Intelligent Replacement List:", this);
    timer_ = new QTimer(this);
    timer_->setInterval(DoubleClickWaitMs);
    // Each start gives one tick. Starting it again while it waits begins the full second anew.
    timer_->setSingleShot(true);
}

// One QTreeWidgetItem per node, under its parent.
void SelectWindow::fillTree() {
    // Nodes are numbered from 1 and slot 0 stays empty, so parent 0 can mean the top level. A
    // parent has to come before its children: node 3 with parent 1 finds items[1] already made,
    // while a later parent would still be null and the node would land at the top level.
    std::vector<QTreeWidgetItem*> items(model_.Nodes.size(), nullptr);
    for (std::size_t n = 1; n < model_.Nodes.size(); ++n) {
        const SelectDlg::Node& node = model_.Nodes[n];
        QTreeWidgetItem* parentItem = node.parent > 0 ? items[static_cast<std::size_t>(node.parent)] : nullptr;
        auto* item = parentItem ? new QTreeWidgetItem(parentItem) : new QTreeWidgetItem(tree_);
        item->setText(0, ToQtText(node.text));
        // The node number travels with the item, as its row among its siblings does not tell its
        // place in Nodes.
        item->setData(0, NodeRole, static_cast<int>(n));
        // Works because the item is already in the tree through its constructor; Qt ignores the
        // call on an item that belongs to no tree.
        item->setExpanded(node.expanded);
        items[n] = item;
    }
}

// The tree, the list and its column headers.
void SelectWindow::connectViews() {
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        model_.clickNode(item->data(0, NodeRole).toInt());
        showModel();
    });
    connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* item) {
        model_.expandNode(item->data(0, NodeRole).toInt());
        showModel();
    });
    connect(tree_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* item) {
        model_.collapseNode(item->data(0, NodeRole).toInt());
        showModel();
    });
    connect(tree_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        model_.doubleClickNode(item->data(0, NodeRole).toInt());
        // The tree does not use the timer: the form closes at once if the model has set Closed.
        closeWhenDone();
    });
    connect(list_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item) {
        // Qt counts rows from 0 and the model counts items from 1, so the top row is item 1.
        model_.clickItem(list_->indexOfTopLevelItem(item) + 1);
        showModel();
    });
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* item) {
        model_.doubleClickItem(list_->indexOfTopLevelItem(item) + 1);
        // Closed is not looked at here. The tick calls timerTick() first and then checks whether
        // the form may close.
        timer_->start();
    });
    connect(list_->header(), &QHeaderView::sectionClicked, this, [this](int column) {
        model_.clickColumn(column);
        showList();
    });
}

void SelectWindow::connectButtons() {
    connect(timer_, &QTimer::timeout, this, [this] {
        model_.timerTick();
        closeWhenDone();
    });
    connect(searchButton_, &QPushButton::clicked, this, [this] {
        model_.search(FromQtText(search_->text()));
        showModel();
    });
    connect(nextButton_, &QPushButton::clicked, this, [this] {
        model_.next();
        showModel();
    });
    connect(ok_, &QPushButton::clicked, this, [this] {
        model_.ok();
        // ok() may leave the model open, in which case the form stays as it is.
        closeWhenDone();
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        model_.cancel();
        closeWhenDone();
    });
    connect(add_, &QPushButton::clicked, this, [this] {
        model_.add();
        showComposition();
    });
    connect(clear_, &QPushButton::clicked, this, [this] {
        model_.clear();
        showComposition();
    });
    connect(insert_, &QPushButton::clicked, this, [this] {
        // The user can edit this box directly, so its text is copied to the model first. Without
        // this, insert() would work on the old text and showComposition() would then overwrite
        // what was typed.
        model_.RichText = FromQtText(rich_->toPlainText());
        model_.insert();
        showComposition();
    });
    connect(rtbNext_, &QPushButton::clicked, this, [this] {
        model_.RichText = FromQtText(rich_->toPlainText());
        model_.rtbNext();
        showComposition();
    });
    connect(repList_, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        // Replacement rows are counted from 0 in the model too, so no 1 is added here as it is for
        // list items.
        model_.clickReplacement(repList_->row(item));
        // Just the button is refreshed. A full showComposition() would reset the rich box from
        // RichText and lose typing that has not been read back.
        insert_->setEnabled(model_.InsertEnabled);
    });
    connect(repList_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        model_.doubleClickReplacement(repList_->row(item));
        showComposition();
    });
}

// The model's twips, at the screen's pixels: the search row, the three views side by side,
// the composition and replacement rows when shown, then OK and Cancel at the right.
void SelectWindow::placeControls() {
    const int t = twipsPerPixel_;
    // At 15 twips per pixel the views start at 40 pixels under the search row, or at 8 when there
    // is none.
    const int top = pixels(model_.SearchShown ? ViewsTopUnderSearch : Margin, t);
    // The rows below start under the taller of the list and 4000 twips. With a ListHeight of 3000
    // at 15 twips per pixel, the list is 200 pixels high, but the tree and the space kept for the
    // views are 266.
    const int viewHeight = pixels(std::max(model_.ListHeight, MinViewHeight), t);
    search_->setGeometry(pixels(Margin, t), pixels(Margin, t), pixels(SearchBoxWidth, t), pixels(TextRowHeight, t));
    searchButton_->setGeometry(pixels(SearchButtonLeft, t), pixels(Margin, t), pixels(ButtonWidth, t),
                               pixels(TextRowHeight, t));
    nextButton_->setGeometry(pixels(NextButtonLeft, t), pixels(Margin, t), pixels(ButtonWidth, t),
                             pixels(TextRowHeight, t));
    tree_->setGeometry(pixels(model_.TreeLeft, t), top, pixels(model_.TreeWidth, t), viewHeight);
    list_->setGeometry(pixels(model_.ListLeft, t), top, pixels(model_.ListWidth, t), pixels(model_.ListHeight, t));
    flat_->setGeometry(pixels(model_.FlatLeft, t), top, pixels(model_.FlatWidth, t),
                       pixels(model_.FlatHeight > 0 ? model_.FlatHeight : MinViewHeight, t));
    // From here y is the top of the next row and moves on only for rows that are shown, so OK and
    // Cancel close up under the views when both blocks are absent. At 15 twips per pixel the
    // composition block adds 33 + 88 = 121 pixels.
    int y = top + viewHeight + pixels(Margin, t);
    const int width = pixels(model_.WindowWidth, t);
    if (model_.CompositionShown) {
        add_->setGeometry(pixels(Margin, t), y, pixels(ButtonWidth, t), pixels(ButtonHeight, t));
        clear_->setGeometry(pixels(SecondButtonLeft, t), y, pixels(ButtonWidth, t), pixels(ButtonHeight, t));
        y += pixels(ButtonHeight + Margin, t);
        addText_->setGeometry(pixels(Margin, t), y, width - pixels(SideMargins, t), pixels(CompositionHeight, t));
        // The two boxes share one place, since showComposition() shows one or the other by
        // FieldMode.
        rich_->setGeometry(addText_->geometry());
        y += pixels(CompositionHeight + Margin, t);
    }
    if (model_.ReplacementShown) {
        insert_->setGeometry(pixels(Margin, t), y, pixels(ButtonWidth, t), pixels(ButtonHeight, t));
        rtbNext_->setGeometry(pixels(SecondButtonLeft, t), y, pixels(ButtonWidth, t), pixels(ButtonHeight, t));
        repLabel_->setGeometry(pixels(ReplacementLabelLeft, t), y + pixels(ReplacementLabelDrop, t),
                               pixels(ReplacementLabelWidth, t), pixels(TextRowHeight, t));
        y += pixels(ButtonHeight + ReplacementListGap, t);
        repList_->setGeometry(pixels(Margin, t), y, width - pixels(SideMargins, t), pixels(ReplacementListHeight, t));
        y += pixels(ReplacementListHeight + Margin, t);
    }
    // Both buttons are placed from the right edge. For a window of 9000 twips at 15 per pixel, the
    // width is 600, Cancel starts at 518 and OK at 443.
    cancel_->setGeometry(width - pixels(CancelFromRight, t), y, pixels(ButtonWidth, t), pixels(ButtonHeight, t));
    ok_->setGeometry(width - pixels(OkFromRight, t), y, pixels(ButtonWidth, t), pixels(ButtonHeight, t));
    // The size is fixed because the controls have hand-set positions and no layout would move them
    // on a resize.
    setFixedSize(width, y + pixels(ButtonHeight + BottomMargin, t));
}

void SelectWindow::showList() {
    list_->clear();
    QStringList headers;
    for (const SelectDlg::Column& column : model_.Columns) headers << ToQtText(column.title);
    // At least one column is kept, so the item texts still have a place when the model names no
    // columns.
    list_->setColumnCount(std::max<int>(1, static_cast<int>(headers.size())));
    list_->setHeaderLabels(headers);
    for (int c = 0; c < static_cast<int>(model_.Columns.size()); ++c)
        list_->setColumnWidth(c, pixels(model_.Columns[static_cast<std::size_t>(c)].width, twipsPerPixel_));
    for (const SelectDlg::Item& item : model_.Items) {
        auto* row = new QTreeWidgetItem(list_);
        row->setText(0, ToQtText(item.text));
        for (std::size_t k = 0; k < item.subItems.size(); ++k)
            row->setText(static_cast<int>(k) + 1, ToQtText(item.subItems[k]));
    }
}

void SelectWindow::showModel() {
    tree_->setVisible(model_.TreeShown);
    list_->setVisible(model_.ListShown);
    flat_->setVisible(model_.FlatShown);
    flat_->setPlainText(ToQtText(model_.FlatText));
    search_->setVisible(model_.SearchShown);
    searchButton_->setVisible(model_.SearchShown);
    nextButton_->setVisible(model_.SearchShown);
    nextButton_->setEnabled(model_.NextEnabled);
    // SelectedItem counts from 1, and 0 means no selection: item 3 is row 2. The upper bound keeps
    // a number beyond the filled rows from asking for an item that is not there. Setting the
    // current item does not emit itemClicked, so the model is not called back.
    if (model_.SelectedItem > 0 && model_.SelectedItem <= list_->topLevelItemCount())
        list_->setCurrentItem(list_->topLevelItem(model_.SelectedItem - 1));
    if (model_.SelectedNode > 0) {
        // Nodes are nested, so the wanted one is found by walking the whole tree and comparing the
        // stored number.
        QTreeWidgetItemIterator it(tree_);
        for (; *it; ++it)
            if ((*it)->data(0, NodeRole).toInt() == model_.SelectedNode) {
                tree_->setCurrentItem(*it);
                tree_->scrollToItem(*it);
                break;
            }
    }
}

void SelectWindow::showComposition() {
    add_->setVisible(model_.CompositionShown);
    clear_->setVisible(model_.CompositionShown);
    addText_->setVisible(model_.CompositionShown && !model_.FieldMode);
    rich_->setVisible(model_.CompositionShown && model_.FieldMode);
    insert_->setVisible(model_.ReplacementShown);
    rtbNext_->setVisible(model_.ReplacementShown);
    repList_->setVisible(model_.ReplacementShown);
    addText_->setPlainText(ToQtText(model_.AddText));
    // The rich box: the text with its fields blue, the current one red and bold.
    rich_->setPlainText(ToQtText(model_.RichText));
    // The spans are applied after setPlainText(), which replaces the content and would wipe the
    // colours. Moving with KeepAnchor selects the text between the two positions: start 5 and
    // length 4 cover characters 5 to 8, counted from 0.
    for (const ColourSpan& span : model_.Spans) {
        QTextCursor cursor(rich_->document());
        cursor.setPosition(span.start);
        cursor.setPosition(span.start + span.length, QTextCursor::KeepAnchor);
        QTextCharFormat format;
        format.setForeground(span.current ? QColor(255, 0, 0) : QColor(0, 0, 255));
        if (span.current) format.setFontWeight(QFont::Bold);
        cursor.mergeCharFormat(format);
    }
    repList_->clear();
    for (const std::string& entry : model_.RepList) repList_->addItem(ToQtText(entry));
    // A negative RepSelected means no choice, and the freshly filled list is then left without a
    // current row.
    if (model_.RepSelected >= 0) repList_->setCurrentRow(model_.RepSelected);
    insert_->setEnabled(model_.InsertEnabled);
    rtbNext_->setEnabled(model_.RtbNextEnabled);
}

// Cancel ends here with accept() as well. The dialog result does not matter, as RunSelectForm()
// ignores it, and going through reject() would call the model's cancel() a second time.
void SelectWindow::closeWhenDone() {
    if (model_.Closed) accept();
}

// QDialog sends Escape and the close box here. The model is told first, and the base call then
// ends the dialog whatever the Closed flag says.
void SelectWindow::reject() {
    model_.cancel();
    QDialog::reject();
}

// The form lives for this call alone, so the caller's loaded object, whose GivenAnswer is passed
// to the form's model by address, outlives it.
void RunSelectForm(SelectDlg& loaded, QWidget* parent) {
    SelectWindow window(loaded, parent);
    window.exec();
}

void RegisterSelectWindow() {
    // The cast is not checked at run time, so this name must be opened with a SelectDlg.
    QtUi::registerWindow("SelectDlg", [](ModalWindow& window, QWidget* parent) {
        RunSelectForm(static_cast<SelectDlg&>(window), parent);
    });
}

// Needs a running QGuiApplication, as Qt's font database does. When Qt reports no families, the
// engine's present ScreenFonts list is kept instead of being emptied.
void UseDesktopFonts(Engine& engine) {
    std::vector<std::string> fonts;
    for (const QString& family : QFontDatabase::families()) fonts.push_back(FromQtText(family));
    if (!fonts.empty()) engine.pickLists().ScreenFonts = std::move(fonts);
}

}  // namespace torvaline
