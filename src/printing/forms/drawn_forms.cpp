// Drawn-form files: the file and its cache, the sections, the read pass that builds the
// item table and the draw pass with its page-level work (landscape switch, page number,
// edition d6's logo). The items themselves are drawn in form_items.cpp and form_text.cpp.
#include "printing/forms/drawn_forms.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>

#include "database/database_access.h"
#include "document/imaging/document_view.h"
#include "document/imaging/drawing_surfaces.h"
#include "document/imaging/font_helpers.h"
#include "document/imaging/printed_page.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_settings.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"
#include "printing/forms/form_items.h"
#include "printing/printing.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// The edition whose landscape forms print upright.
constexpr CodeList portraitOnlyEditions = "d7";
// The edition whose "lc" forms carry a line of their own in another font size.
constexpr CodeList lcFooterEditions = "e8";
constexpr CodeList lcFooterProducts = "lc";
// The edition whose first form page carries its logo, and whose D6QEFY overlay is not numbered.
constexpr CodeList logoFormEditions = "d6";

// Editions that draw their "pa" forms on the view part.
constexpr CodeList partDrawnPowerOfAttorneyEditions = "a5 a3";
// Editions that draw every form on the view part rather than the buffer.
constexpr CodeList partDrawnEditions = "d7 d6 e3 b5 a8 c4 b4 c5 b7 b3 c2";

// Editions with draft and copy variants of each form.
constexpr CodeList draftFormNumberEditions = "a9";

const char* const itemTypes[] = {"Tick",           "Landscape",       "BitMap",       "RectangleFrame",
                                 "SolidRectangle", "ShadedRectangle", "CircleFrame",  "ShadedCircle",
                                 "SolidCircle",    "RightAngleLine",  "OddAngleLine", "TextFrame",
                                 "DArrow",         "RArrow",          "LChamfa",      "Barcode"};

bool knownType(const std::string& type) {
    for (const char* known : itemTypes)
        if (type == known) return true;
    return false;
}

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

int hexPair(std::string_view text, std::size_t at) {
    int value = 0;
    for (std::size_t i = at; i < at + 2 && i < text.size() && isHex(text[i]); ++i)
        value = value * 16 + (text[i] <= '9' ? text[i] - '0' : (text[i] | 0x20) - 'a' + 10);
    return value;
}

bool validFormat(const std::string& format) {
    for (std::size_t i = 0; i < format.size() && i < 3; ++i)
        if (std::string_view("BIUbui").find(format[i]) == std::string_view::npos) return false;
    return true;
}

const std::string CrLf = "\r\n";

}  // namespace

std::string LastQuestionAnswer(Engine& engine, const std::string& name, const std::string& option) {
    Session& session = engine.session();
    const int saved = session.CurrentQuestion;
    session.CurrentQuestion = session.QuestionCount;
    std::string value = engine.store().Look(name, option);
    session.CurrentQuestion = saved;
    return value;
}

Colour ParseFormColour(std::string_view text) {
    return hexPair(text, 2) + 256 * hexPair(text, 4) + 65536 * hexPair(text, 6);
}

std::string MapFieldValue(const std::string& value, const std::string& list) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < list.size()) {
        const std::size_t comma = list.find(',', start);
        if (comma == std::string::npos) {
            pieces.push_back(list.substr(start));
            break;
        }
        pieces.push_back(list.substr(start, comma - start));
        start = comma + 1;
    }
    for (std::size_t i = 0; i < pieces.size(); ++i)
        if (pieces[i] == value) return i + 1 < pieces.size() ? pieces[i + 1] : std::string{};
    return value;
}

// The item table is made in full when the first item is read, not with the engine: most runs
// draw no form, and its two thousand items are most of what making the engine touches.
DrawnForms::DrawnForms(Engine& engine) : engine_(engine) {}

double DrawnForms::FormItemLeft(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < FormItemTable.size()
               ? FormItemTable[static_cast<std::size_t>(index)].left - offsetX_
               : -offsetX_;
}
double DrawnForms::FormItemTop(int index) const {
    return index >= 0 && static_cast<std::size_t>(index) < FormItemTable.size()
               ? FormItemTable[static_cast<std::size_t>(index)].top - offsetY_
               : -offsetY_;
}

void DrawnForms::DrawFormFile(std::string name, const std::string& key) {
    const Session& session = engine_.session();
    Printing& printing = engine_.printing();
    if (CodeIsOneOf(session.CompanyCode, draftFormNumberEditions) && name.size() >= 8) {
        // Edition a9 keeps its draft and copy variants 20 and 10 form numbers above the plain one.
        int n = static_cast<int>(Val(Mid(name, 6, 3)));
        if (n > 50 && n < 500 && printing.PrintAsDraft) n += 20;
        if (n > 50 && n < 500 && printing.PrintAsCopy) n += 10;
        char digits[8];
        std::snprintf(digits, sizeof digits, "%03d", n % 1000);
        name = Left(name, 5) + digits + Mid(name, 9);
    }
    FormFileName = name;
    FormSection.clear();
    if (name.empty()) {
        draw_form(1, 0);
        return;
    }
    // Only plain names: a name that leaves the data folder draws nothing.
    if (name.find_first_of("/\\:") != std::string::npos || name.find("..") != std::string::npos) return;
    const std::string path = session.NewDataPath + name;
    const std::filesystem::path file = engine_.paths().toHost(path);
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return;
    std::string withExtension = name;
    if (name.find('.') != std::string::npos) {
        if (LCase(Mid(name, 3, 3)) != "qef" || LCase(Right(name, 1)) != "f") return;
    } else {
        withExtension += ".qef";
    }
    FormFileNameExt = withExtension;
    const std::string cached = session.NewDataPath + withExtension;
    if (FormFileCache.path != cached) {
        std::ifstream in(engine_.paths().toHost(cached), std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (in.bad() || !in.is_open()) {
            for (int pass : {0, 1, 4}) draw_form(pass, 0);
            return;
        }
        ++FormFileReads;
        FormFileCache = {cached, std::move(content)};
    }
    std::string section = FormFileCache.content;
    if (!key.empty()) {
        const std::size_t at = section.find(key);
        if (at == std::string::npos) {
            section.clear();
        } else {
            const std::size_t end = section.find("\xDC\xDD<", at + 1);
            section = section.substr(at, end == std::string::npos ? std::string::npos : end - at);
        }
    }
    for (char& c : section) {
        if (c == '\xDC')
            c = '\r';
        else if (c == '\xDD')
            c = '\n';
        else if (c == '\xDE')
            c = ',';
    }
    FormSection = std::move(section);
    for (int pass : {0, 1, 4}) draw_form(pass, 0);
}

void DrawnForms::draw_form(int pass, int keepPosition) {
    Canvas& device = engine_.surfaces().OutputDevice();
    device.SetCurrentX(0);
    device.SetCurrentY(0);
    if (pass == 1)
        drawPass(keepPosition);
    else
        (void)readPass();  // a line that fails shows its own "Item Error"
}

void DrawnForms::itemError(const std::string& prompt) { engine_.messages().ShowMessage("Item Error", prompt, 0); }

bool DrawnForms::readPass() {
    FormItemCount = 0;
    const std::string& section = FormSection;
    const std::string& stopLine = engine_.printing().FormStopLine;
    const bool trace = engine_.database().settings.ShowSqlTrace == 1;
    std::size_t start = 0;
    while (start <= section.size()) {
        std::size_t end = section.find("\r\n", start);
        if (end == std::string::npos) end = section.size();
        const std::string line = section.substr(start, end - start);
        start = end + 2;
        const std::string trimmed = Trim(line);
        if (trimmed.empty()) continue;
        if (trimmed[0] == '<') {
            if (!stopLine.empty() && stopLine == trimmed) break;
            continue;
        }
        if (FormItemCount >= FormItemCapacity) {
            itemError("Too Many Items" + CrLf + "A section holds at most " + std::to_string(FormItemCapacity) +
                      " items");
            return false;
        }
        // Made once in full, so no item a pass holds ever moves.
        if (FormItemTable.empty()) FormItemTable.resize(FormItemCapacity + 1);
        ++FormItemCount;
        FormItem& item = FormItemTable[static_cast<std::size_t>(FormItemCount)];
        if (trace) {
            std::ofstream log(engine_.paths().homeFolder() / "Form.Log", std::ios::app | std::ios::binary);
            log << line << "  -->\r\n";
        }
        const std::size_t blank = line.find(' ');
        item.type = blank == std::string::npos ? line : line.substr(0, blank);
        if (!knownType(item.type)) {
            itemError("Invalid Item Type Description" + CrLf + item.type);
            --FormItemCount;
            return false;
        }
        if (item.type == "Landscape") continue;
        // The fourteen parameters; each but the last must end at a comma.
        std::size_t from = blank + 1;
        bool complete = true;
        auto next = [&](const std::string& missing, bool withLine = false) -> std::string {
            const std::size_t comma = line.find(',', from);
            if (comma == std::string::npos) {
                itemError("Invalid Number of Parameters" + CrLf + missing + (withLine ? CrLf + line : std::string{}));
                complete = false;
                return {};
            }
            std::string value = line.substr(from, comma - from);
            from = comma + 1;
            return value;
        };
        auto number = [](const std::string& text) { return Val(text); };
        struct Step {
            const char* missing;
            std::function<void(const std::string&)> keep;
        };
        const Step steps[] = {
            {"Expected Top Position", [&](const std::string& v) { item.left = number(v); }},
            {"Expected Item Width", [&](const std::string& v) { item.top = number(v); }},
            {"Expected Item Height", [&](const std::string& v) { item.width = static_cast<float>(number(v)); }},
            {"Expected Font Name", [&](const std::string& v) { item.height = static_cast<float>(number(v)); }},
            {"Expected Font Size", [&](const std::string& v) { item.fontName = v; }},
            {"Expected Justification Code",
             [&](const std::string& v) { item.fontSize = static_cast<float>(number(v)); }},
            {"Expected Justification Code", [&](const std::string& v) { item.justification = v; }},
            {"Expected Formatting Code", [&](const std::string& v) { item.format = v; }},
            {"Expected Radius", [&](const std::string& v) { item.radius = static_cast<float>(number(v)); }},
            {"Expected Draw Colour", [&](const std::string& v) { item.reserved = static_cast<float>(number(v)); }},
            {"Expected Fill Colour", [&](const std::string& v) { item.drawColour = v; }},
            {"Expected Fill Colour", [&](const std::string& v) { item.fillColour = v; }},
            {"Expected Image Spec", [&](const std::string& v) { item.imageName = v; }},
        };
        for (std::size_t n = 0; n < std::size(steps); ++n) {
            const std::string value = next(steps[n].missing, n == 0);
            if (!complete) {
                // Only the items before the faulty line are drawn.
                --FormItemCount;
                return false;
            }
            steps[n].keep(value);
            if (n == 7 && !validFormat(item.format)) {
                itemError("Invalid Format Code" + CrLf + "Valid Codes: B,U,I,b,u or i");
                --FormItemCount;
                return false;
            }
        }
        item.text = line.substr(std::min(from, line.size()));
        if (item.imageName.find('$') != std::string::npos) item.imageName = Trim(SubstituteFormFields(item.imageName));
        item.text = SubstituteFormFields(item.text);
    }
    return true;
}

Canvas& DrawnForms::ScreenTarget() {
    const Session& s = engine_.session();
    const std::string& edition = s.CompanyCode;
    DrawingSurfaces& surfaces = engine_.surfaces();
    DocumentView& view = engine_.documentView();
    const bool onPart =
        engine_.printing().DocumentViewMode() == 2 || LandscapePage == 1 ||
        (CodeIsOneOf(edition, partDrawnPowerOfAttorneyEditions) && CodeIsOneOf(s.ProductCode, AttorneyProducts)) ||
        CodeIsOneOf(edition, partDrawnEditions) || s.CompanyType == "council" ||
        engine_.printing().printer().PaperSize == 27;
    if (onPart) {
        Canvas* part = surfaces.Part(view.ColumnParity);
        if (part) return *part;
    }
    return surfaces.darea();
}

bool DrawnForms::attempt(const std::function<void()>& step) {
    Printing& printing = engine_.printing();
    const bool printingNow = printing.PrintingActive() == 1;
    for (int tries = 0;; ++tries) {
        const int number = RunPrinterStep(step);
        if (number == 0) return true;
        if (printingNow) {
            if (printing.AskPrinterError(number, "draw_form")) continue;
            printing.PrintAborted() = true;
            return false;
        }
        // On screen a failing step is tried once more, then the item is left out.
        if (tries >= 1) return true;
    }
}

void DrawnForms::drawPass(int keepPosition) {
    const Session& s = engine_.session();
    const std::string& edition = s.CompanyCode;
    Printing& printing = engine_.printing();
    PrintOutput& output = printing.output();
    Canvas& device = engine_.surfaces().OutputDevice();
    const bool printingNow = printing.PrintingActive() == 1;
    Canvas& screen = ScreenTarget();
    if (&screen != &engine_.surfaces().darea()) {
        DocumentView& view = engine_.documentView();
        view.Parts[0].height = view.Parts[1].height = 16550 * 0.74 * ViewZoom;
    }
    Canvas& target = printingNow ? device : screen;
    FormTop = 99999;
    FormBottom = FormShapeBottom = 0;
    offsetX_ = offsetY_ = 0;
    if (printingNow) {
        if (!attempt([&] {
                output.SetPrinterTransparent();
                offsetX_ = offsetY_ = 0.5;
                device.SetDrawWidth(1);
                device.SetFillStyle(FillStyleSolid);
                device.SetDrawMode(DrawModeCopyPen);
                device.SetDrawStyle(DrawStyleSolid);
                penFactor_ = device.TwipsPerPixelX() / 4.8;
                if (FormItemCount >= 1 && FormItemTable[1].type == "Landscape" &&
                    !CodeIsOneOf(edition, portraitOnlyEditions)) {
                    // The page turns within the job: ending the job here would finish the
                    // PDF or the spool with the run's later pages still to come.
                    printing.SetPrinterOrientation(2);
                    output.SetPrinterTransparent();
                    device.SetScaleWidth(16550);
                    device.SetScaleHeight(11400);
                    penFactor_ = device.TwipsPerPixelX() / 4.8;
                }
                output.PrintTextOut(2, " ", true);
                if (CodeIsOneOf(edition, lcFooterEditions) && CodeIsOneOf(s.ProductCode, lcFooterProducts)) {
                    const double kept = device.FontSize();
                    device.SetCurrentX(100);
                    device.SetCurrentY(device.ScaleHeight() - 200);
                    device.SetFontSize(7);
                    if (s.CurrentFileName.find('.') != std::string::npos) {
                        const std::string reference =
                            "Application Reference: " + Left(s.CurrentFileName, InStr(s.CurrentFileName, ".") - 1);
                        device.SetCurrentX((device.ScaleWidth() - device.TextWidth(reference)) / 2);
                        output.PrintTextOut(2, reference, true);
                    }
                    device.SetFontSize(kept);
                }
            }))
            return;
    }
    (void)keepPosition;  // the picture's left is the window's: the model keeps no left
    FormItemPainter painter(engine_, *this, target, printingNow, penFactor_, offsetX_, offsetY_);
    const int items = std::min(FormItemCount, static_cast<int>(FormItemTable.size()) - 1);
    for (int index = 1; index <= items && !printing.PrintAborted(); ++index) {
        const FormItem& item = FormItemTable[static_cast<std::size_t>(index)];
        const double left = FormItemLeft(index), top = FormItemTop(index);
        if (left + item.width < 0 || top + item.height < 0 || left > 1000 || top > 1000) continue;
        if (!attempt([&] { painter.draw(index, item); })) return;
    }
    if (!attempt([&] {
            if (engine_.productSettings().AutoNumbering &&
                !(printingNow && CodeIsOneOf(edition, logoFormEditions) && OverlayFormName == "D6QEFY"))
                pageNumber(target, printingNow);
            if (printingNow) {
                device.SetForeColor(ColourBlack);
                device.SetFillColor(ColourBlack);
                device.SetDrawStyle(DrawStyleSolid);
                device.SetDrawMode(DrawModeCopyPen);
                device.SetDrawWidth(1);
                device.SetFillStyle(FillStyleTransparent);
                (void)device.SetFontName("Courier New");
                engine_.fontHelpers().SetPrinterFontSize(10);
            }
            if (CodeIsOneOf(edition, logoFormEditions) && FormMeasureMode != -1 &&
                FormFileNameExt.find("001") != std::string::npos)
                d6Logo(target, printingNow);
        }))
        return;
}

void DrawnForms::pageNumber(Canvas& target, bool printingNow) {
    const ProductSettings& settings = engine_.productSettings();
    const std::string& text = engine_.printing().painter().PageNumberText;
    const bool council = engine_.session().CompanyType == "council";
    (void)target.SetFontName(settings.PageNumberFontName);
    const double size = Val(settings.PageNumberFontSize);
    target.SetFontSize(printingNow ? size : size * 0.6);
    target.SetFontBold(false);
    target.SetFontItalic(false);
    target.SetFontUnderline(false);
    target.SetFontStrikethru(false);
    if (settings.PageNumberPosition == "Top")
        target.SetCurrentY(75);
    else
        target.SetCurrentY(target.ScaleHeight() - (printingNow && council ? 25 : 375) - target.TextHeight(text));
    const std::string& justification = settings.PageNumberJustification;
    if (justification == "Left")
        target.SetCurrentX(75);
    else if (justification == "Right")
        target.SetCurrentX(target.ScaleWidth() - 475 - target.TextWidth(text));
    else if (justification == "Centre")
        target.SetCurrentX((target.ScaleWidth() - target.TextWidth(text)) / 2);
    auto print = [&](const std::string& words) {
        if (printingNow)
            engine_.printing().output().PrintTextOut(2, words, true);
        else
            target.Print(words, true);
    };
    print(text);
    if (council) {
        target.SetCurrentX(300);
        if (printingNow) target.SetFontSize(6);
        print(FormFileName);
    }
}

void DrawnForms::d6Logo(Canvas& target, bool printingNow) {
    const std::string logo = Mid(LastQuestionAnswer(engine_, "ANSYLOG", "ANY"), 3);
    const std::filesystem::path file = SafeDataFile(engine_, logo);
    if (file.empty()) return;
    Canvas& picture = engine_.surfaces().PrintBMP();
    if (!picture.LoadPicture(file)) return;
    double w = picture.Width(), h = picture.Height();
    FitInto(w, h, 3500, 2900);
    const double zoom = printingNow ? 1 : ViewZoom;
    target.PaintPicture(
        picture, {target.ScaleWidth() / 2 - w / 2, 13800, w * zoom, h * zoom},
        {0, 0, picture.Width() / picture.TwipsPerPixelX(), picture.Height() / picture.TwipsPerPixelY()});
}

}  // namespace torvaline
