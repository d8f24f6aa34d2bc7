// Each product of the sample edition answered in full for a kind of client: every question
// the interview reaches gets a distinctive answer, the document or form is printed as a PDF
// and read back with pdftotext, and every text answer given must be in it (unless the
// product never prints that question), with no unfilled mark or mark-up and no word doubled.
#include "document/imaging/document_pdf.h"

// Before Qt, whose "slots" keyword the builder's route helpers use as a name.
#include "support/sample_rebuild.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <regex>
#include <set>

#include "app/sample_will.h"
#include "document/imaging/document_view.h"
#include "document/imaging/print_output.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "printing/forms/form_pages.h"
#include "printing/forms/pdf_overlays.h"
#include "printing/printing.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_list.h"
#include "questionnaire/flow/question_table.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "support/sample_edition.h"
#include "ui/desktop_road.h"
#include "ui/platform/pdf_page_writers.h"
#include "ui/platform/pdf_test_tools.h"

namespace torvaline {
namespace {

using namespace torvaline::testing;

// One answer: the question's label, a choice letter or ">*" and the text typed, and how the document words a text
// answer when not as it was typed (a date in words, a share after its beneficiary). An address is answered in its first
// box (the street): the town and postcode boxes are typed on the page, as the drafted wills' road does.
struct Reply {
    const char* label;
    const char* value;
    const char* prints = nullptr;
};

struct AnsweredProduct {
    const char* kind;
    const char* product;
    std::vector<Reply> replies;
};

// Questions whose answer the product's document never prints, and why.
const std::map<std::string, std::set<std::string>> NotPrinted = {
    // The will names the client once, in full; the forenames and surname steer the
    // interview's own wording and a partner's mirror will. The dates of birth, the title and
    // the relationships of executors (a spouse aside) identify people to the practice.
    {"wq", {"CL1T", "CL13", "CL14", "CL15", "MS23", "MS25", "EX42", "EX45", "GF92", "GU52"}},
    // The codicil names the client once, in full.
    {"cq", {"CL14"}},
    // The number of copies to print is the print run's, not the form's.
    {"pa", {"PR30"}},
    {"pw", {}},
};

// Labels that walk the interview without asking the user anything.
const std::set<std::string> NeverAsked = {"IN2", "GF89", "CL18"};

// What no printed document may hold: an unanswered mark, a line of mark-up, a field code, a
// full stop after the second witness's name (every row's witness is Barnaby Oxtoby), a PDF
// form's field ID where its caption belongs.
const std::vector<std::string> NeverPrinted = {"?........?", "TAB(",      "BLD",      "<<",
                                               "$",          "~",         "Oxtoby.",  "DONORDOB",
                                               "TICKHEALTH", "ATTORNEY1", "SIGNNAME", "CERTIFIER"};

const AnsweredProduct Products[] = {
    {"SingleWillWithNamedResidue",
     "wq",
     {
         {"CL11", "A"},
         {"CL1T", ">*Mr"},
         {"CL12", ">*Quentin Albus Marlow"},
         {"CL13", ">*Quentin Albus"},
         {"CL14", ">*Marlow"},
         {"CL15", ">*04/07/1980"},
         {"CL16", ">*17 Quillon Terrace"},
         {"CL16T", ">*Brackwater"},
         {"CL16P", ">*BW4 7QT"},
         {"CL17", "A"},
         {"MS24", "A"},
         {"CH30", "A"},
         {"EX40", "C"},
         {"EX41", ">*Orla Fenwick Dunmore"},
         {"EX42", ">*Cousin"},
         {"EX43", ">*9 Yarrow Close"},
         {"EX44", ">*Ivo Castellan"},
         {"EX45", ">*Friend"},
         {"GF90", "A"},
         {"RE60", "C"},
         {"RE61", ">*Orla Fenwick Dunmore"},
         {"RE62", ">*70", "Orla Fenwick Dunmore as to 70%"},
         {"RE64", ">*Ivo Castellan"},
         {"RE65", ">*30", "Ivo Castellan as to 30%"},
         {"RE63", "B"},
         {"FU70", "B"},
         {"FU71", ">*Music by Thelonious Monk"},
         {"SG80", ">*05/06/2027", "5th June, 2027"},
         {"SG81", ">*Wendeline Shaw"},
         {"SG82", ">*Barnaby Oxtoby"},
     }},
    {"MarriedWillWithAMinorChildGuardianAndGifts",
     "wq",
     {
         {"CL11", "B"},
         {"CL1T", ">*Dr"},
         {"CL12", ">*Perpetua Jane Okonedo"},
         {"CL13", ">*Perpetua Jane"},
         {"CL14", ">*Okonedo"},
         {"CL15", ">*11/11/1979"},
         {"CL16", ">*3 Larkspur Row"},
         {"CL16T", ">*Ormskirk"},
         {"CL16P", ">*L39 4LR"},
         {"CL17", "A"},
         {"MS24", "B"},
         {"MS22", ">*Tobias Okonedo"},
         {"MS23", ">*Okonedo"},
         {"MS25", ">*02/02/1977"},
         {"CH30", "B"},
         {"CH31", ">*Xanthe Okonedo"},
         {"CH32", "B"},
         {"CH33", ">*16/06/2015"},
         {"CH34", "A"},
         {"GU50", "A"},
         {"GU51", ">*Hilary Vance"},
         {"GU52", ">*Aunt"},
         {"GU53", ">*44 Nettle Way"},
         {"EX40", "B"},
         {"EX41", ">*Tobias Okonedo"},
         {"EX42", ">*Spouse"},
         {"EX43", ">*3 Larkspur Row"},
         {"EX44", ">*Gideon Marsh"},
         {"EX45", ">*Solicitor"},
         {"GF90", "B"},
         {"GF91", ">*Rosalind Vance"},
         {"GF92", ">*Niece"},
         {"GF93", "B"},
         {"GF94", ">*my silver carriage clock"},
         {"GF95", ">*60",
          "my silver carriage clock to the following absolutely in these shares: 5.1 Rosalind Vance as to 60 % (Sixty "
          "percent)."},
         {"GF97", "B"},
         {"GF98", ">*40", "5.2 Peregrine Vance as to 40 % (Forty percent)."},
         {"GF99", ">*Peregrine Vance"},
         {"GF97", "A"},
         {"GF96", "A"},
         {"RE60", "A"},
         {"RE63", "A"},
         {"FU70", "A"},
         {"FU71", ">*Beneath the old yew tree"},
         {"SG80", ">*21/09/2027", "21st September, 2027"},
         {"SG81", ">*Wendeline Shaw"},
         {"SG82", ">*Barnaby Oxtoby"},
     }},
    {"WidowedWillWithAGiftToACharity",
     "wq",
     {
         {"CL11", "A"},
         {"CL1T", ">*Mr"},
         {"CL12", ">*Evander Pike"},
         {"CL13", ">*Evander"},
         {"CL14", ">*Pike"},
         {"CL15", ">*08/08/1940"},
         {"CL16", ">*2 Saltmarsh Lane"},
         {"CL16T", ">*Aldeburgh"},
         {"CL16P", ">*IP15 5SL"},
         {"CL17", "A"},
         {"MS24", "E"},
         {"CH30", "B"},
         {"CH31", ">*Marigold Pike"},
         {"CH32", "B"},
         {"CH33", ">*01/03/1970"},
         {"CH34", "A"},
         {"EX40", "C"},
         {"EX41", ">*Marigold Pike"},
         {"EX42", ">*Daughter"},
         {"EX43", ">*6 Heron Quay"},
         {"EX44", ">*Ptolemy Finch"},
         {"EX45", ">*Friend"},
         {"GF90", "C"},
         {"CG81", ">*The Estuary Otter Trust"},
         {"CG82", ">*1 Otter Bank Snape"},
         {"CG83", ">*7654321"},
         {"CG84", ">*the sum of 2500 pounds"},
         {"RE60", "B"},
         {"RE63", "A"},
         {"FU70", "C"},
         {"SG80", ">*30/10/2027", "30th October, 2027"},
         {"SG81", ">*Wendeline Shaw"},
         {"SG82", ">*Barnaby Oxtoby"},
     }},
    {"CodicilRevokingAClauseAddingAGiftAndAnExecutor",
     "cq",
     {
         {"CL11", "B"},
         {"CL12", ">*Honoria Beatrix Quill"},
         {"CL14", ">*Quill"},
         {"CL16", ">*12 Juniper Walk"},
         {"CL16T", ">*Kendal"},
         {"CL16P", ">*LA9 4JW"},
         {"WL20", ">*14/02/2019"},
         {"WL21", "A"},
         {"RV30", "A"},
         {"RV31", ">*7"},
         {"RV32", "A"},
         {"RV33", ">*I GIVE my boathouse to my nephew Caspar Quill"},
         {"GF40", "A"},
         {"GF41", ">*Delphine Arkwright"},
         {"GF42", ">*my harpsichord"},
         {"EX50", "A"},
         {"EX51", ">*Lysander Holt"},
         {"SG79", ">*03/05/2027", "3rd May, 2027"},
         {"SG80", ">*Wendeline Shaw"},
         {"SG81", ">*Barnaby Oxtoby"},
     }},
    {"CodicilRevokingAClauseOnly",
     "cq",
     {
         {"CL11", "A"},
         {"CL12", ">*Cornelius Pratt"},
         {"CL14", ">*Pratt"},
         {"CL16", ">*8 Damson Street"},
         {"CL16T", ">*Ludlow"},
         {"CL16P", ">*SY8 1DS"},
         {"WL20", ">*09/09/2009"},
         {"WL21", "C"},
         {"RV30", "A"},
         {"RV31", ">*12"},
         {"RV32", "B"},
         {"GF40", "B"},
         {"EX50", "B"},
         {"SG79", ">*12/12/2027", "12th December, 2027"},
         {"SG80", ">*Wendeline Shaw"},
         {"SG81", ">*Barnaby Oxtoby"},
     }},
    {"PowerOfAttorneyWithTwoAttorneys",
     "pa",
     {
         {"DN11", ">*Philippa Ransome"},
         {"DN12", ">*POA20279876"},
         {"AT21", ">*Ambrose Ransome"},
         {"AT22", ">*Celestine Ward"},
         {"AT23", "A"},
         {"PR30", ">*1"},
     }},
    {"LastingPowerForHealthWithRestrictions",
     "pw",
     {
         {"DN11", "B"},
         {"DN12", ">*Wilhelmina Cask"},
         {"DN15", ">*12/03/1946", "1 2 0 3 1 9 4 6"},  // a figure a box
         {"DN16", ">*5 Orchard Mews"},
         {"DN16T", ">*Tewkesbury"},
         {"DN16P", ">*GL20 5OM"},
         {"KD20", "B"},
         {"AT21", ">*Rupert Cask"},
         {"AT22", ">*Imogen Leclerc"},
         {"AT23", "A"},
         {"RS30", "A"},
         {"RS31", ">*No move into a care home abroad"},
         {"CP40", ">*Dr Alasdair Finch"},
         {"SG50", ">*01/03/2027", "0 1 0 3 2 0 2 7"},
     }},
    {"LastingPowerForPropertyWithoutRestrictions",
     "pw",
     {
         {"DN11", "A"},
         {"DN12", ">*Bartholomew Greaves"},
         {"DN15", ">*30/01/1950", "3 0 0 1 1 9 5 0"},
         {"DN16", ">*27 Tanners Yard"},
         {"DN16T", ">*Hexham"},
         {"DN16P", ">*NE46 3TY"},
         {"KD20", "A"},
         {"AT21", ">*Seraphina Greaves"},
         {"AT22", ">*Mortimer Greaves"},
         {"AT23", "B"},
         {"RS30", "B"},
         {"CP40", ">*Eunice Thackeray"},
         {"SG50", ">*17/11/2027", "1 7 1 1 2 0 2 7"},
     }},
};

void PrintTo(const AnsweredProduct& product, std::ostream* out) { *out << product.kind; }

class SampleAnswersPrintedTest : public SampleEditionTest, public ::testing::WithParamInterface<AnsweredProduct> {
protected:
    void SetUp() override {
        SampleEditionTest::SetUp();
        engine().session().ProductCode = GetParam().product;
        engine().kbTables().InitProductTables();
        if (auto* clock = dynamic_cast<ManualClock*>(&engine().clock())) clock->set({2026, 6, 15, 10, 0, 0, 0});
        writers_ = std::make_unique<PdfPageWriters>(engine().fonts());
        engine().printing().SetPageWriters(writers_.get());
    }
    void TearDown() override {
        engine().printing().SetPageWriters(nullptr);
        SampleEditionTest::TearDown();
    }
    std::filesystem::path pdf() const { return home() / "out" / (std::string(GetParam().kind) + ".pdf"); }

    // The labels the interview asks, in its order (a will's sections after its signing left out).
    std::vector<std::string> askedLabels() {
        RebuildQuestionList(engine(), "FULL");
        std::vector<std::string> labels;
        const std::string& entries = engine().flow().QuestionEntries;
        for (int k = 1; k <= engine().session().QuestionCount; ++k) {
            const std::string label = Trim(EntryLabel(entries, k));
            if (!NeverAsked.contains(label)) labels.push_back(label);
        }
        const auto signing = std::find(labels.begin(), labels.end(), "SG82");
        if (signing != labels.end()) labels.erase(signing + 1, labels.end());
        return labels;
    }

    // The document as printed: a drafted document laid out on the PDF writer, a drawn form
    // through the print run's PDF export, a PDF form filled from the populate scripts.
    std::string printed() {
        std::filesystem::create_directories(pdf().parent_path());
        const std::string product = GetParam().product;
        if (product == "pa") {
            Printing& printing = engine().printing();
            engine().sessions().QuestionnaireOpen = true;
            engine().sessions().DocumentOpen = true;
            engine().documentView().ProductOutputKind = 2;
            printing.SetDocumentViewMode(2);
            printing.formPages().FormDefinitionName = "ZZQEF1";
            printing.formPages().LookupDocumentId();
            PrintList& list = printing.list();
            list.BuildPrintList();
            for (int n = 1; n <= list.PrintListCount; ++n)
                list.row(n).Status = list.row(n).Code == "ZZQEF1" ? "1" : "0";
            list.PrintCopies = 1;
            printing.output().PdfExportActive = true;
            printing.PDFPath = "out\\" + std::string(GetParam().kind) + ".pdf";
            printing.printthelist();
        } else if (product == "pw") {
            PdfForms& forms = engine().printing().pdfForms();
            forms.Load_PDF_Form();
            EXPECT_TRUE(forms.form().IsOpen());
            forms.RunPdfFormScripts();
            EXPECT_TRUE(forms.OverlayPDFForm());
            std::string error;
            EXPECT_TRUE(forms.WriteFilledForm(pdf(), error)) << error;
        } else {
            EXPECT_GT(WriteDocumentPdf(engine(), pdf(), GetParam().kind), 0);
        }
        return PdfText(pdf());
    }

    std::unique_ptr<PdfPageWriters> writers_;
};

TEST_P(SampleAnswersPrintedTest, EveryTextAnswerGivenIsPrinted) {
    const AnsweredProduct& product = GetParam();
    SampleAnswers answers;
    for (const Reply& reply : product.replies) answers.emplace_back(reply.label, reply.value);
    DraftWill(engine(), answers);

    // The rows answer every question the interview reaches.
    std::set<std::string> given;
    for (const Reply& reply : product.replies) given.insert(reply.label);
    for (const std::string& label : askedLabels())
        EXPECT_TRUE(given.contains(label)) << label << " is asked but the row gives it no answer";

    const std::string text = printed();
    if (std::getenv("TORVALINE_SHOW_PRINTED") != nullptr) std::cerr << text;
    ASSERT_FALSE(text.empty()) << "nothing printed";
    const std::string flat = FlatText(text);
    const std::set<std::string>& notPrinted = NotPrinted.at(product.product);
    for (const Reply& reply : product.replies) {
        const std::string value = reply.value;
        if (!value.starts_with(">*") || notPrinted.contains(reply.label)) continue;
        std::string expected = reply.prints != nullptr ? reply.prints : value.substr(2);
        EXPECT_NE(flat.find(expected), std::string::npos)
            << reply.label << "'s answer \"" << expected << "\" is not in the printed " << product.product << ":\n"
            << text;
    }
    for (const std::string& mark : NeverPrinted)
        EXPECT_EQ(flat.find(mark), std::string::npos) << "\"" << mark << "\" is printed in\n" << text;
    static const std::regex doubled(R"(\b([A-Za-z]+) \1\b)", std::regex::ECMAScript);
    std::smatch match;
    EXPECT_FALSE(std::regex_search(flat, match, doubled)) << "\"" << match.str() << "\" is printed in\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Products, SampleAnswersPrintedTest, ::testing::ValuesIn(Products),
                         [](const ::testing::TestParamInfo<AnsweredProduct>& product) { return product.param.kind; });

}  // namespace
}  // namespace torvaline
