// ClientData.XML: every client of a batch export whose PDF was made, read from the export
// database's `common` table by interview file name and person number, one `Client` element
// each under `ROOT`, saved whole (UTF-8 with a declaration, unindented) after every client.
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

namespace torvaline {

class Database;
class Engine;
class TrackingRecordSet;

inline constexpr const char* ClientXmlFileName = "ClientData.XML";

// The entries of a "§"-separated list: the pieces between the first and the last separator.
std::vector<std::string> SeparatedListEntries(const std::string& text);

class ClientXmlExport {
public:
    explicit ClientXmlExport(Engine& engine);
    ~ClientXmlExport();

    // Adds the client of the tracking set's current row (client number 1 starts a new
    // document) and writes the outcome into the row's xmlexportfile and xmlError.
    void ExportClient2XML(TrackingRecordSet& tracking, int clientNumber, const std::string& databaseFile,
                          const std::string& outputFolder);

private:
    Engine& engine_;
    std::unique_ptr<pugi::xml_document> document_;
};

}  // namespace torvaline
