// The web questionnaire service host: the queue transport, the user slots and the service
// control file, the request dispatcher and the console, run on the engine's one thread.
// The HTTP front (http_front.h) and other processes reach it only through the message
// queue.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "webservice/host/console/service_console.h"
#include "webservice/host/requests/kept_pages.h"

namespace torvaline {

class Engine;
class MessageQueue;
class ServiceControlFile;
class ServiceSettings;
class SettingsEditor;
struct QueueMessage;

struct UserSlot {
    std::string id;                       // empty: a free slot
    int lastActivitySeconds = 0;          // seconds since midnight, as the control file keeps it
    std::int64_t lastActivityMillis = 0;  // the same moment on the monotonic clock
    int lampState = 0;
    // The client address that asked for the session, and whether the browser ever came back
    // after the loader page (a session that never did is released after a short idle time).
    std::string client;
    bool answered = true;
};

// The shared records of a service on its queue server (MessageQueue::SetField): the
// browser and engine instance of each session, and each instance's free slots.
inline std::string SessionRecordName(const std::string& id) { return "session:" + id; }
inline constexpr const char* SessionCookieField = "cookie";
inline constexpr const char* SessionOwnerField = "owner";
// A session idle for longer than this is released (saved when named, its file deleted); the
// browser's binding cookie lives as long, counted from the session's last request.
inline constexpr int SessionIdleReleaseSeconds = 1800;
// Set by the engine that started a session: no browser has used it yet.
inline constexpr const char* SessionNewField = "new";
// Fields: instance name ("-" for an unnamed one) -> "<free slots> <milliseconds since 1970>".
inline std::string InstancesRecordName(const std::string& queuePath) { return "instances:" + queuePath; }
inline std::string InstanceFieldName(const std::string& instance) { return instance.empty() ? "-" : instance; }
// An instance that has not renewed its field for this long has stopped.
inline constexpr std::int64_t InstanceSilenceMillis = 6000;
// The queue of one named engine instance: the requests of the sessions it holds.
inline std::string InstanceQueuePath(const std::string& queuePath, const std::string& instance) {
    return queuePath + "@" + instance;
}
// The session id of the stop request that RESTART ISERVER sends (it holds no session).
inline constexpr const char* RestartRequestId = "RESTARTISERVER";
// What an envelope's tail says of the client that sent it: "|Client=" and its address.
inline constexpr const char* ClientTail = "|Client=";
// The tail of a request whose browser no front could bind to its session (the queue server
// knows nothing of the id): a session that an instance holds is refused it, any other id is
// answered as unknown.
inline constexpr std::string_view UnboundTail = "|Unbound";

// What the transport leaves for the dispatcher about the message it took.
struct TransportState {
    std::string sessionId;
    std::string stamp;
    std::string command;
    bool fromComponent = false;
    std::string xsId;
    std::array<std::string, 5> newSessionFields;
    std::string clientAddress;
    bool unbound = false;
};

// What "Iserver" gives the service: edition, product, mode word and instance name.
struct ServiceLaunch {
    std::string edition;
    std::string product;
    std::string modeWord = "uvra";  // "uvra" queue mode; "asp" and others file exchange
    std::string instanceName;
};
// Reads "Iserver,xx,yy,mode[,instance]"; nothing when the line is not a service launch.
[[nodiscard]] std::optional<ServiceLaunch> ParseServiceLaunchLine(const std::string& line);

// The reply the dispatcher sends back, before the queue, for tests and the shell.
struct SentReply {
    std::string id, stamp, page;
};

class ServiceHost {
public:
    static constexpr int Slots = 100;
    static constexpr int RequestAgeLimitSeconds = 120;
    static constexpr int QueueWaitMillis = 100;
    // A new session that meets a full instance is handed on to another that has room while
    // its stamp is younger than this, then answered busy.
    static constexpr int HandOnSeconds = 10;

    ServiceHost(Engine& engine, MessageQueue& queue, ServiceLaunch launch);
    ~ServiceHost();
    ServiceHost(const ServiceHost&) = delete;
    ServiceHost& operator=(const ServiceHost&) = delete;

    Engine& engine() { return engine_; }
    MessageQueue& queue() { return queue_; }
    ServiceConsole& console() { return console_; }
    ServiceSettings& settings();
    // The settings editor, made when the console's "Settings" first opens it.
    SettingsEditor& settingsEditor();
    ServiceControlFile& controlFile() { return *controlFile_; }
    const ServiceLaunch& launch() const { return launch_; }
    [[nodiscard]] bool queueMode() const { return launch_.modeWord == "uvra"; }
    // The instance number from the name's last two characters (0 without a name).
    int instanceNumber() const { return instanceNumber_; }

    // Queue transport.
    std::string ServiceQueuePath() const;
    static constexpr const char* ExternalQueuePath = ".\\PRIVATE$\\PP_Q";
    std::string ReceiveQueueMessage(std::string& productCode, int mode, bool mqSeries);
    // The page is taken by value: its image paths are lowered in it and it is kept as the
    // last reply, with no further copy.
    void SendReplyMessage(const std::string& id, const std::string& stamp, std::string page, bool mqSeries);
    // A reply already in the form it goes out in (image paths lowered when they could be).
    void sendPreparedReply(const std::string& id, const std::string& stamp, SentReplyForm reply, bool mqSeries);
    std::string BuildQueueToken() const;
    void SendExternalQueueMessage(const std::string& id, const std::string& stamp, const std::string& body);
    std::string ReceiveExternalQueueMessage(const std::string& id, const std::string& stamp);
    void ClearServiceQueue();
    std::string ReceiveMqSeriesRequest();
    // A new 14-character session id: a digit, then 13 letters, from the system's random
    // source.
    static std::string NewSessionId();
    // A message's age in seconds by its stamp and the clock ("HH:MM:SS", or the front's
    // "HH:MM:SS@YYYYMMDD#n" whose date counts).
    int RequestAgeSeconds(const std::string& stamp) const;
    TransportState transport;
    // The page product code: the product of the current profile, used in the queue name,
    // file names and addresses.
    std::string PageProductCode;

    // Request dispatcher.
    void DispatchServiceRequest(const std::string& message, std::string& text);
    // Makes the request's session the one in memory; false when a new session finds no free
    // slot, or when the session's saved state could not be read back (it has ended then).
    [[nodiscard]] bool ActivateServiceUser(const std::string& mode);
    // Set by the shell: the reply goes to ShellPageText instead of the queue.
    bool HostedModeFlag = false;
    std::string ShellPageText;
    bool LogOffFlag = false;
    bool MovedForwardFlag = false;
    bool AutoAdvanceFlag = false;
    bool DisconnectedNoticeFlag = false;
    std::string PendingOnLoadScript;
    std::string NavScrolling = "no";
    int ClientScrollPosition = 0;
    std::string RequestTarget;
    std::string PostedText;
    std::string PageHtml;
    // Every command of the switch, in table order.
    static std::vector<std::string> CommandCodes();
    // The last reply sent, for the tests.
    std::optional<SentReply> lastReply;
    // Called with the command before its handler runs; the tests make a handler fail
    // through it.
    std::function<void(const std::string& command)> BeforeCommand;
    // The dispatcher's own lines (failures, refusals) besides the event log.
    std::vector<std::string> serviceNotes;
    bool stopRequested = false;

    // The file-exchange mode: one engine request per tick from "temp\TorvOut.Tmp"; the
    // engine users take slots 1 to 10.
    static constexpr int EngineSlots = 10;
    void StepEngineRequest();
    // True when the user's session is current afterwards; "ST" takes a free slot for a new
    // user.
    [[nodiscard]] bool SelectEngineUser(const std::string& reference, const std::string& command);
    // Runs one engine command with its fields and answers the engine.
    void RunEngineCommand(const std::string& command, const std::vector<std::string>& fields);

    // Sessions, user slots and the control file.
    std::array<UserSlot, Slots + 1> slots;  // 1 to 100
    int currentSlot = 0;
    int focusedSlot = 1;
    // The session manager's bookkeeping: "initialise", "service", "user busy", "user done",
    // "disconnect".
    void ControlSessions(const std::string& command);
    // Writes the done mark the last request left waiting, if any.
    void FlushDoneEntry();
    void WriteInstanceProfile();
    void ReleaseIdleSessions();
    void AdoptOrphanSessions(bool force);
    void SetUserLight(int slot, int lamp, int state);
    int FindSlot(const std::string& id) const;
    int FreeSlot() const;
    int freeSlotCount() const;
    // Ends the focused slot's session: saves a named interview when auto-save is on,
    // deletes the session file, resets the session and frees the slot.
    void DisconnectSlot(int slot, const std::string& ledSuffix, const std::string& folder);
    // The session file of an id, in the stored form.
    std::string SessionFilePath(const std::string& id) const;
    int nowSeconds() const;
    std::int64_t nowMillis() const;

    // The restart key a stop request must carry (read from the restart key file, which the
    // first start makes); true when `text` carries it.
    [[nodiscard]] bool CarriesRestartKey(const std::string& text);
    // The shared records: this instance's free slots and liveness, the engine that holds a
    // session, a session's record dropped when it ends.
    void PublishInstance();
    // Publishes the free slots again when they changed since last told, so that the fronts
    // and the other instances know at once when this one fills up or has room again.
    void PublishFreeSlots();
    void ClaimSession(const std::string& id);
    void DropSessionRecord(const std::string& id);
    // The queue of this instance's own sessions (empty for an unnamed instance).
    std::string OwnQueuePath() const;
    // The instances whose field is fresh, with their free slots.
    std::map<std::string, int> LiveInstances();
    // Takes over the sessions and queued requests of instances that stopped.
    void AdoptStoppedInstances();
    // Frees the slots of sessions that another instance has taken over.
    void ReleaseSessionsHeldElsewhere();
    // Releases the sessions whose browser never came back within the setting's time.
    void ReleaseUnansweredSessions();

    // Runs a knowledge-base script quietly.
    void RunServiceScript(const std::string& id);
    // Anything run outside a request may change the current session's state: its next
    // switch writes it whole; and what every page is made of: no kept page is sent again.
    void ForgetWrittenSession() {
        writtenUnchanged_.clear();
        keptPages.ForgetAll();
    }
    // The question page last sent to each session, sent again while nothing it was made of
    // changed.
    KeptPages keptPages;
    // The question page of the current web page's questions.
    std::string BuildQuestionPage();
    // Tells the page builders about the request being answered (product, queue token,
    // session, component path, pending window statements).
    void PreparePageRequest();
    // What a new interview starts without: the save-as and web-session flags, the pending
    // script and its resume position, the client reference.
    void ClearInterviewFlags();

private:
    friend class ServiceConsole;
    [[nodiscard]] bool removeMessage(const std::string& path, const QueueMessage& message, bool& alreadyRemoved);
    [[nodiscard]] bool heldByOtherInstance(const std::string& id);
    void markSlotLoaded(int slot, const std::string& id, int seconds);
    void markCurrentEntry(char status);
    // The slot's entry of the control file as its user is now, with the status.
    std::string slotEntry(int slot, char status) const;
    // The end of a request's done mark: written with the next request's busy mark, or once
    // anything else comes first (the engine about to wait for a request, the record read or
    // written otherwise, the host ending).
    void markDoneLater(int slot);
    std::string ledSlot(int slot) const;
    void endSession(int slot);
    void clearSessionValues();
    // What an ended session leaves behind: the session values and the interview flags.
    void clearEndedSession();
    std::string runCommand(const std::string& command, int& ending);
    // The steps of one request, in the dispatcher's order.
    [[nodiscard]] bool takeQueuedRequest(std::string& text, std::string& command, std::int64_t& startMillis);
    void takeProductSelector(std::string& text);
    void takeScrollPosition(std::string& text);
    void splitTargetAndPostedText(const std::string& command, const std::string& text);
    void announceRequest(std::string& command, bool ownsSlot);
    std::string answerCommand(const std::string& command, bool& stopped);
    std::string showQuestionPage();
    // What the page of the request being answered is asked for with, besides the session.
    KeptPageRequest keptPageRequest() const;
    void sendReplyAndSession(const std::string& command, std::string& reply, bool ownsSlot);
    SentReplyForm unsavedRequestReply(const std::string& command, const std::string& id);
    void finishRequest(const std::string& command, bool doneLater);
    // Refuses a new session of a client over its limits: true when the request was answered
    // with the busy page.
    [[nodiscard]] bool refusedNewSession(const std::string& path, const QueueMessage& message);
    // Takes the new session request off the queue and answers it with the busy page, noting
    // why in the event log.
    void answerBusy(const std::string& path, const QueueMessage& message, const std::string& why);
    // The other running named instance that told of the most free slots; empty when none
    // has one.
    std::string instanceWithRoom();
    std::string receiveFrom(const std::string& path, std::string& productCode, int mode, bool mqSeries, bool& waited);
    // The steps of reading one request message of the queue, in the transport's order.
    struct QueueCandidate;
    struct QueueRequest;
    enum class QueueTurn;
    // Takes the message off its queue (an MQSeries message is taken already).
    [[nodiscard]] bool takeCandidate(QueueCandidate& candidate);
    // Takes a request of a session this instance holds; from its own queue, with the
    // exchange that sends the reply.
    [[nodiscard]] bool takeHeldSessionRequest(QueueCandidate& candidate);
    // Takes the front's client note and the "|FromDLL" mark off the envelope.
    void takeEnvelopeNotes(std::string& body);
    // Reads the fields of a new session request "|XS" into the transport and shapes the body
    // as a request; the position of "|XS", 0 when there is none.
    int takeNewSessionFields(std::string& body, std::string& productCode);
    QueueRequest readQueueRequest(const std::string& body);
    QueueTurn routeQueueRequest(QueueCandidate& candidate, const QueueRequest& request, const std::string& productCode);
    QueueTurn startQueuedSession(QueueCandidate& candidate, const QueueRequest& request);
    // Marks the session that this engine just started as new on the queue server.
    void tellOfAsNew(const std::string& id);
    // For a session that another instance holds: sent on to a running one, or left for the
    // adoption of a stopped one's sessions; nothing when no other instance holds it.
    [[nodiscard]] std::optional<QueueTurn> forwardToOwner(QueueCandidate& candidate, const std::string& id);
    QueueTurn refuseUnknownSession(QueueCandidate& candidate, const QueueRequest& request);
    // The slot whose done mark waits for the next request's busy mark (0: none).
    int doneSlotPending_ = 0;
    std::optional<std::string> restartKey_;
    int publishedFreeSlots_ = -1;  // the free slots last published
    // The session whose state the end of its request wrote, while nothing else has run on
    // the engine since (a tick's upkeep, a script, another session forget it).
    std::string writtenUnchanged_;
    // The request asks for the question page and nothing else (a plain "CL").
    bool plainPage_ = false;
    // The kept page being sent, in its sent form: the reply needs no preparing again.
    std::optional<SentReplyForm> keptReply_;

    Engine& engine_;
    MessageQueue& queue_;
    ServiceLaunch launch_;
    int instanceNumber_ = 0;
    std::unique_ptr<ServiceControlFile> controlFile_;
    std::unique_ptr<SettingsEditor> settingsEditor_;
    ServiceConsole console_{*this};
};

}  // namespace torvaline
