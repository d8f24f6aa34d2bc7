// WriteCrmAnswersXml: the launch file loaded afresh, the answers placed by the map, and saved.
#include "exchange/crm/crm_answers_file.h"

#include <pugixml.hpp>

#include "engine/engine.h"
#include "engine/session.h"
#include "exchange/crm/crm_link.h"
#include "exchange/crm/crm_write_map.h"
#include "exchange/crm/exchange_xml_file.h"
#include "foundation/system/direct_message_box.h"
#include "script/commands/files/pdf_files.h"

namespace torvaline {

namespace {

constexpr int exclamationOk = 48;
constexpr const char* answersFileTitle = "CRM Answers File";

}  // namespace

// Works on an in-memory copy of the launch file, so an early return or a failed write leaves both
// files on disk untouched. The function returns nothing: a failure reaches the user as a message
// box, and the caller cannot tell it from success.
void WriteCrmAnswersXml(Engine& engine) {
    if (!engine.crmLink().CrmLinkedMode) return;
    Session& session = engine.session();
    // Set before the checks below, so the position moves to the first question even when no file
    // is written.
    session.CurrentQuestion = session.FirstQuestion;
    const std::string& id = engine.crmLink().LaunchId;
    // The id becomes part of both file names, so it has to pass before either is built; an empty
    // id is refused here too.
    if (!IsSafeExchangeId(id)) {
        ShowBoxDirectly(engine, answersFileTitle,
                        "The client id \"" + id + "\" cannot name an answers file: nothing was written", exclamationOk);
        return;
    }
    // Every write starts again from the launch file, never from the last answers file.
    pugi::xml_document document;
    const std::string launchName = "Launch_" + id + ".XML";
    // The ".XML" spelling also finds "Launch_7.xml", since ExchangeFile matches names without
    // regard to case.
    if (!LoadExchangeXml(ExchangeFile(engine, launchName), document)) {
        ShowBoxDirectly(
            engine, answersFileTitle,
            "Unable to read '" + ExchangeFolder(engine) + launchName + "'\r\nThe answers file was left as it was",
            exclamationOk);
        return;
    }
    PlaceAnswersInDocument(engine, document, session.ProductCode, ExchangeFolder(engine) + session.CurrentFileName);
    if (!ReplaceFileWhole(ExchangeFile(engine, id + ".xml"), ExchangeXmlText(document)))
        ShowBoxDirectly(
            engine, answersFileTitle,
            "Unable to write '" + ExchangeFolder(engine) + id + ".xml'\r\nThe answers file was left as it was",
            exclamationOk);
}

}  // namespace torvaline
