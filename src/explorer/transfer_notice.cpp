// The hub rows of one file reference read into a notice: its documents, the clients named, and
// the values written for the message scripts.
#include "explorer/transfer_notice.h"

#include "foundation/text/text.h"
#include "script/commands/store/store_cells.h"

namespace torvaline {

namespace {

// The non-empty parts joined by single blanks.
std::string joined(std::initializer_list<std::string> parts) {
    std::string out;
    for (const std::string& part : parts) {
        const std::string t = Trim(part);
        if (t.empty()) continue;
        if (!out.empty()) out += ' ';
        out += t;
    }
    return out;
}

std::string bareValue(Engine& engine, const char* name) { return WithoutStatusPrefix(LookStore(engine, name, "ANY")); }

}  // namespace

HubRow ReadHubRow(const std::string& firstColumn) {
    return {RTrim(Mid(firstColumn, 2, 15)), Mid(firstColumn, 18, 1), Trim(Mid(firstColumn, 20)),
            Mid(firstColumn, 20, 8)};
}

ClientNames ReadClientNames(Engine& engine) {
    ClientNames names;
    names.title = {bareValue(engine, "-TXTTL1"), bareValue(engine, "-TXTTL2")};
    names.given = {bareValue(engine, "-TXGN1"), bareValue(engine, "-TXGN2")};
    names.surname = {bareValue(engine, "-TXSN1"), bareValue(engine, "-TXSN2")};
    return names;
}

std::string ClientsText(const ClientNames& n, bool first, bool second) {
    if (first != second) {
        const std::size_t i = first ? 0 : 1;
        return joined({n.title[i], n.given[i], n.surname[i]});
    }
    if (!first) return {};
    if (Trim(n.surname[0]) == Trim(n.surname[1])) {
        const bool titled = !Trim(n.title[0]).empty() && !Trim(n.title[1]).empty();
        const std::string a = titled ? n.title[0] : n.given[0];
        const std::string b = titled ? n.title[1] : n.given[1];
        return joined({Trim(a) + " & " + Trim(b), n.surname[0]});
    }
    return joined({n.title[0], n.given[0], n.surname[0]}) + " & " + joined({n.title[1], n.given[1], n.surname[1]});
}

void TransferNotice::addRow(const HubRow& row) {
    names_ = ReadClientNames(engine_);
    std::string phrase;
    if (row.person == "1" || row.person == "2") {
        const std::size_t i = row.person == "1" ? 0 : 1;
        phrase = " for " + joined({names_.given[i], names_.surname[i]});
        seen_[i] = true;
    } else if (row.person == "B" || row.person == "3") {
        if (Trim(names_.surname[0]) == Trim(names_.surname[1]))
            phrase = " for " + Trim(names_.given[0]) + " & " + joined({names_.given[1], names_.surname[0]});
        else
            phrase = " for " + joined({names_.given[0], names_.surname[0]}) + " & " +
                     joined({names_.given[1], names_.surname[1]});
        seen_ = {true, true};
    }
    documents_ += row.document + " - " + bareValue(engine_, "-TMPDESC") + phrase + " && ";
    ++rows_;
}

void TransferNotice::writeValues() {
    WriteStore(engine_, "-S", bothSeen() ? "s" : "");
    const bool several = rows_ >= 2;
    WriteStore(engine_, "-P", several ? "s" : "");
    WriteStore(engine_, "-R", several ? "" : "s");
    WriteStore(engine_, "-HAS", several ? "have" : "has");
    WriteStore(engine_, "-CLIENTS", ClientsText(names_, seen_[0], seen_[1]));
    WriteStore(engine_, "-TMPDESC", ">*" + documents_);
}

void TransferNotice::reset() {
    documents_.clear();
    seen_ = {};
    rows_ = 0;
}

}  // namespace torvaline
