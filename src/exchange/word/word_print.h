// LOAD AND PRINT with a code ending ",Word": the interview's documents typed into the
// word-processor output instead of printed, on the template the interview's answers name,
// and saved as DataPath + client reference + "-" + product + "1.doc" (in command-file mode by
// our generator, started detached once the command file is written).
#pragma once

#include <functional>
#include <string>

namespace torvaline {

struct ScriptContext;

// `code` is the argument with ",Word" cut off; `print` prints one document code through the
// print list as LOAD AND PRINT does.
void LoadAndPrintToWord(ScriptContext& context, const std::string& code,
                        const std::function<void(const std::string&)>& print);

}  // namespace torvaline
