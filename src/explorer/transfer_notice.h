// One message of the hub editions about a group of files of one file reference: the rows'
// document list, which clients it names, and the values the message scripts read (-S, -P,
// -R, -HAS, -CLIENTS, -TMPDESC). The tracker's transfer and the host's notices share it.
#pragma once

#include <array>
#include <string>

namespace torvaline {

class Engine;

// The fixed positions of a hub row's first column: the file reference, the person flag
// ("1", "2", "B" or "3") and the document text (the document code is its first 8 characters).
struct HubRow {
    std::string reference, person, document, documentCode;
};
HubRow ReadHubRow(const std::string& firstColumn);

// The clients' titles, given names and surnames, as the transfer scripts leave them.
struct ClientNames {
    std::array<std::string, 2> title, given, surname;
};
ClientNames ReadClientNames(Engine& engine);

// The names for -CLIENTS: one client by title, given name and surname; two of one surname
// by the titles (or, lacking a title, the given names) joined by " & " and the surname once;
// two surnames as two full names joined by " & ". Single blanks throughout.
std::string ClientsText(const ClientNames& names, bool first, bool second);

class TransferNotice {
public:
    explicit TransferNotice(Engine& engine) : engine_(engine) {}

    // Adds a row after its script ran: its clients are seen and its line joins the list.
    void addRow(const HubRow& row);
    // Writes -S, -P, -R, -HAS, -CLIENTS and -TMPDESC for the group gathered so far.
    void writeValues();
    void reset();
    [[nodiscard]] bool empty() const { return rows_ == 0; }
    [[nodiscard]] bool bothSeen() const { return seen_[0] && seen_[1]; }
    int rows() const { return rows_; }

private:
    Engine& engine_;
    std::string documents_;
    std::array<bool, 2> seen_{};
    int rows_ = 0;
    ClientNames names_;
};

}  // namespace torvaline
