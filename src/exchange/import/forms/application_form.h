// The import of an application form: an XML file that a client or an introducer filled in
// outside the program, for a will (product "wq") or a lasting power of attorney ("lp").
// `ImportApplicationFormXml` starts a new interview and fills its answer store from the
// form, with question scripts and rebuilds held off, then rebuilds the question list once
// and shows what the form could not settle in one "Please Note" box.
//
// A form is refused before anything changes when the file is missing, is a folder, is
// larger than the exchange files' size cap or is not XML: the open interview stays as it
// was. Fields are the texts of elements found by a path below the root element; a missing
// element reads as "". The import works for one client of the form, the chosen letter C
// ("A" primary, "B" secondary); O is the other letter.
#pragma once

#include <array>
#include <string>

#include <pugixml.hpp>

#include "exchange/import/forms/form_values.h"

namespace torvaline {

class Engine;

// Imports one form into a new interview; the outcome is the filled store, the rebuilt
// questionnaire and the closing note or error box. `path` is a stored (Windows-style) path
// or a host path, mapped by the path mapper.
void ImportApplicationFormXml(Engine& engine, const std::string& path, bool primary);

// The working values of one import, shared by its sections in their fixed order.
class ApplicationFormImport {
public:
    ApplicationFormImport(Engine& engine, const pugi::xml_document& form, bool primary);

    // The text of the element at `path` below the root ("" when missing).
    std::string Field(const std::string& path) const;
    // The profile flag "DataForm1/Profile" + letter + flag ("_Married") reads "true".
    [[nodiscard]] bool ProfileFlag(char letter, const char* flag) const;
    // Any of "_Married", "_Registered", "_Partner" of the letter's profile is set.
    [[nodiscard]] bool InCouple(char letter) const;

    // Store writes. A text answer is ">*" and the text; a letter is written bare; `instance`
    // 0 writes the plain variable, otherwise the repeating group's cell of that instance.
    void Text(const std::string& code, const std::string& text, int instance = 0);
    void Letter(const std::string& code, const std::string& letter, int instance = 0);
    void Bare(const std::string& code, const std::string& value, int instance = 0);
    // The lines A to F of an address into the variables prefix + letter + suffix ("ADD",
    // "", "ADDA" ... "ADDF"; "ADD", "9", "ADDA9" ...).
    void AddressLines(const FormAddressLines& address, const std::string& prefix, const std::string& suffix);

    // Adds a note for the closing box, on a line of its own after any earlier note.
    void Note(const std::string& text);
    // The relationship of a person of the form: "RelatedTo" "B" takes the possessive
    // prefix by the profile flags of `flagsOf`.
    std::string Relationship(const std::string& relationship, const std::string& relatedTo, char flagsOf) const;

    Engine& engine() { return engine_; }
    const Session& session() const;

    const char C;  // the chosen client's letter
    const char O;  // the other client's letter
    std::string c() const { return std::string(1, C); }
    std::string o() const { return std::string(1, O); }

    FormGender Gender = FormGender::Unknown;
    std::array<std::string, 7> ChildName;  // slots 1 to 6
    int Minors = 0;
    bool Couple = false;
    std::string ResidueToSpouse;
    bool GiftImported = false;
    std::string ImportNotes;

private:
    Engine& engine_;
    const pugi::xml_document& form_;
};

// The sections, run in this order for a will form; the power of attorney has one.
void ImportWillFormPeople(ApplicationFormImport& form);
void ImportWillFormGifts(ApplicationFormImport& form);
void ImportWillFormResidue(ApplicationFormImport& form);
void ImportWillFormExecutors(ApplicationFormImport& form);
void ImportPowerOfAttorneyForm(ApplicationFormImport& form);

// The chosen client's title: "Mr" writes `ANSIN11` "A" (male); "Mrs", "Ms" and "Miss" write
// `ANSIN11` "B" and `titleCode` "A", "C" or "B" (female); another title is taken as male,
// with a note.
void ImportClientTitle(ApplicationFormImport& form, const std::string& titleCode);

// A store write that fails stops the import with this description.
struct FormImportError {
    std::string description;
};

}  // namespace torvaline
