// The products' single values are rows of one table, placed in order below "ROOT" (for lp
// and pw below the data block, their parents then named from there); the rows that are not
// one stored text each name a rule. Person lists are tables of their own, written after the
// single values.
#include "exchange/crm/crm_write_map.h"

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/crm/xml_node_text.h"
#include "foundation/config/editions.h"
#include "foundation/text/name_helpers.h"
#include "foundation/text/text.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"

namespace torvaline {

namespace {

// The will products: besides their rows they write the executors and guardians.
constexpr CodeList willProducts = "wq wi";
// The lasting powers whose named persons are written, by the prefix of their answers.
struct NamedPersonProducts {
    CodeList products;
    std::string_view prefix;
};
constexpr std::array<NamedPersonProducts, 2> namedPersonProducts = {{{"lp", ""}, {"pw", "W"}}};

constexpr std::string_view dataBlock = "TorvalineDataBlock";
constexpr std::string_view client1 = "TorvalineDataBlock/Client1Details";
constexpr std::string_view address1 = "TorvalineDataBlock/Client1Details/Address";
constexpr std::string_view client2 = "TorvalineDataBlock/Client2Details";

enum class Rule {
    Text,         // the text of `variable`
    Empty,        // an empty element
    SplitName,    // `variable`'s text split into FirstName, MiddleName and Surname
    SplitIfSet,   // the same, only when `variable` holds anything
    PartnerName,  // wq, wi: the second client's name, split
    GenderMF,     // "M" for ANSIN11 "A", else "F"
    GenderMOnly,  // "M" for ANSIN11 "A", else nothing
    Title5,       // wq, wi
    Title6,       // lp, pw
    Marital,      // wq, wi
    Partner,      // wq, wi: the second client's Gender and Title
    MuslimWill,   // "Y" for ANSIN23M "A", else "N"
    Totals,       // wq, wi: the four totals, the clients in CurrentPerson's order
};

struct WriteRow {
    CodeList products;
    Rule rule;
    std::string_view parent;  // below "ROOT"
    std::string_view element;
    std::string_view variable;
};

constexpr WriteRow writeMap[] = {
    // wq, wi
    {"wq wi", Rule::SplitName, client1, "", "ANSIN12"},
    {"wq wi", Rule::Text, client1, "Alias", "ANSIN14"},
    {"wq wi", Rule::GenderMF, client1, "Gender", ""},
    {"wq wi", Rule::Title5, client1, "Title", ""},
    {"wq wi", Rule::Marital, client1, "MaritalStatus", ""},
    {"wq wi", Rule::Text, client1, "DateOfBirth", "AEM3C"},
    {"wq wi", Rule::Text, address1, "AddressLine1", "ADDA"},
    {"wq wi", Rule::Text, address1, "AddressLine2", "ADDB"},
    {"wq wi", Rule::Text, address1, "AddressLine3", "ADDC"},
    {"wq wi", Rule::Text, address1, "AddressLine4", "ADDD"},
    {"wq wi", Rule::Text, address1, "AddressLine5", "ADDE"},
    {"wq wi", Rule::Text, address1, "PostCode", "ADDF"},
    {"wq wi", Rule::Text, client1, "HomeTel", "ANSIN15Q"},
    {"wq wi", Rule::Text, client1, "WorkTel", "ANSIN15R"},
    {"wq wi", Rule::Text, client1, "Mobile", "ANSIN15U"},
    {"wq wi", Rule::Text, client1, "Email", "ANSIN15V"},
    {"wq wi", Rule::PartnerName, client2, "", ""},
    {"wq wi", Rule::Partner, client2, "", ""},
    {"wq wi", Rule::MuslimWill, client1, "MuslimWill", ""},
    {"wq wi", Rule::Totals, "", "", ""},
    // lp, pw: placed below the data block
    {"lp pw", Rule::Text, "Client1Details", "FirstName", "FNAME"},
    {"lp pw", Rule::Text, "Client1Details", "MiddleName", "MNAME"},
    {"lp pw", Rule::Text, "Client1Details", "Surname", "LNAME"},
    {"lp pw", Rule::Text, "Client1Details", "Alias", "ANSIN14"},
    {"lp pw", Rule::GenderMOnly, "Client1Details", "Gender", ""},
    {"lp pw", Rule::Title6, "Client1Details", "Title", ""},
    {"lp pw", Rule::Text, "Client1Details", "DateOfBirth", "AEM3C"},
    {"lp pw", Rule::Text, "Client1Details/Address", "AddressLine1", "ADDA"},
    {"lp pw", Rule::Text, "Client1Details/Address", "AddressLine2", "ADDB"},
    {"lp pw", Rule::Text, "Client1Details/Address", "AddressLine3", "ADDD"},
    {"lp pw", Rule::Text, "Client1Details/Address", "AddressLine4", "ADDE"},
    {"lp pw", Rule::Empty, "Client1Details/Address", "AddressLine5", ""},
    {"lp pw", Rule::Empty, "Client1Details/Address", "AddressLine6", ""},
    {"lp pw", Rule::Text, "Client1Details/Address", "PostCode", "ADDF"},
    {"lp pw", Rule::Text, "Client1Details", "HomeTel", "ANSIN15Q"},
    {"lp pw", Rule::Text, "Client1Details", "Mobile", "ANSIN15U"},
    {"lp pw", Rule::Text, "Client1Details", "Email", "DS23"},
    // pa
    {"pa", Rule::SplitName, client1, "", "ANSIN12"},
    {"pa", Rule::Text, client1, "Alias", "ANSIN14"},
    {"pa", Rule::GenderMF, client1, "Gender", ""},
    {"pa", Rule::Text, client1, "Title", "ANSIN13"},
    {"pa", Rule::Text, client1, "DateOfBirth", "AEM3C"},
    {"pa", Rule::Text, address1, "AddressLine1", "ADDA"},
    {"pa", Rule::Text, address1, "AddressLine2", "ADDB"},
    {"pa", Rule::Text, address1, "AddressLine3", "ADDC"},
    {"pa", Rule::Text, address1, "AddressLine4", "ADDD"},
    {"pa", Rule::Text, address1, "AddressLine5", "ADDE"},
    {"pa", Rule::Text, address1, "PostCode", "ADDF"},
    // ew
    {"ew", Rule::SplitName, client1, "", "ANSIN12"},
    // lw
    {"lw", Rule::SplitIfSet, client1, "", "AFP1"},
    {"lw", Rule::Text, client1, "Alias", "ANSIN14"},
    {"lw", Rule::GenderMF, client1, "Gender", ""},
    {"lw", Rule::Text, client1, "Title", "ANSIN13"},
    {"lw", Rule::Text, client1, "DateOfBirth", "AEM3C"},
    {"lw", Rule::Text, address1, "AddressLine1", "ADDA"},
    {"lw", Rule::Text, address1, "AddressLine2", "ADDB"},
    {"lw", Rule::Text, address1, "AddressLine3", "ADDC"},
    {"lw", Rule::Text, address1, "AddressLine4", "ADDD"},
    {"lw", Rule::Text, address1, "AddressLine5", "ADDE"},
    {"lw", Rule::Text, address1, "PostCode", "ADDF"},
    // sj: the session's name, then the interview's when it has one
    {"sj", Rule::SplitIfSet, client1, "", "-ANSIN12"},
    {"sj", Rule::SplitIfSet, client1, "", "AFP1"},
    {"sj", Rule::Text, address1, "AddressLine1", "ADDA"},
    {"sj", Rule::Text, address1, "AddressLine2", "ADDB"},
    {"sj", Rule::Text, address1, "AddressLine3", "ADDC"},
    {"sj", Rule::Text, address1, "AddressLine4", "ADDD"},
    {"sj", Rule::Text, address1, "AddressLine5", "ADDE"},
    {"sj", Rule::Text, address1, "PostCode", "ADDF"},
};

// A person row of the executor, guardian and attorney lists: the name's and the address's
// variables. `sameFlag` names the answer whose text "A" takes the address from
// `sameAddress` instead.
struct PersonRow {
    std::string_view name, address;
    std::string_view sameFlag = {}, sameAddress = {};
};

// Row 1 of the executors (the spouse, without an address) is a rule of its own. The
// fourth executor and the first substitutes are read under the names the form importers
// write them: EX4TH, EXS1M and EXS1F.
constexpr PersonRow executorRows[] = {
    {"EX1M", "ANSE8"},
    {"EX1F", "ANSE11"},
    {"EX1ST", "ANSE14"},
    {"EX1AD", "ANSE74D"},
    {"EX2ND", "ANSE17", "SAME1", "ANSE14"},
    {"EX2AD", "ANSE74F"},
    {"EX3RD", "ANSE20", "SAME2", "ANSE14"},
    {"EX3AD", "ANSE74S"},
    {"EX4TH", "ANSE23"},
    {"EX4AD", "ANSE74S1"},
    {"EXS1M", "ANSE36"},
    {"EXS1F", "ANSE39"},
    {"EXS1ST", "ANSE42"},
    {"EXS2ND", "ANSE45"},
    {"EXS3RD", "ANSE48"},
    {"EXS4TH", "ANSE51"},
    {"EXS1MA", "ANSE156"},
    {"EXS1FA", "ANSE159"},
    {"EXS1STA", "ANSE162"},
    {"EXS2NDA", "ANSE165"},
    {"EXS3RDA", "ANSE168"},
    {"EXS4THA", "ANSE171"},
};
constexpr PersonRow guardianRows[] = {
    {"ANSG1415", "ANSG18"}, {"ANSG19", "ANSG22"},    {"ANSG20D", "ANSG20E"},
    {"ANSG20J", "ANSG20K"}, {"ANSG141A", "ANSG18A"}, {"ANSG19B", "ANSG22B"},
};
constexpr PersonRow attorneyRowsPa[] = {
    {"ANSPA6", "ANSPA7"},
    {"ANSPA12", "ANSPA13"},
    {"ANSPA16D", "ANSPA16A"},
    {"ANSPA20D", "ANSPA20A"},
};

// The lp and pw lists: the name is first, middle and last name joined by blanks (notified
// persons have no middle name: an empty middle part); the address the first variable's
// text, or the fallback's when that is empty. pw's variables carry the prefix "W".
struct NamedPersonRow {
    std::string_view container, first, middle, last, address, fallback;
};
constexpr NamedPersonRow lpRows[] = {
    {"Attorney", "AD6", "AD6A", "AD6B", "ADDR1", "ADDQ1"},
    {"Attorney", "AD16", "AD16A", "AD16B", "ADDR2", "ADDQ2"},
    {"Attorney", "AD26", "AD26A", "AD26B", "ADDR3", "ADDQ3"},
    {"Attorney", "AD36", "AD36A", "AD36B", "ADDR4", "ADDQ4"},
    {"ReplacementAttorney", "RA6", "RA6A", "RA6B", "ADDR9", "ADDQ5"},
    {"ReplacementAttorney", "RA16", "RA16A", "RA16B", "ADDR19", "ADDQ6"},
    {"NotifiedPersons", "NO10", "", "NO11", "ADDR20", "ADDQ20"},
    {"NotifiedPersons", "NO30", "", "NO31", "ADDR40", "ADDQ40"},
    {"NotifiedPersons", "NO50", "", "NO51", "ADDR60", "ADDQ60"},
    {"NotifiedPersons", "NO70", "", "NO71", "ADDR80", "ADDQ80"},
    {"NotifiedPersons", "NO90", "", "NO91", "ADDR100", "ADDQ100"},
};

class AnswersPlacer {
public:
    AnswersPlacer(Engine& engine, pugi::xml_document& document)
        : engine_(engine),
          store_(engine.store()),
          document_(document),
          root_(SelectXmlElement(document, "ROOT")),
          block_(SelectXmlElement(root_, std::string(dataBlock))) {}

    void binaryFilename(const std::string& path) {
        // A value that cannot be placed shows its box; the other values are still placed.
        (void)SetXmlElementText(engine_, document_, root_, "", "BinaryFilename", path, 1);
    }

    void apply(const WriteRow& row) {
        // lp and pw name their parents from the data block.
        const bool fromBlock = row.parent.starts_with("Client1Details");
        context_ = fromBlock ? block_ : root_;
        const std::string parent(row.parent);
        switch (row.rule) {
            case Rule::Text: return place(parent, row.element, text(row.variable));
            case Rule::Empty: return place(parent, row.element, "");
            case Rule::SplitName: return splitName(parent, text(row.variable));
            case Rule::SplitIfSet:
                if (!raw(row.variable).empty()) splitName(parent, text(row.variable));
                return;
            case Rule::PartnerName: return splitName(parent, partnerName());
            case Rule::GenderMF: return place(parent, row.element, male() ? "M" : "F");
            case Rule::GenderMOnly:
                if (male()) place(parent, row.element, "M");
                return;
            case Rule::Title5: return placeIfAny(parent, row.element, titleRule5());
            case Rule::Title6: return placeIfAny(parent, row.element, titleRule6());
            case Rule::Marital: return placeIfAny(parent, row.element, maritalCode());
            case Rule::Partner: return partner(parent);
            case Rule::MuslimWill: return place(parent, row.element, raw("ANSIN23M") == "A" ? "Y" : "N");
            case Rule::Totals: return totals();
        }
    }

    void executors() {
        int n = 0;
        // The spouse first, when the spouse is an executor.
        if (raw("ANSE13X") == "A") {
            const std::string spouse = text("INW").empty() ? text("INH") : text("INW");
            if (!spouse.empty()) writePerson("Executor", ++n, spouse, std::nullopt);
        }
        personRows("Executor", executorRows, n);
    }
    void guardians() {
        int n = 0;
        personRows("Guardian", guardianRows, n);
    }
    void attorneysPa() {
        int n = 0;
        personRows("Attorney", attorneyRowsPa, n);
    }
    void namedPersonLists(std::string_view prefix) {
        std::string_view container;
        int n = 0;
        for (const NamedPersonRow& row : lpRows) {
            if (row.container != container) {
                container = row.container;
                n = 0;
            }
            const auto var = [&](std::string_view code) {
                return code.empty() ? std::string() : std::string(prefix) + std::string(code);
            };
            const std::string first = text(var(row.first));
            if (first.empty()) continue;
            const std::string middle = row.middle.empty() ? std::string() : text(var(row.middle));
            std::string address = text(var(row.address));
            if (address.empty()) address = text(var(row.fallback));
            writePerson(container, ++n, first + " " + middle + " " + text(var(row.last)), address);
        }
    }

private:
    std::string raw(std::string_view variable) {
        return variable.empty() ? std::string() : store_.Look(std::string(variable));
    }
    // An unanswered question (its text the unanswered mark) hands back nothing.
    std::string text(std::string_view variable) { return BlankUnansweredMarker(Mid(raw(variable), 3)); }
    bool male() { return raw("ANSIN11") == "A"; }

    void place(const std::string& parent, std::string_view element, const std::string& value) {
        // A value that cannot be placed shows its box; the other values are still placed.
        (void)SetXmlElementText(engine_, document_, context_, parent, std::string(element), value, -1);
    }
    void placeIfAny(const std::string& parent, std::string_view element, const std::optional<std::string>& value) {
        if (value) place(parent, element, *value);
    }
    void splitName(const std::string& parent, const std::string& fullName) {
        const Session& session = engine_.session();
        place(parent, "FirstName", SplitFullName(session, fullName, "first"));
        place(parent, "MiddleName", SplitFullName(session, fullName, "middle"));
        place(parent, "Surname", SplitFullName(session, fullName, "last"));
    }
    std::string partnerName() {
        for (std::string_view variable : {"ANSIN28", "INH", "INW"})
            if (!raw(variable).empty()) return text(variable);
        return {};
    }
    // A man's title is his own text, "Mr" without one; a woman's follows TITLEF1.
    std::optional<std::string> titleRule5() {
        if (male()) return text("ANSIN13").empty() ? std::string("Mr") : text("ANSIN13");
        const std::string letter = raw("TITLEF1");
        if (letter == "A") return "Mrs";
        if (letter == "B") return "Miss";
        if (letter == "C") return "Ms";
        if (letter == "D") return text("ANSIN13");
        return std::nullopt;
    }
    std::optional<std::string> titleRule6() {
        const std::string letter = raw("TITLE");
        if (male()) {
            if (letter == "A") return "Mr";
            if (letter == "B") return text("ANSIN13");
            return std::nullopt;
        }
        if (letter == "B") return "Mrs";
        if (letter == "C") return "Ms";
        if (letter == "D") return "Miss";
        if (letter == "E") return text("ANSIN13");
        return std::nullopt;
    }
    std::string maritalLetter() { return raw(male() ? "ANSIN24A" : "ANSIN24"); }
    std::optional<std::string> maritalCode() {
        static constexpr std::array<std::pair<std::string_view, std::string_view>, 5> codes = {
            {{"A", "S"}, {"B", "M"}, {"H", "C"}, {"C", "W"}, {"D", "L"}}};
        const std::string letter = maritalLetter();
        for (const auto& [stored, code] : codes)
            if (letter == stored) return std::string(code);
        return std::nullopt;
    }
    // The partner's sex follows from the first client's sex and marital letter: married
    // ("B") to the other sex, in a civil partnership ("H") to the same, living together
    // ("D") as SSEX says; no partner otherwise.
    void partner(const std::string& parent) {
        const std::string letter = maritalLetter();
        enum { None, Female, Male } sex = None;
        if (letter == "B")
            sex = male() ? Female : Male;
        else if (letter == "H")
            sex = male() ? Male : Female;
        else if (letter == "D")
            sex = raw("SSEX") == "A" ? Male : Female;
        if (sex == None) {
            place(parent, "Gender", "");
            place(parent, "Title", "");
            return;
        }
        if (sex == Male) {
            place(parent, "Gender", "M");
            place(parent, "Title", text("ANSIN36A").empty() ? std::string("Mr") : text("ANSIN36A"));
            return;
        }
        place(parent, "Gender", "F");
        const std::string title = raw("TITLEF2");
        place(parent, "Title",
              title == "A"   ? std::string("Mrs")
              : title == "B" ? std::string("Miss")
              : title == "C" ? std::string("Ms")
              : title == "D" ? text("ANSIN36A")
                             : title);
    }
    void totals() {
        const bool first = engine_.sessions().CurrentPerson == 1;
        const std::string client(client1), partner(client2);
        place(client, "TotalAssets", raw(first ? "MATH101" : "MATH102"));
        place(client, "TotalLiabilities", raw(first ? "MATH104" : "MATH106"));
        place(partner, "TotalAssets", raw(first ? "MATH102" : "MATH101"));
        place(partner, "TotalLiabilities", raw(first ? "MATH106" : "MATH104"));
    }

    void personRows(std::string_view container, std::span<const PersonRow> rows, int& n) {
        for (const PersonRow& row : rows) {
            const std::string personName = text(row.name);
            if (personName.empty()) continue;
            const bool same = !row.sameFlag.empty() && text(row.sameFlag) == "A";
            writePerson(container, ++n, personName, text(same ? row.sameAddress : row.address));
        }
    }
    // Entry n of the container: its "Person" emptied (or appended), then its children.
    void writePerson(std::string_view container, int n, const std::string& personName,
                     const std::optional<std::string>& address) {
        const std::string name(container);
        // A value that cannot be placed shows its box; the other values are still placed.
        (void)SetXmlElementText(engine_, document_, block_, name, "Person", "", static_cast<std::int16_t>(n));
        const pugi::xml_node person =
            SelectXmlElement(document_, "ROOT/" + std::string(dataBlock) + "/" + name + "/Person", n);
        (void)SetXmlElementText(engine_, document_, person, "", "Name", personName, -1);
        if (address) (void)SetXmlElementText(engine_, document_, person, "", "Address", *address, -1);
    }

    Engine& engine_;
    AnswerStore& store_;
    pugi::xml_document& document_;
    pugi::xml_node root_, block_, context_;
};

}  // namespace

void PlaceAnswersInDocument(Engine& engine, pugi::xml_document& document, const std::string& productCode,
                            const std::string& binaryFilename) {
    AnswersPlacer placer(engine, document);
    placer.binaryFilename(binaryFilename);
    for (const WriteRow& row : writeMap)
        if (CodeIsOneOf(productCode, row.products)) placer.apply(row);
    if (CodeIsOneOf(productCode, willProducts)) {
        placer.executors();
        placer.guardians();
    }
    for (const NamedPersonProducts& row : namedPersonProducts)
        if (CodeIsOneOf(productCode, row.products)) placer.namedPersonLists(row.prefix);
    if (CodeIsOneOf(productCode, AttorneyProducts)) placer.attorneysPa();
}

}  // namespace torvaline
