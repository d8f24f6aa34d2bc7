// The queue and quote-module transactions: a record statement on a QMESSAGE table sends the
// current record to a message queue (`WriteRecordToQueue`), and DO XML TRANSACTION hands the
// XML message to the outside quote module through the service's outside-module queue and
// waits up to 20 seconds for its answer, keeping the module running
// (`EnsureQueueModuleRunning`) and answering other browsers with a waiting page meanwhile
// (`AnswerWaitingClient`). They work while the web service runs (its host registers itself
// in the outside state); without it a send fails and a transaction times out at once.
#pragma once

#include <string>

#include "script/interpreter/script_run.h"

namespace torvaline {

class Engine;
class ServiceHost;

// Sends the current record; true when the queue took it. Follows the service's MQSeries
// setting as its replies do.
[[nodiscard]] bool WriteRecordToQueue(Engine& engine);

// Starts the queue module (the program named by "Queue Module" of [Safety] in the product
// INI file, default "QuarnelQueueModule", from the application folder) unless the one
// started last still runs. Failures are left to the transaction's time-out.
void EnsureQueueModuleRunning(Engine& engine);

// Answers one waiting browser request with the waiting page; the caller's request fields
// are kept.
void AnswerWaitingClient(ServiceHost& host);

// The waiting page for a re-request address.
std::string WaitingPage(const std::string& address);

// DO XML TRANSACTION: `QuoteReplyText` gets the reply, its error summary, or the failed reply.
void RunXmlTransaction(Engine& engine);

void QueueRecordStatement(ScriptContext& context, const std::string& argument);
void DoXmlTransaction(ScriptContext& context, const std::string& argument);

}  // namespace torvaline
