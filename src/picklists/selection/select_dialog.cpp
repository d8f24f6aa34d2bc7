// Loading parses the request part by part: the row counter gives every "N" and "S" part the
// next RowTable row, a group becomes a root node (a starred one goes under "Custom"), an
// item's fields go into columns 2 to 9 and, when the tree is shown, become nodes under
// their group. A list-only dialog then sizes its columns and builds its items, and the
// views, the search controls and the composition area are laid out.
//
// Every node keeps the row it was made from, so the nodes after the "Custom" root (which
// has no row of its own) still find their own detail and charity fields.
#include "picklists/selection/select_dialog.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "picklists/pick_lists.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions whose first group opens expanded.
constexpr CodeList expandedFirstEditions = "a6";
// Editions whose nodes show as flat text.
constexpr CodeList flatTextEditions = "d7";
// Editions that clear APD2B when PD2 is asked first.
constexpr CodeList clearedPd2Editions = "d6";

// The request is cut at this mark into parts, and each part at FieldMark into fields.
constexpr char PartMark = '|';
constexpr char FieldMark = '\x81';
constexpr char HiddenKeyMark = '\xA0';
constexpr std::string_view Charity = "Select Charity";
constexpr std::string_view ShortList = "Short List";

// Editions and products whose "sq" lists come sorted.
constexpr CodeList SortedSystemListEditions = "c2 b2 a7 e2 d1 d3 b7 c1 c7 b9 c8 c3 b8 d4 c6";
// Editions that open their first group when it is "All Charities", and those that open
// it when it shows part of the charity list.
constexpr CodeList AllCharitiesEditions = "a2 a1";
constexpr CodeList CharityPartEditions = "d3 d4 c8 b7 f4 d5 a3 a6 b2 a7";
// Editions without the search controls.
constexpr CodeList NoSearchEditions = "f4 d5";
// Editions whose items write "£" for "$".
constexpr CodeList PoundForDollarEditions = "b2 a7";
// Products whose picks write blanks as "_".
constexpr CodeList UnderscoreBlankProducts = "lp f6";

// A marker in a caption or group name and the way of joining it asks for: 1 with " and ", 2 one
// per line, 3 with blanks.
struct CaptionMarker {
    std::string_view marker;
    int joinMode;
};
constexpr std::array<CaptionMarker, 3> JoinMarkers{{{"(concat2)", 2}, {"(concat3)", 3}, {"(concat)", 1}}};

// Strips the lead only when the text begins with it, and tells whether it did. The caption's leads
// are tried in a fixed order, so "(keepand)" counts only behind "(sorted)" and the join marker.
bool takeLead(std::string& text, std::string_view lead) {
    if (!text.starts_with(lead)) return false;
    text.erase(0, lead.size());
    return true;
}

// Gives at least one field even for an empty text, which is why callers may read the first one
// unchecked. Empty fields are kept in their places.
std::vector<std::string> splitFields(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = text.find(FieldMark, from);
        fields.push_back(text.substr(from, at == std::string::npos ? std::string::npos : at - from));
        if (at == std::string::npos) return fields;
        from = at + 1;
    }
}

bool containsNoCase(const std::string& text, const std::string& wanted) { return InStrNoCase(text, wanted) > 0; }

}  // namespace

SelectDlg::SelectDlg(Engine& engine, TextMetric metric, double screenWorkWidth, double screenWorkHeight,
                     const std::string* givenAnswer)
    : GivenAnswer(givenAnswer ? *givenAnswer : engine.page().DialogResult),
      RowTable(RowCount),
      Nodes(1),
      engine_(engine),
      metric_(std::move(metric)),
      screenWorkWidth_(screenWorkWidth),
      screenWorkHeight_(screenWorkHeight) {
    // Without a metric from the caller a text counts as 100 wide per character.
    if (!metric_) metric_ = [](const std::string& text) { return 100.0 * static_cast<double>(text.size()); };
    const Session& session = engine_.session();
    // Both the product and the edition must agree here; a "(sorted)" caption can still turn
    // sorting on during the parse.
    Sorted = CodeIsOneOf(session.ProductCode, SystemParameterProducts) &&
             (IsSecondGroupEdition(session) || CodeIsOneOf(session.CompanyCode, SortedSystemListEditions));
    parse(engine_.session().PendingAction);
    // Needs the complete table, since the column widths come from the widest text in every row.
    // Beside a tree no items are built here.
    if (ListShown && !TreeShown) fillList();
    layOut();
    // Any close but OK answers "Cancel"; the answer given so far has pre-filled the box.
    engine_.page().CancelDialog();
}

// Hands out the next row, or -1 when the table is full; Truncated then makes parse() stop. The
// counter starts at the header row, so the first group or item gets row 1 with a tree and row 2
// without.
int SelectDlg::nextRow() {
    if (rowCounter_ >= RowCount - 1) {
        Truncated = true;
        return -1;
    }
    return ++rowCounter_;
}

// Gives an empty text for a row or column out of range, so a node without a row can pass its -1
// straight in.
std::string SelectDlg::rowText(int row, int column) const {
    if (row < 0 || row >= RowCount || column < 0 || column >= ColumnCount) return {};
    return RowTable[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

void SelectDlg::parse(const std::string& request) {
    std::size_t from = 0;
    for (;;) {
        const std::size_t at = request.find(PartMark, from);
        parsePart(request.substr(from, at == std::string::npos ? std::string::npos : at - from));
        // The last part has no mark behind it. A full table also ends the loop, leaving the rest
        // of the request unread.
        if (at == std::string::npos || Truncated) break;
        from = at + 1;
    }
}

// The first letter tells the kind of part. "L" sets the views and the header row that the other
// parts build on, and it puts the row counter back, so it has to come before them.
void SelectDlg::parsePart(const std::string& part) {
    if (part.empty()) return;
    const std::string body = part.substr(1);
    switch (part[0]) {
        case 'L':
            TreeShown = Mid(part, 2, 1) == "T";
            ListShown = Mid(part, 3, 1) == "L";
            FlatShown = Mid(part, 4, 1) == "F";
            // A list without a tree keeps its headers in row 1, where fillList() looks for them,
            // with the items from row 2.
            headerRow_ = TreeShown ? 0 : 1;
            rowCounter_ = headerRow_;
            return;
        case 'D': {
            const std::vector<std::string> fields = splitFields(body);
            std::string caption = fields[0];
            if (takeLead(caption, "(sorted)")) Sorted = true;
            // Only one marker is taken from the front of a caption.
            for (const CaptionMarker& row : JoinMarkers)
                if (takeLead(caption, row.marker)) {
                    JoinMode = row.joinMode;
                    break;
                }
            if (takeLead(caption, "(keepand)")) KeepAnd = true;
            Caption = caption;
            // Headers go to columns 2 to 9 and end at the first empty one. With "Name" and "Town"
            // behind the caption, columns 2 and 3 are filled and highestHeader_ is 3.
            for (std::size_t k = 1; k < fields.size() && k <= 8 && !fields[k].empty(); ++k) {
                RowTable[static_cast<std::size_t>(headerRow_)][k + 1] = fields[k];
                highestHeader_ = static_cast<int>(k) + 1;
            }
            return;
        }
        // Takes the caption as it stands; leads such as "(sorted)" are not looked for here.
        case 'H': Caption = splitFields(body)[0]; return;
        case 'N': addGroup(body); return;
        case 'S': addItem(body); return;
        default: return;  // an unknown part is passed over
    }
}

void SelectDlg::addGroup(std::string name) {
    const int row = nextRow();
    if (row < 0) return;
    for (const CaptionMarker& marker : JoinMarkers) {
        // In a group name the marker may stand anywhere and is cut out: "Fruit(concat2)" becomes
        // "Fruit" with mode 2.
        if (const int at = InStr(name, marker.marker); at > 0) {
            JoinMode = marker.joinMode;
            name = Left(name, at - 1) + Mid(name, at + static_cast<int>(marker.marker.size()));
        }
    }
    // Parent 0 is the unused first entry of Nodes and means top level.
    int parent = 0;
    if (name.starts_with('*')) {
        name.erase(0, 1);
        // The "Custom" root is made once, at the first starred group, and shared by the later
        // ones. Its row is -1, as it stands for no line of the request.
        if (customNode_ == 0) {
            Nodes.push_back({"Custom", "Custom", 0, -1, false});
            customNode_ = static_cast<int>(Nodes.size()) - 1;
        }
        parent = customNode_;
    }
    RowTable[static_cast<std::size_t>(row)][1] = name;
    // The node is pushed after its possible "Custom" parent, so a parent's index is lower than its
    // child's.
    Nodes.push_back({name, name, parent, row, false});
    // The items that follow hang under this group until the next one comes.
    currentGroupNode_ = static_cast<int>(Nodes.size()) - 1;
    currentGroup_ = name;
    widestGroup_ = std::max(widestGroup_, metric_(name));
    const std::string& edition = engine_.session().CompanyCode;
    if ((name == "All Charities" && CodeIsOneOf(edition, AllCharitiesEditions)) ||
        (InStr(name, "Charity List (showing") > 0 && CodeIsOneOf(edition, CharityPartEditions)))
        expandFirst_ = true;
}

void SelectDlg::addItem(const std::string& body) {
    const int row = nextRow();
    if (row < 0) return;
    Row& cells = RowTable[static_cast<std::size_t>(row)];
    cells[1] = currentGroup_;
    std::string text = body;
    if (CodeIsOneOf(engine_.session().CompanyCode, PoundForDollarEditions)) text = Replace(text, "\xA3", "$");
    int column = 2;
    int parent = currentGroupNode_;
    bool first = true;
    for (const std::string& field : splitFields(text)) {
        // A field of only blanks and underscores counts as empty. Outside the charity list it
        // takes no column, so the later fields move up.
        if (Replace(Replace(field, "_", ""), " ", "").empty()) {
            // A charity keeps its fields in place: an empty address leaves the number third.
            if (Caption == Charity) ++column;
            continue;
        }
        if (InStr(field, "[CHOOSE:") > 0 || InStr(field, "[INSERT:") > 0) {
            // One field mark in any item switches the whole dialog to field mode. The composition
            // box is needed for it, so a request without a join marker gets mode 1.
            FieldMode = true;
            if (JoinMode == 0) JoinMode = 1;
        }
        widestField_ = std::max(widestField_, metric_(field));
        // Fields beyond the last column all land in that column, each over the one before.
        cells[static_cast<std::size_t>(std::min(column, ColumnCount - 1))] = field;
        ++column;
        if (!TreeShown) continue;
        // With the tree alone each field becomes the child of the one before: "A" and "B" show as
        // group, A, B. Beside a list or a flat pane only the first field gets a node, and the rest
        // is read from the row.
        if (!ListShown && !FlatShown) {
            Nodes.push_back({field, field, parent, row, false});
            parent = static_cast<int>(Nodes.size()) - 1;
        } else if (first) {
            Nodes.push_back({"", field, parent, row, false});
        }
        first = false;
    }
    // Group rows leave column 2 empty and do not count.
    if (!cells[2].empty()) lastFilledRow_ = row;
}

// Works out the column widths and then the items from RowTable. A column needs a header in row 1
// to get a width or show at all.
void SelectDlg::fillList() {
    std::array<double, ColumnCount> widths{};
    for (int c = 1; c < ColumnCount; ++c) {
        if (rowText(1, c).empty()) continue;
        double widest = 0;
        // Row 1 is measured as well, so a header longer than its entries still fits.
        for (int r = 1; r <= rowCounter_; ++r) widest = std::max(widest, metric_(rowText(r, c)));
        widths[static_cast<std::size_t>(c)] = widest + 190;
    }
    NaturalWidth = 190;
    int headed = 0;
    for (int c = 2; c < ColumnCount; ++c) {
        NaturalWidth += widths[static_cast<std::size_t>(c)];
        if (widths[static_cast<std::size_t>(c)] > 0) ++headed;
    }
    NaturalWidth += rowCounter_ < 21 ? 30 : 240;
    // Widths between 3500 and 7500 stay as they are; wider lists are set to 7300 and narrower ones
    // to 3500.
    ListWidth = NaturalWidth > 7500 ? 7300 : (NaturalWidth < 3500 ? 3500 : NaturalWidth);
    // Both branches give a factor of at least 1: a natural width of 2000 in a list of 3500 gives
    // 1.75, and 8000 in a list of 7300 gives about 1.1.
    Factor = std::max(1.0, NaturalWidth < ListWidth ? ListWidth / NaturalWidth : NaturalWidth / ListWidth);
    for (int c = 2; c < ColumnCount; ++c) {
        if (rowText(1, c).empty()) continue;
        // A single column takes the whole list less 300, with 210 given back when the filled rows
        // end before row 21: 3500 gives 3410.
        const double width = headed == 1 ? ListWidth - 300 + (lastFilledRow_ < 21 ? 210 : 0)
                                         : 15 + Factor * widths[static_cast<std::size_t>(c)];
        Columns.push_back({rowText(1, c), width});
    }
    // The only column is wider than the list, so the flat pane is opened to show the selected text
    // in full.
    if (headed == 1 && ListWidth < NaturalWidth) FlatShown = true;
    // The list ends at the first row without a text in column 2; a group row has none, so it ends
    // the list too.
    for (int r = 2; r <= rowCounter_ && !rowText(r, 2).empty(); ++r) {
        Item item{rowText(r, 2), {}};
        // Sub-items go as far as the headers; fields beyond the last header are not listed.
        for (int c = 3; c <= highestHeader_; ++c) item.subItems.push_back(rowText(r, c));
        Items.push_back(std::move(item));
    }
    if (Sorted) sortItems(0, false);
    // The remembered column counts from 1, with 0 for none, while sortItems() counts from 0. This
    // sort comes second and is stable, so entries equal in that column keep the order of the first
    // sort.
    if (engine_.pickLists().ShortlistSortColumn > 0)
        sortItems(engine_.pickLists().ShortlistSortColumn - 1, engine_.pickLists().ShortlistSortOrder != 0);
}

// Column 0 is the item's own text and column n its sub-item n - 1. Case is ignored, and a missing
// sub-item sorts as an empty text.
void SelectDlg::sortItems(int column, bool descending) {
    auto key = [column](const Item& item) {
        if (column == 0) return UCase(item.text);
        const std::size_t at = static_cast<std::size_t>(column - 1);
        return at < item.subItems.size() ? UCase(item.subItems[at]) : std::string();
    };
    // Descending swaps the comparison instead of reversing the result, so equal items keep their
    // order in both directions.
    std::stable_sort(Items.begin(), Items.end(),
                     [&](const Item& a, const Item& b) { return descending ? key(b) < key(a) : key(a) < key(b); });
}

// Places the views from left to right, tree, list and flat pane, with the right edge carried
// along, and then stacks the search controls, views and composition area from the top. It needs
// the parsed nodes, the items and the list width.
void SelectDlg::layOut() {
    const Session& session = engine_.session();
    double right = 0;
    double bottom = 120;
    // The unused entry 0 is left out of the count.
    const int nodeCount = static_cast<int>(Nodes.size()) - 1;
    if (TreeShown) {
        searchNeeded_ = nodeCount > 20;
        const double low = screenWorkWidth_ < 9700 ? 3650 : 4650;
        // The width follows the widest group and field within a band of 1500: 4650 to 6150, or
        // 3650 to 5150 on a screen narrower than 9700.
        TreeWidth = std::clamp(widestGroup_ + widestField_ + 1000, low, low + 1500);
        if (nodeCount >= 1 && (CodeIsOneOf(session.CompanyCode, expandedFirstEditions) || expandFirst_))
            Nodes[1].expanded = true;
        right = TreeLeft + TreeWidth;
    }
    ListRows = FieldMode ? 15 : 20;
    if (ListShown) {
        const int items = static_cast<int>(Items.size());
        ListHeight = ListRows * TwipsPerRow + 350;
        RowsShown = std::min(items, ListRows);
        if (items < ListRows) {
            // A short list shrinks to its items, with one more row of height when its columns are
            // wider than the list.
            ListHeight = items * TwipsPerRow + 350 + (ListWidth < NaturalWidth ? TwipsPerRow : 0);
            // The list has the last word over the tree: fewer items than ListRows need no search,
            // and exactly ListRows already do.
            searchNeeded_ = false;
        } else {
            searchNeeded_ = true;
        }
        ListLeft = TreeShown ? TreeLeft + TreeWidth + 120 : 120;
        right = ListLeft + ListWidth;
    }
    if (FlatShown) {
        if (ListShown) {
            FlatHeight = ListHeight;
            FlatWidth = 4000;
        } else {
            FlatWidth = std::min(widestField_, 4000.0);
            FlatHeight = TreeShown ? 4000 : 1000;
        }
        FlatLeft = right > 0 ? right + 120 : 120;
        right = FlatLeft + FlatWidth;
    }
    WindowWidth = (ListShown || FlatShown) ? right + 240 : 6630;
    // Comes after both views have had their say, so these editions never show the search.
    if (CodeIsOneOf(session.CompanyCode, NoSearchEditions)) searchNeeded_ = false;
    SearchShown = searchNeeded_;
    const double viewsTop = SearchShown ? 600 : 120;
    double viewsHeight =
        std::max({ListShown ? ListHeight : 0.0, FlatShown ? FlatHeight : 0.0, TreeShown ? 4000.0 : 0.0});
    bottom = viewsTop + viewsHeight;
    // Sets CompositionShown and ReplacementShown, on which the next two heights depend.
    layOutComposition();
    if (CompositionShown) bottom += 120 + 375 + 120 + 1200;
    if (ReplacementShown) bottom += 120 + 375 + 150 + 1000;
    WindowHeight = bottom + 120 + 375 + 500 + (engine_.session().ResizeForms ? 90 : 0);
    NextEnabled = false;
    timerRunning_ = true;
}

// --- Picking --------------------------------------------------------------------------

void SelectDlg::showNodeDetail(int node) {
    if (!FlatShown) return;
    // A node without a row, such as "Custom", has no detail, so the text of the node shown before
    // is cleared.
    if (node < 1 || node >= static_cast<int>(Nodes.size()) || Nodes[static_cast<std::size_t>(node)].row < 0) {
        FlatText.clear();
        return;
    }
    const Node& n = Nodes[static_cast<std::size_t>(node)];
    if (CodeIsOneOf(engine_.session().CompanyCode, flatTextEditions)) {
        // These editions show the clicked node's own text; the others show column 2 of its row,
        // even for a node made from a later field.
        FlatText = " " + n.text;
        return;
    }
    FlatText = " " + rowText(n.row, 2);
    if (Caption == Charity)
        for (int c = 3; c <= 6; ++c) FlatText += "\r\n\r\n " + rowText(n.row, c);
}

// Keeps the node and its text: doubleClickNode() and ok() build the answer from PickedItemText,
// not from the node.
void SelectDlg::clickNode(int node) {
    if (node < 1 || node >= static_cast<int>(Nodes.size())) return;
    SelectedNode = node;
    PickedItemText = Nodes[static_cast<std::size_t>(node)].text;
    showNodeDetail(node);
}

void SelectDlg::expandNode(int node) {
    if (node < 1 || node >= static_cast<int>(Nodes.size())) return;
    Nodes[static_cast<std::size_t>(node)].expanded = true;
    FlatText.clear();
}

void SelectDlg::collapseNode(int node) {
    if (node < 1 || node >= static_cast<int>(Nodes.size())) return;
    Nodes[static_cast<std::size_t>(node)].expanded = false;
    const std::string selected = SelectedNode > 0 ? Nodes[static_cast<std::size_t>(SelectedNode)].text : std::string();
    // After a click the picked text equals the selected node's, so the detail stays; it is cleared
    // only when the two have come apart.
    if (!PickedItemText.empty() && PickedItemText != selected) FlatText.clear();
}

// Gives the trimmed text behind the first mark, or the whole text untrimmed when there is no mark.
std::string SelectDlg::afterHiddenKey(const std::string& text) const {
    const std::size_t at = text.find(HiddenKeyMark);
    return at == std::string::npos ? text : Trim(text.substr(at + 1));
}

// Joins the picked text and columns 3 and 4 with the mark. For row -1 both columns are empty but
// the marks remain, so the answer still has three parts.
std::string SelectDlg::charityResult(int row) const {
    return PickedItemText + HiddenKeyMark + rowText(row, 3) + HiddenKeyMark + rowText(row, 4);
}

// Acts only on the node whose text was picked last, so a click must come first. It writes the
// answer to the page itself and does not go through finishOk().
void SelectDlg::doubleClickNode(int node) {
    if (node < 1 || node >= static_cast<int>(Nodes.size()) ||
        Nodes[static_cast<std::size_t>(node)].text != PickedItemText)
        return;
    std::string& result = engine_.page().DialogResult;
    if (Caption != Charity) {
        const std::string composed = compositionText();
        // A composed text goes before the picked node.
        result = afterHiddenKey(composed.empty() ? PickedItemText : composed);
    } else {
        for (int r = 1; r < RowCount; ++r) {
            // The first row with the picked text in column 2 gives the other fields. If none
            // matches, the page's answer is not touched.
            if (rowText(r, 2) != PickedItemText) continue;
            result = charityResult(r);
            break;
        }
    }
    Closed = true;
}

// Items count from 1, which leaves 0 in SelectedItem for "nothing selected".
void SelectDlg::clickItem(int item) {
    if (item < 1 || item > static_cast<int>(Items.size())) return;
    SelectedItem = item;
    engine_.pickLists().VoiceListFocus = "list";
    if (FlatShown) FlatText = Items[static_cast<std::size_t>(item - 1)].text;
}

void SelectDlg::clickColumn(int column) {
    // The first click sorts descending; every later one turns the order round.
    sortDescending_ = columnSortStarted_ ? !sortDescending_ : true;
    columnSortStarted_ = true;
    sortItems(column, sortDescending_);
}

// Only notes the double click and starts the timer; the next timerTick() then answers through
// ok().
void SelectDlg::doubleClickItem(int item) {
    clickItem(item);
    doubleClicked_ = true;
    timerRunning_ = true;
}

void SelectDlg::timerTick() {
    timerRunning_ = false;
    // The timer also runs after loading, when there is no double click to answer.
    if (!doubleClicked_) return;
    // Cleared before ok(), so one double click gives one answer.
    doubleClicked_ = false;
    ok();
}

// In field mode the rich box holds the user's latest edits, which AddText gets only at the next
// Add, Insert or Next.
std::string SelectDlg::compositionText() const { return FieldMode ? RichText : AddText; }

// Looks for the selected text in row 1 of the action data, where entry k lies in column k + 4
// (entry 3 in column 7), and copies the whole column over the current record. With equal entries
// the first one wins.
bool SelectDlg::shortListResult() {
    if (SelectedItem < 1) return false;
    const std::string& wanted = Items[static_cast<std::size_t>(SelectedItem - 1)].text;
    DatabaseAccess& database = engine_.database();
    RecordArray& records = database.records;
    for (int k = 1; k <= database.action.DbRowLimit; ++k) {
        if (records.actionData.cell(1, k + 4) != wanted) continue;
        for (int row = 1; row <= FieldRowCount; ++row)
            (void)records.actionData.set(row, records.CurrentRecord, records.actionData.cell(row, k + 4));
        return true;
    }
    return false;
}

// Builds the answer in one of four ways: composed text or picked node for a tree, three joined
// fields for a charity, item or composed text for a list, and a copied record for the short list.
// Answers that succeed go out through finishOk().
void SelectDlg::ok() {
    std::string result;
    if (TreeShown && Caption != Charity) {
        const std::string composed = compositionText();
        result = afterHiddenKey(composed.empty() ? PickedItemText : composed);
    } else if (TreeShown) {
        // With no node selected the row is -1, and the charity fields come out empty.
        const int row = SelectedNode > 0 ? Nodes[static_cast<std::size_t>(SelectedNode)].row : -1;
        result = charityResult(row);
    } else if (Caption != ShortList) {
        // The question name is compared with its blanks, padded to eight characters like the name
        // written to the store.
        Session& session = engine_.session();
        if (CodeIsOneOf(session.CompanyCode, clearedPd2Editions) && AccessQuestionTable(engine_, 1, "") == "PD2     ")
            engine_.store().Write("APD2B   ", "");
        const bool composed = JoinMode != 0 && !AddText.empty();
        if (SelectedItem == 0 && !composed) {
            // No item to take: the pick fails and the answer stays as it was.
            engine_.scripts().ReportFailure();
            Closed = true;
            return;
        }
        if (SelectedItem > 0) result = Items[static_cast<std::size_t>(SelectedItem - 1)].text;
        // Cuts the entry from these words on; the text in front of them is the answer.
        if (const int at = InStr(result, "LIST NAMES"); at > 0) result = Left(result, at - 1);
        // Put last, so the composed text replaces the selected item.
        if (composed) result = compositionText();
    } else {
        // A pick that matches no record is no pick: the current record stays as it was.
        if (!shortListResult()) {
            cancel();
            return;
        }
        // The pick itself now lies in the current record, so the answer only says that there was
        // one.
        result = "OK";
    }
    finishOk(std::move(result));
}

void SelectDlg::finishOk(std::string result) {
    // Takes out the blank in front of the first " 's": "John 's" becomes "John's".
    if (const int at = InStr(result, " 's"); at > 0) result.erase(static_cast<std::size_t>(at - 1), 1);
    if (CodeIsOneOf(engine_.session().ProductCode, UnderscoreBlankProducts)) result = Replace(result, "_", " ");
    engine_.page().SetDialogResult(std::move(result));
    engine_.scripts().ReportSuccess();
    Closed = true;
}

void SelectDlg::cancel() {
    // Puts "Cancel" back as the answer, whatever has been composed or selected so far.
    engine_.page().CancelDialog();
    engine_.scripts().MarkFailed();
    Closed = true;
}

// --- Search ---------------------------------------------------------------------------

bool SelectDlg::itemMatches(int item, const std::string& text) const {
    const Item& i = Items[static_cast<std::size_t>(item - 1)];
    if (containsNoCase(i.text, text)) return true;
    // A match in any column counts, not just in the shown text.
    return std::any_of(i.subItems.begin(), i.subItems.end(),
                       [&](const std::string& s) { return containsNoCase(s, text); });
}

bool SelectDlg::nodeMatches(int node, const std::string& text) const {
    return containsNoCase(Nodes[static_cast<std::size_t>(node)].text, text);
}

// Searches in the order the nodes were made, which is that of the request. 0 can mean "none"
// because entry 0 is not a real node.
int SelectDlg::findNode(int from, const std::string& text) const {
    for (int n = std::max(1, from); n < static_cast<int>(Nodes.size()); ++n)
        if (nodeMatches(n, text)) return n;
    return 0;
}

void SelectDlg::search(const std::string& text) {
    // Forgets the last search first, so a search without a match also leaves Next disabled.
    nextMatch_ = 0;
    NextEnabled = false;
    SearchText = text;
    if (text.empty()) return;
    if (TreeShown) {
        // The tree is closed completely and then opened only along the parents of the match, so
        // that node comes into view.
        for (Node& node : Nodes) node.expanded = false;
        const int found = findNode(1, text);
        if (found == 0) return;
        SelectedNode = found;
        for (int p = Nodes[static_cast<std::size_t>(found)].parent; p > 0;
             p = Nodes[static_cast<std::size_t>(p)].parent)
            Nodes[static_cast<std::size_t>(p)].expanded = true;
        const std::string& nodeText = Nodes[static_cast<std::size_t>(found)].text;
        int lastRow = -1;
        for (int r = 1; r < RowCount; ++r)
            if (rowText(r, 2) == nodeText) lastRow = r;
        if (lastRow >= 0) {
            FlatText = " " + nodeText;
            if (Caption == Charity)
                for (int c = 3; c <= 6; ++c) FlatText += "\r\n\r\n " + rowText(lastRow, c);
            PickedItemText = nodeText;
        }
        // The following match is looked up now, so Next is enabled only when there is somewhere to
        // go.
        if (const int further = findNode(found + 1, text); further > 0) {
            nextMatch_ = further;
            NextEnabled = true;
        }
        return;
    }
    if (!ListShown) return;
    for (int i = 1; i <= static_cast<int>(Items.size()); ++i) {
        if (!itemMatches(i, text)) continue;
        clickItem(i);
        // Looks ahead only to decide whether Next has another item; the selection does not move.
        for (int later = i + 1; later <= static_cast<int>(Items.size()); ++later)
            if (itemMatches(later, text)) NextEnabled = true;
        return;
    }
}

void SelectDlg::next() {
    const std::string& text = SearchText;
    if (text.empty()) return;
    if (TreeShown) {
        if (nextMatch_ == 0) return;
        const int found = nextMatch_;
        clickNode(found);
        const int further = findNode(found + 1, text);
        nextMatch_ = further;
        // Beside a list the button stays enabled after the last node, but a further press finds no
        // next match and does nothing.
        if (further == 0 && !ListShown) NextEnabled = false;
        return;
    }
    // Goes on from the selected item, so a click elsewhere in the list moves the start of the
    // search. It does not wrap round.
    for (int i = SelectedItem + 1; i <= static_cast<int>(Items.size()); ++i) {
        if (!itemMatches(i, text)) continue;
        clickItem(i);
        NextEnabled = false;
        for (int later = i + 1; later <= static_cast<int>(Items.size()); ++later)
            if (itemMatches(later, text)) NextEnabled = true;
        return;
    }
    NextEnabled = false;
}

// Presses a button by its name, for callers without a mouse. "MoveL" and "MoveR" carry a signed
// step behind the five letters, and a name that is not known does nothing.
void SelectDlg::DlgClickButton(const std::string& name) {
    if (name.starts_with("MoveL")) {
        const int count = static_cast<int>(Items.size());
        if (count == 0) return;
        // From item 5 "MoveL-2" goes to 3; steps beyond either end stop at the first or last item.
        clickItem(std::clamp(SelectedItem + static_cast<int>(Val(Mid(name, 6))), 1, count));
        FlatText = Items[static_cast<std::size_t>(SelectedItem - 1)].text;
        return;
    }
    if (name.starts_with("MoveR")) {
        const int count = static_cast<int>(RepList.size());
        if (count == 0) return;
        // Wordings count from 0 with -1 for none, so a step of 1 with nothing selected takes the
        // first.
        RepSelected = std::clamp(RepSelected + static_cast<int>(Val(Mid(name, 6))), 0, count - 1);
        return;
    }
    if (name == "OK") return ok();
    if (name == "Add") return add();
    if (name == "Clear") return clear();
    if (name == "Cancel") return cancel();
    if (name == "Insert") return insert();
    if (name == "Search") return search(SearchText);
    // One name serves two buttons: the field search of the composition box and the search through
    // the views; with both shown, both move on.
    if (name == "Next") {
        if (ReplacementShown) rtbNext();
        if (SearchShown) next();
        return;
    }
    if (name == "Replace") {
        if (!RepList.empty()) RepSelected = 0;
        engine_.pickLists().VoiceListFocus = "replace";
        return;
    }
    if (name == "Main List") engine_.pickLists().VoiceListFocus = "list";
}

std::string ShowSelectionDialog(Engine& engine) {
    SelectDlg dialog(engine);
    // The voice commands press the open dialog's buttons.
    SelectDlg*& open = engine.pickLists().OpenDialog;
    // Kept and put back afterwards, so that a dialog opened over another leaves the outer one
    // reachable again once it closes.
    SelectDlg* const outer = open;
    open = &dialog;
    engine.ui().showModalWindow("SelectDlg", dialog);
    // The dialog ends with this function, so the pointer must not go on naming it.
    open = outer;
    return engine.page().DialogResult;
}

}  // namespace torvaline
