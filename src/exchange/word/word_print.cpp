// LoadAndPrintToWord: each document's statement run into the word output and the file saved.
#include "exchange/word/word_print.h"

#include "engine/engine.h"
#include "exchange/word/word_exchange.h"
#include "foundation/text/text.h"
#include "printing/print_list.h"
#include "printing/printing.h"
#include "script/interpreter/command_table.h"
#include "script/interpreter/script_interpreter.h"
#include "script/interpreter/script_run.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Prints a document code through the ordinary print path while the word output collects the
// result. The word session is opened first, the print list's flag is on only around the print
// call, and ScriptWordOutput stays on until the document has been closed. runStatement looks a
// statement up in the command table and calls its handler directly in a nested context; a
// statement the table does not know is passed over silently.
void runStatement(ScriptContext& context, const std::string& statement) {
    if (const CommandRow* row = FindCommand(statement)) {
        ScriptContext inner{context.engine, context.scripts, context.run, *row, statement};
        row->handler(inner, CommandArgument(*row, statement));
    }
}

}  // namespace

void LoadAndPrintToWord(ScriptContext& context, const std::string& argument,
                        const std::function<void(const std::string&)>& print) {
    Engine& engine = context.engine;
    AnswerStore& store = engine.store();
    WordExchange& word = engine.word();
    PrintList& list = engine.printing().list();
    const bool firstClient = store.Look("AIN1H", "ANY") == "A";
    word.state.ScriptWordOutput = true;
    // Mid counts from 1, so position 3 drops the first two characters of the answer:
    // "1,LETTER.DOT" would give "LETTER.DOT".
    word.state.WordTemplatePath = Mid(store.Look(firstClient ? "ANSYDOC1" : "ANSYDOC2", "ANY"), 3);
    word.InitWordForPrint();
    std::string code = Trim(argument);
    // Only an empty argument prepares the data here and picks the code by client; a given code is
    // printed as it stands.
    if (code.empty()) {
        runStatement(context, "POP STORE WILLNO,\xA5TMPST1");
        engine.scripts().RunScript("CLREP1", "NO MESSAGE");
        runStatement(context, "POPULATE DATA");
        store.Write("ACI320", "A");
        code = firstClient ? "A4QEF1" : "A4QEF2";
    }
    list.LoadAndPrintToWord = true;
    print(code);
    list.LoadAndPrintToWord = false;
    word.SetWordOutput(false);
    WordState& state = word.state;
    state.WordItalicFlag = state.WordUnderlineFlag = false;
    state.WordAlignment = 0;
    // The close names the LOAD AND PRINT path while the session is still the script's.
    const bool saved = word.CloseWordDocument();
    state.ScriptWordOutput = false;
    // Short-circuiting matters: the generator starts only after a successful close and only in
    // command-file mode.
    if (saved && state.UseWordGenerator && !word.StartWordGenerator()) context.Fail();
    if (!saved) context.Fail();
}

}  // namespace torvaline
