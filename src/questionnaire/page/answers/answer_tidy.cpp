#include "questionnaire/page/answers/answer_tidy.h"

#include <array>
#include <string_view>

#include "engine/engine.h"
#include "foundation/config/editions.h"

namespace torvaline {

namespace {

constexpr std::array<std::string_view, 5> AddressFields = {"ADDA", "ADDB", "ADDC", "ADDD", "ADDE"};

bool keepsInnerBlanks(const Session& session, const std::string& name) {
    if (session.CompanyCode == "b1" && session.ProductCode == "d8") return true;
    if (!IsListedCode("a9 c2 b2 a7", session.CompanyCode)) return false;
    for (std::string_view field : AddressFields)
        if (name.find(field) != std::string::npos) return true;
    return false;
}

}  // namespace

std::string TidyAnswerText(const Session& session, const std::string& text, const std::string& name) {
    std::string tidy = text;
    while (!tidy.empty() && tidy.back() == ' ') tidy.pop_back();
    if (keepsInnerBlanks(session, name)) return tidy;
    const std::size_t start = tidy.find_first_not_of(' ');
    if (start == std::string::npos) return tidy;
    for (std::size_t at = tidy.find("  ", start); at != std::string::npos; at = tidy.find("  ", at)) tidy.erase(at, 1);
    return tidy;
}

std::string TidyAnswerText(Engine& engine, const std::string& text, const std::string& name) {
    return TidyAnswerText(engine.session(), text, name);
}

}  // namespace torvaline
