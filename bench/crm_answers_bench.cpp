// Writing the customer-relationship answers file for a full will, as every save does in a
// linked installation: both clients, the totals, 23 executors and 6 guardians placed into a
// launch file that already holds as many Persons, and the file replaced.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "bench_home.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/crm/crm_answers_file.h"
#include "exchange/crm/crm_link.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "questionnaire/flow/question_flow.h"
#include "questionnaire/flow/question_table.h"
#include "session/files/session_state.h"
#include "store/cells/answer_store.h"

namespace {

// Runs parallel to executorAddresses: the name in EX1M belongs with the address in ANSE8, EX1F
// with ANSE11, and so on for 22 pairs. The fixture indexes both lists with one counter bounded by
// this one, so a name added here needs an address at the same place there.
const std::vector<std::string> executorNames = {
    "EX1M",  "EX1F",   "EX1ST",  "EX1AD",  "EX2ND",  "EX2AD",  "EX3RD",  "EX3AD",   "EX4TH",   "EX4AD",   "EXS1M",
    "EXS1F", "EXS1ST", "EXS2ND", "EXS3RD", "EXS4TH", "EXS1MA", "EXS1FA", "EXS1STA", "EXS2NDA", "EXS3RDA", "EXS4THA"};
const std::vector<std::string> executorAddresses = {"ANSE8",   "ANSE11",  "ANSE14",  "ANSE74D",  "ANSE17",  "ANSE74F",
                                                    "ANSE20",  "ANSE74S", "ANSE23",  "ANSE74S1", "ANSE36",  "ANSE39",
                                                    "ANSE42",  "ANSE45",  "ANSE48",  "ANSE51",   "ANSE156", "ANSE159",
                                                    "ANSE162", "ANSE165", "ANSE168", "ANSE171"};
// Each pair is the cell of a guardian's name and the cell of the same guardian's address.
const std::vector<std::pair<std::string, std::string>> guardians = {{"ANSG1415", "ANSG18"},  {"ANSG19", "ANSG22"},
                                                                    {"ANSG20D", "ANSG20E"},  {"ANSG20J", "ANSG20K"},
                                                                    {"ANSG141A", "ANSG18A"}, {"ANSG19B", "ANSG22B"}};

// Gives `count` Person elements numbered from 1, one a line; a count of 0 gives an empty text.
std::string persons(int count) {
    std::string text;
    for (int k = 1; k <= count; ++k)
        text += "<Person><Name>Old " + std::to_string(k) + "</Name><Address>Old address</Address></Person>\n";
    return text;
}

// The client elements are present but empty, while the Executor and Guardian blocks already hold
// 23 and 6 Persons named "Old 1", "Old 2" and so on, so old entries can be told from the
// "Executor" and "Guardian" names the answers bring.
std::string launchFile() {
    return "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<ROOT>\n<CRMReference>C1001</CRMReference>\n"
           "<ActivityID>WQ</ActivityID>\n<PersonIndicator>1</PersonIndicator>\n<BinaryFilename></BinaryFilename>\n"
           "<TorvalineDataBlock>\n<Client1Details><FirstName/><MiddleName/><Surname/><Alias/><Gender/><Title/>"
           "<DateOfBirth/><MaritalStatus/><HomeTel/><WorkTel/><Mobile/><Email/><Address><AddressLine1/>"
           "<AddressLine2/><AddressLine3/><AddressLine4/><AddressLine5/><PostCode/></Address></Client1Details>\n"
           "<Client2Details><FirstName/><MiddleName/><Surname/><Alias/><Gender/><Title/></Client2Details>\n"
           "<Executor>\n" +
           persons(23) + "</Executor>\n<Guardian>\n" + persons(6) + "</Guardian>\n</TorvalineDataBlock>\n</ROOT>\n";
}

// Sets up a linked session in order: engine, session and link, launch file, answer cells, and last
// the question table that puts those cells on the route. The engine belongs to `bench`; the
// pointer here only refers to it.
struct LinkedWill {
    LinkedWill() {
        engine = &bench.startEngine(&clock);
        torvaline::Session& session = engine->session();
        session.CompanyCode = "zz";
        session.ProductCode = "wq";
        session.ExplorerPath = "files\\";
        session.CurrentFileName = "C1001.wq1";
        torvaline::CrmLink& link = engine->crmLink();
        link.CrmLinkedMode = true;
        // The same id, C1001, stands in the launch file's name, in its CRMReference and in the
        // current file name; change them together.
        link.LaunchId = "C1001";
        std::filesystem::create_directories(bench.home() / "files");
        // Binary mode keeps the line ends exactly as launchFile() gives them. The stream is a
        // temporary, so the file is closed and complete when the statement ends.
        std::ofstream(bench.home() / "files" / "Launch_C1001.xml", std::ios::binary) << launchFile();

        // Text answers carry a ">*" or ">A" prefix before the words; the others are a bare letter.
        std::vector<std::pair<std::string, std::string>> answers = {{"ANSIN12", ">*Mary Anne Smith"},
                                                                    {"ANSIN14", ">AMolly"},
                                                                    {"ANSIN11", "B"},
                                                                    {"TITLEF1", "C"},
                                                                    {"ANSIN24", "B"},
                                                                    {"AEM3C", ">A01/02/1960"},
                                                                    {"ADDA", ">A1 High Street"},
                                                                    {"ADDB", ">AKirkby"},
                                                                    {"ADDF", ">AKB1 1AA"},
                                                                    {"ANSIN15Q", ">A01632 960001"},
                                                                    {"ANSIN15V", ">Amary@example.org"},
                                                                    {"INH", ">*John Paul Jones"},
                                                                    {"ANSIN36A", ">*Dr"},
                                                                    {"ANSIN23M", "A"},
                                                                    {"ANSE13X", "A"},
                                                                    {"INW", ">*Mary Smith"}};
        // For k = 0 this puts ">*Executor 1 Surname" in EX1M and ">A1 Executor Road, Leeds LS1
        // 1AA" in ANSE8.
        for (std::size_t k = 0; k < executorNames.size(); ++k) {
            answers.emplace_back(executorNames[k], ">*Executor " + std::to_string(k + 1) + " Surname");
            answers.emplace_back(executorAddresses[k], ">A" + std::to_string(k + 1) + " Executor Road, Leeds LS1 1AA");
        }
        for (const auto& [name, address] : guardians) {
            answers.emplace_back(name, ">*Guardian " + name);
            answers.emplace_back(address, ">A12 Guardian Lane, York YO1 1AA");
        }
        // Each answer in a cell of its own, every cell on the route.
        torvaline::StoreCells& cells = engine->store().cells();
        std::vector<int> slots;
        for (const auto& [name, value] : answers) {
            // Slots count from 1, so the first answer goes to slot 1 and the last of the 72 (16
            // single ones, 44 for executors, 12 for guardians) to slot 72.
            const int slot = static_cast<int>(slots.size()) + 1;
            std::string code = name;
            // A cell's code starts with the name padded to eight characters: "INH" gains five
            // spaces, "ANSIN36A" none. A name longer than eight would be cut here and could then
            // clash with another.
            code.resize(8, ' ');
            cells.SetCell(slot, code + torvaline::EncodeNumber2(8224));
            cells.SetValue(slot, value);
            slots.push_back(slot);
        }
        torvaline::QuestionFlow& flow = engine->flow();
        // Makes room for at least one entry more than the answers, 73 here, and never lowers a
        // larger capacity. It comes before FillQuestionTable so that the fill runs with the new
        // figure.
        flow.QuestionCapacity = std::max<int>(static_cast<int>(slots.size()) + 1, flow.QuestionCapacity);
        torvaline::FillQuestionTable(*engine);
        // Entries lie end to end in one string and positions count from 1, so entry k starts at k
        // * EntryWidth + 1: the first at 1, the second at EntryWidth + 1. Each begins with the
        // number of its slot, which ties the question to its answer cell. This has to follow the
        // fill, which would otherwise run over entries already written.
        for (std::size_t k = 0; k < slots.size(); ++k)
            torvaline::SetMid(
                flow.QuestionEntries, static_cast<int>(k) * torvaline::QuestionFlow::EntryWidth + 1,
                torvaline::EncodeNumber3(slots[k]).value_or("") + "QUESTION" + torvaline::EncodeNumber2(0) + "?");
        // Both are 72 here, the number of entries just written.
        session.QuestionCount = static_cast<int>(slots.size());
        session.FirstQuestion = session.QuestionCount;
    }

    // Declared before `bench` on purpose: members are destroyed in reverse order, so the clock
    // outlives the engine that was given its address.
    torvaline::ManualClock clock;
    torvaline::bench::BenchHome bench;
    torvaline::Engine* engine = nullptr;
};

// The fixture is built once, before the timing, so the launch file with the old Persons is laid
// down only once and not again for each pass.
void writeAnswersFile(benchmark::State& state) {
    LinkedWill will;
    for (auto _ : state) {
        // Puts the position one past the last question, 73 of 72, before each write, so that every
        // pass starts from the same place with the whole route behind it.
        will.engine->session().CurrentQuestion = will.engine->session().QuestionCount + 1;
        torvaline::WriteCrmAnswersXml(*will.engine);
    }
    // One file counts as one item, so the report also shows files written per second.
    state.SetItemsProcessed(state.iterations());
}

}  // namespace

BENCHMARK(writeAnswersFile);
