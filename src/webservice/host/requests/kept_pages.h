// The question page last sent to each session, kept while nothing it was made of has changed,
// so that a session asking for its page again (a reload, a tab come back to, a browser that
// polls) is sent the same bytes without the page being built again.
//
// A page is kept only when building it changed nothing: no script ran, the answer store read
// nothing but its own cells, no template file was read, and the session's state after the
// request is the record its file held before it. It is sent again only while the session's
// state is still that record (the store, the session tables, the question table, the
// overview and the housekeeping values: the answers, the page position, the browser), the
// request asks for the same page in the same way (product, profile, scroll position, window
// statements, queue token, client end), the knowledge-base data files read are the versions
// read, and nothing has run on the engine since that may have changed what every page is
// made of: any request other than a plain page, a script, the console's upkeep, the settings
// editor or a knowledge-base reload forgets every kept page.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "foundation/kb/kb_file.h"
#include "store/cells/answer_store.h"
#include "webservice/host/console/service_settings.h"
#include "webservice/pages/question_page_state.h"

namespace torvaline {

class Engine;

// What a question page is asked for with, besides the session's state.
struct KeptPageRequest {
    PageRequest request;
    std::string target, posted;
    std::string productCode;  // the host's page product code
    int profileRow = 0;
    std::array<std::string, ProfileKeyCount> profile{};
    std::string edition, product, sessionId, shortListAddress, browserKind;
    int browserMode = 0, currentQuestion = 0, ofbSet = 0;
    bool operator==(const KeptPageRequest&) const = default;
};

// A page as it goes to the browser ("§" turned into "$", image paths in lower case), and
// whether its image paths could be lowered (an image reference without an end leaves them).
struct SentReplyForm {
    std::string bytes;
    bool imagePathsLowered = true;
};
// The reply in the form it goes out: its image paths lowered unless it is a PDF (a page whose
// image reference has no end is sent as built).
SentReplyForm ReplyWithImagePathsLowered(std::string reply);

// A kept page: as built, and as it was sent.
struct KeptPage {
    std::string built;
    SentReplyForm sent;
};

class KeptPages {
public:
    // Off, every page is built (tests hold the two ways to one page).
    bool Enabled = true;
    // On, a kept page is built all the same and the two compared: a difference is counted in
    // `Differences` and the built page is sent.
    bool Verify = false;
    // Pages found kept (sent without a build unless verifying), pages built, and kept pages
    // that differed from the page built.
    std::uint64_t Found = 0, Built = 0, Differences = 0;

    // Everything kept may be out of date.
    void ForgetAll() { ++epoch_; }
    void Forget(const std::string& id) { pages_.erase(id); }

    // The page kept for the session, when its state is still the record numbered `version`
    // (0: not known) and the request is the one it was kept for; null otherwise.
    const KeptPage* Find(const std::string& id, std::uint64_t version, const KeptPageRequest& request) const;

    // Around a page build: whether it ran only on what a kept page is checked against
    // (`Kept`), read something else (a computed value, a template file: `NotKept`), or ran a
    // script, which may have changed what any page is made of (`Unsettled`).
    enum class Build { Kept, NotKept, Unsettled };
    void BuildStarts(Engine& engine);
    [[nodiscard]] Build BuildEnded(Engine& engine);

    // A page built cleanly from the state numbered `version`, kept once the request's end
    // shows the state unchanged (`Confirm` with the number of the record then written and
    // the page in the form it is sent in).
    void Offer(const std::string& id, std::uint64_t version, KeptPageRequest request, const std::string& page);
    void Confirm(const std::string& id, std::uint64_t version, const SentReplyForm& sent);
    void Withdraw() { offered_.reset(); }

private:
    struct Page {
        std::uint64_t epoch = 0;
        std::uint64_t version = 0;
        KeptPageRequest request;
        KbFile::FilesSeen files;
        KeptPage page;
    };
    struct Offered {
        std::string id;
        Page page;
    };
    std::map<std::string, Page> pages_;
    std::uint64_t epoch_ = 1;
    std::optional<Offered> offered_;
    // What the build being watched started from.
    bool watching_ = false;
    StoreReadings readings_;
    KbFile::FilesSeen files_;
    std::uint64_t scriptRunsAtStart_ = 0, templateReadsAtStart_ = 0;
    int optionScriptRunsAtStart_ = 0;
};

}  // namespace torvaline
