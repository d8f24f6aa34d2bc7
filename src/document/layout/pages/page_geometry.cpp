// Edition page geometry, the lines per page, the printer page reset and the document font
// size: small rules without state of their own, each a table of editions.
#include <cassert>
#include <cmath>

#include "document/assembly/document_assembly.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/font_helpers.h"
#include "document/layout/commentary.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/text/text.h"
#include "platform/printing/canvas.h"
#include "questionnaire/flow/cross_reference.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/computed/computed_names.h"
#include "store/files/interview_file.h"

namespace torvaline {

namespace {

bool is(const Session& session, std::string_view editions) { return IsListedCode(editions, session.CompanyCode); }

}  // namespace

std::string DocumentLayout::answerAtEnd(const std::string& code, const std::string& option) {
    Session& session = engine_.session();
    const int saved = session.CurrentQuestion;
    session.CurrentQuestion = session.QuestionCount + 1;
    std::string value = engine_.store().Look(code, option);
    session.CurrentQuestion = saved;
    return value;
}

int DocumentLayout::LeftMarginRule() {
    const Session& s = engine_.session();
    const std::string& product = s.ProductCode;
    const std::string profile = PrinterProfile;
    const int commentary = extensions_->GetCommentaryMode(*this);
    int margin = engine_.systemOptions().NumberingStyle == 6 ? 1200 : 1480;
    if (is(s, "b9 f3 d8 c9 f6 f1 b5x c4 c5 a5 f5")) margin = 1100;
    if (s.CompanyCode == "b3" && product == "te")
        margin = answerAtEnd("ATP1") == "B" ? 2200 : (FootReserveFixed != 0 ? 1650 : 450);
    if (engine_.systemOptions().DocumentBorderStyle == 1) margin = 2800;
    const std::string& e = s.CompanyCode;
    if (e == "b4")
        margin = FootReserveFixed == 1 ? 1000 : 1350;
    else if (e == "a2")
        margin = 1000 + 100 * FootReserveFixed;
    else if (e == "a1")
        margin = 1100;
    else if (e == "a4") {
        if (product == "fp" && (profile == "WP100   " || profile == "WP200   ")) margin = 850;
    } else if (e == "a3" || e == "e2")
        margin = 1350;
    else if (e == "a9" || e == "c2" || e == "b2" || e == "a7") {
        margin = (e == "a9" || e == "c2") ? 1680 : 900;
        if (profile == "WP500   ") margin = 1850;
        if (commentary == 2) margin = 400;
    }
    LeftMargin = margin;
    return margin;
}

int DocumentLayout::TopBlankLines() {
    const Session& s = engine_.session();
    int lines = 6;
    if (s.CompanyCode == "e5")
        lines = PrinterProfile == "WP2200  " ? -2 : 6;
    else if (is(s, "b9 c8"))
        lines = 5;
    else if (is(s, "a2 a5 a1 b6 a4 a6 a3 e2"))
        lines = 4;
    else if (is(s, FirstGroupOwnEditions.text()))
        lines = 1;
    if (is(s, "c1 c7 c3 b8 c6 b9") && AlternativeSpacing && extensions_->GetCommentaryMode(*this) != 2) lines = 3;
    return lines;
}

void DocumentLayout::ApplyEditionPageLimits() {
    const Session& s = engine_.session();
    if (is(s, "a3 e2")) PageRightLimit = 10250;
    if (s.CompanyCode == "b4") PageRightLimit = 10140;
    if (s.CompanyCode == "a3" && s.ProductCode == "ep") CurrentPageLine = 2;
}

void DocumentLayout::AddLinesPerPage(int n) {
    if (n == 0) n = 1;
    int& lines = LinesPerPage();
    lines = std::min(lines + n, 65);
}

void DocumentLayout::RestorePrinterPage() {
    Canvas& printer = engine_.surfaces().OutputDevice();
    printer.SetFontBold(false);
    printer.SetFontItalic(false);
    printer.SetScaleWidth(11400);
    printer.SetScaleHeight(16550);
}

void DocumentLayout::SetListIndentOffset() { ListIndentOffset = engine_.session().CompanyCode == "a3" ? 0 : 100; }

int DocumentLayout::NumberedParagraphRule(int flag) {
    const Session& s = engine_.session();
    if (s.CompanyCode == "d9" && answerAtEnd("D9NUM") == "-") flag = 1;
    if (is(s, "f4 d5 b5 h9 f7 b1 d2 a2 a1 b6 a4")) return 1;
    if (s.ProductCode == "wq" && (is(s, "a3 d4") || IsFirstGroupEdition(s))) return 1;
    if (s.CompanyCode == "a5") return 1;
    if (engine_.systemOptions().NumberingStyle == 6) return 1;
    return flag;
}

void DocumentLayout::ClearSigningSection() {
    SigningStartLine = 0;
    SigningStartMark = 0;
    SecondStartMark = 0;
    SigningBlockMoved = 0;
}

void DocumentLayout::SelectWillTypeFont() {
    const Session& s = engine_.session();
    SystemOptions& options = engine_.systemOptions();
    bool& allNumbers = engine_.layout().WillTypeStyleFlag;
    if (s.CompanyCode == "a8") options.NumberingStyle = 6;
    if (is(s, "c4 b4 c5 b9")) {
        allNumbers = true;
        options.NumberingStyle = 6;
    }
    if (is(s, "b5 d1 c1 c7 e2")) {
        allNumbers = false;
        for (const char* code : {"WILL1", "WILL2", "WILL3", "WILL4", "WILL5", "WILL6", "WILL7", "AND11A"})
            if (answerAtEnd(code) == "A") allNumbers = true;
        options.NumberingStyle = DefaultNumberingStyle;
        if (allNumbers && s.CompanyCode != "e2") options.NumberingStyle = 6;
    }
    if (s.CompanyCode == "b3") {
        const std::string profile = Trim(PrinterProfile);
        if (profile == "WP1" || profile == "WP2000" || profile == "WP5000" || profile == "WP6000")
            options.DocumentFontName = "Georgia";
        options.EditFontName = options.DocumentFontName;
    }
}

float DocumentLayout::ApplyBigPrintFontSize() {
    const Session& s = engine_.session();
    SystemOptions& options = engine_.systemOptions();
    DocumentTables& tables = engine_.document().tables();
    const std::string rowStyle = tables.Document.size() > 1 ? Trim(Left(tables.Document[1][1], 8)) : std::string{};
    const bool styled = rowStyle != "WP1" && !rowStyle.empty() && Trim(PrinterProfile) != "WP1";
    const bool a9pa = s.CompanyCode == "a9" && s.ProductCode == "pa" && FootReserveFixed == 0;
    float result = 0;
    if (styled && !FontOverride) {
        result = a9pa ? static_cast<float>(options.FontSize) : StyleFontSize;
    } else {
        LargePrintAnswer = answerAtEnd("BIGPRINT");
        if (s.CompanyCode == "g7") {
            if (options.FontSize < 13) options.FontSize = 13;
        } else if (LargePrintAnswer == "A") {
            options.FontSize = 12;
        } else if (LargePrintAnswer == "B") {
            options.FontSize = 14;
        }
        result = static_cast<float>(options.FontSize);
    }
    if (s.CompanyCode == "a3" && (s.ProductCode == "ep" || s.ProductCode == "pa")) {
        LargePrintMode = 1;
        options.FontSize = engine_.store().Look("ORFSIZE", "ANY") == "B" ? 12 : 10;
        result = static_cast<float>(options.FontSize);
    }
    if (options.FontSize == 0) options.FontSize = 10;
    if (result == 0) result = 10;
    Canvas& printer = engine_.surfaces().OutputDevice();
    if (printer.FontName() != options.DocumentFontName && printer.SetFontName(options.DocumentFontName) &&
        engine_.sessions().DocumentOpen) {
        for (int part = 0; part < 2; ++part)
            if (Canvas* picture = engine_.surfaces().Part(part);
                picture && !picture->SetFontName(options.DocumentFontName))
                break;
    }
    return result;
}

void DocumentLayout::SetLinesPerPage() {
    const Session& s = engine_.session();
    const std::string& e = s.CompanyCode;
    const std::string& product = s.ProductCode;
    AlternativeSpacing = false;
    int lines = 61;
    const auto look = [&](const char* code, const char* option = "") { return engine_.store().Look(code, option); };
    if (e == "a8")
        lines = 55;
    else if (e == "a1") {
        if (UnnumberedLayout)
            lines = 67;
        else {
            lines = 48;
            const int wanted = LayoutNumber(Val(Mid(look("DP7"), 3)));
            if (look("DP6") == "A" && wanted > 47 && wanted <= 70) lines = wanted;
        }
    } else if (is(s, "a6 a5 a9 a7 b6 a4 f1 f3 d8 b5 c4 c5 c9 f6 d7"))
        lines = 65;
    else if (e == "b2")
        lines = product == "pa" ? 70 : 65;
    else if (e == "c2") {
        lines = 65;
        if (product == "pa" && Mid(look("ANSYST"), 3) == "SA") lines = look("AAY1") == "B" ? 48 : 65;
    } else if (e == "a2") {
        lines = UnnumberedLayout ? 65 : (look("ANSIN7A", "ANY") == "A" ? 52 : 48);
    } else if (is(s, "a3 e2"))
        lines = product == "cm" ? 66 : (product == "pa" ? 60 : 55);
    else if (e == "b3")
        lines = 66;
    else if (is(s, "c7 c3 b8 c6")) {
        if (engine_.systemOptions().DiagonalLineMode == 1 && product == "wq" && Trim(PrinterProfile) == "WP1" &&
            engine_.crossReference().AccessCrossReference(3, "Alternative Spacing") == "On") {
            lines = 42;
            AlternativeSpacing = true;
        }
    }
    // Every layout divides page lines by it and keeps a foot reserve below it.
    assert(lines >= 30 && lines <= 70);
    LinesPerPage() = lines;
}

void DocumentLayout::ResetPrinterPage() {
    SystemOptions& options = engine_.systemOptions();
    Canvas& printer = engine_.surfaces().OutputDevice();
    if (!options.EditFontName.empty()) TrySetFontName(printer, options.EditFontName);
    engine_.fontHelpers().SetPrinterFontSize(ApplyBigPrintFontSize());
    printer.SetFontBold(false);
    printer.SetFontItalic(false);
    printer.SetScaleWidth(11400);
    printer.SetScaleHeight(16550);
    if (options.DocumentFontName.empty()) options.DocumentFontName = "Arial";
    if (engine_.sessions().DocumentOpen) {
        if (Canvas* view = engine_.surfaces().Part(0)) {
            TrySetFontName(*view, options.DocumentFontName);
            view->SetFontSize(ApplyBigPrintFontSize() * ViewScale);
        }
    }
    SetLinesPerPage();
    LinePitch = static_cast<int>(Int(16100.0 / LinesPerPage()));
}

}  // namespace torvaline
