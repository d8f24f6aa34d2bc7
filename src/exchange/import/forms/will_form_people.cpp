// The will form's people: the chosen client's details, the other client's name and title,
// the children and the guardians. Leaves the gender, the children's names by slot, the
// number of minors and whether the client lives as a couple for the later sections.
#include <string>
#include <utility>

#include "engine/session.h"
#include "exchange/import/forms/application_form.h"
#include "foundation/text/text.h"

namespace torvaline {

namespace {

const std::string CrLf = "\r\n";

// The blanks stay even when a part is empty: three empty parts give two blanks, not an empty
// string. Code that asks whether a name exists must trim it or look at the parts.
std::string joined(const std::string& first, const std::string& middle, const std::string& last) {
    return first + " " + middle + " " + last;
}

void otherClientTitle(ApplicationFormImport& form) {
    const std::string title = form.Field("DataForm1/Title" + form.o());
    // Each title is listed and there is no default, so a compiler that warns about unhandled
    // enumerators can point here when a new title is added.
    switch (FormTitleOf(title)) {
        case FormTitle::Mrs: form.Letter("TITLEF2", "A"); return;
        case FormTitle::Ms: form.Letter("TITLEF2", "C"); return;
        case FormTitle::Miss: form.Letter("TITLEF2", "B"); return;
        case FormTitle::Other: form.Text("ANSIN36A", title); return;
        case FormTitle::Mr:
        case FormTitle::None: return;
    }
}

void maritalStatus(ApplicationFormImport& form) {
    static constexpr std::pair<const char*, const char*> flags[] = {
        {"_Single", "A"}, {"_Married", "B"}, {"_Registered", "H"}, {"_Partner", "D"}};
    const char* variable = form.Gender == FormGender::Male ? "ANSIN24A" : "ANSIN24";
    // The flags are tested independently. If the profile sets more than one, each writes its
    // letter, and the later one in the table is written last.
    for (const auto& [flag, letter] : flags)
        if (form.ProfileFlag(form.C, flag)) form.Letter(variable, letter);
}

// Whether step 5 wrote a contemplated spouse's name.
bool contemplatedMarriage(ApplicationFormImport& form) {
    // Both conditions are needed: a client who isn't single gets no contemplated marriage,
    // whatever the form says.
    if (!form.ProfileFlag(form.C, "_Single") || form.Field("DataForm1/MarriageContemplation") != "Yes") return false;
    form.Letter("ANSIN25", "A");
    form.Text("ANSIN28", form.Field("DataForm1/MarriageCFirstName") + " " + form.Field("DataForm1/MarriageCSurname"));
    return true;
}

void otherClient(ApplicationFormImport& form, bool contemplated) {
    const std::string first = form.Field("DataForm1/FirstName" + form.o());
    const std::string middle = form.Field("DataForm1/MiddleName" + form.o());
    const std::string last = form.Field("DataForm1/Surname" + form.o());
    const std::string name = joined(first, middle, last);
    // INH and INW both receive the name whatever the client's gender, and also when there is no
    // second client.
    form.Text("INH", name);
    form.Text("INW", name);
    // A form without a second client keeps the contemplated spouse's name.
    if (contemplated && first.empty() && middle.empty() && last.empty()) return;
    // The same answer that `contemplatedMarriage` fills, so this function must run after it. When
    // a second client is named, that name is the one written last.
    form.Text("ANSIN28", name);
}

// One group of children by parentage: the codes its answers use and how many it holds so far.
struct ChildList {
    int base;
    const char* name;
    const char* sex;
    const char* year;
    const char* adult;
    int count = 0;
};

void children(ApplicationFormImport& form) {
    ChildList both{6800, "_G103", "_G104", "_G105", "_G105B"};
    ChildList own{7200, "_G108", "_G110", "_G111", "_G111C"};
    ChildList others{7600, "_G114", "_G116", "_G117", "_G117B"};
    form.Minors = 0;
    for (int n = 1; n <= 6; ++n) {
        const std::string at = "DataForm1/C" + std::to_string(n);
        const std::string first = form.Field(at + "FirstName");
        // Stored for all six slots, blank or not imported, and indexed from 1, because the residue
        // section looks children up by slot and not by their order in a list.
        form.ChildName[static_cast<std::size_t>(n)] =
            joined(first, form.Field(at + "MiddleNames"), form.Field(at + "Surname"));
        // `Val` gives 0 for an empty field, so a child without a stated age is not treated as an
        // adult.
        const bool adult = Val(form.Field(at + "AgeIfOver18")) > 0;
        if (!adult) ++form.Minors;
        if (first.empty()) continue;
        if (n == 1) {
            form.Letter("G101C", "A");
            form.Letter("ANSG100", "A");
        }
        const std::string whose = form.Field(at + "Whose");
        ChildList* list = nullptr;
        // For client A in a couple, "A,B" is a child of both, "A,Ex-Partner" the client's own and
        // "B,Ex-Partner" the other client's. Without a couple only the client's own list is open.
        // The text must match exactly, including the comma without a blank.
        if (form.Couple && whose == "A,B")
            list = &both;
        else if (whose == form.c() + ",Ex-Partner")
            list = &own;
        else if (form.Couple && whose == form.o() + ",Ex-Partner")
            list = &others;
        // The child is left out of the lists with a note instead of being put under a guessed
        // parent; its name stays in `ChildName`.
        if (!list) {
            form.Note("The child " + Trim(form.ChildName[static_cast<std::size_t>(n)]) + " was not imported: \"" +
                      whose + "\" does not say whose child it is for this client." + CrLf +
                      "Please review the children");
            continue;
        }
        // Each list numbers its own children, so the second child on the form may still be
        // instance 1 of another list.
        const int instance = FormInstance(list->base, ++list->count);
        if (form.Couple && list->count > 1) form.Letter("_COUNT", "A", instance);
        form.Text(list->name, form.ChildName[static_cast<std::size_t>(n)], instance);
        form.Letter(list->sex, form.Field(at + "Sex") == "Male" ? "A" : "B", instance);
        // The first four characters are taken as the year, which relies on a date that begins with
        // it: "2011-05-03" gives "2011".
        form.Text(list->year, Left(form.Field(at + "DOB"), 4), instance);
        form.Letter(list->adult, adult ? "A" : "B", instance);
    }
}

void guardians(ApplicationFormImport& form) {
    const std::string first1 = form.Field("DataForm1/G1_FirstName");
    const std::string name1 = first1 + " " + form.Field("DataForm1/G1_Surname");
    const std::string relationship1 =
        form.Relationship(form.Field("DataForm1/G1_Relationship"), form.Field("DataForm1/G1_RelatedTo"), form.C);
    const std::string first2 = form.Field("DataForm1/G2_FirstName");
    const std::string name2 = first2 + " " + form.Field("DataForm1/G2_Surname");
    const std::string relationship2 =
        form.Relationship(form.Field("DataForm1/G2_Relationship"), form.Field("DataForm1/G2_RelatedTo"), form.C);
    const std::string kind = form.Field("DataForm1/G2Guardianship");

    // Checked before the return below, so the note appears even when the first guardian is blank.
    if (!first2.empty() && kind.empty())
        form.Note("There appears to be a second Guardian appointed, but guardianship type was not completed." + CrLf +
                  "Please review Guardian details");
    if (first1.empty()) return;
    form.Letter("ANSG1", "A");
    // `form.Minors` is counted in `children`, so that has to run first.
    if (form.Minors > 1 || !first2.empty()) form.Letter("ANSG2", "A");
    form.Text("ANSG1415", name1);
    form.Text("ANSG17", relationship1);
    if (kind == "Joint") {
        form.Letter("ANSG13", "B");
        form.Text("ANSG19", name2);
        form.Text("ANSG20", relationship2);
    } else {
        // An alternate guardian also comes through here: ANSG13 says "A", and the block below then
        // names the second person. With a blank kind only the first guardian is written, and the
        // note above tells the user.
        form.Letter("ANSG13", "A");
    }
    if (kind == "Alternate") {
        form.Letter("ANSG75A", "A");
        form.Text("ANSG141A", name2);
        form.Text("ANSG17A", relationship2);
    }
}

}  // namespace

void ImportWillFormPeople(ApplicationFormImport& form) {
    const std::string c = form.c();
    form.Text("ANSIN12", joined(form.Field("DataForm1/FirstName" + c), form.Field("DataForm1/MiddleName" + c),
                                form.Field("DataForm1/Surname" + c)));
    ImportClientTitle(form, "TITLEF1");
    const std::string born = form.Field("DataForm1/DOB" + c);
    if (!born.empty()) form.Bare("AEM3C", ">A" + ConvertFormDate(born));
    // Picks its answer by `form.Gender`, so the gender has to be settled before this call.
    maritalStatus(form);
    const bool contemplated = contemplatedMarriage(form);
    otherClient(form, contemplated);
    otherClientTitle(form);
    form.AddressLines(SplitFormAddress(form.session(), AddressForm::Full, form.Field("DataForm1/PostCode_A1"),
                                       form.Field("DataForm1/PropertyName_A1"), form.Field("DataForm1/FullAddress_A1")),
                      "ADD", "");
    // The numbers go in as they stand, without the mobile and landline sorting that the power of
    // attorney form does.
    form.Text("ANSIN15Q", form.Field("DataForm1/HomeTel_" + c + "1"));
    form.Text("ANSIN15R", form.Field("DataForm1/DayTel_" + c));
    form.Text("ANSIN15V", form.Field("DataForm1/Email_" + c));
    // Must be set before `children`, which uses it to choose the lists a child may go into.
    form.Couple = form.InCouple(form.C);
    children(form);
    guardians(form);
}

}  // namespace torvaline
