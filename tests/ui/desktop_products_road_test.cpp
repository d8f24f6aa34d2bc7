// The sample edition's other products as a will writer walks them through the real main
// window: the codicil, the power of attorney and the lasting power of attorney, each chosen
// from the Activity list, its questions answered on the page, its document or form in the
// view, printed on the PDF queue, saved with the product's extension and opened again.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QComboBox>
#include <QImage>
#include <QToolButton>

#include "engine/session.h"
#include "platform/printing/recording_canvas.h"
#include "printing/forms/pdf_overlays.h"
#include "printing/printing.h"
#include "ui/desktop_road.h"
#include "ui/pdf_form_window.h"

namespace torvaline {
namespace {

using testing::FlatText;
using testing::OpenListedFile;
using testing::PdfText;
using testing::Press;
using testing::TypeFileName;
using testing::WithModals;

// One product's road: the Activity entry, the answers in the page's order, what the view
// and the printed PDF must hold, the saved file's name.
struct ProductRoad {
    const char* activity;
    const char* code;
    std::vector<std::pair<std::string, std::string>> answers;
    std::vector<std::pair<std::string, std::string>> stored;  // answer name, text as given
    const char* caption;                                      // how the "Current" panel names the interview
    // The texts of the document's lines in view; a drawn form's page is a picture (its
    // words are read back from the print), so the view must show it as one.
    std::vector<const char*> viewed;
    bool drawnForm;
    std::vector<const char*> printed;
    std::vector<QString> printRows;  // the print list's rows printed, by code
    const char* fileName;
    // The text the PDF form window over the view shows filled in; null for a product
    // without one.
    const char* formShows;
};

const ProductRoad CodicilRoad{
    "Create/Modify Codicil",
    "cq",
    {
        {"CL11", "B"},          {"CL12", "Jane Mary Doe"},
        {"CL14", "Doe"},        {"CL16", "1 High Street"},
        {"CL16T", "Ashford"},   {"CL16P", "TN23 1AB"},
        {"WL20", "01/02/2020"}, {"WL21", "B"},
        {"RV30", "A"},          {"RV31", "4"},
        {"RV32", "A"},          {"RV33", "I GIVE my house to my daughter Anne Doe"},
        {"GF40", "A"},          {"GF41", "Tom Doe"},
        {"GF42", "my piano"},   {"EX50", "B"},
        {"SG79", "01/04/2027"}, {"SG80", "Ann Lee"},
        {"SG81", "Bob Ray"},
    },
    {{"ANSIN12", "Jane Mary Doe"}, {"WILLDATE", "01/02/2020"}, {"REVCLS", "4"}, {"CGFITEM", "my piano"}},
    "Doe",
    {"SECOND CODICIL", "Jane Mary Doe", "clause 4", "my piano to Tom Doe"},
    false,
    {"SECOND CODICIL", "Jane Mary Doe", "01/02/2020", "I REVOKE clause 4 of my will", "read as clause 4 of my will",
     "my house to my daughter Anne Doe", "my piano to Tom Doe", "I CONFIRM my will",
     "I have signed this codicil on 1st April, 2027 and have signed each page of it.", "Ann Lee", "Bob Ray"},
    {"CODICIL"},
    "Doe Codicil",
    nullptr,
};

const ProductRoad PowerOfAttorneyRoad{
    "Power of Attorney",
    "pa",
    {
        {"DN11", "Margaret Jones"},
        {"DN12", "POA20260042"},
        {"AT21", "Peter Jones"},
        {"AT22", "Ruth Jones"},
        {"AT23", "A"},
        {"PR30", "1"},
    },
    {{"TMPSTDN", "Margaret Jones"}, {"TMPSTT1", "Peter Jones"}, {"TMPSTT2", "Ruth Jones"}},
    "Margaret Jones",
    {},
    true,
    {"Margaret Jones", "Peter Jones", "Ruth Jones", "POA20260042"},
    {"ZZQEF1"},
    "Jones Power",
    nullptr,
};

const ProductRoad LastingPowerRoad{
    "LPA Lasting Power of Attorney",
    "pw",
    {
        {"DN11", "B"},
        {"DN12", "Mary Jones"},
        {"DN15", "12/03/1946"},
        {"DN16", "3 Mill Lane"},
        {"DN16T", "York"},
        {"DN16P", "YO1 7HH"},
        {"KD20", "A"},
        {"AT21", "Peter Jones"},
        {"AT22", "Ruth Jones"},
        {"AT23", "A"},
        {"RS30", "A"},
        {"RS31", "No sale of the family home"},
        {"CP40", "Dr Alan Grey"},
        {"SG50", "01/03/2027"},
    },
    {{"ANSIN12", "Mary Jones"},
     {"DOB1", "12/03/1946"},
     {"ATTNAME1", "Peter Jones"},
     {"RESTEXT", "No sale of the family home"},
     // The date of signing was asked under the store's own signing date and went nowhere.
     {"LPASIGND", "01/03/2027"}},
    "Mary Jones, 12/03/1946",
    // Its forms are PDF templates: the view holds no text of it, the form window over it
    // shows the filled form.
    {},
    false,
    // A date goes into the form one figure a box.
    {"Mary Jones", "3 Mill Lane", "Peter Jones", "Ruth Jones", "No sale of the family home",
     "Date of signing 0 1 0 3 2 0 2 7", "Dr Alan Grey"},
    {"LPA_F", "LPA_G"},
    "Jones Lasting Power",
    "Mary Jones",
};

class DesktopProductsRoadTest : public testing::DesktopRoad {
protected:
    // The dark pixels of a picture.
    static int inkOn(const QImage& picture) {
        int ink = 0;
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) ink += qGray(picture.pixel(x, y)) < 128 ? 1 : 0;
        return ink;
    }
    // The PDF form window stands over the open view, its fields filled from the answers,
    // and the page it shows (rendered from the filled form) holds the text.
    void checkFormWindow(const char* text) {
        PdfFormWindow* form = window().pdfFormView();
        ASSERT_NE(form, nullptr) << "no PDF form window over the document view";
        ASSERT_TRUE(form->isVisible());
        const QWidget* view = window().documentView();
        const QRect viewPlace(view->mapToGlobal(QPoint(0, 0)), view->size());
        EXPECT_TRUE(QRect(form->mapToGlobal(QPoint(0, 0)), form->size()).intersects(viewPlace));
        PdfForms& forms = engine().printing().pdfForms();
        bool filled = false;
        for (const PdfForm::FormObject& field : forms.form().Objects())
            filled = filled || field.attribute("Text") == text;
        EXPECT_TRUE(filled) << "no field of the form holds " << text;
        EXPECT_GT(inkOn(form->pageImage()), 500) << "the form's page in the window is blank";
        EXPECT_NE(FlatText(PdfText(forms.ShownFile)).find(text), std::string::npos)
            << "the page shown does not hold " << text;
    }
    // The product's road from its Activity entry to its file opened again.
    void walk(const ProductRoad& road) {
        chooseActivity(road.activity);
        ASSERT_EQ(engine().session().ProductCode, road.code);
        ASSERT_TRUE(window().paperView()->isVisible()) << "the page of " << road.activity;
        answer(road.answers);
        for (const auto& [name, value] : road.stored) EXPECT_EQ(given(name), value) << name;
        EXPECT_EQ(Trim(engine().commands().CurrentCaption), road.caption);
        const std::string shot = std::string(road.code) + " page answered.png";
        screenshot(&window(), shot.c_str());

        menu("MnuViewDocument");
        ASSERT_TRUE(window().documentView()->isVisible());
        // A drawn form is laid out once the user takes the update the view offers.
        window().refresh();
        if (QToolButton* marker = window().documentView()->updateMarker(); marker->isVisible()) {
            QTest::mouseClick(marker, Qt::LeftButton);
            QTest::qWait(100);
        }
        const QString view = viewText();
        for (const char* part : road.viewed)
            EXPECT_TRUE(view.contains(part)) << part << " is not in\n" << view.toStdString();
        if (road.drawnForm) {
            EXPECT_EQ(engine().printing().DocumentViewMode(), 2) << "the view shows the form's pages as pictures";
            EXPECT_GT(inkOn(window().documentView()->pageImage(0)), 2000) << "the form's page in view is blank";
        }
        if (road.formShows != nullptr) checkFormWindow(road.formShows);
        const std::string viewShot = std::string(road.code) + " document view.png";
        screenshot(&window(), viewShot.c_str());

        const QString files = QString::fromStdString((home_ / "files").string());
        ASSERT_TRUE(WithModals([&] { menu("MnuSaveAs"); }, {TypeFileName(files, road.fileName)}));
        const std::string savedName = std::string(road.fileName) + "." + road.code + "1";
        EXPECT_TRUE(std::filesystem::exists(home_ / "files" / savedName)) << engine().session().CurrentFileName;
        EXPECT_EQ(engine().session().CurrentFileName, savedName);

        if (!testing::ServiceValue("TORVALINE_PRINT_OUT").empty()) {
            const std::string printed = FlatText(printOnThePdfQueue(road.printRows));
            ASSERT_FALSE(printed.empty()) << "no PDF came out of the queue";
            for (const char* part : road.printed)
                EXPECT_NE(printed.find(part), std::string::npos) << part << " is not in the printed PDF:\n" << printed;
        }

        // What the print run recorded is saved under the file's own name, without a dialog.
        if (window().menuAction("MnuSave")->isEnabled()) menu("MnuSave");
        EXPECT_FALSE(window().menuAction("MnuSave")->isEnabled()) << "nothing left unsaved";

        const std::map<std::string, std::string> saved = allAnswers();
        menu("MnuNew");
        EXPECT_EQ(engine().session().ProductCode, road.code) << "New stays with the product";
        bool listed = false;
        ASSERT_TRUE(
            WithModals([&] { menu("MnuOpen"); }, {OpenListedFile(files, QString::fromStdString(savedName), listed)}));
        EXPECT_TRUE(listed) << "the open dialog lists " << savedName;
        const std::map<std::string, std::string> opened = allAnswers();
        for (const auto& [cell, value] : saved) {
            const auto found = opened.find(cell);
            EXPECT_EQ(found == opened.end() ? std::string("(none)") : Mid(found->second, 3), Mid(value, 3)) << cell;
        }
        EXPECT_TRUE(engine().sessions().QuestionnaireOpen);
    }
};

TEST_F(DesktopProductsRoadTest, ACodicilIsDraftedPrintedSavedAndOpenedAgain) { walk(CodicilRoad); }

TEST_F(DesktopProductsRoadTest, APowerOfAttorneyIsFilledPrintedSavedAndOpenedAgain) { walk(PowerOfAttorneyRoad); }

TEST_F(DesktopProductsRoadTest, ALastingPowerOfAttorneyIsFilledPrintedSavedAndOpenedAgain) { walk(LastingPowerRoad); }

// Each product's page heads its sections with their titles, the first one in view at once.
TEST_F(DesktopProductsRoadTest, EachProductsPageShowsItsSectionTitle) {
    const struct {
        const char* activity;
        const char* title;
    } products[] = {{CodicilRoad.activity, "Client Details"},
                    {PowerOfAttorneyRoad.activity, "The Donor"},
                    {LastingPowerRoad.activity, "The Donor"}};
    for (const auto& [activity, title] : products) {
        chooseActivity(activity);
        bool shown = false;
        for (int strip = 0; strip < StripCount && !shown; ++strip)
            for (const std::string& text : engine().page().Quest(strip).picture->texts())
                shown = shown || text.find(title) != std::string::npos;
        EXPECT_TRUE(shown) << activity << ": no section titled " << title;
        SetSaveEnabled(engine(), false);
    }
}

}  // namespace
}  // namespace torvaline
