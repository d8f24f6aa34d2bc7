// Reading the customer-relationship launch file at start-up into the interview the user
// works on: the activity list narrowed to the one activity asked for, a new interview, the
// client's interview file loaded when there is one, the launch file's client details
// written over it (crm_read_map.h), and the questionnaire rebuilt once. The launch file's
// values, all children of the root element: "CRMReference" (names the interview files:
// reference + "." + product + person), "ActivityID" (the product), "PersonIndicator"
// ("1" or "2") and "BinaryFilename" (an interview file to load). A launch file that does
// not parse reads as empty values.
#pragma once

namespace torvaline {

class Engine;

enum class CrmReadOutcome {
    Done,          // the interview is ready: start-up is done
    NotRead,       // nothing to read now (system parameters, or a read already running)
    Failed,        // a read error, reported
    ProgramEnded,  // no launch file (or an id that cannot name one): the program ends
};

CrmReadOutcome ReadCrmLaunchFile(Engine& engine);

}  // namespace torvaline
