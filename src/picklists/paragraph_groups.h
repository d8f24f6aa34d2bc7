// The library and custom paragraph groups offered after the entries of a list whose title
// holds "?": the precedent library's paragraphs (read once per run) and one group per custom
// paragraph category of the edition's product INI file ("Custom Catagories").
//
// A library entry: three blanks, the precedent's label, three blanks, its text. A custom
// entry: three blanks, "CP-", the category letter, the item number's last two digits, "-",
// the description, a blank, character 160, a blank and the paragraph text.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// `LoadLibraryList`: ListArray cleared and filled with the library entries, up to the first
// precedent without a label or with one beginning "WP"; ListTitle "Library".
void LoadLibraryList(Engine& engine);

// `AppendCustomCategoryLists`: a "N*" group part and its "S" items per category with a
// title; leaves ListTitle and ListArray at the last category's.
void AppendCustomCategoryLists(Engine& engine, std::string& request);

// `ReadCustomCategoryFile`: the entries of the category CustomCategoryKey names added to
// ListArray; a missing or unreadable file adds nothing.
void ReadCustomCategoryFile(Engine& engine);

// The library group (built once per run and kept) and the custom groups appended to a list
// request.
void AppendParagraphGroups(Engine& engine, std::string& request);

}  // namespace torvaline
