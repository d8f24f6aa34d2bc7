// Makes the seed folders of the fuzz targets from the test fixtures and the sample
// knowledge base: make_seeds SEEDS BUILT_FIXTURES BUILT_KB FIXTURE_SOURCES
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/session.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/file_replace.h"
#include "foundation/text/html_escape.h"
#include "foundation/text/number_codes.h"
#include "fuzz/fuzz_engine.h"
#include "platform/data/database.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/files/web_session_file.h"
#include "store/interview_fixture.h"

namespace fs = std::filesystem;
using namespace torvaline;

namespace {

void writeSeed(const fs::path& folder, const std::string& name, const std::string& content) {
    fs::create_directories(folder);
    std::ofstream out(folder / name, std::ios::binary);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
}

std::vector<fs::path> filesBelow(const fs::path& root) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file()) files.push_back(entry.path());
    return files;
}

bool isDataFile(const fs::path& file) {
    const std::string name = file.filename().string();
    return name.size() == 10 && name.substr(2, 5) == "DATA." && name.back() == 'B';
}

// The members of a data file, in directory order, whose names pass `wanted`.
template <typename Wanted>
std::vector<std::string> membersWhere(const std::string& file, Wanted wanted) {
    std::vector<std::string> members;
    for (std::size_t entry = 0; entry < 50 && (entry + 1) * 20 <= file.size(); ++entry) {
        const std::string name = file.substr(entry * 20, 8);
        if (name[0] == '\0' || !wanted(name)) continue;
        const auto offset = static_cast<std::size_t>(DecodeNumber3(file.substr(entry * 20 + 12, 3)));
        const auto length = static_cast<std::size_t>(DecodeNumber3(file.substr(entry * 20 + 15, 3)));
        if (offset + length <= file.size()) members.push_back(file.substr(offset, length));
    }
    return members;
}

// The members whose names end "Action": the script sections.
std::vector<std::string> scriptSections(const std::string& file) {
    return membersWhere(file, [](const std::string& name) {
        return name.find("Action") != std::string::npos || name.find("ACTION") != std::string::npos;
    });
}

std::vector<std::string> memberContents(const std::string& file) {
    return membersWhere(file, [](const std::string&) { return true; });
}

// A product-table seed: the member's number, a place in it and what overwrites it there.
std::string productTablePatch(std::size_t member, std::size_t place, const std::string& patch) {
    return std::string(1, static_cast<char>(member)) + static_cast<char>(place / 256 % 256) +
           static_cast<char>(place % 256) + patch;
}

// For each member of the sample's will data file: the member as it is, its first bytes
// overwritten by high bytes, its middle by NULs, and its second half by its first.
void writeProductTableSeeds(const fs::path& folder, const std::string& dataFile) {
    const std::vector<std::string> members = memberContents(dataFile);
    for (std::size_t k = 0; k < members.size(); ++k) {
        const std::string& member = members[k];
        const std::string name = "member_" + std::to_string(k);
        writeSeed(folder, name, productTablePatch(k, 0, {}));
        writeSeed(folder, name + "_high", productTablePatch(k, 0, std::string(3, '\xFF')));
        writeSeed(folder, name + "_nul", productTablePatch(k, member.size() / 2, std::string(4, '\0')));
        writeSeed(folder, name + "_halves", productTablePatch(k, member.size() / 2, member.substr(0, 200)));
    }
}

// One AFD reply for each postcode of the sample's address file, an item per premise.
bool writeAfdReplySeeds(const fs::path& folder, const fs::path& addressFile) {
    DbError error;
    const std::unique_ptr<Database> db = OpenSqliteDatabase(addressFile, false, {}, error);
    DbResult result;
    if (!db || db->run("SELECT * FROM Addresses ORDER BY 1", {}, result)) return false;
    std::map<std::string, std::string> replies;
    for (const std::vector<DbValue>& row : result.rows) {
        if (row.size() < 7) continue;
        const auto field = [&](std::size_t k) { return EscapeHtml(row[k].asText(), HtmlEscape::Xml); };
        replies[row[0].asText()] += "<Item><List>x</List><Key>k</Key><Property>" + field(2) + "</Property><Street>" +
                                    field(3) + "</Street><Locality>" + field(4) + "</Locality><Town>" + field(5) +
                                    "</Town><PostalCounty>" + field(6) + "</PostalCounty><Postcode>" + field(0) +
                                    "</Postcode></Item>";
    }
    int count = 0;
    for (const auto& [postcode, items] : replies)
        writeSeed(
            folder, "postcode_" + std::to_string(++count),
            "<?xml version='1.0'?><AFDPostcodeEverywhere><Result>1</Result>" + items + "</AFDPostcodeEverywhere>");
    return count > 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: make_seeds SEEDS BUILT_FIXTURES BUILT_KB FIXTURE_SOURCES\n");
        return 2;
    }
    const fs::path seeds = argv[1];
    const std::vector<fs::path> built = {argv[2], argv[3]};
    const fs::path sources = argv[4];

    for (const fs::path& source : filesBelow(sources)) {
        if (source.extension() == ".src" && source.stem().extension().string().starts_with(".wq"))
            writeSeed(seeds / "interview_file", source.stem().string(),
                      torvaline::testing::BuildInterviewFixture(source));
        // XML files for each of the three readers of the XML imports.
        std::string xml;
        if (source.extension() == ".xml" && ReadWholeFile(source, xml))
            for (char reader = 0; reader < 3; ++reader)
                writeSeed(seeds / "xml_import", std::to_string(reader) + "_" + source.filename().string(),
                          std::string(1, reader) + xml);
    }

    int scripts = 0;
    for (const fs::path& root : built) {
        for (const fs::path& file : filesBelow(root)) {
            std::string content;
            if (!ReadWholeFile(file, content)) continue;
            const std::string name = fs::relative(file, root).string();
            std::string flat = root.filename().string() + "_" + name;
            for (char& c : flat)
                if (c == '/') c = '_';
            if (isDataFile(file)) {
                writeSeed(seeds / "kb_file", flat, content);
                for (const std::string& section : scriptSections(content))
                    writeSeed(seeds / "run_script", flat + "_" + std::to_string(++scripts), section);
            }
            if (file.extension() == ".ini") writeSeed(seeds / "ini_file", flat, content);
            if (file.extension() == ".xml") {
                writeSeed(seeds / "xml_documents", flat, content);
                if (file.parent_path().filename() == "online") writeSeed(seeds / "online_will_list", flat, content);
                if (file.filename().string().starts_with("zz_")) writeSeed(seeds / "pdf_overlays", flat, content);
            }
            if (file.extension() == ".wqf" || file.extension() == ".paF")
                writeSeed(seeds / "drawn_form", flat, content);
            if (name == "zz/data/zzDATA.wqB") writeProductTableSeeds(seeds / "product_tables", content);
        }
    }
    writeSeed(seeds / "ini_file", "lone_cr.ini", "[S]\r\nk=v\r");
    writeSeed(seeds / "ini_file", "only_cr.ini", "\r");
    writeSeed(seeds / "run_script", "goto_loop", "T\r\n:TOP><GOTO LABEL :TOP\r\n");
    writeSeed(seeds / "run_script", "error_loop", "T\r\n:TOP><NO SUCH COMMAND><GOTO LABEL :TOP\r\n");
    writeSeed(seeds / "run_script", "rerun_loop", "T\r\nRERUN SCRIPT\r\n");
    // Programs named by a script: the fuzz build starts none of them.
    writeSeed(seeds / "run_script", "shell", "T\r\nSHELL /usr/bin/touch /tmp/torvaline-fuzz-started\r\n");

    // The web front's addresses: a session's first page, stepping with posted answers, and
    // the other commands of the dispatcher's table.
    const std::string read = "WCI=CTLMSG&WCE=Read&|Q|.QVKT_Q_wq|WQ";
    writeSeed(seeds / "web_request", "new_session", "WCI=CTLMSG&WCE=Read&WQXS");
    writeSeed(seeds / "web_request", "step",
              read + "CL{ID}\n" + read + "NQ{ID}|Quest=1|01:%3E*Ren%C3%A9e%20X|02:B\n" + read + "PQ{ID}");
    for (const char* command : {"HP", "LI", "PF", "CN", "SL", "JT", "OG", "XX", "NH", "DZ"})
        writeSeed(seeds / "web_request", command, read + command + "{ID}");
    // Posted answers as the page posts them, each behind its "|".
    writeSeed(seeds / "posted_answers", "names", "|01:>*Smith|02:A|03:A%20B[PCT]|04:x[PIPE]y");
    writeSeed(seeds / "posted_answers", "dates", "|05:>*05/07/1962|06:>*12, High Street, Oxford, OX1 1AA");
    writeSeed(seeds / "posted_answers", "plain", "|01:Smith|02:A|03:B|04:Oxford");
    writeSeed(seeds / "posted_answers", "fields", "|01:>*Smith|01I2:>*Oxford|02:Z");
    writeSeed(seeds / "posted_answers", "grid", "|01:A|TableData=010203true|010101x|");
    // Every place of a page, so that the inputs may grow to a whole page's answers.
    std::string wholePage;
    for (int place = 1; place <= 30; ++place)
        wholePage +=
            "|" + std::string(place < 10 ? "0" : "") + std::to_string(place) + ":" +
            (place % 3 == 0 ? std::string(">*Answer ") + std::to_string(place) : std::string(1, 'A' + place % 4));
    writeSeed(seeds / "posted_answers", "whole_page", wholePage);

    // A back-office system's replies: a retrieval of two rows and a modification's errors.
    writeSeed(seeds / "xml_documents", "retrieval",
              "<retrieval_response><sql_result><column_definition><column_name>Surname</column_name>"
              "<column_name>WillNumber</column_name></column_definition><row><column><value>Smith</value></column>"
              "<column><value>1001</value></column></row><row><column><value>Jones</value></column>"
              "<column><value>2002-01-31T00:00:00</value></column></row></sql_result></retrieval_response>");
    writeSeed(seeds / "xml_documents", "modification",
              "<modification_response><table><table_name>Clients</table_name><row><error_response>duplicate key"
              "</error_response></row></table></modification_response><Error>bad</Error>");

    // The case system's parameter files: a close request, an existing document, and a new one
    // made from the sample's application form.
    writeSeed(seeds / "case_files", "close", "[Data]\r\nCloseReq=CLOSE\r\n");
    writeSeed(seeds / "case_files", "document",
              "[Data]\r\nUserID=KAY\r\nCompLevel=5\r\nClientRef=R7\r\nStatus=AB*\r\nRunMode=Edit\r\n"
              "DocName=C:\\files\\smith.wq1\r\n");
    writeSeed(seeds / "case_files", "new_from_form",
              "[Data]\r\nUserID=KAY\r\nClientRef=R8\r\nDocName=C:\\files\\jones.wq2\r\n"
              "XMLFileName=C:\\forms\\single_will.xml\r\nRunMode=View\r\n");

    // SOAP replies of the back-office system: a result with its parts, a fault, and a
    // description with its reply after a NUL.
    const std::string envelope =
        "<?xml version='1.0'?><soap:Envelope xmlns:soap='http://schemas.xmlsoap.org/soap/envelope/'>"
        "<soap:Body>";
    writeSeed(seeds / "soap_replies", "result",
              envelope +
                  "<m:RetrieveResponse xmlns:m='urn:tobru'><RetrieveResult>&lt;retrieval_response/&gt;"
                  "</RetrieveResult><a2>T0s=</a2></m:RetrieveResponse></soap:Body></soap:Envelope>");
    writeSeed(seeds / "soap_replies", "fault",
              envelope +
                  "<soap:Fault><faultcode>soap:Server</faultcode><faultstring>No such table</faultstring>"
                  "</soap:Fault></soap:Body></soap:Envelope>");
    writeSeed(
        seeds / "soap_replies", "description",
        std::string("<?xml version='1.0'?><definitions xmlns='http://schemas.xmlsoap.org/wsdl/' "
                    "xmlns:soap='http://schemas.xmlsoap.org/wsdl/soap/' xmlns:tns='urn:cdb' targetNamespace='urn:cdb'>"
                    "<message name='GetIn'><part name='key'/></message><message name='GetOut'><part name='value'/>"
                    "</message><portType name='P'><operation name='Get'><input message='tns:GetIn'/>"
                    "<output message='tns:GetOut'/></operation></portType><binding name='B' type='tns:P'>"
                    "<operation name='Get'><soap:operation soapAction='urn:cdb#Get'/></operation></binding>"
                    "<service name='Cdb'><port name='Port' binding='tns:B'><soap:address "
                    "location='http://127.0.0.1:8080/cdb'/></port></service></definitions>") +
            '\0' + envelope +
            "<m:GetResponse xmlns:m='urn:cdb'><value>42</value></m:GetResponse></soap:Body></soap:Envelope>");

    // The AFD finder's replies: the sample's own addresses, one reply a postcode, and a
    // reply that found nothing.
    if (!writeAfdReplySeeds(seeds / "afd_replies", built[1] / "zz" / "Address" / "addresses.db")) {
        std::fprintf(stderr, "make_seeds: the sample's address file could not be read\n");
        return 1;
    }
    writeSeed(seeds / "afd_replies", "nothing",
              "<?xml version='1.0'?><AFDPostcodeEverywhere><Result>-2</Result><ErrorText>Postcode not found"
              "</ErrorText><Item/></AFDPostcodeEverywhere>");

    // Client records for the record array, each kind of value among them.
    writeSeed(seeds / "record_rows", "clients",
              "#42|Smith|Mary Ann|1960-02-01|notes|~12.5|F\n#43|Smith|John|!|line\r\nbreak|#7|M\n!|Smith||||!|");

    // Flat files: a record number and counter, then fixed, CSV and counter layouts.
    const std::string fixed = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789abcdefghijklmnopqrstuvwxyz";
    writeSeed(seeds / "flat_files", "fixed", std::string("\0\0") + fixed + std::string(100 - fixed.size(), '.'));
    writeSeed(seeds / "flat_files", "csv", std::string("\0\1") + "a , b,c ,rest of it\r\nx,y");
    writeSeed(seeds / "flat_files", "records", std::string("\1\2") + "ab12first     42     19700304\r\ncd34second");

    // Session files of an empty state and of one with answers, in both table forms.
    for (const char* edition : {"zz", "a3"}) {
        fuzz::FuzzEngine fuzz;
        Engine& engine = fuzz.engine();
        engine.session().CompanyCode = edition;
        if (!WriteSessionBinaryFile(engine, "EMPTY", 1)) {
            std::fprintf(stderr, "make_seeds: the empty %s session file could not be written\n", edition);
            return 1;
        }
        engine.store().Write("ANSIN12", ">*Smith, John");
        engine.store().Write("ANSIN13", ">*two\r\nlines");
        engine.sessions().ClientReference = "SMI001";
        if (!WriteSessionBinaryFile(engine, "FULL", 1)) {
            std::fprintf(stderr, "make_seeds: the %s session file with answers could not be written\n", edition);
            return 1;
        }
        for (const char* key : {"EMPTY", "FULL"}) {
            std::string content;
            if (ReadWholeFile(engine.paths().toHost(SessionFileName(engine.session(), key)), content))
                writeSeed(seeds / "web_session_file", std::string(edition) + "_" + key, content);
        }
    }
    return 0;
}
