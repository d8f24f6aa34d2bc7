// ImportAllSections on an online will of about 5,000 fields: the client, three child groups,
// executors, forty money gifts of each of three distributions with person lists, and a
// residue in shares. The document is loaded (and its fields indexed) once; each iteration
// runs the eight section importers into an empty store.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_home.h"
#include "exchange/import/online_import.h"
#include "foundation/text/text.h"
#include "store/cells/answer_store.h"

namespace {

using torvaline::OnlineImport;
using torvaline::TwoDigits;

// Builds the XML by plain concatenation and counts each Ref as it goes. Values are not escaped
// here, so a caller passes text that is already XML; the spaces in the names are escaped twice, so
// that one parse still leaves an entity in the value.
struct Document {
    std::string xml = "<MUQIData>";
    int refs = 0;
    void add(const std::string& record, const std::string& field, const std::string& value) {
        xml += "<Ref sf=\"tmp." + field + "\" sc=\"" + record + "\">" + value + "</Ref>";
        ++refs;
    }
    // A member record and its person.
    void person(const std::string& member, int id) {
        // Six Refs in all: the member names its person, and the person's five fields stand under a
        // record of its own, so id 101 gives the value "Person101" and the record "Person1010000".
        const std::string person = "Person" + std::to_string(id);
        add(member, "qyPSNPersonID", person);
        add(person + "0000", "qyPSNName1", "Given&amp;nbsp;Name&amp;nbsp;" + std::to_string(id));
        add(person + "0000", "qyPSNRelationshp", "friend");
        add(person + "0000", "qyPSNAddResOpt", "Y");
        add(person + "0000", "qyPSNAddResLine1", std::to_string(id) + " Long Road");
        add(person + "0000", "qyPSNAddResPstCd", "AB1 2CD");
    }
};

std::string willOfAbout5000Refs(int& refs) {
    Document will;
    // Raised before each use, so the people run from 101 and no two share a record.
    int id = 100;
    will.add("Person010000", "qyPSNName1", "John&amp;nbsp;Smith");
    will.add("qyWILCap", "qyWILCapConfirm", "Y");
    for (int g = 1; g <= 3; ++g) {
        will.add("qyCH" + TwoDigits(g) + "0000", "qyWILCHCount", "10");
        for (int k = 1; k <= 10; ++k) will.person("qyCH" + TwoDigits(g) + TwoDigits(k) + "0000", ++id);
    }
    will.add("qyEX010000", "qyWILExeScenario", "D");
    will.add("qyEX010000", "qyWILEXCount", "5");
    for (int k = 2; k <= 5; ++k) will.person("qyEX01" + TwoDigits(k) + "0000", ++id);
    // The limit is tested before each gift of 40 Refs, not within one. 211 Refs stand before the
    // gifts and a full distribution adds 1 + 40 * 40 = 1601, so the third begins at 3413 and ends
    // after 38 gifts at 4934; the residue's 92 bring the total to 5026.
    for (int d = 1; d <= 3 && will.refs < 4900; ++d) {
        const std::string D = TwoDigits(d);
        will.add("qyMO" + D + "0000", "qyWILMOCount", "40");
        for (int i = 1; i <= 40 && will.refs < 4900; ++i) {
            const std::string gift = "qyMO" + D + TwoDigits(i);
            will.add(gift + "0000", "qyWILDMOGftValue", std::to_string(100 * i));
            will.add(gift + "0000", "qyWILDMOGSD", "E");
            will.add(gift + "01010000", "qyWILDMOCPG", "P");
            will.add(gift + "01010000", "qyWILMOCount", "6");
            for (int b = 1; b <= 6; ++b) will.person(gift + "0101" + TwoDigits(b) + "0000", ++id);
        }
    }
    will.add("qyRE010000", "qyWILDREGSD", "P");
    will.add("qyRE010000", "qyWILRECount", "10");
    for (int s = 1; s <= 10; ++s) {
        const std::string share = "qyRE01" + TwoDigits(s);
        will.add(share + "0000", "qyWILDREPtg", "10");
        will.add(share + "0000", "qyWILDREGSD", "W");
        will.add(share + "01010000", "qyWILDRECPC", "P");
        will.person(share + "0101010000", ++id);
    }
    refs = will.refs;
    return will.xml + "</MUQIData>";
}

void BM_ImportAllSections(benchmark::State& state) {
    torvaline::bench::BenchHome bench;
    torvaline::Engine& engine = bench.startEngine();
    engine.store().SetStoreSize(2000);
    engine.messages().MessagesSilenced = true;
    int refs = 0;
    OnlineImport& import = engine.onlineImport();
    // Building the text and parsing it stay outside the timed loop. The call also sets refs, which
    // the counter at the end reports.
    if (!import.LoadWillData(willOfAbout5000Refs(refs))) {
        state.SkipWithError("the will does not parse");
        return;
    }
    for (auto _ : state) {
        // Emptied inside the timed loop, so the figure includes the freeing. Without it the second
        // iteration would import over the answers of the first.
        engine.store().cells().FreeAll();
        import.ImportAllSections();
    }
    state.counters["refs"] = refs;
}
BENCHMARK(BM_ImportAllSections)->Unit(benchmark::kMillisecond);

}  // namespace
