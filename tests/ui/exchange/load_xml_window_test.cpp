// The application-form picker's Qt form over its model, on the sample edition.
#include "ui/exchange/load_xml_window.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

#include "engine/engine.h"
#include "exchange/import/forms/load_xml_picker.h"
#include "store/cells/answer_store.h"
#include "support/sample_edition.h"

namespace torvaline {
namespace {

class LoadXmlFormTest : public testing::SampleEditionTest {};

TEST_F(LoadXmlFormTest, ShowsTheFolderAndImportsTheFormPickedForTheSecondClient) {
    LoadXmlPicker model(engine());
    // The model is loaded before the window is built over it, so the lists checked below already
    // have their entries.
    model.Load();
    LoadXmlWindow window(model, nullptr);
    window.show();
    EXPECT_EQ(window.windowTitle(), "Load XML File");
    EXPECT_FALSE(window.isModal());
    ASSERT_EQ(window.files()->count(), 2);
    EXPECT_EQ(window.files()->item(0)->text(), "couple_will.xml");
    EXPECT_EQ(window.folders()->item(0)->text(), "..");
    EXPECT_TRUE(window.primary()->isChecked());
    EXPECT_EQ(window.drives()->currentText(), "C:");

    // Calling the signal directly acts as a double-click on "..", the first entry of the folder
    // list.
    window.folders()->itemActivated(window.folders()->item(0));
    EXPECT_EQ(model.FolderPath, "C:\\") << "the folder above the relative forms folder is the home's root";
    // This changes the folder in the model and not through the window, so refresh is called before
    // a row of the file list is picked.
    model.ChangeFolder("forms\\");
    window.refresh();
    // Row 0 is couple_will.xml, a form for two people, which is why the choice between first and
    // second client matters here.
    window.files()->setCurrentRow(0);
    EXPECT_EQ(model.SelectedFile, 0);
    window.secondary()->setChecked(true);
    EXPECT_FALSE(model.Primary);
    window.okButton()->click();
    EXPECT_TRUE(model.Closed);
    EXPECT_FALSE(window.isVisible()) << "the window closes after the import";
    EXPECT_EQ(engine().store().Look("ANSIN12", "ANY"), ">*John Smith") << "client B of the couple's form";
}

TEST_F(LoadXmlFormTest, CancelClosesWithoutImporting) {
    LoadXmlPicker model(engine());
    model.Load();
    LoadXmlWindow window(model, nullptr);
    window.show();
    window.cancelButton()->click();
    EXPECT_TRUE(model.Closed);
    EXPECT_FALSE(window.isVisible());
    // Nothing was shown to the user: cancelling must neither ask a question nor report an import.
    EXPECT_TRUE(engine().headlessUi()->shown.empty());
}

}  // namespace
}  // namespace torvaline
