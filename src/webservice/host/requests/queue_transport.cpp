// The service queue transport: one request taken per call from the service queue (or the
// MQSeries pair), sorted out by age, instance and free slots, and the replies sent back.
#include <algorithm>
#include <vector>

#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/text/random_source.h"
#include "foundation/text/text.h"
#include "platform/clock.h"
#include "platform/data/message_queue.h"
#include "platform/ui.h"
#include "store/files/web_session_file.h"
#include "webservice/host/console/service_control_file.h"
#include "webservice/host/requests/http_front.h"
#include "webservice/host/service_host.h"
#include "webservice/host/service_pages.h"
#include "webservice/host/service_session.h"
#include "webservice/pages/markup_html.h"

namespace torvaline {

namespace {

// An edition's products whose unknown session ids are taken up as new sessions.
constexpr CodeList reconnectingEditions = "b1";
constexpr CodeList reconnectingProducts = "sw d8";

// A new session request "|XS" carries five comma-separated fields; its XS id and a session
// key are 14 characters; a profile is chosen among the first 20 rows.
constexpr int NewSessionFieldCount = 5;
constexpr std::size_t SessionKeyLength = 14;
constexpr std::size_t ProfileRows = 20;

int countOf(const std::string& text, char c) { return static_cast<int>(std::count(text.begin(), text.end(), c)); }

// The request shape: three "|" and "|IN|" at the first one.
bool isRequestBody(const std::string& body) {
    const int first = InStr(body, "|");
    return countOf(body, '|') >= 3 && first > 0 && Mid(body, first, 4) == "|IN|";
}

int secondsOf(const std::string& hhmmss, int hourOverride = -1) {
    const int hour = hourOverride >= 0 ? hourOverride : static_cast<int>(Val(Mid(hhmmss, 1, 2)));
    return hour * 3600 + static_cast<int>(Val(Mid(hhmmss, 4, 2))) * 60 + static_cast<int>(Val(Mid(hhmmss, 7, 2)));
}

// Days from 1 March of year 0, for differences between dates.
long daysOf(int year, int month, int day) {
    year -= month <= 2 ? 1 : 0;
    const long era = year / 400;
    const int yearOfEra = year - static_cast<int>(era) * 400;
    const int dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra;
}

}  // namespace

std::string ServiceHost::ServiceQueuePath() const {
    const std::string& prefix = engine_.service().Settings.values.queuePrefix;
    // The queue is the product's: a request for another profile of the product ("RS=") is
    // answered in the same queue.
    return (prefix.empty() ? std::string(".\\PRIVATE$") : prefix) + "\\VKT_Q_" + engine_.session().ProductCode;
}

std::string ServiceHost::BuildQueueToken() const {
    const auto& values = engine_.service().Settings.values;
    if (values.mqSeries || values.queuePrefix.empty()) return {};
    const std::string& product = engine_.session().ProductCode;
    std::string path = Left(values.queuePrefix, 10) == ".\\PRIVATE$" ? ".QVKT_Q_" + product
                                                                     : values.queuePrefix + "\\VKT_Q_" + product;
    path = Replace(path, "\\PRIVATE$\\", "VVV");
    path = Replace(path, "PRON", "VXX");
    path = Replace(path, "\\", "-");
    return "|Q|" + path + "|";
}

std::string ServiceHost::NewSessionId() {
    std::string id(14, '0');
    id[0] = static_cast<char>('0' + RandomBelow(10));
    for (int p = 2; p <= 14; ++p) id[static_cast<std::size_t>(p - 1)] = static_cast<char>(65 + p + RandomBelow(10));
    return id;
}

int ServiceHost::RequestAgeSeconds(const std::string& stamp) const {
    const DateTime now = engine_.clock().now();
    const int at = InStr(stamp, "@");
    if (at == 9 && static_cast<int>(stamp.size()) >= 17) {
        // The front's stamp carries its date: the age is exact across midnight.
        const std::string date = Mid(stamp, 10, 8);
        const long days = daysOf(now.year, now.month, now.day) - daysOf(static_cast<int>(Val(Mid(date, 1, 4))),
                                                                        static_cast<int>(Val(Mid(date, 5, 2))),
                                                                        static_cast<int>(Val(Mid(date, 7, 2))));
        return static_cast<int>(days * 86400 + now.hour * 3600 + now.minute * 60 + now.second - secondsOf(stamp));
    }
    const int stampHour = static_cast<int>(Val(Mid(stamp, 1, 2)));
    int hour = now.hour;
    if (hour == 0 && stampHour == 23) hour = 24;
    if (hour == 0 && stampHour == 11) hour = 12;
    const int age = hour * 3600 + now.minute * 60 + now.second - secondsOf(stamp);
    // A stamp later than the clock was made before midnight: it is a day older.
    return age < 0 ? age + 86400 : age;
}

bool ServiceHost::removeMessage(const std::string& path, const QueueMessage& message, bool& alreadyRemoved) {
    const QueueRemoval removal = queue_.Remove(path, message);
    alreadyRemoved = removal == QueueRemoval::AlreadyRemoved;
    if (removal == QueueRemoval::NoQueue) console_.DrawLed(3, "Server Ready-Queue Clear");
    return removal == QueueRemoval::Removed;
}

bool ServiceHost::heldByOtherInstance(const std::string& id) {
    if (launch_.instanceName.empty()) return false;
    const std::string owner = Left(launch_.instanceName, 4);
    for (int other = 1; other <= 10; ++other) {
        if (other == instanceNumber_) continue;
        // One attempt at the other instance's lock: a request is never held up waiting for
        // it (waits here made an instance look stopped to the others). A record whose lock
        // another holds is read as it stands: each instance writes its record whole.
        const bool locked = controlFile_->Lock(other, 1);
        const auto record = controlFile_->ReadRecord(other);
        if (locked) controlFile_->Unlock(other);
        if (!record || Mid(*record, 24, 4) != owner) continue;
        for (int entry = 1; entry <= Slots; ++entry)
            if (Mid(*record, entry * ControlEntryLength + 1, 14) == Left(id, 14) && !id.empty()) return true;
    }
    return false;
}

std::string ServiceHost::ReceiveQueueMessage(std::string& productCode, int mode, bool mqSeries) {
    transport.sessionId.clear();
    transport.stamp.clear();
    transport.command.clear();
    const std::string shared = ServiceQueuePath();
    bool endReached = false;
    if (mqSeries) return receiveFrom(shared, productCode, mode, true, endReached);
    // A named instance reads the queue of its own sessions first, then the shared one. The
    // queues are read through without waiting; when nothing could be taken the wait (at most
    // 100 ms) is for a new request on any of them, after which they are read once more. A
    // wait at a position would miss a request that lands before it, once a reply ahead of it
    // has been taken.
    const std::string own = OwnQueuePath();
    std::vector<std::string> paths;
    if (!own.empty()) paths.push_back(own);
    paths.push_back(shared);
    for (int round = 0; round < 2; ++round) {
        for (const std::string& path : paths) {
            // A queue this instance read to its end lately is not read again before the wait:
            // a request sent to it since ends the wait at once.
            if (round == 0 && queue_.ReadToItsEnd(path)) continue;
            std::string result = receiveFrom(path, productCode, mode, false, endReached);
            if (!endReached || !transport.command.empty()) return result;
        }
        // The last request's done mark is written before the engine waits.
        if (round == 0) FlushDoneEntry();
        if (round == 0 && !queue_.WaitForMessage(paths, QueueWaitMillis)) return {};
    }
    return {};
}

bool ServiceHost::refusedNewSession(const std::string& path, const QueueMessage& message) {
    const ServiceSettingsValues& values = engine_.service().Settings.values;
    const std::string& client = transport.clientAddress;
    int fromClient = 0;
    int unansweredFromClient = 0;
    int unanswered = 0;
    for (int slot = 1; slot <= Slots; ++slot) {
        const UserSlot& user = slots[static_cast<std::size_t>(slot)];
        if (user.id.empty()) continue;
        const bool clients = !client.empty() && user.client == client;
        if (clients) ++fromClient;
        if (user.answered) continue;
        ++unanswered;
        if (clients) ++unansweredFromClient;
    }
    const char* reason = nullptr;
    if (fromClient >= values.sessionsPerClient)
        reason = ": its sessions are at the limit";
    else if (unansweredFromClient >= values.unansweredSessionsPerClient)
        reason = ": its sessions never answered are at the limit";
    else if (unanswered >= values.unansweredSessions && unansweredFromClient > 0)
        reason = ": too many sessions never answered";
    if (reason == nullptr) return false;
    answerBusy(path, message, "New session refused for " + client + reason);
    return true;
}

void ServiceHost::answerBusy(const std::string& path, const QueueMessage& message, const std::string& why) {
    bool alreadyRemoved = false;
    if (!removeMessage(path, message, alreadyRemoved)) return;
    engine_.service().Settings.WriteEventLog(why, false);
    SendReplyMessage(transport.xsId, transport.stamp, ServiceBusyPage(), false);
}

std::string ServiceHost::instanceWithRoom() {
    std::string roomiest;
    int most = 0;
    for (const auto& [name, free] : LiveInstances())
        if (name != InstanceFieldName(launch_.instanceName) && name != InstanceFieldName({}) && free > most) {
            roomiest = name;
            most = free;
        }
    return roomiest;
}

// A message the transport looks at, and whether a removal found it gone already.
struct ServiceHost::QueueCandidate {
    const std::string& path;
    const QueueMessage& message;
    bool mqSeries;
    bool alreadyRemoved = false;
};

// The fields of a request body "id|IN|stamp|CCresult".
struct ServiceHost::QueueRequest {
    std::string id;
    std::string stamp;
    std::string command;
    std::string result;
};

// What the transport does after looking at a message: look at the next one, look again at
// the same place (the queue closed up behind a removed message), stop reading, or serve the
// request's result.
enum class ServiceHost::QueueTurn { NextMessage, SamePlace, Stop, Serve };

namespace {

// The mode-1 transport takes every message that is not an XML document and not shaped like
// a service request of another kind.
bool isPlainModeMessage(const std::string& body) {
    return InStr(body, "<?xml version='1.0'?>") == 0 && (isRequestBody(body) || countOf(body, '|') < 3);
}

}  // namespace

bool ServiceHost::takeCandidate(QueueCandidate& candidate) {
    return candidate.mqSeries || removeMessage(candidate.path, candidate.message, candidate.alreadyRemoved);
}

bool ServiceHost::takeHeldSessionRequest(QueueCandidate& candidate) {
    // This instance alone takes from its own queue: a request of a session it holds leaves
    // it with the exchange that sends the reply, at no exchange of its own.
    if (candidate.mqSeries || candidate.path != OwnQueuePath() || candidate.path.empty())
        return takeCandidate(candidate);
    queue_.RemoveWithNextExchange(candidate.path, candidate.message);
    return true;
}

void ServiceHost::takeEnvelopeNotes(std::string& body) {
    transport.unbound = body.ends_with(UnboundTail);
    if (transport.unbound) body.resize(body.size() - UnboundTail.size());
    // The front's note of the client address ends the envelope.
    transport.clientAddress.clear();
    if (const int client = InStrRev(body, ClientTail); client > 0) {
        transport.clientAddress = Mid(body, client + static_cast<int>(std::string_view(ClientTail).size()));
        body = Left(body, client - 1);
    }
    const int fromDll = InStr(body, "|FromDLL");
    transport.fromComponent = fromDll > 0;
    if (fromDll > 0) body = Left(body, fromDll - 1);
}

int ServiceHost::takeNewSessionFields(std::string& body, std::string& productCode) {
    auto& settings = engine_.service().Settings;
    transport.xsId.clear();
    const int xs = InStr(body, "|XS");
    if (xs == 0) return 0;
    settings.WriteTiisLog(body);
    const int first = InStr(body, "|");
    std::string fields = Replace(Mid(body, xs + 3) + Left(body, first - 1), "%20", "");
    for (int f = 0; f < NewSessionFieldCount; ++f) {
        const int comma = f < NewSessionFieldCount - 1 ? InStr(fields, ",") : 0;
        transport.newSessionFields[static_cast<std::size_t>(f)] = comma > 0 ? Left(fields, comma - 1) : fields;
        fields = comma > 0 ? Mid(fields, comma + 1) : std::string();
    }
    transport.xsId = Left(Replace(Mid(body, xs + 3) + Left(body, first - 1), "%20", ""), SessionKeyLength);
    body = Mid(body, first, xs + 3 - first);
    // A third field "RS=xx" asks for the profile of product xx.
    const std::string& field3 = transport.newSessionFields[2];
    if (Left(field3, 3) == "RS=") {
        const std::string wanted = Mid(field3, 4, 2);
        for (std::size_t row = 0; row < settings.profiles.size() && row < ProfileRows; ++row)
            if (EqualsNoCase(Left(settings.profiles[row].entry, 2), wanted)) {
                settings.currentProfile = static_cast<int>(row) + 1;
                productCode = LCase(Left(settings.profiles[row].entry, 2));
                break;
            }
    }
    return xs;
}

ServiceHost::QueueRequest ServiceHost::readQueueRequest(const std::string& body) {
    const int first = InStr(body, "|");
    const int second = InStr(body, "|", first + 1);
    const int third = InStr(body, "|", second + 1);
    QueueRequest request{Left(body, first - 1), Mid(body, second + 1, third - second - 1), Mid(body, third + 1, 2),
                         Mid(body, third + 3)};
    transport.sessionId = request.id;
    transport.stamp = request.stamp;
    return request;
}

ServiceHost::QueueTurn ServiceHost::routeQueueRequest(QueueCandidate& candidate, const QueueRequest& request,
                                                      const std::string& productCode) {
    const bool mqSeries = candidate.mqSeries;
    if (!mqSeries && !engine_.session().TestingMode && !request.stamp.empty() &&
        RequestAgeSeconds(request.stamp) > RequestAgeLimitSeconds) {
        if (!takeCandidate(candidate) && !candidate.alreadyRemoved) return QueueTurn::Stop;
        return QueueTurn::SamePlace;
    }
    if (request.command == "XS") return startQueuedSession(candidate, request);
    if (const int held = FindSlot(request.id); held > 0) {
        if (transport.unbound) {
            if (takeCandidate(candidate)) SendReplyMessage(request.id, request.stamp, SessionRefusedPage(), false);
            return QueueTurn::Stop;
        }
        // A session whose state could not be restored has ended: its browser is told so.
        if (!ActivateServiceUser("")) {
            if (takeCandidate(candidate))
                SendReplyMessage(request.id, request.stamp, SessionLostPage(), candidate.mqSeries);
            return QueueTurn::Stop;
        }
        if (!takeHeldSessionRequest(candidate)) return QueueTurn::Stop;
        slots[static_cast<std::size_t>(held)].answered = true;
        transport.command = request.command;
        return QueueTurn::Serve;
    }
    if (const std::optional<QueueTurn> forwarded = forwardToOwner(candidate, request.id)) return *forwarded;
    if (heldByOtherInstance(request.id)) return QueueTurn::NextMessage;
    // An id that no session holds: in these editions' products the browser is told it was
    // disconnected and goes on with a new session under its id.
    if (CodeIsOneOf(engine_.session().CompanyCode, reconnectingEditions) &&
        CodeIsOneOf(productCode, reconnectingProducts) && request.command != "DZ" && IsValidSessionKey(request.id) &&
        request.id.size() == SessionKeyLength) {
        if (FreeSlot() == 0) return QueueTurn::Stop;
        if (!takeCandidate(candidate)) return QueueTurn::Stop;
        if (!ActivateServiceUser("NW")) return QueueTurn::Stop;
        // Started again under the browser's id, the session is new to the fronts: the
        // browser that comes back with the id is bound to it, as to a session it started.
        tellOfAsNew(transport.sessionId);
        DisconnectedNoticeFlag = true;
        transport.command = request.command;
        return QueueTurn::Serve;
    }
    return refuseUnknownSession(candidate, request);
}

void ServiceHost::tellOfAsNew(const std::string& id) {
    // The fronts bind a session to a browser only once its engine told of it as new.
    if (!queue_.SetField(SessionRecordName(id), SessionNewField, "1"))
        engine_.service().Settings.WriteEventLog("Session " + id + " not told of as new: no browser can take it up",
                                                 false);
}

ServiceHost::QueueTurn ServiceHost::startQueuedSession(QueueCandidate& candidate, const QueueRequest& request) {
    if (FreeSlot() == 0) {
        // A full instance hands a new session on to the instance with the most room; when
        // none has room, the browser hears at once that the service is busy rather than
        // waiting for a slot that may stay taken for half an hour. A request handed on for
        // long (instances that keep filling up as it reaches them) is answered busy too.
        if (candidate.mqSeries) return QueueTurn::NextMessage;
        if (const std::string roomy = instanceWithRoom();
            !roomy.empty() && !OwnQueuePath().empty() && RequestAgeSeconds(request.stamp) < HandOnSeconds) {
            if (takeCandidate(candidate) &&
                !queue_.Send(InstanceQueuePath(ServiceQueuePath(), roomy), "", candidate.message.body))
                engine_.service().Settings.WriteEventLog(
                    "New session request lost: the queue of instance " + roomy + " did not take it", false);
            return QueueTurn::SamePlace;
        }
        answerBusy(candidate.path, candidate.message, "New session refused: every slot is taken");
        return QueueTurn::SamePlace;
    }
    if (!candidate.mqSeries && refusedNewSession(candidate.path, candidate.message)) return QueueTurn::SamePlace;
    if (!takeCandidate(candidate)) return QueueTurn::Stop;
    transport.sessionId = NewSessionId();
    if (!ActivateServiceUser("NW")) {
        transport.sessionId.clear();
        return QueueTurn::SamePlace;
    }
    transport.command = request.command;
    engine_.service().SessionTexts = transport.newSessionFields;
    tellOfAsNew(transport.sessionId);
    UserSlot& placed = slots[static_cast<std::size_t>(currentSlot)];
    placed.client = transport.clientAddress;
    placed.answered = false;
    return QueueTurn::Serve;
}

std::optional<ServiceHost::QueueTurn> ServiceHost::forwardToOwner(QueueCandidate& candidate, const std::string& id) {
    // A session that another running instance holds: its request goes to that instance's
    // queue; one whose instance stopped waits for the adoption of its sessions.
    if (id.empty() || candidate.mqSeries) return std::nullopt;
    const auto record = queue_.Fields(SessionRecordName(id));
    const auto owner = record.find(SessionOwnerField);
    if (owner == record.end() || owner->second == launch_.instanceName || owner->second.empty()) return std::nullopt;
    if (!LiveInstances().contains(owner->second)) return QueueTurn::NextMessage;
    if (takeCandidate(candidate) &&
        !queue_.Send(InstanceQueuePath(ServiceQueuePath(), owner->second), "", candidate.message.body))
        engine_.service().Settings.WriteEventLog(
            "Request of session " + id + " lost: the queue of instance " + owner->second + " did not take it", false);
    return QueueTurn::SamePlace;
}

ServiceHost::QueueTurn ServiceHost::refuseUnknownSession(QueueCandidate& candidate, const QueueRequest& request) {
    // Any other unknown id starts no session under that id: the browser gets the expired
    // page, and the front's binding of the id goes. "DZ" (stop the service) comes with no
    // session, and stops it only with the restart key.
    if (!takeCandidate(candidate)) return QueueTurn::Stop;
    if (request.command == "DZ" && CarriesRestartKey(request.result)) {
        transport.command = request.command;
        return QueueTurn::Serve;
    }
    if (request.command == "DZ")
        engine_.service().Settings.WriteEventLog("Stop request refused: it carries no restart key", false);
    if (!request.id.empty() && !candidate.mqSeries) queue_.DropField(SessionRecordName(request.id));
    transport.command = "FA";
    return QueueTurn::Stop;
}

// Reads one queue as the transport does; `endReached` tells that its end came with nothing
// taken.
std::string ServiceHost::receiveFrom(const std::string& path, std::string& productCode, int mode, bool mqSeries,
                                     bool& endReached) {
    endReached = false;
    std::size_t position = 0;
    for (;;) {
        std::optional<QueueMessage> message;
        if (mqSeries) {
            const std::string text = ReceiveMqSeriesRequest();
            if (text.empty()) return {};
            message = QueueMessage{{}, text, {}};
        } else {
            message = queue_.Peek(path, position, 0);
            if (!message) {
                endReached = true;
                return {};
            }
        }
        std::string body = message->body;
        QueueCandidate candidate{path, *message, mqSeries};
        if (mode == 1) {
            if (isPlainModeMessage(body)) {
                // A message another instance took first is its to serve.
                if (!takeCandidate(candidate)) return {};
                return body;
            }
            if (mqSeries) return {};
            ++position;
            continue;
        }
        takeEnvelopeNotes(body);
        const int xs = takeNewSessionFields(body, productCode);
        if (!isRequestBody(body)) {
            if (mqSeries) return {};
            ++position;
            continue;
        }
        if (xs == 0) engine_.service().Settings.WriteTiisLog(body);
        const QueueRequest request = readQueueRequest(body);
        switch (routeQueueRequest(candidate, request, productCode)) {
            case QueueTurn::NextMessage: ++position; continue;
            case QueueTurn::SamePlace: continue;
            case QueueTurn::Stop: return {};
            case QueueTurn::Serve: return request.result;
        }
    }
}

void ServiceHost::SendReplyMessage(const std::string& id, const std::string& stamp, std::string page, bool mqSeries) {
    sendPreparedReply(id, stamp, ReplyWithImagePathsLowered(std::move(page)), mqSeries);
}

void ServiceHost::sendPreparedReply(const std::string& id, const std::string& stamp, SentReplyForm reply,
                                    bool mqSeries) {
    auto& settings = engine_.service().Settings;
    if (!reply.imagePathsLowered)
        settings.WriteEventLog("Image paths of the reply left as built: an image reference has no end", false);
    std::string& page = reply.bytes;
    bool ok = false;
    if (mqSeries) {
        ok = !settings.values.mqReceiveQueue.empty() && queue_.Send(settings.values.mqReceiveQueue, stamp, page);
    } else {
        // Sending makes the queue when it is missing.
        std::string body;
        body.reserve(id.size() + stamp.size() + 6 + page.size());
        body.append(id).append("|OUT|").append(stamp).append("|").append(page);
        // The reply goes without a wait for the queue server: the engine takes up the next
        // request meanwhile, and what it sends or reads next is done after the reply. Only
        // the front that made the request's stamp takes it, from the replies kept for it
        // (or, for a stamp no front made, a reader of its label): no reader of requests
        // scans past it.
        const std::string reader = StampReader(stamp);
        ok = reader.empty() ? queue_.SendForLabelWithoutWaiting(ServiceQueuePath(), id, body)
                            : queue_.SendForReaderWithoutWaiting(ServiceQueuePath(), reader, id, body);
    }
    lastReply = SentReply{id, stamp, std::move(page)};
    if (ok)
        settings.WriteTiisLog("OK");
    else
        settings.WriteEventLog("Reply to session " + lastReply->id + " not sent: the queue did not take it", false);
    if (!ok && engine_.session().TestingMode)
        engine_.ui().messageBox({mqSeries ? "MQ Error" : "Error", "The reply could not be sent", 0, {}, 0});
}

void ServiceHost::SendExternalQueueMessage(const std::string& id, const std::string& stamp, const std::string& body) {
    // Sending makes the queue when it is missing.
    if (!queue_.Send(ExternalQueuePath, id, id + "|IN|" + stamp + "|" + body))
        engine_.ui().messageBox({"Error", "0 - The message could not be sent", 0, {}, 0});
}

namespace {

// The page of a module reply "id|OUT|stamp|page" when it carries this id and stamp.
std::optional<std::string> moduleReply(const std::string& body, const std::string& id, const std::string& stamp) {
    const int first = InStr(body, "|");
    if (countOf(body, '|') < 3 || Mid(body, first, 5) != "|OUT|") return std::nullopt;
    const int second = InStr(body, "|", first + 1);
    const int third = InStr(body, "|", second + 1);
    if (Left(body, first - 1) != id || Mid(body, second + 1, third - second - 1) != stamp) return std::nullopt;
    return Mid(body, third + 1);
}

}  // namespace

std::string ServiceHost::ReceiveExternalQueueMessage(const std::string& id, const std::string& stamp) {
    if (!id.empty()) {
        // The module's replies carry the id as their label: those of other stamps go back.
        std::vector<QueueMessage> others;
        std::string found;
        for (int wait = QueueWaitMillis;; wait = 0) {
            const auto message = queue_.ReceiveByLabel(ExternalQueuePath, id, wait);
            if (!message) break;
            if (const auto page = moduleReply(message->body, id, stamp)) {
                found = *page;
                break;
            }
            others.push_back(*message);
        }
        for (const QueueMessage& other : others)
            if (!queue_.Send(ExternalQueuePath, other.label, other.body))
                engine_.service().Settings.WriteEventLog(
                    "Module reply to " + other.label + " lost: the module queue did not take it back", false);
        return found;
    }
    for (std::size_t position = 0;; ++position) {
        const auto message = queue_.Peek(ExternalQueuePath, position, QueueWaitMillis);
        if (!message) return {};
        const auto page = moduleReply(message->body, id, stamp);
        if (!page) continue;
        if (queue_.Remove(ExternalQueuePath, *message) != QueueRemoval::Removed) return {};
        return *page;
    }
}

void ServiceHost::ClearServiceQueue() {
    if (queue_.Delete(ServiceQueuePath())) {
        console_.DrawLed(3, "Queue cleared");
    } else {
        SoundBeep(engine_);
        console_.DrawLed(3, "No Queue to clear");
    }
}

std::string ServiceHost::ReceiveMqSeriesRequest() {
    const auto& values = engine_.service().Settings.values;
    if (values.mqSendQueue.empty()) return {};
    const auto message = queue_.Peek(values.mqSendQueue, 0, QueueWaitMillis);
    if (!message) return {};
    if (queue_.Remove(values.mqSendQueue, *message) != QueueRemoval::Removed) return {};
    std::string text = Replace(message->body, "%7C", "|");
    const auto nul = text.find('\0');
    if (nul != std::string::npos && nul > 0) text.resize(nul);
    if (text.empty()) return {};
    const int wce = InStr(text, "WCE=");
    std::string request = Mid(text, wce > 0 ? wce + 9 : 9);
    std::string queueName;
    if (Left(request, 3) == "|Q|") {
        const int end = InStr(request, "|", 4);
        queueName = end > 0 ? Mid(request, 4, end - 4) : Mid(request, 4);
        request = end > 0 ? Mid(request, end + 1) : std::string();
        if (Left(queueName, 2) == ".Q") queueName = ".\\PRIVATE$\\" + Mid(queueName, 3);
        queueName = Replace(Replace(Replace(queueName, "VVV", "\\PRIVATE$\\"), "VXX", "PRON"), "-", "\\");
    }
    if (InStr(request, "RS=") == 0) {
        const std::string ending = UCase(Right(queueName, 2));
        for (const char* code : {"IQ", "G3", "CE", "", "IB", "CW", "FP"}) {
            const std::string wanted = *code ? std::string(code) : UCase(engine_.session().ProductCode);
            if (ending != wanted) continue;
            const std::string product = *code ? wanted : std::string("WQ");
            request += InStr(request, ",") > 0 ? ",RS=" + product : "X,X,RS=" + product;
            break;
        }
    }
    PageProductCode = LCase(Left(request, 2));
    const std::string messageId = message->label.empty() ? message->identity : message->label;
    return Mid(request, 5, 14) + "|IN|" + messageId + "|" + Mid(request, 3, 2) + Mid(request, 19);
}

}  // namespace torvaline
