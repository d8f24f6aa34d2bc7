// The reading map is a table of rows per product group, applied in order. Most rows copy
// one element's text to one or more variables; the rest apply a named rule (the titles,
// the marital letter, the joined names, the address of lp and pw, the DataBlock person
// list). A "DataBlock" person without a "Name" or "Address" child is skipped for that
// child, and names or addresses beyond the twentieth are not read: nothing in a launch file
// stops the read.
#include "exchange/crm/crm_read_map.h"

#include <array>
#include <string_view>

#include "engine/engine.h"
#include "exchange/crm/xml_node_text.h"
#include "foundation/config/editions.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

enum class Rule {
    Copy,        // element text to each variable
    FullName1,   // the first client's joined names
    FullName2,   // the second client's joined names
    Gender1,     // the first client's "Gender" as a letter
    Gender2,     // the second client's
    Title1,      // wq, wi: the first client
    Title2,      // wq, wi: the second client
    Title3,      // lp, pw
    Title4,      // lw
    Marital,     // wq, wi: ANSIN24A for a man, ANSIN24 otherwise
    AddressLp,   // lp, pw
    PersonList,  // wq, wi: the DataBlock persons
    LetterB,     // lw: the variable is always "B"
};

struct ReadRow {
    CodeList products;
    Rule rule;
    std::string_view element;    // below "TorvalineDataBlock"
    std::string_view variables;  // blank-separated
    std::string_view prefix;     // before the text
    bool onlyIfSet;              // written only when the element's text is not empty
};

constexpr std::string_view name = ">*", other = ">A";

constexpr ReadRow readMap[] = {
    // wq, wi
    {"wq wi", Rule::FullName1, "", "ANSIN12", name, false},
    {"wq wi", Rule::Copy, "Client1Details/Alias", "ANSIN14", other, true},
    {"wq wi", Rule::Gender1, "", "ANSIN11", "", false},
    {"wq wi", Rule::Title1, "", "", "", false},
    {"wq wi", Rule::Marital, "", "", "", false},
    {"wq wi", Rule::Copy, "Client1Details/DateOfBirth", "AEM3C", other, true},
    {"wq wi", Rule::Copy, "Client1Details/Address/AddressLine1", "ADDA", other, true},
    {"wq wi", Rule::Copy, "Client1Details/Address/AddressLine2", "ADDB", other, true},
    {"wq wi", Rule::Copy, "Client1Details/Address/AddressLine3", "ADDC", other, true},
    {"wq wi", Rule::Copy, "Client1Details/Address/AddressLine4", "ADDD", other, true},
    {"wq wi", Rule::Copy, "Client1Details/Address/AddressLine5", "ADDE", other, true},
    {"wq wi", Rule::Copy, "Client1Details/Address/PostCode", "ADDF", other, true},
    {"wq wi", Rule::Copy, "Client1Details/HomeTel", "ANSIN15Q", other, true},
    {"wq wi", Rule::Copy, "Client1Details/WorkTel", "ANSIN15R", other, true},
    {"wq wi", Rule::Copy, "Client1Details/Mobile", "ANSIN15U", other, true},
    {"wq wi", Rule::Copy, "Client1Details/Email", "ANSIN15V", other, true},
    {"wq wi", Rule::FullName2, "", "INH INW", name, false},
    {"wq wi", Rule::Copy, "Client2Details/Alias", "IN26A IN27A", other, true},
    {"wq wi", Rule::Gender2, "", "SSEX", "", false},
    {"wq wi", Rule::Title2, "", "", "", false},
    {"wq wi", Rule::PersonList, "", "", "", false},
    // lp, pw
    {"lp pw", Rule::Copy, "Client1Details/FirstName", "FNAME", name, false},
    {"lp pw", Rule::Copy, "Client1Details/MiddleName", "MNAME", name, true},
    {"lp pw", Rule::Copy, "Client1Details/Surname", "LNAME", name, false},
    {"lp pw", Rule::Copy, "Client1Details/Alias", "ANSIN14", other, true},
    {"lp pw", Rule::Gender1, "", "ANSIN11", "", false},
    {"lp pw", Rule::Title3, "", "", "", false},
    {"lp pw", Rule::Copy, "Client1Details/DateOfBirth", "AEM3C", other, true},
    {"lp pw", Rule::AddressLp, "", "", "", false},
    {"lp pw", Rule::Copy, "Client1Details/HomeTel", "ANSIN15Q", other, true},
    {"lp pw", Rule::Copy, "Client1Details/Mobile", "ANSIN15U", other, true},
    {"lp pw", Rule::Copy, "Client1Details/Email", "DS23", other, true},
    // pa
    {"pa", Rule::FullName1, "", "ANSIN12", name, false},
    {"pa", Rule::Copy, "Client1Details/Alias", "ANSIN14", other, true},
    {"pa", Rule::Gender1, "", "ANSIN11", "", false},
    {"pa", Rule::Copy, "Client1Details/Title", "ANSIN13", name, false},
    {"pa", Rule::Copy, "Client1Details/DateOfBirth", "AEM3C", other, true},
    {"pa", Rule::Copy, "Client1Details/Address/AddressLine1", "ADDA", other, true},
    {"pa", Rule::Copy, "Client1Details/Address/AddressLine2", "ADDB", other, true},
    {"pa", Rule::Copy, "Client1Details/Address/AddressLine3", "ADDC", other, true},
    {"pa", Rule::Copy, "Client1Details/Address/AddressLine4", "ADDD", other, true},
    {"pa", Rule::Copy, "Client1Details/Address/AddressLine5", "ADDE", other, true},
    {"pa", Rule::Copy, "Client1Details/Address/PostCode", "ADDF", other, true},
    // ew, sj: session values
    {"ew sj", Rule::FullName1, "", "-ANSIN12", name, false},
    {"ew sj", Rule::Copy, "Client1Details/Address/AddressLine1", "-ADDA", other, true},
    {"ew sj", Rule::Copy, "Client1Details/Address/AddressLine2", "-ADDB", other, true},
    {"ew sj", Rule::Copy, "Client1Details/Address/AddressLine3", "-ADDC", other, true},
    {"ew sj", Rule::Copy, "Client1Details/Address/AddressLine4", "-ADDD", other, true},
    {"ew sj", Rule::Copy, "Client1Details/Address/AddressLine5", "-ADDE", other, true},
    {"ew sj", Rule::Copy, "Client1Details/Address/PostCode", "-ADDF", other, true},
    {"ew sj", Rule::FullName2, "", "-INH -INW", name, false},
    // lw
    {"lw", Rule::FullName1, "", "AFP1", name, false},
    {"lw", Rule::Copy, "Client1Details/Alias", "ANSIN14", other, true},
    {"lw", Rule::Gender1, "", "ANSIN11", "", false},
    {"lw", Rule::Title4, "", "", "", false},
    {"lw", Rule::Copy, "Client1Details/DateOfBirth", "AEM3C", other, true},
    {"lw", Rule::Copy, "Client1Details/Address/AddressLine1", "ADDA", other, true},
    {"lw", Rule::Copy, "Client1Details/Address/AddressLine2", "ADDB", other, true},
    {"lw", Rule::Copy, "Client1Details/Address/AddressLine3", "ADDC", other, true},
    {"lw", Rule::Copy, "Client1Details/Address/AddressLine4", "ADDD", other, true},
    {"lw", Rule::Copy, "Client1Details/Address/AddressLine5", "ADDE", other, true},
    {"lw", Rule::Copy, "Client1Details/Address/PostCode", "ADDF", other, true},
    {"lw", Rule::LetterB, "", "IN3", "", false},
};

constexpr int MaxListEntries = 20;
constexpr int FirstListName = 5, FirstListAddress = 35;  // "AD5" to "AD24", "AD35" to "AD54"

class LaunchReader {
public:
    LaunchReader(Engine& engine, const pugi::xml_document& launch, bool interviewOnlyMode)
        : store_(engine.store()), launch_(launch), interviewOnly_(interviewOnlyMode) {}

    void apply(const ReadRow& row) {
        switch (row.rule) {
            case Rule::Copy: return copy(row);
            case Rule::FullName1: return writeEach(row.variables, std::string(row.prefix) + fullName("Client1Details"));
            case Rule::FullName2: return writeEach(row.variables, std::string(row.prefix) + fullName("Client2Details"));
            case Rule::Gender1: return gender("Client1Details", row.variables);
            case Rule::Gender2: return gender("Client2Details", row.variables);
            case Rule::Title1: return womanByLetter("Client1Details", "ANSIN13", "TITLEF1", "");
            case Rule::Title2: return womanByLetter("Client2Details", "ANSIN36A", "TITLEF2", "");
            case Rule::Title3: return titleRule3();
            case Rule::Title4: return womanByLetter("Client1Details", "ANSIN13", "TITLEF1", "D");
            case Rule::Marital: return marital();
            case Rule::AddressLp: return addressLp();
            case Rule::PersonList: return personList();
            case Rule::LetterB: return write(row.variables, "B");
        }
    }

private:
    std::string text(std::string_view element) const {
        return ReadXmlNodeText(launch_, "TorvalineDataBlock/" + std::string(element));
    }
    void write(std::string_view variable, const std::string& value) { store_.Write(std::string(variable), value); }
    void writeEach(std::string_view variables, const std::string& value) {
        for (const std::string& variable : SplitAtBlanks(std::string(variables))) write(variable, value);
    }
    void copy(const ReadRow& row) {
        const std::string value = text(row.element);
        if (row.onlyIfSet && value.empty()) return;
        writeEach(row.variables, std::string(row.prefix) + value);
    }
    std::string fullName(const std::string& client) const {
        return text(client + "/FirstName") + " " + text(client + "/MiddleName") + " " + text(client + "/Surname");
    }
    bool male(const std::string& client) const { return text(client + "/Gender") == "M"; }
    void gender(const std::string& client, std::string_view variable) {
        const std::string code = text(client + "/Gender");
        if (code == "M") write(variable, "A");
        if (code == "F") write(variable, "B");
    }
    // A man's title other than "Mr" is kept as text; a woman's "Mrs", "Miss" or "Ms" is the
    // letter "A", "B" or "C", any other title the text (with `otherLetter` too, where given).
    void womanByLetter(const std::string& client, std::string_view textVariable, std::string_view letterVariable,
                       std::string_view otherLetter) {
        const std::string title = text(client + "/Title");
        if (male(client)) {
            if (title != "Mr") write(textVariable, ">*" + title);
            return;
        }
        if (title == "Mrs") return write(letterVariable, "A");
        if (title == "Miss") return write(letterVariable, "B");
        if (title == "Ms") return write(letterVariable, "C");
        if (!otherLetter.empty()) write(letterVariable, std::string(otherLetter));
        write(textVariable, ">*" + title);
    }
    // lp and pw code every title in TITLE: a man "A" for "Mr", else "B" with the text (which
    // the writer reads back as the text); a woman "B" to "D", else "E" with the text.
    void titleRule3() {
        const std::string title = text("Client1Details/Title");
        if (male("Client1Details")) {
            if (title == "Mr") return write("TITLE", "A");
            write("TITLE", "B");
            return write("ANSIN13", ">*" + title);
        }
        if (title == "Mrs") return write("TITLE", "B");
        if (title == "Ms") return write("TITLE", "C");
        if (title == "Miss") return write("TITLE", "D");
        write("TITLE", "E");
        write("ANSIN13", ">*" + title);
    }
    void marital() {
        static constexpr std::array<std::pair<std::string_view, std::string_view>, 4> letters = {
            {{"S", "A"}, {"M", "B"}, {"C", "H"}, {"L", "D"}}};
        const std::string code = text("Client1Details/MaritalStatus");
        for (const auto& [given, letter] : letters)
            if (code == given) return write(male("Client1Details") ? "ANSIN24A" : "ANSIN24", std::string(letter));
    }
    void addressLp() {
        std::array<std::string, 6> line;
        for (std::size_t k = 0; k < 5; ++k)
            line[k] = text("Client1Details/Address/AddressLine" + std::to_string(k + 1));
        line[5] = text("Client1Details/Address/PostCode");
        const auto writeIfSet = [&](std::string_view variable, const std::string& value) {
            if (!value.empty()) write(variable, ">A" + value);
        };
        if (interviewOnly_) {
            writeIfSet("ADDA", Trim(line[0] + " " + line[1]));
            writeIfSet("ADDB", line[2]);
            writeIfSet("ADDD", line[3]);
            writeIfSet("ADDE", line[4]);
            writeIfSet("ADDF", line[5]);
            return;
        }
        writeIfSet("ADDA", line[0]);
        writeIfSet("ADDB", line[1]);
        writeIfSet("ADDD", line[2]);
        writeIfSet("ADDE", line[3]);
        writeIfSet("ADDF", line[4]);
        writeIfSet("ADDF", line[5]);
    }
    void personList() {
        const pugi::xml_node block = SelectXmlElement(launch_.document_element(), "TorvalineDataBlock/DataBlock");
        int names = 0, addresses = 0;
        for (pugi::xml_node person : block.children("Person")) {
            if (!person.child("Name") || !person.child("Address")) continue;
            const std::string personName = XmlNodeText(person.child("Name"));
            const std::string address = XmlNodeText(person.child("Address"));
            if (!personName.empty() && names < MaxListEntries)
                write("AD" + std::to_string(FirstListName + names++), ">*" + personName);
            if (!address.empty() && addresses < MaxListEntries)
                write("AD" + std::to_string(FirstListAddress + addresses++), ">A" + address);
        }
        if (names + addresses > 0) write("AD1", "A");
    }

    AnswerStore& store_;
    const pugi::xml_document& launch_;
    bool interviewOnly_;
};

}  // namespace

void WriteLaunchDetailsToStore(Engine& engine, const pugi::xml_document& launch, const std::string& productCode,
                               bool interviewOnlyMode) {
    LaunchReader reader(engine, launch, interviewOnlyMode);
    for (const ReadRow& row : readMap)
        if (CodeIsOneOf(productCode, row.products)) reader.apply(row);
}

}  // namespace torvaline
