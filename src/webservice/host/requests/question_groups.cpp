// The question groups loaded, reset to active for a page walk, and narrowed by each code met.
#include "webservice/host/requests/question_groups.h"

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/kb_file.h"
#include "foundation/text/text.h"
#include "webservice/host/service_session.h"

namespace torvaline {

namespace {

// Editions in which any question with a code matches its groups.
constexpr CodeList everyCodeMatchEditions = "a3";

}  // namespace

void QuestionGroups::Load(const std::string& first, const std::string& second) {
    lists_.assign(1, std::string());
    const std::string text = first + second;
    std::size_t position = 0;
    auto close = [&] {
        std::string& list = lists_.back();
        list = Replace(list + "+", " ", "");
    };
    bool full = false;
    while (position < text.size() && !full) {
        const std::size_t end = text.find("\r\n", position);
        if (end == std::string::npos) break;
        const std::size_t next = end + 2;
        if (next < text.size() && text[next] == '+') {
            const std::size_t lineEnd = text.find("\r\n", next);
            lists_.back() += text.substr(next, lineEnd == std::string::npos ? std::string::npos : lineEnd - next);
            position = lineEnd == std::string::npos ? text.size() : lineEnd;
        } else {
            close();
            full = static_cast<int>(lists_.size()) == MaxGroups;
            if (!full) lists_.emplace_back();
            position = next;
        }
    }
    if (!full) close();
    active_.assign(lists_.size(), 1);
}

void QuestionGroups::Reset() { active_.assign(lists_.size(), 1); }

bool QuestionGroups::Match(const std::string& code, const std::string& edition) {
    bool matched = false;
    const std::string find = "+" + code + "+";
    for (std::size_t k = 0; k < lists_.size(); ++k) {
        if (active_[k] != 1) continue;
        if (InStr(lists_[k], find) > 0)
            matched = true;
        else
            active_[k] = 0;
    }
    return matched || (CodeIsOneOf(edition, everyCodeMatchEditions) && !code.empty());
}

void LoadQuestionGroups(Engine& engine) {
    auto read = [&](const std::string& base) {
        const auto member = engine.kbFile().ReadKbMember(engine.kbFile().MakeKbFileName(base, "q"));
        return member ? *member : std::string();
    };
    engine.service().Groups.Load(read("group"), read("group2"));
}

void ResetQuestionGroups(Engine& engine) { engine.service().Groups.Reset(); }

bool MatchQuestionGroups(Engine& engine, const std::string& code) {
    return engine.service().Groups.Match(code, engine.session().CompanyCode);
}

}  // namespace torvaline
