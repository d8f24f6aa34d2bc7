// The product's knowledge-base tables, loaded into memory in a fixed order when a product
// becomes current and again when the user reloads the knowledge base. The tables belong to
// the rooms that read them; this room fixes which are loaded, when and in which order.
#pragma once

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

    std::string LoadedProductCode;  // the product whose tables are loaded; "" before any
    // The "tellme" switch: each step of a product load is announced in a box first.
    bool TraceMode = false;

private:
    void loadTables(bool trace);
    void trace(bool on, const char* step);

    Engine& engine_;
};

}  // namespace torvaline
