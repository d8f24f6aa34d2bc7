// The frame of an application-form import: the checks that refuse a form before anything
// changes, the new interview, the bulk load of the sections for the product, and the
// closing rebuild and note.
#include "exchange/import/forms/application_form.h"

#include <exception>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/crm/exchange_xml_file.h"
#include "exchange/crm/xml_node_text.h"
#include "exchange/import/bulk_load.h"
#include "foundation/config/editions.h"
#include "foundation/config/path_mapper.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "foundation/text/number_codes.h"
#include "script/interpreter/script_interpreter.h"
#include "session/files/new_questionnaire.h"
#include "session/session_editions.h"
#include "store/cells/answer_store.h"
#include "store/cells/store_support.h"

namespace torvaline {

namespace {

// Products whose application form is imported as a power of attorney's.
constexpr CodeList attorneyFormProducts = "lp";

constexpr int exclamationOk = 48;
constexpr int informationOk = 64;
const std::string CrLf = "\r\n";

// False, after its message, when the path names no form that can be read; the document
// then holds the form.
bool loadForm(Engine& engine, const std::string& path, pugi::xml_document& form) {
    Messages& messages = engine.messages();
    const std::filesystem::path file = engine.paths().toHost(path);
    std::error_code error;
    // The error_code overloads return false instead of throwing, so a path that cannot be examined
    // is reported as missing too.
    if (!std::filesystem::exists(file, error)) {
        messages.ShowMessage("Missing XML File", "Unable to locate '" + path, exclamationOk);
        return false;
    }
    // The picker passes the folder and a backslash when no file is selected, so an import without
    // a selection ends here.
    if (std::filesystem::is_directory(file, error)) {
        messages.ShowMessage("Load XML File", "No application form was selected in '" + path + "'", exclamationOk);
        return false;
    }
    if (!LoadExchangeXml(file, form)) {
        // The size is read only after the load has failed, to choose between the two messages. On
        // failure file_size returns the largest possible value, so without the !error test an
        // unreadable size would be reported as too large.
        const std::uintmax_t size = std::filesystem::file_size(file, error);
        messages.ShowMessage("Load XML File",
                             !error && size > ExchangeXmlSizeCap
                                 ? "'" + path + "' is too large for an application form and was not imported"
                                 : "'" + path + "' is not an XML application form and was not imported",
                             exclamationOk);
        return false;
    }
    return true;
}

}  // namespace

// With `primary` true C is 'A' and O is 'B'; otherwise they swap. Both the engine and the document
// are held by reference and must outlive this object.
ApplicationFormImport::ApplicationFormImport(Engine& engine, const pugi::xml_document& form, bool primary)
    : C(primary ? 'A' : 'B'), O(primary ? 'B' : 'A'), engine_(engine), form_(form) {}

const Session& ApplicationFormImport::session() const { return engine_.session(); }

std::string ApplicationFormImport::Field(const std::string& path) const { return ReadXmlNodeText(form_, path); }

// For 'A' and "_Married" the path is "DataForm1/ProfileA_Married". The comparison is exact: a
// missing element, "True" or "1" counts as not set.
bool ApplicationFormImport::ProfileFlag(char letter, const char* flag) const {
    return Field("DataForm1/Profile" + std::string(1, letter) + flag) == "true";
}

bool ApplicationFormImport::InCouple(char letter) const {
    return ProfileFlag(letter, "_Married") || ProfileFlag(letter, "_Registered") || ProfileFlag(letter, "_Partner");
}

// The line break goes in only between notes, so ImportNotes stays empty until the first one; the
// end of the import relies on that to decide whether to show a box.
void ApplicationFormImport::Note(const std::string& text) {
    if (!ImportNotes.empty()) ImportNotes += CrLf;
    ImportNotes += text;
}

// Only an exact "B" in `relatedTo` asks for the prefix. Registered and other partners are folded
// into one flag, which FormRelationship tests before the married one.
std::string ApplicationFormImport::Relationship(const std::string& relationship, const std::string& relatedTo,
                                                char flagsOf) const {
    return FormRelationship(relationship, relatedTo == "B", ProfileFlag(flagsOf, "_Married"),
                            ProfileFlag(flagsOf, "_Registered") || ProfileFlag(flagsOf, "_Partner"));
}

// Text, Letter and AddressLines all write through here, so each of their failed writes raises the
// same error. A non-zero instance is encoded after the code padded to 8, which keeps the cells of
// a repeating group apart.
void ApplicationFormImport::Bare(const std::string& code, const std::string& value, int instance) {
    std::string name = instance == 0 ? code : PadTo(code, 8) + EncodeNumber2(instance);
    std::string op = value, option;
    // An empty result is taken as a failed write. The throw leaves the running section at once and
    // is caught in ImportApplicationFormXml.
    if (engine_.store().AccessStore(name, op, option).empty())
        throw FormImportError{"The answer " + code + " cannot be stored: the answer store is full"};
}

void ApplicationFormImport::Text(const std::string& code, const std::string& text, int instance) {
    Bare(code, ">*" + text, instance);
}

void ApplicationFormImport::Letter(const std::string& code, const std::string& letter, int instance) {
    Bare(code, letter, instance);
}

void ApplicationFormImport::AddressLines(const FormAddressLines& address, const std::string& prefix,
                                         const std::string& suffix) {
    // An unset line is skipped, leaving its variable untouched, whereas a line set to an empty
    // string is still written, as ">*".
    for (char letter = 'A'; letter <= 'F'; ++letter)
        if (const std::optional<std::string>& line = address.line(letter))
            Text(prefix + std::string(1, letter) + suffix, *line);
}

void ImportClientTitle(ApplicationFormImport& form, const std::string& titleCode) {
    const FormTitle title = FormTitleOf(form.Field("DataForm1/Title" + form.c()));
    // Without a title nothing is written and Gender keeps its earlier value.
    if (title == FormTitle::None) return;
    // Only Gender and the note are set for another title; neither `ANSIN11` nor `titleCode` is
    // written.
    if (title == FormTitle::Other) {
        form.Gender = FormGender::Male;
        form.Note("As the clients title was Other the system has assumed a male");
        return;
    }
    if (title == FormTitle::Mr) {
        form.Letter("ANSIN11", "A");
        form.Gender = FormGender::Male;
        return;
    }
    form.Letter("ANSIN11", "B");
    // Only Miss is left for the final "B". These letters differ from AttorneyTitleLetter's, where
    // Mrs is "B" and Miss is "D", so the two codings cannot be exchanged.
    form.Letter(titleCode, title == FormTitle::Mrs ? "A" : title == FormTitle::Ms ? "C" : "B");
    form.Gender = FormGender::Female;
}

void ImportApplicationFormXml(Engine& engine, const std::string& path, bool primary) {
    pugi::xml_document document;
    if (!loadForm(engine, path, document)) return;

    // The question about saving the open interview is asked here, where the edition asks
    // it, so that a Cancel leaves that interview as it is instead of importing over it.
    const bool asks = !(CodeIsOneOf(engine.session().CompanyCode, SaveAsOptionalEditions) &&
                        engine.scripts().Settings.SaveAsRequired == 0);
    // The question is skipped only when the company code is in the optional list and
    // SaveAsRequired is 0; either condition alone still asks.
    if (asks) {
        if (ConfirmSaveChanges(engine, 0) == "Cancel") return;
        engine.commands().ForgetUnsavedChanges();
    }
    // From here on the earlier interview is not brought back, so the checks that can refuse the
    // form come before this call.
    NewQuestionnaire(engine, 0);
    BeginBulkLoad(engine);
    ApplicationFormImport form(engine, document, primary);
    Messages& messages = engine.messages();
    std::optional<std::string> failure;
    try {
        // The product is read after the new interview has been started. A product in neither list
        // runs no section and still reaches the normal close.
        const std::string& product = engine.session().ProductCode;
        if (CodeIsOneOf(product, WillQuestionnaireProducts)) {
            ImportWillFormPeople(form);
            ImportWillFormGifts(form);
            ImportWillFormResidue(form);
            ImportWillFormExecutors(form);
        } else if (CodeIsOneOf(product, attorneyFormProducts)) {
            ImportPowerOfAttorneyForm(form);
        }
    } catch (const FormImportError& error) {
        // FormImportError does not derive from std::exception, so it needs its own handler. Both
        // handlers only keep the text, and the bulk load is closed after the try block.
        failure = error.description;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    // A failure returns from here, so notes gathered before it are not shown and MarkStartupDone
    // is not called.
    if (failure) {
        // The answers written so far stay; the list is rebuilt so that no stale page shows.
        EndBulkLoad(engine);
        messages.ShowMessage("CRM XML Read Error", *failure, exclamationOk);
        FinishBulkLoad(engine);
        return;
    }
    engine.scripts().MarkStartupDone();
    FinishBulkLoad(engine);
    // The notes appear after the rebuild, one per line, then a blank line and the request to check
    // them.
    if (!form.ImportNotes.empty())
        messages.ShowMessage(
            "Please Note",
            form.ImportNotes + CrLf + CrLf + "Please check/modify in the questionnaire before proceeding",
            informationOk);
}

}  // namespace torvaline
