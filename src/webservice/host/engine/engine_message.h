// The engine message: the text of records that describes pages and message boxes to an
// outside questionnaire-engine control in engine-hosted mode, and its two deliveries: the
// exchange file "temp\Torvin.Tmp" beside the program (file mode) or a page in the service
// table QuestionManager (online mode).
//
// A record is the command, its fields separated by character 129 (the first follows the
// command directly), and the terminator character 127.
#pragma once

#include <array>
#include <string>

#include "webservice/host/console/service_tables.h"

namespace torvaline {

class Engine;

inline constexpr char EngineFieldSeparator = '\x81';
inline constexpr char EngineRecordEnd = '\x7F';
// Separates the three parts of a three-part answer in the engine's requests.
inline constexpr char EngineAnswerPartSeparator = '\xA0';

// The exchange files under the current directory.
inline constexpr const char* EngineReplyFile = "temp\\Torvin.Tmp";
inline constexpr const char* EngineRequestFile = "temp\\TorvOut.Tmp";

// How long a delivery waits for the engine to take the previous reply, and how often a
// failing step is tried.
struct EngineDeliveryLimits {
    int attempts = 3;
    int waitMillis = 30000;
    int pollMillis = 50;
};

class EngineMessageBridge {
public:
    explicit EngineMessageBridge(Engine* engine = nullptr) : engine_(engine), tables_(engine) {}

    void ClearEngineMessage() { message_.clear(); }
    // Appends one record laid out for its command; numbers are 16-bit values.
    void BuildEngineMessage(const std::string& command, std::array<int, 4> numbers = {},
                            std::array<std::string, 5> texts = {});
    // Delivers the message: in file mode into "temp\Torvin.Tmp" once the engine has removed
    // the previous one, in online mode as a page row of QuestionManager (the page is then
    // emptied and the sequence number reset). False when a step still failed after its
    // attempts, or the engine did not take the previous reply in time; the reason is in
    // LastDeliveryFailure and the event log.
    bool SendEngineMessage();

    const std::string& message() const { return message_; }
    std::string& message() { return message_; }

    // The service tables and the values of the request being answered (user reference,
    // sequence number, client end id).
    ServiceTables& tables() { return tables_; }
    // Set by the launch mode word "online": replies go to QuestionManager.
    bool OnlineMode = false;
    EngineDeliveryLimits limits;
    std::string LastDeliveryFailure;
    int Deliveries = 0;  // messages delivered

private:
    [[nodiscard]] bool deliverToFile(const std::string& escaped);
    [[nodiscard]] bool deliverOnline(const std::string& escaped);
    [[nodiscard]] bool failed(const std::string& step);

    Engine* engine_;
    std::string message_;
    ServiceTables tables_;
};

// Appends the records of questions first .. first + count - 1 ("RQ", "?", each question's
// strip, and "O" with the overview entries and the two outstanding-question lists).
// CurrentQuestion is the same afterwards.
void SendQuestionRange(Engine& engine, int first, int count, int flag1, int flag2);

// CR, LF, comma and double quote as characters 246, 249, 248 and 247 (the message as the
// engine reads it).
std::string EscapeEngineText(std::string text);
// Characters 250, 249 and 248 back to CR, LF and comma (the engine's answers). Not the
// inverse of EscapeEngineText: the engine escapes CR as 250.
std::string UnescapeEngineText(std::string text);

}  // namespace torvaline
