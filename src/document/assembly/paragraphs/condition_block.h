// The condition block of a paragraph record: condition lines that test answers and
// substitution lines that rewrite bracketed parts of the paragraph text while the
// conditions before them hold.
#pragma once

#include <string>

namespace torvaline {

class Engine;

struct ConditionContext {
    std::string paragraphName;  // for the report of a bad substitution line
    int base = 0;               // the paragraph's instance base and digit
    int digit = 0;
};

// The text with the block's substitution lines applied.
std::string ApplyConditionBlock(Engine& engine, const std::string& text, const std::string& block,
                                const ConditionContext& context);

// The result of one 16-character condition line: non-zero when it holds.
int EvaluateConditionLine(Engine& engine, const std::string& line, const ConditionContext& context);

}  // namespace torvaline
