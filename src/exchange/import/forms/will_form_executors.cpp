// The will form's funeral wish and executors: who acts (the spouse or partner alone or
// jointly, named persons, or the trust corporation) and up to four named executors.
#include <string>

#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/import/forms/application_form.h"
#include "foundation/config/company_config.h"
#include "foundation/text/name_helpers.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

const std::string CrLf = "\r\n";

// `letter` is the answer that goes with the executor count, and the other three are the codes that
// take the texts. The tables are indexed by count minus one, so the order of the rows matters;
// counts 1 and 2 share the letter "D".
struct ExecutorSlot {
    const char* letter;
    const char* name;
    const char* address;
    const char* relationship;
};
// By the executor count 1 to 4, for the spouse or partner acting solely and otherwise.
constexpr ExecutorSlot soleSlots[] = {{"D", "EXS1ST", "ANSE42", "ANSE43"},
                                      {"D", "EXS2ND", "ANSE45", "ANSE46"},
                                      {"F", "EXS3RD", "ANSE48", "ANSE49"},
                                      {"H", "EXS4TH", "ANSE51", "ANSE52"}};
constexpr ExecutorSlot otherSlots[] = {{"D", "EX1ST", "ANSE14", "ANSE15"},
                                       {"D", "EX2ND", "ANSE17", "ANSE18"},
                                       {"F", "EX3RD", "ANSE20", "ANSE21"},
                                       {"H", "EX4TH", "ANSE23", "ANSE24"}};

// Any wish at all writes ANSFU1 and ANSFU4, but only the exact words "Buried" and "Cremated"
// settle ANSFU5.
void funeral(ApplicationFormImport& form) {
    const std::string body = form.Field("DataForm2/fw_BodyToBe" + form.c());
    if (body.empty()) return;
    form.Letter("ANSFU1", "A");
    form.Letter("ANSFU4", "A");
    if (body == "Buried")
        form.Letter("ANSFU5", "B");
    else if (body == "Cremated")
        form.Letter("ANSFU5", "A");
}

// Who acts; gives the executor count the named executors continue from.
int acting(ApplicationFormImport& form, const std::string& who) {
    // `form.Gender` must be set before this runs. Everything other than Male uses the ANSE4
    // answers.
    const bool male = form.Gender == FormGender::Male;
    const auto spouse = [&](const char* letter, const char* second) {
        form.Letter(male ? "ANSE3" : "ANSE4", letter);
        form.Letter(male ? "ANSE3A" : "ANSE4A", second);
    };
    if (who == "PartnerSolely") {
        spouse("A", "A");
    } else if (who == "PartnerJointly") {
        spouse("B", "B");
        form.Letter("ANSE5", "A");
        form.Letter("ANSE13X", "A");
        // The spouse or partner already counts as executor one, so the first named person
        // continues at two.
        return 1;
    } else if (who == "PersonsBelow") {
        spouse("B", male ? "B" : "A");
        form.Letter("ANSE5", "A");
        form.Letter("ANSE13X", "B");
    } else if (who == "Quendale") {
        form.Letter("ANSE5", "B");
    }
    return 0;
}

// The address as the will writes it: a blank after each comma, the words capitalised and
// the last part (the postcode) in capitals.
std::string executorAddress(const Session& session, const std::string& address) {
    std::string text = CapitaliseName(session, Replace(address, ",", ", "));
    // `InStrRev` counts from 1 and gives 0 when there is no comma; such an address stays as it is.
    // For "a, b, cd" the last comma is at 5: the first five characters are kept and " cd" becomes
    // " CD".
    const int comma = InStrRev(text, ",");
    if (comma > 0) text = Left(text, comma) + UCase(Mid(text, comma + 1));
    return text;
}

}  // namespace

void ImportWillFormExecutors(ApplicationFormImport& form) {
    funeral(form);
    const std::string who = form.Field("DataForm2/fw_Acting" + form.c());
    int count = acting(form, who);
    const bool sole = who == "PartnerSolely";
    const Session& session = form.session();
    for (int e = 1; e <= 4; ++e) {
        const std::string at = "DataForm2/exec_E" + std::to_string(e);
        // The blank between the parts is always there, so an unused entry gives " " and not an
        // empty string; that is why the test further down trims first.
        const std::string name = form.Field(at + "Name") + " " + form.Field(at + "Surname");
        const std::string relationship = LCase(form.Field(at + "Relationship"));
        std::string address;
        if (LCase(form.Field(at + "QDaddress")) == "true")
            address = form.engine().company().ReadProductIni("Application Forms", "Trust Corporation Address");
        // Checked after the trust corporation's address, so "A1" wins when both are given. The
        // entry's own address is used only when neither supplied one.
        if (form.Field(at + "SameAddress") == "A1")
            address =
                CapitaliseName(session, Trim(CapitaliseName(session, form.Field("DataForm1/PropertyName_A1") + " " +
                                                                         form.Field("DataForm1/FullAddress_A1"))));
        if (address.empty()) address = form.Field(at + "FullAddress");
        address = executorAddress(session, address);
        if (Trim(name).empty()) continue;
        if (sole) {
            form.Letter("ANSE32B", "A");
            form.Letter("ANSE33A", "A");
        } else {
            // Written after `acting`, so a named executor puts "A" into ANSE5 even where the
            // choice of who acts had put "B".
            form.Letter("ANSE5", "A");
        }
        // Only named entries count, so a blank entry between two others leaves no gap in the
        // slots.
        ++count;
        // Reached only with a joint spouse or partner and all four entries named, 1 + 4 = 5. It
        // must stay ahead of the table lookup, which has just four rows.
        if (count > 4) {
            form.Note("Spouse/partner as joint Executors selected with 4 other executors" + CrLf +
                      "Maximum number of Executors is 4 INCLUDING spouse/partner.  Please review.");
            continue;
        }
        // With a joint spouse or partner the first named executor has count 2 and uses row 1,
        // "EX2ND"; acting alone, the count is 1 and the answer is "EX1ST".
        const ExecutorSlot& slot = (sole ? soleSlots : otherSlots)[count - 1];
        // Written again for each executor with the letter for the count so far, so the last one
        // named leaves the letter for the full number.
        form.Letter(sole ? "ANSE34" : "ANSE6", slot.letter);
        form.Text(slot.name, name);
        form.Text(slot.address, address);
        form.Text(slot.relationship, relationship);
    }
}

}  // namespace torvaline
