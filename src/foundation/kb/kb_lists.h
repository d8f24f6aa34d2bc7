// The knowledge base's fixed lists (relationships, countries, addresses, help entries...),
// kept in the lists member as pairs of lines: a header (the list name from character 1, the
// kind digit in character 8, the title from character 10) and a line of items, each
// followed by "><". Items may carry a code between braces and store references ("$" and a
// store variable code, ended by a blank). Also the choice lines (member CHOICE), the country
// table, the joint-person index and the main window's scratch list.
#pragma once

#include <string>
#include <vector>

namespace torvaline {

class Engine;

// The joint-person index from list "JINDEX": per item its first code (characters 1-8) and
// second code (12-19), each followed by character 191 in its codes text, and its marker
// (character 21) as a character of the marker text.
struct JointIndexTable {
    std::vector<std::string> items;
    std::string firstCodes;
    std::string secondCodes;
    std::string markers;
    int count = 0;
};

class KbLists {
public:
    // Store references resolved within one list lead at most this many references deep;
    // deeper, the list is taken to refer to itself.
    static constexpr int MaxReferenceDepth = 20;

    explicit KbLists(Engine& engine) : engine_(engine) {}

    // The main window's hidden scratch list box: LoadListsIntoListBox fills it, the previous
    // entries and the record repeats read it.
    std::vector<std::string> List1;

    // Fetches a list by name (the first list whose name begins with it): its items with
    // their store references resolved into KbListItems, its title and kind; mode 1 defers
    // the items ("LDLST" and the name). The choice lines are read afterwards, whatever was
    // found. A list not found gives no items, "No list defined" and kind 8.
    void GetKbList(const std::string& name, int mode);

    // The display text, in the current language, of the item carrying `code` between
    // braces; "" when none does. A code beginning "$" is first replaced (in the caller's
    // variable too) by that store variable's answer. Found texts are memoised per language.
    std::string LookupListItemText(std::string& code);

    // Fills the main window's List1 with the items of the first list of the lists member.
    void LoadListsIntoListBox(const std::string& unused = {});
    // The country table from list "C_IDX", and the code of the first country whose entry
    // contains `text` ("" when none does); the table is loaded once per run.
    void LoadCountryList();
    std::string LookupCountry(const std::string& text);
    // The joint-person index from list "JINDEX".
    void LoadJointIndex();
    // The lists member as OpenKbSection takes it: in the data file of the current product.
    std::string ListsMemberName() const;

    std::string KbListItems;
    std::string KbListTitle;
    int KbListKind = 0;
    // The lines of member CHOICE from entry 1 ("key:text"); entry 0 is not used. Lines past
    // the member's last keep what they held.
    std::vector<std::string> KbChoiceLines;
    std::string ListFilterLine;
    // The precedent text of the last item of a precedent list.
    std::string TranslatedText;
    std::vector<std::string> CountryList;
    bool CountryListLoaded = false;
    JointIndexTable JointIndex;

private:
    std::string precedentText(const std::string& item);
    void resolveStoreReferences(const std::string& listName);
    std::string storeReferenceValue(const std::string& name, const std::string& listName);
    void readChoiceLines();

    Engine& engine_;
};

}  // namespace torvaline
