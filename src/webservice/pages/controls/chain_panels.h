// The two panels the store names "J7SCHED" and "J7CHAIN" answer with: the steps of a
// property transaction from the session value -STATUS, and the property chain around the
// client's transaction from the values the script GETCHN leaves. Both are built from the
// knowledge base's template files with the session values escaped as HTML text, so they
// go into a page as built.
#pragma once

#include <optional>
#include <string>

namespace torvaline {

class Engine;

// The title and chain templates, kept from their first successful read until the program
// ends (the entry template is read for every row).
struct ChainPanelTemplates {
    std::optional<std::string> title;
    std::optional<std::string> panel;
};

// "J7STitle.txt", the body of "J7SChain.htm" and "J7SEntryBase.txt"; "" when unreadable.
std::string ReadChainTitleTemplate(Engine& engine);
std::string ReadChainPanelTemplate(Engine& engine);
std::string ReadChainEntryTemplate(Engine& engine);

// The panels, carriage returns and line feeds removed.
std::string BuildScheduleHtml(Engine& engine);
std::string BuildChainHtml(Engine& engine);

}  // namespace torvaline
