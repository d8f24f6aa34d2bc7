// Beneficiary lists: the will's beneficiaries gathered from their repeating groups into two
// tables with counters (read by the computed names "BENNUM" and "BENDET"), and one sentence
// naming the items answered "Yes" in two table answers.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace torvaline {

class Engine;
struct BeneficiaryTemplate;

class BeneficiaryLists {
public:
    static constexpr int RowLimit = 60;
    // Columns A to H: the name; the age test ("0" under age, "-1" of age or no date); the
    // C, D, E, F and G answers; the sex answer.
    using Row = std::array<std::string, 8>;

    explicit BeneficiaryLists(Engine& engine);

    // Rows 1 to 60 (row 0 stays empty), filled from row 1. List 1 holds the "_G" groups but
    // "_G127" and "_G138"; list 2 the others and the persons added at the end.
    std::vector<Row> BeneficiaryList1;
    std::vector<Row> BeneficiaryList2;
    // The counters "A" to "L" and "O" to "T".
    std::map<char, int> BeneficiaryCounts;

    // Rebuilds both lists and the counters from the answers, walking the groups in a fixed
    // order, and writes each name into the session value "-bn" and its number. Nothing is
    // listed when the edition's template file ("QBEN.dat" after the edition code, in the
    // data folder) is missing. The session person "-PERSON1" is listed when it is named,
    // and "-PERSON2" likewise.
    void BuildBeneficiaryList();
    // "list number,codeA,codeB": the names (from that work list) of the items answered "Yes"
    // in rows 2 and 4 of the two table answers, joined by ", " and " and", into "-BENLIST"
    // with their count in "-BENCNT"; the script flags say whether a sentence was made.
    void BuildBeneficiaryListText(const std::string& argument);

private:
    void reset();
    [[nodiscard]] bool addRow(const BeneficiaryTemplate& slot, const std::string& name);

    Engine& engine_;
    std::optional<std::string> templateText_;  // read once, when first found
    int nameNumber_ = 0;
};

}  // namespace torvaline
