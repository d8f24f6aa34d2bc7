// The posted answers of a question page: the input is what the browser posts after the
// page's check ("|NN:answer|NN:answer|..."), stored on the sample's first page; the next
// page is then built from the store it left. The reader keeps the current question, and
// each plain answer it reads is stored or refused with a line that names its place.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/session.h"
#include "foundation/text/text.h"
#include "fuzz/fuzz_web_session.h"
#include "questionnaire/flow/question_table.h"
#include "store/cells/answer_store.h"
#include "webservice/host/requests/posted_answers.h"
#include "webservice/host/service_session.h"

namespace {

using torvaline::Engine;

// The text after the first "|NN:" of place nn up to the next "|", without the browser's
// ">*" or ">" prefix; empty when the place is not posted.
std::string placeValue(const std::string& input, int nn) {
    const std::string marker =
        std::string("|") + static_cast<char>('0' + nn / 10) + static_cast<char>('0' + nn % 10) + ":";
    const std::size_t at = input.find(marker);
    if (at == std::string::npos) return {};
    const std::size_t from = at + marker.size();
    std::string value = input.substr(from, input.find('|', from) - from);
    if (value.starts_with(">*")) return value.substr(2);
    if (value.size() == 2 && value[0] == '>') return value.substr(1);
    return value;
}

std::string storeNameOfQuestion(Engine& engine, int question) {
    const int kept = engine.session().CurrentQuestion;
    engine.session().CurrentQuestion = question;
    std::string slot = torvaline::AccessQuestionTable(engine, 2, {});
    std::string op = "STORENAM2";
    std::string option;
    std::string name = engine.store().AccessStore(slot, op, option);
    engine.session().CurrentQuestion = kept;
    return name;
}

// Inputs whose answers the reader takes as they stand: no page check, pass-back, grid
// cells, escapes or own-field answers ("|NNIk:") that change or add to what is stored.
bool postsPlainAnswersOnly(const std::string& input) {
    for (const char* form : {"Quest=", "ServicePassBack=", "TableData=", "%", "["})
        if (input.find(form) != std::string::npos) return false;
    for (std::size_t bar = input.find('|'); bar != std::string::npos; bar = input.find('|', bar + 1))
        if (bar + 3 < input.size() && std::isdigit(static_cast<unsigned char>(input[bar + 1])) &&
            std::isdigit(static_cast<unsigned char>(input[bar + 2])) && input[bar + 3] == 'I')
            return false;
    return true;
}

bool plainWord(const std::string& value) {
    if (value.empty()) return false;
    for (const char c : value)
        if (!std::isalnum(static_cast<unsigned char>(c))) return false;
    return true;
}

// Each plain answer is in the store under its question's name, or a refused line names its
// place. A place whose question shares its name with another posted place is not checked:
// the later one wins.
bool everyAnswerStoredOrRefused(Engine& engine, const std::string& input, const std::vector<std::string>& refused) {
    if (!postsPlainAnswersOnly(input)) return true;
    const int first = engine.service().WebItemCount;
    std::vector<std::string> names(31);
    for (int nn = 1; nn <= 30; ++nn)
        if (!placeValue(input, nn).empty())
            names[static_cast<std::size_t>(nn)] = storeNameOfQuestion(engine, first + nn - 1);
    for (int nn = 1; nn <= 30; ++nn) {
        const std::string value = placeValue(input, nn);
        if (!plainWord(value)) continue;
        const std::string& name = names[static_cast<std::size_t>(nn)];
        int sharing = 0;
        for (const std::string& other : names) sharing += other == name ? 1 : 0;
        if (sharing > 1) continue;
        const std::string place =
            std::string("place ") + static_cast<char>('0' + nn / 10) + static_cast<char>('0' + nn % 10);
        bool named = false;
        for (const std::string& line : refused) named = named || line.find(place) != std::string::npos;
        if (named) continue;
        if (engine.store().Look(name, "ANY").find(value) == std::string::npos) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace torvaline;
    fuzz::FuzzWebSession web;
    if (!web.ready()) __builtin_trap();
    Engine& engine = web.engine();
    const std::string input = fuzz::InputText(data, size);
    (void)ComposedAnswerValue(engine, input);
    const int kept = engine.session().CurrentQuestion;
    std::string posted = "|Quest=" + std::to_string(engine.service().WebItemCount) + "|" + input;
    std::vector<std::string> refused;
    StorePostedAnswers(engine, posted, &refused);
    if (engine.session().CurrentQuestion != kept) __builtin_trap();
    if (!everyAnswerStoredOrRefused(engine, input, refused)) __builtin_trap();
    (void)web.serve(web.id() + "|IN|" + fuzz::StampNow(engine) + "|NX", web.id());
    return 0;
}
