// The product's knowledge-base tables, loaded into memory in a fixed order when a product
// becomes current and again when the user reloads the knowledge base. The tables belong to
// the rooms that read them; this room fixes which are loaded, when and in which order.
#pragma once

#include <functional>
#include <string>

namespace torvaline {

class Engine;

class KbTables {
public:
    explicit KbTables(Engine& engine) : engine_(engine) {}

    // Loads every table of the current product, unless they are the loaded product's.
    void InitProductTables();
    // Loads the tables again whatever is loaded (every member search then reads its data
    // file's directory afresh), rebuilds the questions to ask, and beeps when `beep` is 1.
    void ReloadKnowledgeBase(int beep);
    // The steps above foundation that a load takes, set by the engine: the help topics
    // viewed emptied for a new product (ClearHelpTopicList, app/), and the end of the
    // command that a reload first carries out (FinishCommand). Skipped while unset.
    std::function<void()> ClearViewedHelpTopics;
    std::function<void()> FinishPendingCommand;

    std::string LoadedProductCode;  // the product whose tables are loaded; "" before any
    // Counts the product loads and reloads: what is found once per load of a product's
    // knowledge base is found again when this has moved on.
    int LoadCount = 0;
    // The "tellme" switch: each step of a product load is announced in a box first.
    bool TraceMode = false;

private:
    void loadTables(bool trace);
    void trace(bool on, const char* step);

    Engine& engine_;
};

}  // namespace torvaline
