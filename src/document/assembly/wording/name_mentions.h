// How the build words the names that answer references insert: the emphasis of the
// client's and the referred persons' names by edition, and a second mention of a person
// ("the said ...") worded from the first.
#pragma once

#include <string>

namespace torvaline {

class Engine;
struct ParagraphBuild;
struct Session;

// Whether the reference `key` (with its prefix character, "-k" group cut off) in paragraph
// `paragraph` of the list is printed emphasised.
[[nodiscard]] bool IsEmphasisedReference(Engine& engine, int paragraph, const std::string& key);
// The emphasis command put before an emphasised name's tag ("" none), and the one put before
// the tags inside its value.
std::string EmphasisPrefix(const Session& session);
std::string InnerEmphasisPrefix(const Session& session);

// The plain text of a built text: answer marks, tags and the emphasis commands before the
// tags removed.
std::string PlainRunningText(const std::string& text);

// A reference after "the said ": the earlier mention's description (back over at most five
// words to "my ...") takes the place of "the said ", or a child's relationship when the name
// was not mentioned before. `before` is the text before the reference.
void WordSecondMention(Engine& engine, const ParagraphBuild& build, const std::string& key, std::string& before,
                       std::string& value);

}  // namespace torvaline
