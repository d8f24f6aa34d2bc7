// An explorer over a knowledge base whose scripts only note that they ran: each appends its
// ID (and, for the message scripts, the values they read) to the store value TMPSTLOG.
// The product INI file names server, local and removable folders that exist in the home.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/session.h"
#include "explorer/file_explorer.h"
#include "foundation/kb/kb_tables.h"
#include "foundation/text/text.h"
#include "script/commands/store/store_cells.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {

// The script reads the log and writes it back with its own ID at the end: after SEARCH, a run of
// REFER leaves "SEARCH REFER". The values follow the ID without a blank, as in COPYTO|..., which
// runs() relies on.
inline std::string NotingScript(const std::string& id, const std::string& values = {}) {
    return "SCRIPT " + id + "\n    POP STORE TMPSTLOG,$TMPSTLOG " + id + values + "\n";
}

class ExplorerScriptsTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        useFixture("");
        ui().cancelWhenUnanswered = true;
        for (const char* folder : {"server/files", "server/db", "local/files", "local/db", "removable"})
            std::filesystem::create_directories(home() / folder);
        // Written before UseProduct and InitProductTables, so the INI file and the data files are
        // in place when the product is set up.
        writeIni();
        // A reference to the member, because useEdition packs the same text again for other
        // editions.
        std::string& scripts = scripts_;
        for (const char* id :
             {"SEARCH", "GTACT", "REFER", "REFERO", "REFER2", "REFERX", "TXOWNR", "TESTDB", "UPLOAD", "DNLOAD",
              "KILLFL", "TXFILE", "TXFIL2", "TXNOT", "A_MOVE", "A_COPY", "ODBC", "TRHIST", "GTHIST"})
            scripts += NotingScript(id);
        for (const char* id : {"COPYTO", "DELETE"}) scripts += NotingScript(id, "|$ARC_FILE|$ARC_EXT|$ARC_PATH|");
        for (const char* id : {"TXN1", "TXN"})
            scripts += NotingScript(id, "|$-P|$-HAS|$-S|$-CLIENTS|$-ETARGET|$-TXNMSG|");
        scripts += NotingScript("USERID");
        // The archiver and the filing layout run their scripts as the product "ar".
        for (const char* product : {"wq", "ar"})
            BuildKbDataFile(home() / "data", std::string("zzDATA.") + product + "B", {{"zzAction.scr", scripts}});
        // Marks zz as made, so load() does not write its INI file again. A test can therefore call
        // writeIni with extra lines and then load() without losing them.
        editions_.push_back("zz");
        UseProduct(engine(), "zz", "wq");
        engine().kbTables().InitProductTables();
        AskEverySlot(engine());
        engine().sessions().CorporateMode = true;  // scripts run in corporate installations
    }

    // The edition's own settings and knowledge base, made once.
    void useEdition(const std::string& edition) {
        for (const std::string& made : editions_)
            if (made == edition) return;
        editions_.push_back(edition);
        writeIni({}, edition);
        // The names follow the edition: "a3" gives a3DATA.wqB and a3DATA.arB, each holding
        // a3Action.scr.
        for (const char* product : {"wq", "ar"})
            BuildKbDataFile(home() / "data", edition + "DATA." + product + "B", {{edition + "Action.scr", scripts_}});
    }
    // The extra lines go at the very end, so without a section heading of their own they belong to
    // [Status Key]. Each call replaces the whole file.
    void writeIni(const std::string& more = {}, const std::string& edition = "zz") {
        std::string text =
            "[Products]\nProduct1=wq Create/Modify Will\nType1=Questionnaire\n"
            "[File Explorer]\nColumn1wq=Client|filename|XXXXXXXXXXXXXXXXXXXXXXXXXXXX|Y|30\n"
            "Column2wq=Owner|owner|XXXXXXXX|N\nColumn3wq=Branch|branch|XXXXXX|N\nColumn4wq=Referred|referto|XXXXXXXX|"
            "N\n"
            "Column5wq=Status|status| SSSSSN |N\nColumn6wq=|path|X\n"
            "[Default Paths]\nServer Files=server\\files\\\nServer Database=server\\db\\\nLocal "
            "Files=local\\files\nLocal Database=local\\db\\\n"
            "Removable Folder=removable\nDefault Device=Stand Alone\nData Path=data\\\n"
            "[Drafting Action]\nAction0wq=Please draft\nAction1wq=Please check\n"
            "[Status Key]\nLetter0wq=I\nDesc0wq=&Instructions\nLetter1wq=D\nDesc1wq=&Drafted\nMask1wq=I\nLetter2wq=K\n"
            "Desc2wq=Bac&k to owner\nLetter3wq=Q\nDesc3wq=&Query\nAType3wq=T\n" +
            more;
        std::string crlf;
        // Each newline becomes a carriage return and newline, so the text passed in should have
        // plain newlines.
        for (const char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
        writeFile(edition + "prod.ini", crlf);
    }
    // Reads the file of edition zz whatever edition is loaded, in binary so that the line ends
    // stay as they are on disk.
    std::string readIni() {
        std::ifstream in(home() / "zzprod.ini", std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    FileExplorer& explorer() { return engine().explorer(); }
    // The edition's files must exist before Load looks for them, and the mode is written just
    // before it.
    void load(const std::string& mode, const std::string& edition = "zz") {
        useEdition(edition);
        engine().session().CompanyCode = edition;
        engine().session().PendingAction = mode;
        explorer().Load();
        // Emptied after Load, so the log holds just the scripts that run from here on.
        engine().store().Write("TMPSTLOG", "");
    }
    // The rows of the list, each its five columns and its path; none selected.
    void rows(const std::vector<std::vector<std::string>>& table) {
        ExplorerRows& r = explorer().Rows;
        r.count = static_cast<int>(table.size());
        for (std::size_t i = 0; i < table.size(); ++i) {
            // Cells are indexed by column, then row. A short row gets empty cells, so nothing is
            // left from an earlier list.
            for (std::size_t c = 0; c < 6; ++c) r.cells[c][i] = c < table[i].size() ? table[i][c] : std::string{};
            r.selected[i] = 0;
        }
        explorer().ListSorted = 1;
    }
    // Adds to the selection without clearing it; rows() is what resets it.
    void select(std::initializer_list<int> chosen) {
        for (const int row : chosen) explorer().Rows.selected[static_cast<std::size_t>(row)] = 1;
    }
    // The scripts that ran, with the values they noted.
    std::string log() { return Trim(WithoutStatusPrefix(engine().store().Look("TMPSTLOG", "ANY"))); }
    int runs(const std::string& id) {
        const std::string text = " " + log() + " ";
        int n = 0;
        // An ID counts when a blank stands before it and a blank or bar after it. "REFER REFERO
        // REFER" gives 2 for REFER, and TXN is not found in TXN1. The blanks added at both ends
        // make the first and last entries match too, and keep the look at the next character
        // inside the text.
        for (std::size_t at = text.find(" " + id); at != std::string::npos; at = text.find(" " + id, at + 1)) {
            const char after = text[at + 1 + id.size()];
            if (after == ' ' || after == '|') ++n;
        }
        return n;
    }
    bool exists(const std::string& relative) { return std::filesystem::exists(home() / relative); }

private:
    // The text of all noting scripts, kept for editions made later.
    std::string scripts_;
    // Editions whose files are already written; useEdition skips these.
    std::vector<std::string> editions_;
};

}  // namespace torvaline::testing
