/*
 * Builds the online will list over a model with two rows put in by hand, then checks what the form
 * shows and that a click on a row reaches the model.
 */
#include "ui/exchange/online_list_window.h"

#include <gtest/gtest.h>

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include "exchange/online/online_will_list.h"
#include "support/engine_fixture.h"

namespace torvaline {
namespace {

class OnlineListWindowTest : public testing::EngineTest {};

TEST_F(OnlineListWindowTest, TheFormShowsTheModelsRowsAndForwardsClicks) {
    ImportFromService model(engine());
    model.Load();
    // The rows are replaced after Load and before the form is built. Each has five fields but the
    // list has four columns: the key at the front isn't shown, so "W-78", the fourth field,
    // appears as column 2.
    model.Rows = {{"Key77", "John Smith", "john@example.org", "W-77", "14/03/1961"},
                  {"Key78", "Rowan Green", "rowan@example.org", "W-78", "02/07/1975"}};
    OnlineListWindow form(model, nullptr);
    QTreeWidget* list = form.list();
    ASSERT_EQ(list->topLevelItemCount(), 2);
    EXPECT_EQ(list->columnCount(), 4);
    EXPECT_EQ(list->headerItem()->text(1), "Email Address");
    EXPECT_EQ(list->topLevelItem(1)->text(2), "W-78");
    EXPECT_FALSE(form.loadButton()->isEnabled());
    EXPECT_TRUE(form.fiftyMessage()->isHidden());
    // The load button stays disabled until a row is clicked; the click stores the row, counted
    // from 0, and enables it.
    emit list->itemClicked(list->topLevelItem(1), 0);
    EXPECT_EQ(model.SelectedRow, 1);
    EXPECT_TRUE(form.loadButton()->isEnabled());
    EXPECT_EQ(form.windowTitle(), "Import from Online Service");
}

}  // namespace
}  // namespace torvaline
