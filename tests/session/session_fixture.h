// The sample edition (kb/zz) started as far as a questionnaire session needs: the company,
// the product table, the system options and the will product's tables, in a counter
// installation or a corporate one, on a manual clock.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/edition_report.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/file_details.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/system/file_replace.h"
#include "foundation/system/main_commands.h"
#include "foundation/system/messages.h"
#include "platform/clock.h"
#include "platform/ui.h"
#include "questionnaire/flow/question_list.h"
#include "session/files/new_questionnaire.h"
#include "session/files/questionnaire_save.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "support/engine_fixture.h"

namespace torvaline::testing {

class SessionTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("kb:zz");
        ASSERT_TRUE(MakeEditionReport(engine(), "zz").ok);
        clock().set({2024, 3, 5, 9, 5, 0, 0});
        engine().session().ProductCode = "wq";
        engine().sessions().CorporateMode = true;  // the sample's scripts run
        engine().kbTables().InitProductTables();
        ui().shown.clear();
    }
    Session& session() { return engine().session(); }
    AnswerStore& store() { return engine().store(); }
    MainCommands& commands() { return engine().commands(); }
    QuestionnaireSessions& sessions() { return engine().sessions(); }
    std::string look(const std::string& name) { return store().Look(name, "ANY"); }
    // The interview files folder of the sample as the file dialogs give it.
    std::string filesFolder() const { return (home() / "files").string() + "/"; }
    std::filesystem::path file(const std::string& name) const { return home() / "files" / name; }
    std::string read(const std::filesystem::path& path) const {
        std::string content;
        return ReadWholeFile(path, content) ? content : std::string();
    }
    bool saveOn() { return engine().commands().UnsavedChanges; }
    // The titles of the boxes shown, in order.
    std::vector<std::string> titles() const {
        std::vector<std::string> out;
        for (const MessageBoxRequest& box : const_cast<SessionTest*>(this)->ui().shown) out.push_back(box.title);
        return out;
    }
    bool shownTitle(const std::string& title) const {
        for (const std::string& shown : titles())
            if (shown == title) return true;
        return false;
    }
    const MessageBoxRequest* box(const std::string& title) {
        for (const MessageBoxRequest& shown : ui().shown)
            if (shown.title == title) return &shown;
        return nullptr;
    }
    // A new interview of the married client, saved through the Save As dialog and open.
    void saveNewClient(const std::string& name = "smith.wq1") {
        NewQuestionnaire(engine(), 0);
        answerClient();
        ui().queueFileChoice(filesFolder() + name);
        sessions().SaveAsPending = "SaveAs";
        RunSaveCommand(engine(), 2);
        ASSERT_TRUE(std::filesystem::exists(file(name)));
        ui().shown.clear();
    }
    // A married client, answered as the page would take the answers.
    void answerClient() {
        store().Write("ANSIN11", "A");
        store().Write("ANSIN12", ">*John Andrew Smith");
        store().Write("GNAMES", ">*John Andrew");
        store().Write("SURNAME", ">*Smith");
        store().Write("ADDA1", ">*1 High Street");
        store().Write("ANSIN24", "B");
        store().Write("ANSIN22", ">*Mary Smith");
        store().Write("SPSURN", ">*Smith");
        engine().commands().UnsavedChanges = true;
        engine().commands().SetCommandEnabled("save", true);
    }
};

}  // namespace torvaline::testing
