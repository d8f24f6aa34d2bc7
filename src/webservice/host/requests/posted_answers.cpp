// StorePostedAnswers: the page check, pass-backs, grid cells, then each place's value decoded,
// checked against its question's kind and width, and stored or refused.
#include "webservice/host/requests/posted_answers.h"

#include <algorithm>
#include <array>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/question_index.h"
#include "foundation/text/dates.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/page/page_model.h"
#include "questionnaire/presentation/answers/answer_items.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/strips/strip_build.h"
#include "questionnaire/presentation/strips/strip_cells.h"
#include "script/commands/store/pop_store.h"
#include "store/cells/answer_store.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/question_page.h"

namespace torvaline {

namespace {

// Editions whose "cq" answers are counted by quotes.
constexpr CodeList cqQuoteEditions = "e1";
constexpr CodeList cqQuoteProducts = "cq";

constexpr const char* UnansweredMark = "?........?";
constexpr const char* NotApplicableTexts[] = {"N/a",       "To be supplied", "No Doctor",
                                              "Not known", "Date not known", "To be produced later"};

// What the items of a question allow: its text fields and their widest width, its choice
// letters, whether it is a grid.
struct QuestionKind {
    int fieldWidth = 0;  // 0: no text field
    std::string letters;
    bool grid = false;
    bool date = false;  // its field asks for a date (its mask "DD/MM/YYYY")
};

// The width of a field item: the number after "*x", or the run from the "*" to the next
// blank (or the end).
int fieldWidthOf(const std::string& text) {
    const int star = InStr(text, "*");
    if (star == 0) return 0;
    if (Mid(text, star + 1, 1) == "x") return static_cast<int>(Val(Mid(text, star + 2)));
    const int blank = InStr(text, " ", star);
    return blank > 0 ? blank - star : static_cast<int>(text.size()) - star + 1;
}

// A page place (01 to 30) as the posted text writes it: two digits.
std::string placeText(int place) { return ZeroPadded(place, 2); }

// Lays out question `question` of the table without drawing, for its items.
void loadQuestion(Engine& engine, int question) { BuildQuestionStrip(engine, 1, question, 0, 0, 0, 0, 0, 2); }

QuestionKind kindOf(Engine& engine, int question) {
    loadQuestion(engine, question);
    const BrowserExport& e = engine.presentation().Export;
    QuestionKind kind;
    kind.grid = e.ExportQuestionText == "TABLE";
    for (int k = 1; k <= std::min(e.ExportItemCount, MaxItems); ++k) {
        const std::string& text = e.ExportItemTexts[static_cast<std::size_t>(k)];
        const std::string& letter = e.ExportItemLetters[static_cast<std::size_t>(k)];
        if (InStr(text, "*") > 0) {
            kind.fieldWidth = std::max(kind.fieldWidth, fieldWidthOf(text));
            // The presentation keeps a field's "(DD/MM/YYYY)" as the item's mask.
            const auto& masks = engine.presentation().Definition.ItemMasks;
            kind.date = kind.date || (static_cast<std::size_t>(k) < masks.size() &&
                                      masks[static_cast<std::size_t>(k)] == "DD/MM/YYYY");
        } else if (letter.size() == 1 && letter[0] >= 'A' && letter[0] <= 'Z') {
            kind.letters += letter;
        }
    }
    return kind;
}

// The browser's own prefix on a value is dropped: the store form is the server's.
std::string withoutPrefix(const std::string& value) {
    if (value.starts_with(">*")) return value.substr(2);
    if (value.size() == 2 && value[0] == '>') return value.substr(1);
    return value;
}

bool isNotApplicableText(const std::string& text) {
    if (UCase(text) == "N/A") return true;
    return std::ranges::any_of(NotApplicableTexts, [&](const char* word) { return text == word; });
}

std::string storeNameOf(Engine& engine) {
    std::string slot = AccessQuestionTable(engine, 2, {});
    std::string op = "STORENAM2";
    std::string option;
    return engine.store().AccessStore(slot, op, option);
}

void refuse(std::vector<std::string>* refused, const std::string& line) {
    if (refused) refused->push_back(line);
}

void refuseLong(std::vector<std::string>* refused, std::vector<std::string>* notices, int place, int width) {
    refuse(refused, "answer refused: place " + placeText(place) + " is longer than its field");
    if (notices)
        notices->push_back("An answer was longer than its field allows (" + std::to_string(width) +
                           " characters) and was not kept. Please shorten it and try again.");
}

// A date that is no day of the calendar (31/02/1960) or not written day first: not kept, and
// the page says so. The answer is repeated only when it holds nothing but date characters,
// since the notice goes into the page's script.
void refuseDate(std::vector<std::string>* refused, std::vector<std::string>* notices, int place,
                const std::string& value) {
    refuse(refused, "answer refused: place " + placeText(place) + " is no date");
    if (!notices) return;
    const bool plain = value.find_first_not_of("0123456789/-. ") == std::string::npos;
    notices->push_back((plain ? value : std::string("The answer")) +
                       " is not a date: it was not kept. Please give the date as DD/MM/YYYY, for example 05/07/1962.");
}

// The answers "|" nn "I" k ":" of the fields of place nn's question that keep their own
// store (its later fields, such as the town and postcode of an address): each is written
// under its field's cell. The question's definition is the one just laid out.
int storeOwnFields(Engine& engine, const std::string& posted, int nn, std::vector<std::string>* refused,
                   std::vector<std::string>* notices) {
    AnswerStore& store = engine.store();
    const QuestionDefinition& d = engine.presentation().Definition;
    int changed = 0;
    for (int k = 1; k <= std::min(d.ItemCount, MaxItems); ++k) {
        const std::string cell = FieldStoreCell(engine, k);
        if (cell.empty()) continue;
        const std::string marker = '|' + placeText(nn).append("I").append(std::to_string(k)).append(":");
        const int at = InStr(posted, marker);
        if (at == 0) continue;
        const int from = at + static_cast<int>(marker.size());
        const int end = InStr(posted, "|", from);
        const std::string value =
            Replace(withoutPrefix(end > 0 ? Mid(posted, from, end - from) : Mid(posted, from)), "[PIPE]", "|");
        const int width = fieldWidthOf(d.AnswerChoices[static_cast<std::size_t>(k)]);
        if (width > 0 && static_cast<int>(value.size()) > width) {
            refuseLong(refused, notices, nn, width);
            continue;
        }
        const std::string stored = store.Look(cell, "ANY");
        std::string answer = ">*" + value;
        if (value.empty()) {
            // A cleared field makes it open again; one never answered stays as it was.
            if (stored.empty() || InStr(stored, "?.") > 0) continue;
            answer = std::string(">*") + UnansweredMark;
        }
        if (answer == stored) continue;
        store.Write("TMPSTSRQ", "1");
        store.Write(cell, answer);
        changed = 1;
    }
    return changed;
}

}  // namespace

std::string DecodePostedText(std::string_view text) {
    // One pass: a "%" the client wrote as "[PCT]" never joins the characters after it into
    // an escape, so a typed "%20" stays as typed.
    std::string out;
    out.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        if (text.substr(at, 3) == "%20") {
            out += ' ';
            at += 3;
        } else if (text.substr(at, 5) == "[PCT]") {
            out += '%';
            at += 5;
        } else {
            out += text[at++];
        }
    }
    return out;
}

std::string ComposedAnswerValue(Engine& engine, const std::string& posted) {
    const BrowserExport& e = engine.presentation().Export;
    std::string naLetter;
    std::string freeLetter;
    int width = 0;
    for (int k = 1; k <= std::min(e.ExportItemCount, 10); ++k) {
        const std::string& text = e.ExportItemTexts[static_cast<std::size_t>(k)];
        const std::string& letter = e.ExportItemLetters[static_cast<std::size_t>(k)];
        if (isNotApplicableText(text)) naLetter = letter;
        if (const int star = InStr(text, "*"); star > 0) {
            freeLetter = letter;
            width = fieldWidthOf(text);
        }
    }
    if (!posted.empty()) return ">" + freeLetter + posted;
    if (naLetter.empty() && !freeLetter.empty()) return ">" + freeLetter + Left(UnansweredMark, width);
    return ">" + naLetter;
}

void StorePostedAnswers(Engine& engine, std::string& posted, std::vector<std::string>* refused,
                        std::vector<std::string>* notices) {
    Session& session = engine.session();
    ServiceSession& service = engine.service();
    AnswerStore& store = engine.store();
    const int kept = session.CurrentQuestion;
    int changed = 0;

    // Answers of an older page are not this page's.
    if (const int quest = InStr(posted, "|Quest="); quest > 0) {
        const int end = InStr(posted, "|", quest + 7);
        const int number =
            static_cast<int>(Val(end > 0 ? Mid(posted, quest + 7, end - quest - 7) : Mid(posted, quest + 7)));
        posted = end > 0 ? Mid(posted, end + 1) : std::string();
        if (number != service.WebItemCount) {
            refuse(refused, "answers of question " + std::to_string(number) + " refused: the page starts at " +
                                std::to_string(service.WebItemCount));
            session.CurrentQuestion = kept;
            return;
        }
    }
    if (const int pass = InStr(posted, "ServicePassBack="); pass > 0) {
        const std::string selection = Replace(Mid(posted, pass + 16), "[PCT]", "%");
        // Each text holds its comma, so each is written.
        (void)PopStore(engine, "-ZSUPSEL," + Mid(selection, 2, 1));
        (void)PopStore(engine, "-ZBNDSEL," + Mid(selection, 3, 1));
        (void)PopStore(engine, "-ZSTRSEL," + Mid(selection, 4, 1));
        (void)PopStore(engine, "-OS2PAY," + Mid(selection, 6));
        session.CurrentQuestion = kept;
        return;
    }
    posted = DecodePostedText(posted);
    if (const int table = InStr(posted, "TableData="); table > 0) {
        const std::string cells = Mid(posted, table + 10);
        posted = Left(posted, table - 1);
        StorePostedGridCells(engine, cells, refused);
    }
    if (posted.empty()) {
        session.CurrentQuestion = kept;
        return;
    }

    for (int nn = 1; nn <= 30; ++nn) {
        const std::string marker = '|' + placeText(nn).append(":");
        const int at = InStr(posted, marker);
        if (at == 0) continue;
        const int end = InStr(posted, "|", at + 4);
        std::string value = end > 0 ? Mid(posted, at + 4, end - at - 4) : Mid(posted, at + 4);
        value = Replace(withoutPrefix(value), "[PIPE]", "|");
        const int question = service.WebItemCount + nn - 1;
        if (question > service.PageLastQuestion || question >= session.QuestionCount + 1) {
            refuse(refused, "answer refused: place " + placeText(nn) + " is beyond the page");
            continue;
        }
        session.CurrentQuestion = question;
        const std::string name = storeNameOf(engine);
        const bool composed = Left(engine.questionIndex().GetAnswerIndexEntry(0, 5, UCase(Left(name, 8))), 1) == "*";
        session.CurrentQuestion = question + 1;
        service.LastPostedPrevious = store.Look(name);
        service.LastPostedNextLocation = DecodeNumber2(AccessQuestionTable(engine, 7, {}));
        session.CurrentQuestion = question;

        const QuestionKind kind = kindOf(engine, question);
        if (storeOwnFields(engine, posted, nn, refused, notices) != 0) changed = question;
        const std::string stored = store.Look(name);
        std::string answer;
        if (kind.date && !value.empty() && engine.dates().CheckDateAnswer(value, "BADDATE") == 0) {
            refuseDate(refused, notices, nn, value);
            continue;
        }
        if (composed) {
            if (kind.fieldWidth > 0 && static_cast<int>(value.size()) > kind.fieldWidth) {
                refuseLong(refused, notices, nn, kind.fieldWidth);
                continue;
            }
            answer = ComposedAnswerValue(engine, value);
        } else if (kind.fieldWidth > 0) {
            if (static_cast<int>(value.size()) > kind.fieldWidth) {
                refuseLong(refused, notices, nn, kind.fieldWidth);
                continue;
            }
            if (value.empty()) {
                // A cleared field makes the question unanswered again.
                if (InStr(stored, "?.") > 0) continue;
                answer = std::string(">*") + UnansweredMark;
            } else {
                answer = ">*" + value;
            }
        } else {
            if (value.empty()) continue;
            if (value.size() != 1 || kind.letters.find(value[0]) == std::string::npos) {
                refuse(refused, "answer refused: place " + placeText(nn) + " has no item " + Left(value, 8));
                continue;
            }
            answer = value;
        }
        if (answer == stored) continue;
        changed = question;
        store.Write("TMPSTSRQ", "1");
        store.Write(name, answer);
    }

    if (CodeIsOneOf(session.CompanyCode, cqQuoteEditions) &&
        CodeIsOneOf(service.Pages.Request.PageProductCode, cqQuoteProducts) && changed > 0) {
        int quote = 0;
        for (int n = 1; n <= session.QuestionCount; ++n) {
            session.CurrentQuestion = n;
            if (AccessQuestionTable(engine, 1, {}) == "QX0     ") quote = n;
        }
        if (quote > changed) {
            store.Write("TMPSTQOK", "");
            store.Write("AQX1    ", "");
        }
    }
    session.CurrentQuestion = kept;
}

}  // namespace torvaline
