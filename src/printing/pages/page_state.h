// What the printed pages share for a print run: the print range of the questionnaire, plain
// printing, the centred-text row of the cover and backsheet, the overview's row table and
// the edition's fixed wording of these pages.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

namespace torvaline {

class Canvas;
class Engine;

// The wording of the printed pages that editions set in their company settings, section
// [Printed Pages]; the defaults are the sample edition's.
struct EditionWording {
    std::string AttributionLine = "Printed by Torvaline";
    std::array<std::string, 4> SaInstitutionLines = {"The Trustee Institution", "of South Australia", "", ""};
    std::string ActInstitutionLine = "The Public Trustee for the ACT";
    std::string OtherInstitutionLine = "The Public Trustee";
    std::string ReferencePrefix = "REF";
    std::array<std::string, 2> BacksheetInstitution = {"THE PUBLIC TRUSTEE", "AND GUARDIAN"};
    std::string BacksheetOfficeLine = "Public Trustee Office";
};

struct PrintedPagesState {
    // The questions the printed questionnaire prints (the caller sets them).
    int PrintQuestionFrom = 1;
    int PrintQuestionTo = 0;
    // No grey bands or panels, black heading texts.
    bool PlainPrint = false;
    // The row of the centred-text routine and its column mode (1 the right-hand column).
    int CentredTextRow = 0;
    int CentredTextMode = 0;
    // Row n (from 0) of the last overview report: the question of that band or line.
    std::vector<int> OverviewRows;
    // The questionnaire print's state: Y and page number of the last call, its section.
    double QuestionnaireY = 0;
    int QuestionnairePage = 1;
    std::string CurrentHeading;
    std::string QuestionnairePrintKind;
    // The signature picture the printed questionnaire paints for a "DISPLAYSIGNATURE"
    // question (the signature window leaves it; empty: nothing is painted).
    std::function<const Canvas*()> signaturePicture;

    // Edition wording of the pages, read from the company settings at each print
    // (ReadEditionWording); a setting not given keeps the sample edition's wording.
    EditionWording wording;
};

}  // namespace torvaline
