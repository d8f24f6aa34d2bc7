// The document chooser's model: the product's forms or the power-of-attorney documents listed
// and sorted, the choice made, and the answer left in PendingAction.
#include "session/dialogs/document_chooser.h"

#include <algorithm>

#include "document/assembly/document_assembly.h"
#include "document/imaging/document_view.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/config/product_catalogue.h"
#include "foundation/system/file_helpers.h"
#include "foundation/text/text.h"
#include "printing/forms/form_pages.h"
#include "printing/printing.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// The edition whose chosen documents open in document view mode 1.
constexpr CodeList documentViewEditions = "vktb2";

// Editions with the two enduring powers of attorney (property, personal care and welfare).
constexpr CodeList enduringAttorneyEditions = "a5";

struct PowerOfAttorneyDocument {
    const char* answer;
    const char* text;
    const char* profile;
};
// The documents a power of attorney can ask for, the answer that asks for each and the
// profile that produces it.
constexpr PowerOfAttorneyDocument PowerOfAttorneyDocuments[] = {
    {"ATP3", "EPAF - Financial EPA", "WP5000  "},
    {"ATP4", "EPAM - Medical EPA", "WP6000  "},
    {"ATP5", "EPAG - Appointment of Guardian", "WP8000  "},
    {"ATP2", "EPAR - Revocation of Guardian", "WP7000  "},
};

bool answeredA(Engine& engine, const std::string& name) { return engine.store().Look(name, "ANY") == "A"; }

// The entries the chooser reads: the document view's DOCIDS list once it has made one,
// else the forms start-up read; up to the first empty entry.
std::vector<std::string> documentEntries(Engine& engine) {
    const QuestionnaireSessions& sessions = engine.sessions();
    std::vector<std::string> found;
    auto take = [&](const auto& list, std::size_t last) {
        for (std::size_t i = 1; i <= last && i < list.size() && !list[i].empty(); ++i) found.push_back(list[i]);
    };
    if (sessions.DocumentListSet)
        take(sessions.DocumentList, 20);
    else
        take(engine.catalogue().FormList, 20);
    return found;
}

// A form document is listed when one of its page files lies in the knowledge-base folder.
bool hasFormFile(Engine& engine, const std::string& entry) {
    const Session& session = engine.session();
    const std::string pattern = Left(entry, 5) + "*." + session.ProductCode + "f";
    return !FilesMatching(engine.paths().toHost(session.NewDataPath), pattern).empty();
}

}  // namespace

std::vector<std::string> PowerOfAttorneyChoices(Engine& engine) {
    if (CodeIsOneOf(engine.session().CompanyCode, enduringAttorneyEditions))
        return {"EPA - Property", "EPA - Personal Care and Welfare"};
    std::vector<std::string> offered;
    for (const PowerOfAttorneyDocument& document : PowerOfAttorneyDocuments)
        if (answeredA(engine, document.answer)) offered.emplace_back(document.text);
    return offered;
}

OpenSelectWindow::OpenSelectWindow(Engine& engine) : engine_(engine) {
    Session& session = engine.session();
    mode = session.PendingAction;
    if (mode == "EPA") {
        caption = "Select EPA";
        fillPowerOfAttorneyDocuments();
    } else {
        caption = "Select Form";
        fillForms();
    }
    session.MarkCancelled();
}

void OpenSelectWindow::fillForms() {
    for (const std::string& entry : documentEntries(engine_))
        if (Mid(entry, 3, 3) == "REP" || entry.starts_with("EPA -") || hasFormFile(engine_, entry))
            entries.push_back(entry);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const std::string& a, const std::string& b) { return LCase(a) < LCase(b); });
    // The walk from the last entry stops at the current document's code; without a match
    // it ends on the first entry.
    const std::string wanted = Left(engine_.printing().formPages().FormDefinitionName, 6);
    for (int index = static_cast<int>(entries.size()) - 1; index >= 0; --index) {
        makeCurrent(index);
        if (Left(entries[static_cast<std::size_t>(index)], 6) == wanted) break;
    }
}

void OpenSelectWindow::fillPowerOfAttorneyDocuments() {
    entries = PowerOfAttorneyChoices(engine_);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const std::string& a, const std::string& b) { return LCase(a) < LCase(b); });
}

void OpenSelectWindow::makeCurrent(int index) {
    current = index;
    okEnabled = true;
}

void OpenSelectWindow::click(int index) {
    if (index >= 0 && index < static_cast<int>(entries.size())) makeCurrent(index);
}

void OpenSelectWindow::doubleClick(int index) {
    click(index);
    ok();
}

void OpenSelectWindow::ok() {
    if (entries.empty()) {
        engine_.ui().beep();
        return;
    }
    if (current < 0) return;  // nothing chosen yet: OK is not enabled
    engine_.session().PendingAction = entries[static_cast<std::size_t>(current)];
    closed = true;
}

void OpenSelectWindow::cancel() {
    engine_.session().MarkCancelled();
    closed = true;
}

namespace {

void clearDocumentList(Engine& engine) {
    QuestionnaireSessions& sessions = engine.sessions();
    sessions.DocumentList.fill({});
    sessions.DocumentListSet = true;
}

// The chooser in mode "EPA"; its answer, "Cancel" when none.
std::string chooseInEpaMode(Engine& engine) {
    engine.session().PendingAction = "EPA";
    ShowOpenSelect(engine);
    return engine.session().PendingAction;
}

}  // namespace

void ChoosePowerOfAttorneyType(Engine& engine) {
    const Session& session = engine.session();
    if (!CodeIsOneOf(session.ProductCode, AttorneyProducts)) return;
    std::string& profile = engine.layout().PrinterProfile;
    QuestionnaireSessions& sessions = engine.sessions();
    if (CodeIsOneOf(session.CompanyCode, enduringAttorneyEditions)) {
        engine.printing().SetDocumentViewMode(1);
        profile.clear();
        const bool property = answeredA(engine, "ANSPA5C "), welfare = answeredA(engine, "ACW2    ");
        if (property && welfare) {
            clearDocumentList(engine);
            sessions.DocumentList[1] = "EPA - Property";
            sessions.DocumentList[2] = "EPA - Personal Care and Welfare";
            const std::string chosen = chooseInEpaMode(engine);
            profile = chosen == "EPA - Property" ? "WP201   " : "WP201B  ";
            if (chosen != "Cancel") engine.documentView().StopScrollSync();
            return;
        }
        if (property) profile = "WP201   ";
        if (welfare) profile = "WP201B  ";
        return;
    }
    if (!CodeIsOneOf(session.CompanyCode, documentViewEditions)) return;
    engine.printing().SetDocumentViewMode(1);
    profile.clear();
    clearDocumentList(engine);
    int offered = 0;
    for (const PowerOfAttorneyDocument& document : PowerOfAttorneyDocuments) {
        if (!answeredA(engine, document.answer) || offered >= 20) continue;
        sessions.DocumentList[static_cast<std::size_t>(++offered)] = document.text;
        profile = document.profile;
    }
    if (offered < 2) return;
    const std::string chosen = chooseInEpaMode(engine);
    profile = "WP999   ";
    for (const PowerOfAttorneyDocument& document : PowerOfAttorneyDocuments)
        if (chosen == document.text) {
            profile = document.profile;
            engine.documentView().StopScrollSync();
        }
}

void ShowOpenSelect(Engine& engine) {
    OpenSelectWindow window(engine);
    engine.ui().showModalWindow("OpenSelect", window);
    if (!window.closed) window.closeBox();
}

}  // namespace torvaline
