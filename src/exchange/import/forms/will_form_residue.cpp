// The will form's residue: to the children by slot, or in shares to the children by slot,
// and up to four further residuary beneficiaries, each with an equal part or a stated share.
#include <string>

#include "exchange/import/forms/application_form.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

const std::string CrLf = "\r\n";

// The residue answers of one import: the spouse's part decides which set is written.
struct Residue {
    // A reference, so the object writes straight into the form being imported and must not outlive
    // it.
    ApplicationFormImport& form;
    bool toSpouse;

    // Called for each share or child that needs it; repeating it is harmless because the letter is
    // the same for the whole import.
    void divided() { form.Letter(toSpouse ? "AND369" : "AND235", "B"); }
    // Ages 18 and 21 as "A" and "B" in `code`; another age is named in the notes.
    void vestingAge(const std::string& age, const char* code, const std::string& who, int at = 0) {
        // Age "25" has no letter here, so it goes into the notes with the name in `who`. An empty
        // age does nothing. `at` stays 0 for answers outside the repeating groups.
        if (age == "18")
            form.Letter(code, "A", at);
        else if (age == "21")
            form.Letter(code, "B", at);
        else if (!age.empty())
            form.Note("The vesting age " + age + " given for " + who + " has no answer in the questionnaire." + CrLf +
                      "Please review the residue");
    }
};

constexpr const char* childNames[] = {"AND248", "AND252", "AND257", "AND262", "AND267", "AND272"};
// Indexed by slot like the names. The first two slots have no such answer, so their entries are
// null and must be tested before use.
constexpr const char* childChoices[] = {nullptr, nullptr, "AND256", "AND261", "AND266", "AND271"};
constexpr const char* entryNames[] = {"AND548", "AND552", "AND557", "AND562"};
constexpr const char* entryRelationships[] = {"AND550", "AND554", "AND559", "AND564"};
// Indexed by the entry's order among the filled-in beneficiaries, not by its number on the form;
// the first two again have none.
constexpr const char* entryChoices[] = {nullptr, nullptr, "AND556", "AND561"};

void childSlots(ApplicationFormImport& form, Residue& residue) {
    const std::string c = form.c();
    const bool toChildren = form.Field("DataForm2/res_ToChildren" + c) == "Yes";
    const bool notPassing = form.Field("DataForm2/res_Residue" + c + "NotPassChildrenToChildren") == "true";
    // The spouse's part also picks the repeating group, so the shares end up beside the answer
    // that `divided` writes.
    const int base = residue.toSpouse ? 10000 : 6000;
    for (int n = 1; n <= 6; ++n) {
        const auto slot = static_cast<std::size_t>(n - 1);
        const std::string share = form.Field("DataForm2/res_R" + std::to_string(n) + "Share");
        const std::string age = form.Field("DataForm2/res_R" + std::to_string(n) + "VestingAge");
        // `ChildName` counts from 1 and the tables from 0, hence the + 1. The names come from the
        // people import, which must have run before.
        const std::string& child = form.ChildName[slot + 1];
        // Used only in the notes, so that a share without a child's name can still be recognised
        // by its number.
        const std::string who = Trim(child).empty() ? "the residuary share " + std::to_string(n) : Trim(child);
        // A "Yes" here takes precedence: any shares stated on the form are then not read into the
        // answers.
        if (toChildren) {
            residue.divided();
            form.Letter("AND244", "A");
            if (notPassing) form.Letter("AND285A", "B");
            // The general answers above are written even for a blank slot; only the name and age
            // depend on there being a child.
            if (Trim(child).empty()) continue;
            if (childChoices[slot]) form.Letter(childChoices[slot], "A");
            form.Text(childNames[slot], child);
            residue.vestingAge(age, "AND285D", who);
        } else if (!share.empty()) {
            residue.divided();
            form.Letter("AND244", "B");
            // The instance is the slot's own number, so a share in slot 3 stays at 3 even when
            // slots 1 and 2 have none.
            const int at = FormInstance(base, n);
            form.Text("_D286", share, at);
            form.Text("_D288", child, at);
            if (notPassing) form.Letter("_D320A", "B", at);
            residue.vestingAge(age, "_D320B", who, at);
        }
    }
}

void furtherBeneficiaries(ApplicationFormImport& form, Residue& residue) {
    const int base = residue.toSpouse ? 14000 : 8000;
    int entry = 0;
    for (int p = 1; p <= 4; ++p) {
        const std::string at = "DataForm2/AP" + std::to_string(p);
        const std::string first = form.Field(at + "_FirstName"), surname = form.Field(at + "_Surname");
        const std::string giftType = form.Field(at + "_GiftType");
        // Any one of the three fields is enough to count the beneficiary as filled in.
        if (first.empty() && surname.empty() && giftType.empty()) continue;
        form.Letter(residue.toSpouse ? "AND373" : "AND372", "A");
        // `e` keeps the old value for the tables, while `entry` moves on to the number counted
        // from 1 that the instance needs. If only the second beneficiary is filled in, `e` is 0
        // and `entry` is 1.
        const auto e = static_cast<std::size_t>(entry++);
        const std::string name = first + " " + surname;
        const std::string relationship = LCase(form.Field(at + "_Relationship"));
        const bool giftOver = form.Field(at + "_GoC") == "true";
        const std::string age = form.Field(at + "_VestingAge");
        if (form.Field(at + "_ShareEqually") == "true") {
            form.Letter("AND535", "B");
            form.Letter("AND544", "A");
            if (entryChoices[e]) form.Letter(entryChoices[e], "A");
            form.Text(entryNames[e], name);
            form.Text(entryRelationships[e], relationship);
            form.Letter("AND585A", giftOver ? "A" : "B");
            // For an equal part the age matters only when the gift passes on; a stated share,
            // further down, takes the age in either case.
            if (giftOver) residue.vestingAge(age, "AND585C", name);
            continue;
        }
        const std::string share = form.Field(at + "_ShareInformation");
        if (share.empty()) continue;
        residue.divided();
        form.Letter("AND544", "B");
        // The base differs from the one for the children's shares, so both can use the same _D
        // answers without meeting.
        const int instance = FormInstance(base, entry);
        form.Text("_D286", share, instance);
        form.Text("_D288", name, instance);
        form.Text("_D290", relationship, instance);
        // Written as the knowledge bases read it: "B" when the gift passes on.
        if (giftOver) form.Letter("_D320A", "B", instance);
        residue.vestingAge(age, "_D320B", name, instance);
    }
}

}  // namespace

void ImportWillFormResidue(ApplicationFormImport& form) {
    // `ResidueToSpouse` is set by `ImportWillFormGifts`, so the gifts have to be imported first;
    // the value is read once and holds for both steps.
    Residue residue{form, form.ResidueToSpouse == "Yes"};
    childSlots(form, residue);
    furtherBeneficiaries(form, residue);
}

}  // namespace torvaline
