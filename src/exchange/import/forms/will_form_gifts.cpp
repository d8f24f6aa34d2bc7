// The will form's legacies: the memorandum of chattels and up to five legacies, each a cash
// legacy or a specific gift on the first or the second death, into four repeating groups.
#include <string>

#include "exchange/import/forms/application_form.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

const std::string Memorandum =
    "all my possessions set out in any list or memorandum left by me and found within 3 months of my death trusting "
    "without creating a legal obligation or trust that these shall be distributed to the persons and in the manner "
    "therein contained";

// One repeating group of the questionnaire. `count` runs through the whole import, so the list has
// to be passed by reference; a copy would give the same instance number twice.
struct GiftList {
    int base;
    const char* firstEntry;  // written "A" by the list's first entry
    bool secondDeath;
    int count = 0;

    // Adds an entry and gives its instance number.
    int add(ApplicationFormImport& form) {
        // The count goes up first, so the instances are numbered from 1.
        const int instance = FormInstance(base, ++count);
        if (secondDeath) {
            form.Letter("AND198", "A");
            form.Letter("AND2064", "A");
        }
        // The first entry is opened by the group's own answer, and each later one by "_COUNT" at
        // its instance.
        if (count == 1)
            form.Letter(firstEntry, "A");
        else
            form.Letter("_COUNT", "A", instance);
        return instance;
    }
};

// The age coded as 18 "A", 21 "B", 25 "C"; another age "D" with its text bare in `other`.
void vestingAge(ApplicationFormImport& form, const std::string& age, const char* code, const char* other, int at) {
    // No age writes neither the code nor the text, leaving the question open.
    if (age.empty()) return;
    const char* letter = age == "18" ? "A" : age == "21" ? "B" : age == "25" ? "C" : "D";
    form.Letter(code, letter, at);
    if (*letter == 'D') form.Bare(other, age, at);
}

// For "Male" and "25" this gives "his surviving me and attaining 25 years of age". Any other sex,
// also a blank one, gives "her".
std::string surviving(const std::string& sex, const std::string& age) {
    return std::string(sex == "Male" ? "his" : "her") + " surviving me and attaining " + age + " years of age";
}

struct Legacy {
    std::string deathType, cashGift, giftType, indexLinked, giftOver, age, sex, gift, donee, name, relationship;
};

// `k` is the legacy's number on the form, 1 to 5. The values are taken as the form has them; only
// the name and relationship are put together here, and a legacy without a name still holds a
// single blank in `name`.
Legacy readLegacy(const ApplicationFormImport& form, int k) {
    const std::string at = "DataForm2/leg_R" + std::to_string(k);
    Legacy legacy;
    legacy.deathType = form.Field(at + "DeathType");
    legacy.cashGift = form.Field(at + "CashGift");
    legacy.giftType = form.Field(at + "GiftType");
    legacy.indexLinked = form.Field(at + "GiftIndexLinked");
    legacy.giftOver = form.Field(at + "GOC");
    legacy.age = form.Field(at + "AgeOfVesting");
    legacy.sex = form.Field(at + "Sex");
    legacy.gift = form.Field(at + "Gift");
    legacy.donee = form.Field(at + "DoneeDetails");
    legacy.name = form.Field(at + "FirstName") + " " + form.Field(at + "Surname");
    // The relationship's prefix always follows client A's profile.
    legacy.relationship = form.Relationship(form.Field(at + "Relationship"), form.Field(at + "RelatedTo"), 'A');
    return legacy;
}

void cashLegacy(ApplicationFormImport& form, const Legacy& legacy, GiftList& list) {
    // Every answer below carries this instance, which ties it to this legacy; leaving it off one
    // of them would detach that answer from the rest.
    const int at = list.add(form);
    if (legacy.giftType == "CharitableGift") {
        form.Letter("_D19", "C", at);
        form.Text("_D76", legacy.donee, at);
    } else if (legacy.giftType == "ClassGift") {
        form.Letter("_D19", "B", at);
        form.Letter("_D24", "B", at);
        form.Text("_D25", legacy.donee, at);
    } else {
        // Any type other than a charity or a class is treated as a gift to a named person, a blank
        // type included.
        form.Letter("_D19", "A", at);
        form.Text("_D20", legacy.name, at);
        form.Text("_D22", legacy.relationship, at);
    }
    form.Letter("_D68A", legacy.indexLinked == "Yes" ? "A" : "B", at);
    if (!legacy.age.empty()) {
        form.Letter("_D69A", "A", at);
        form.Letter("_D69", "A", at);
        // A class has no single sex to refer to, so age 21 reads "each attaining 21 years of age";
        // a named person gets the longer wording with "his" or "her".
        form.Text("_D71",
                  legacy.giftType == "ClassGift" ? "each attaining " + legacy.age + " years of age"
                                                 : surviving(legacy.sex, legacy.age),
                  at);
    }
    const char* over = legacy.giftOver == "Yes" ? "A" : "B";
    form.Letter("_D68B", over, at);
    form.Letter("_D68C", over, at);
    // The age is coded a second time, but only where the gift passes on; without that these
    // answers stay unwritten.
    if (legacy.giftOver == "Yes") vestingAge(form, legacy.age, "_D68E", "_D73A", at);
    // "\xA3" is the pound sign in the one-byte Western character sets; it is removed so that the
    // answer holds the amount alone.
    form.Text("_D66", Replace(legacy.gift, "\xA3", ""), at);
}

// The counterpart of `cashLegacy` with its own set of codes. It has no index linking, and the gift
// is described in words instead of an amount.
void specificGift(ApplicationFormImport& form, const Legacy& legacy, GiftList& list) {
    const int at = list.add(form);
    if (legacy.giftType == "CharitableGift") {
        form.Letter("_D96", "C", at);
        form.Text("_D133", legacy.donee, at);
    } else if (legacy.giftType == "ClassGift") {
        form.Letter("_D96", "B", at);
        form.Letter("_D101", "B", at);
        form.Text("_D102", legacy.donee, at);
    } else {
        form.Letter("_D96", "A", at);
        form.Text("_D97", legacy.name, at);
        form.Text("_D99", legacy.relationship, at);
    }
    if (!legacy.age.empty()) {
        form.Letter("_D136", "A", at);
        form.Text("_D139", surviving(legacy.sex, legacy.age), at);
    }
    form.Letter("_D100A", legacy.giftOver == "Yes" ? "A" : "B", at);
    if (legacy.giftOver == "Yes") vestingAge(form, legacy.age, "_D100C", "_D141C", at);
    // "L" goes with the gift's own text in _D96C; the memorandum uses the same two answers with
    // "A" and the fixed wording.
    form.Letter("_D96M", "L", at);
    form.Text("_D96C", legacy.gift, at);
}

}  // namespace

void ImportWillFormGifts(ApplicationFormImport& form) {
    const std::string c = form.c();
    form.Letter("TP551", form.Field("DataForm2/leg_Section2A") == "true" ? "A" : "B");
    // Cleared first because it is set only for a couple. A single client must not keep a "Yes"
    // from before, which the end of this function and the residue import would both act on.
    form.ResidueToSpouse.clear();
    if (form.InCouple(form.C)) {
        form.ResidueToSpouse = form.Field("DataForm2/res_ToSpouse" + c);
        // A first answer only: when the loop below finds no legacy and the residue goes to the
        // spouse, "A" is written to both at the end.
        const char* letter = form.ResidueToSpouse == "Yes" ? "B" : "C";
        form.Letter("AND11", letter);
        form.Letter("AND12", letter);
    }
    // Each list has its own base and counter, so cash and specific gifts on either death are
    // numbered independently of one another.
    GiftList cashFirst{4400, "S1NNNNN1", false}, cashSecond{8400, "S2NNNNN1", true};
    GiftList specificFirst{4800, "S1NNNNN2", false}, specificSecond{8800, "S2NNNNN2", true};
    form.GiftImported = false;

    if (form.Field("DataForm2/leg_Memorandum" + c) == "Yes") {
        // The memorandum takes the first instance of the specific gifts on the first death. A
        // specific gift that follows becomes number 2 and is opened with "_COUNT". It does not set
        // `GiftImported`, so by itself it doesn't count as a legacy.
        const int at = specificFirst.add(form);
        form.Letter("_D96M", "A", at);
        form.Text("_D96C", Memorandum, at);
    }
    for (int k = 1; k <= 5; ++k) {
        // Only a plain "No" skips here; an unanswered question goes on to the test for blank
        // details.
        if (form.Field("DataForm2/leg_R" + std::to_string(k) + c) == "No") continue;
        const Legacy legacy = readLegacy(form, k);
        // A legacy the form leaves blank gives no gift of empty values.
        if (legacy.gift.empty() && legacy.donee.empty() && Trim(legacy.name).empty()) continue;
        if (form.ResidueToSpouse != "Yes") form.Letter("AND14B", "A");
        // Every value but "MyDeath", a blank one too, puts the gift on the second death.
        const bool firstDeath = legacy.deathType == "MyDeath";
        if (legacy.cashGift == "Yes")
            cashLegacy(form, legacy, firstDeath ? cashFirst : cashSecond);
        else
            specificGift(form, legacy, firstDeath ? specificFirst : specificSecond);
        form.GiftImported = true;
    }
    // This has to follow the loop, since only then is it known whether a legacy was imported.
    if (form.ResidueToSpouse == "Yes" && !form.GiftImported) {
        form.Letter("AND11", "A");
        form.Letter("AND12", "A");
    }
}

}  // namespace torvaline
