// The small store commands, each a function: grid cells, the branch, people split into
// temporaries, the next printable line measured in the printer's font, sorts and displays.
#include "script/commands/store/store_utilities.h"

#include <vector>

#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/print_output.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/file_details.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "picklists/pick_lists.h"
#include "platform/printing/canvas.h"
#include "printing/printing.h"
#include "script/commands/records/matrix_lists.h"
#include "script/commands/store/store_cells.h"
#include "script/interpreter/script_interpreter.h"
#include "script/interpreter/script_run.h"
#include "store/cells/answer_store.h"
#include "store/parties/beneficiary_lists.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

constexpr int exclamationOk = 48;
constexpr char entryEnd = static_cast<char>(0xAC);  // "¬"

std::vector<std::string> splitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    for (int from = 1;;) {
        const int comma = InStr(text, ",", from);
        parts.push_back(comma > 0 ? Mid(text, from, comma - from) : Mid(text, from));
        if (comma == 0) return parts;
        from = comma + 1;
    }
}

// The printed width of `text` in twips with the font of APPLY TEXT set on the output device,
// which gets its font and scale back afterwards; nothing when the font cannot be set.
class MeasuringFont {
public:
    MeasuringFont(Canvas& canvas, const std::string& name, double size)
        : canvas_(canvas), scale_(canvas.SaveScale()), name_(canvas.FontName()), size_(canvas.FontSize()) {
        canvas_.SetScaleMode(ScaleMode::Twips);
        set_ = canvas_.SetFontName(Trim(name));
        if (set_ && size > 0) canvas_.SetFontSize(size);
    }
    ~MeasuringFont() {
        if (!name_.empty()) (void)canvas_.SetFontName(name_);
        if (size_ > 0) canvas_.SetFontSize(size_);
        canvas_.RestoreScale(scale_);
    }
    MeasuringFont(const MeasuringFont&) = delete;
    MeasuringFont& operator=(const MeasuringFont&) = delete;
    bool set() const { return set_; }
    double width(const std::string& text) const { return canvas_.TextWidth(text); }

private:
    Canvas& canvas_;
    Canvas::ScaleSettings scale_;
    std::string name_;
    double size_;
    bool set_ = false;
};

}  // namespace

std::string GetControlMessageQuery() { return "?WCI=CTLMSG&WCE=Read&"; }

void PopTable(ScriptContext& context, const std::string& argument) {
    const int comma = InStr(argument, ",");
    if (comma == 0) {
        context.engine.messages().ShowMessage("Error", "Error in POP TABLE definition\r\n" + argument, exclamationOk);
        return;
    }
    WriteMatrixCell(context.engine, Left(argument, comma - 1), Mid(argument, comma + 1));
}

void SetGlobal(ScriptContext& context, const std::string& argument) {
    const int comma = InStr(argument, ",");
    if (comma == 0 || Trim(Left(argument, comma - 1)) != "UserBranch") return;
    context.engine.session().UserBranch = LookStore(context.engine, Trim(Mid(argument, comma + 1)), "ANY");
}

void SetHbPeople(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const std::string list = Mid(LookStore(engine, Trim(argument)), 3);
    static constexpr const char* names[] = {"TMPSTLVA", "TMPSTLVC", "TMPSTLVE", "TMPSTLVG"};
    static constexpr const char* values[] = {"TMPSTLVB", "TMPSTLVD", "TMPSTLVF", "TMPSTLVH"};
    std::size_t from = 0;
    for (int k = 0; k < 4; ++k) {
        const std::size_t bar = list.find('|', from);
        const std::size_t end = bar == std::string::npos ? std::string::npos : list.find(entryEnd, bar);
        if (end == std::string::npos) return;
        WriteStore(engine, names[k], Trim(list.substr(from, bar - from)));
        WriteStore(engine, values[k], Trim(list.substr(bar + 1, end - bar - 1)));
        from = end + 1;
    }
}

void ApplyText(ScriptContext& context, const std::string& argument) {
    Engine& engine = context.engine;
    const std::vector<std::string> parts = splitAtCommas(argument);
    if (parts.size() < 5) {
        context.ScriptError("APPLY TEXT needs a target, a font, a size, a width and a source: " + argument);
        return context.Fail();
    }
    const std::string target = Trim(parts[0]);
    const std::string source = Trim(parts[4]);
    const double width = Val(parts[3]);
    const MeasuringFont font(engine.surfaces().OutputDevice(), parts[1], Val(parts[2]));
    if (!font.set()) {
        context.ScriptError("APPLY TEXT cannot set the font " + Trim(parts[1]));
        return context.Fail();
    }
    std::string text = Mid(LookStore(engine, source, "ANY"), 3);
    std::string line, rest;
    for (int from = 1;;) {
        const int blank = InStr(text, " ", from);
        if (blank == 0) {
            line = text;
            break;
        }
        const std::string before = Left(text, blank - 1);
        if (Right(before, 2) == "&&") {
            if (target == "-Note1" && text.starts_with("&& ")) {
                text = Mid(text, 4);
                from = 1;
                continue;
            }
            line = RTrim(Left(before, static_cast<int>(before.size()) - 2));
            rest = Mid(text, blank + 1);
            break;
        }
        if (font.width(before) > width) {
            line = before;
            rest = Mid(text, blank + 1);
            break;
        }
        from = blank + 1;
    }
    WriteStore(engine, target, ">*" + line);
    WriteStore(engine, source, ">*" + rest);
}

void SetShortlistSort(ScriptContext& context, const std::string& argument) {
    PickLists& lists = context.engine.pickLists();
    const int comma = InStr(argument, ",");
    lists.ShortlistSortColumn = static_cast<int>(Val(comma > 0 ? Left(argument, comma - 1) : argument)) + 1;
    lists.ShortlistSortOrder = comma > 0 ? static_cast<int>(Val(Mid(argument, comma + 1))) : 0;
}

void ServerDisplay(ScriptContext& context, const std::string& argument) {
    ServiceSession& service = context.engine.service();
    if (service.WebServiceRunning() && service.ShowOnConsole) service.ShowOnConsole(argument);
}

// Prints the text and the store's value (its status prefix dropped and trimmed when it
// begins ">") as one run on the print target, the position kept on the line.
void PrintStoreValueLine(Engine& engine, const std::string& text, const std::string& storeName) {
    std::string value = LookStore(engine, storeName, "ANY");
    if (value.starts_with('>')) value = Trim(Mid(value, 3));
    engine.printing().output().PrintTextOut(2, text + value, true);
}

void GetBeneficiaries(ScriptContext& context, const std::string& /*argument*/) {
    context.engine.store().beneficiaries().BuildBeneficiaryList();
}

void GetBenItems(ScriptContext& context, const std::string& argument) {
    context.engine.store().beneficiaries().BuildBeneficiaryListText(argument);
}

void SetLvDefSet(ScriptContext& context, const std::string& /*argument*/) {
    constexpr int characterAt = 16;  // after "SET LVDEFSET = "
    context.engine.fileDetails().SetFileDetail("DefaultSet=", Mid(context.statement, characterAt, 1));
}

}  // namespace torvaline
