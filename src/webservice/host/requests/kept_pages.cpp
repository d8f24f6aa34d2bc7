// The kept pages: a build watched (store readings, data files opened, scripts run), its page
// offered and then confirmed into the table, and found only for the same version and request.
#include "webservice/host/requests/kept_pages.h"

#include <utility>

#include "engine/engine.h"
#include "foundation/text/text.h"
#include "questionnaire/presentation/question_presentation.h"
#include "script/interpreter/script_interpreter.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/markup_html.h"

namespace torvaline {

SentReplyForm ReplyWithImagePathsLowered(std::string reply) {
    const bool lowered = Left(reply, 4) == "%PDF" || LowerCaseImagePathsInPlace(reply);
    return {std::move(reply), lowered};
}

namespace {

// More kept pages than a service has slots means sessions ended without a word.
constexpr std::size_t KeptPageLimit = 256;

}  // namespace

const KeptPage* KeptPages::Find(const std::string& id, std::uint64_t version, const KeptPageRequest& request) const {
    if (!Enabled || version == 0) return nullptr;
    const auto found = pages_.find(id);
    if (found == pages_.end()) return nullptr;
    const Page& page = found->second;
    if (page.epoch != epoch_ || page.version != version || page.request != request || !KbFile::StillAsSeen(page.files))
        return nullptr;
    return &page.page;
}

void KeptPages::BuildStarts(Engine& engine) {
    watching_ = true;
    readings_.Clear();
    files_.Clear();
    engine.store().cells().WatchReadings(&readings_);
    engine.kbFile().WatchOpens(&files_);
    scriptRunsAtStart_ = engine.scripts().Runs;
    optionScriptRunsAtStart_ = engine.presentation().OptionScriptRuns;
    templateReadsAtStart_ = engine.service().Pages.TemplateReads;
}

KeptPages::Build KeptPages::BuildEnded(Engine& engine) {
    if (!watching_) return Build::Unsettled;
    watching_ = false;
    StoreCells& cells = engine.store().cells();
    KbFile& kb = engine.kbFile();
    // Another watch started inside the build ended this one: what was read after is not known.
    const bool watchedThrough = cells.WatchedReadings() == &readings_ && kb.WatchedOpens() == &files_;
    if (cells.WatchedReadings() == &readings_) cells.WatchReadings(nullptr);
    if (kb.WatchedOpens() == &files_) kb.WatchOpens(nullptr);
    if (engine.scripts().Runs != scriptRunsAtStart_ ||
        engine.presentation().OptionScriptRuns != optionScriptRunsAtStart_)
        return Build::Unsettled;
    if (!watchedThrough || readings_.opaque || engine.service().Pages.TemplateReads != templateReadsAtStart_)
        return Build::NotKept;
    return Build::Kept;
}

void KeptPages::Offer(const std::string& id, std::uint64_t version, KeptPageRequest request, const std::string& page) {
    offered_.reset();
    if (!Enabled || version == 0 || id.empty()) return;
    offered_.emplace(Offered{id, Page{epoch_, version, std::move(request), files_, KeptPage{page, {}}}});
}

void KeptPages::Confirm(const std::string& id, std::uint64_t version, const SentReplyForm& sent) {
    if (!offered_) return;
    Offered offered = std::move(*offered_);
    offered_.reset();
    if (offered.id != id || offered.page.version != version || offered.page.epoch != epoch_) return;
    if (pages_.size() >= KeptPageLimit && !pages_.contains(id)) pages_.clear();
    offered.page.page.sent = sent;
    pages_.insert_or_assign(id, std::move(offered.page));
}

}  // namespace torvaline
