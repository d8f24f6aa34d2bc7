// The lasting power of attorney form: the donor's details, the spouse or partner and up to
// two further attorneys in the next free slots, how they act, two restrictions, one
// replacement attorney and up to two persons to be notified.
#include <string>
#include <utility>

#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/import/forms/application_form.h"
#include "foundation/system/messages.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

constexpr int informationOk = 64;

// Only the first two characters decide, so a number written with a country code, or an empty one,
// counts as a landline.
bool isMobile(const std::string& number) { return number.starts_with("07"); }

// A person of the form as the slots take it.
struct FormPerson {
    // `born` holds the converted date and `relationship` is in lower case when `readPerson` fills
    // them. An empty `surname` marks a person the form leaves out; callers test that and nothing
    // else.
    std::string first, middle, surname, title, born, phone, email, occupation, relationship;
    FormAddressLines address;
};

// `titleField` is passed on its own because the form puts the word Title before the person's name:
// the first attorney's title is "DataForm4/TitleAT1", while the other fields start with
// "DataForm4/AT1".
FormPerson readPerson(const ApplicationFormImport& form, const std::string& titleField, const std::string& at) {
    FormPerson person;
    person.first = form.Field(at + "_FirstName");
    person.middle = form.Field(at + "_MiddleNames");
    person.surname = form.Field(at + "_Surname");
    person.title = form.Field(titleField);
    person.born = ConvertFormDate(form.Field(at + "_DateOfBirth"));
    person.phone = form.Field(at + "_DaytimeTel");
    person.email = form.Field(at + "_Email");
    person.occupation = form.Field(at + "_Occupation");
    person.relationship = LCase(form.Field(at + "_Relationship"));
    // The address fields join the person's name without an underscore, "DataForm4/AT1PostCode"
    // beside "DataForm4/AT1_Surname", so the two kinds of name can't share one suffix pattern.
    person.address = SplitFormAddress(form.session(), AddressForm::Short, form.Field(at + "PostCode"),
                                      form.Field(at + "PropertyName"), form.Field(at + "FullAddress"));
    return person;
}

// The title letter into `code`; another title "E" with its text in `otherCode`.
void titleLetter(ApplicationFormImport& form, const std::string& title, const std::string& code,
                 const std::string& otherCode) {
    const FormTitle row = FormTitleOf(title);
    // A title that maps to no row leaves both answers unwritten, so the questionnaire shows no
    // title rather than a wrong one.
    if (row == FormTitle::None) return;
    form.Letter(code, AttorneyTitleLetter(row));
    if (row == FormTitle::Other) form.Text(otherCode, title);
}

// An attorney's or the replacement attorney's answers: `prefix` "AD", "AD1", "AD2" or "RA",
// the address lines ending in `lineSuffix`. The relationship is written when not empty.
void writeAttorney(ApplicationFormImport& form, const FormPerson& person, const std::string& prefix,
                   const std::string& lineSuffix, bool withRelationship = true) {
    // The codes are made by joining prefix and number: "AD" gives "AD6" for the first name, "AD1"
    // gives "AD16" and "RA" gives "RA6". The three sets of attorney answers and the replacement's
    // therefore need the same endings.
    form.Text(prefix + "6", person.first);
    form.Text(prefix + "6A", person.middle);
    form.Text(prefix + "6B", person.surname);
    titleLetter(form, person.title, prefix + "6C", prefix + "6D");
    form.Text(prefix + "7", person.born);
    form.Text(prefix + "8A", person.phone);
    form.Text(prefix + "8C", person.email);
    form.AddressLines(person.address, "ADD", lineSuffix);
    form.Text(prefix + "9P", person.occupation);
    // "D" is written for everyone, whether or not a relationship text follows in the 9R answer.
    form.Letter(prefix + "9Q", "D");
    // The spouse or partner passes false here, because the caller takes that wording from the
    // client's profile and writes 9R itself.
    if (withRelationship) form.Text(prefix + "9R", person.relationship);
}

// Slots count from 1 but the prefixes lag one behind: slot 1 gives "AD", slot 2 "AD1" and slot 3
// "AD2".
std::string slotPrefix(int slot) { return slot == 1 ? "AD" : "AD" + std::to_string(slot - 1); }

// The daytime number is looked at first and the home number fills in around it. With a home
// landline and a daytime mobile, the mobile goes to ANSIN15U and the landline to ANSIN15Q. With a
// daytime landline, that number takes ANSIN15Q and the home number is not written.
void telephones(ApplicationFormImport& form, const std::string& home, const std::string& day) {
    if (!day.empty() && isMobile(day)) {
        form.Text("ANSIN15U", day);
        form.Letter("AD1", "B");
        // The home number is added only when it is a landline; a second mobile has no answer of
        // its own here.
        if (!home.empty() && !isMobile(home)) form.Text("ANSIN15Q", home);
    } else if (!day.empty()) {
        form.Text("ANSIN15Q", day);
        form.Letter("AD1", "A");
    } else {
        // Reached when there is no daytime number. An empty home number is not a mobile, so it
        // goes to ANSIN15Q as empty text.
        form.Text(isMobile(home) ? "ANSIN15U" : "ANSIN15Q", home);
    }
}

// Ticked restrictions fill the answers in order without a gap: if only the mental capability one
// is "Yes", its text goes into RC10, not RC20.
void restrictions(ApplicationFormImport& form) {
    static constexpr std::pair<const char*, const char*> given[] = {
        {"DataForm4/lpa_AttorneysViewWill", "I authorise the release of my will to my attorneys if requested by them."},
        {"DataForm4/lpa_AttorneysMentalCapability",
         "My attorneys cannot use my LPA after being registered until my doctor has certified that in his or her "
         "opinion I lack mental capacity."}};
    // There must be at least as many answers as restrictions in the table, since `next` is not
    // checked against the end of this array.
    const char* answers[] = {"RC10", "RC20"};
    std::size_t next = 0;
    for (const auto& [field, text] : given) {
        if (form.Field(field) != "Yes") continue;
        form.Letter("RC5", "A");
        form.Text(answers[next++], text);
    }
}

// The answer codes for one notified person. The callers fill the struct by position, so the order
// of the fields must stay in step with the two lists in `ImportPowerOfAttorneyForm`.
struct NotifiedPerson {
    const char* first;
    const char* surname;
    const char* title;
    const char* otherTitle;
    const char* phone;
    const char* lineSuffix;
    const char* which;  // NO2
};

// `n` chooses the form's fields and `slot` the answers to fill. The pairing is fixed, so person 2
// goes to the second set of answers even when person 1 is blank, unlike the attorneys, who move
// up.
void personToNotify(ApplicationFormImport& form, int n, const NotifiedPerson& slot) {
    const std::string at = "DataForm4/Person" + std::to_string(n);
    const std::string surname = form.Field(at + "_Surname");
    if (surname.empty()) return;
    form.Letter("NO1", "A");
    // Persons are taken in the order 1, 2, so with both named "B" is written after "A".
    form.Letter("NO2", slot.which);
    form.Text(slot.first, form.Field(at + "_FirstName"));
    form.Text(slot.surname, surname);
    titleLetter(form, form.Field("DataForm4/TitlePerson" + std::to_string(n)), slot.title, slot.otherTitle);
    form.Text(slot.phone, form.Field(at + "_DaytimeTel"));
    form.AddressLines(SplitFormAddress(form.session(), AddressForm::Short, form.Field(at + "PostCode"),
                                       form.Field(at + "PropertyName"), form.Field(at + "FullAddress")),
                      "ADD", slot.lineSuffix);
}

}  // namespace

void ImportPowerOfAttorneyForm(ApplicationFormImport& form) {
    const std::string c = form.c(), o = form.o();
    const std::string relatesTo = form.Field("DataForm4/lpa_RelatesToClient");
    // This comes before the first answer is written, so a form for the other client leaves no
    // answers behind. An empty field counts as a mismatch too.
    if (relatesTo != c) {
        form.engine().messages().ShowMessage(
            "Please Note", "You have picked Client " + c + ", but the form is for Client " + relatesTo, informationOk);
        form.ImportNotes.clear();
        return;
    }
    form.Text("FNAME", form.Field("DataForm1/FirstName" + c));
    const std::string middle = form.Field("DataForm1/MiddleName" + c);
    if (!middle.empty()) form.Text("MNAME", middle);
    form.Text("LNAME", form.Field("DataForm1/Surname" + c));
    // The donor's own title codes, as the power of attorney's knowledge base reads them.
    ImportClientTitle(form, "TITLE");
    const std::string born = form.Field("DataForm1/DOB" + c);
    // The test for an empty date keeps a lone ">A" without a date from being written.
    if (!born.empty()) form.Bare("AEM3C", ">A" + ConvertFormDate(born));

    // The address is read from the A1 fields whichever client was chosen, and is kept because the
    // spouse or partner reuses it as attorney.
    const FormAddressLines address =
        SplitFormAddress(form.session(), AddressForm::Short, form.Field("DataForm1/PostCode_A1"),
                         form.Field("DataForm1/PropertyName_A1"), form.Field("DataForm1/FullAddress_A1"));
    form.AddressLines(address, "ADD", "");
    // The home telephone's field name ends in the client letter and a 1, as in "HomeTel_A1"; the
    // daytime one has the letter alone, "DayTel_A".
    const std::string home = form.Field("DataForm1/HomeTel_" + c + "1");
    telephones(form, home, form.Field("DataForm1/DayTel_" + c));
    const std::string email = form.Field("DataForm1/Email_" + c);
    form.Text("DS23", email);

    const bool spouse = form.Field("DataForm4/lpa_SpouseToBeAttorney") == "Yes";
    // Both attorneys are read before anything is written, because the count below is needed ahead
    // of the slots and the loop further down goes through them again.
    FormPerson attorneys[] = {readPerson(form, "DataForm4/TitleAT1", "DataForm4/AT1"),
                              readPerson(form, "DataForm4/TitleAT2", "DataForm4/AT2")};
    // Counted by the same rule that fills the slots below, spouse first and then each attorney
    // with a surname, so the result equals the last slot used. Change both together.
    int number = spouse ? 1 : 0;
    for (const FormPerson& attorney : attorneys)
        if (!attorney.surname.empty()) ++number;
    if (number >= 1) form.Letter("AD1", std::string(1, static_cast<char>('A' + number - 1)));

    int slot = 0;
    if (spouse) {
        // The other client of the form: its own name, title, date of birth and occupation;
        // the donor's telephone, e-mail and address.
        FormPerson partner;
        partner.first = form.Field("DataForm1/FirstName" + o);
        partner.middle = form.Field("DataForm1/MiddleName" + o);
        partner.surname = form.Field("DataForm1/Surname" + o);
        partner.title = form.Field("DataForm1/Title" + o);
        partner.born = ConvertFormDate(form.Field("DataForm1/DOB" + o));
        partner.phone = home;
        partner.email = email;
        partner.occupation = form.Field("DataForm1/Occupation" + o);
        partner.address = address;
        // The spouse or partner always takes slot 1, prefix "AD" and address suffix "1", so named
        // attorneys start at slot 2 when one acts.
        const std::string prefix = slotPrefix(++slot);
        writeAttorney(form, partner, prefix, std::to_string(slot), false);
        if (form.ProfileFlag(form.C, "_Married")) form.Text(prefix + "9R", "Spouse");
        // Civil partners and unmarried partners share one wording. With none of the three flags
        // set, 9R stays unwritten.
        if (form.ProfileFlag(form.C, "_Registered") || form.ProfileFlag(form.C, "_Partner"))
            form.Text(prefix + "9R", "Partner");
    }
    for (const FormPerson& attorney : attorneys) {
        // Skipping before the slot moves on keeps the slots without gaps: with no spouse and only
        // the second attorney named, that attorney takes slot 1.
        if (attorney.surname.empty()) continue;
        ++slot;
        writeAttorney(form, attorney, slotPrefix(slot), std::to_string(slot));
    }

    // Any other value, including an empty one, leaves AD105 unanswered.
    const std::string actingBy = form.Field("DataForm4/lpa_AttorneysActing");
    if (actingBy == "Together")
        form.Letter("AD105", "A");
    else if (actingBy == "Independently")
        form.Letter("AD105", "B");
    restrictions(form);

    const FormPerson replacement = readPerson(form, "DataForm4/TitleRA1", "DataForm4/RA1");
    if (!replacement.surname.empty()) {
        form.Letter("RA", "A");
        // The replacement has its own prefix and the fixed address suffix "9", so these answers
        // don't depend on how many attorney slots were used.
        writeAttorney(form, replacement, "RA", "9");
    }
    personToNotify(form, 1, {"NO10", "NO11", "NO15", "NO16", "NO25", "20", "A"});
    personToNotify(form, 2, {"NO30", "NO31", "NO35", "NO36", "NO45", "40", "B"});
}

}  // namespace torvaline
