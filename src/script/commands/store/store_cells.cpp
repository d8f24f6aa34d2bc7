// The cell name of an instanced variable, the current instance, and AccessStore reads and
// writes without the status prefix.
#include "script/commands/store/store_cells.h"

#include "database/database_access.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "script/interpreter/script_interpreter.h"
#include "store/cells/answer_store.h"

namespace torvaline {

// Copies the current question on construction and puts it back on destruction, so it is restored
// on early returns and exceptions too. The session must outlive this object.
KeptCurrentQuestion::KeptCurrentQuestion(Session& session) : session_(session), kept_(session.CurrentQuestion) {}
KeptCurrentQuestion::~KeptCurrentQuestion() { session_.CurrentQuestion = kept_; }

std::string StoreCellName(std::string_view code, std::int32_t instance) {
    // Longer codes are cut and shorter ones filled with blanks, so the instance code starts at the
    // ninth character.
    std::string name = Left(code, 8);
    name.resize(8, ' ');
    return name + EncodeNumber2(instance);
}

std::int32_t CurrentInstance(Engine& engine) {
    const ScriptInterpreter& scripts = engine.scripts();
    return scripts.ScriptOffset + engine.database().NextNumber;
}

std::string WithoutStatusPrefix(std::string_view value) {
    // Mid counts from 1, so two characters go, whatever the second is: ">*ABC" gives "ABC".
    if (!value.empty() && value.front() == '>') return Mid(value, 3);
    return std::string(value);
}

std::string LookStore(Engine& engine, std::string_view name, std::string_view option) {
    std::string cell(name);
    std::string op = "LOOK";
    std::string opt(option);
    return engine.store().AccessStore(cell, op, opt);
}

void WriteStore(Engine& engine, std::string_view name, std::string_view value) {
    std::string cell(name);
    // The slot that holds "LOOK" for a read carries the value itself for a write. A value that
    // does not fit is reported to the interpreter, not returned to the caller.
    std::string op(value);
    std::string opt;
    if (!engine.store().Access(cell, op, opt).fitted) engine.scripts().ReportFailure();
}

}  // namespace torvaline
