// The answers file handed back to the customer-relationship system after every save: the
// launch file loaded again with the interview's answers placed into it by the writing map
// (crm_write_map.h), stored as LaunchId + ".xml" in the exchange folder. Each write starts from
// the launch file, so the answers file is always the launch file plus the current answers.
#pragma once

namespace torvaline {

class Engine;

// Writes the answers file (in CrmLinkedMode only; CurrentQuestion becomes FirstQuestion).
// A value whose container the launch file lacks shows the "Error placing value in XML
// document" box and the others are still placed. An unsafe LaunchId, or a launch file that
// cannot be loaded, gives one message and leaves the answers file as it was. The file is
// written beside the old one and renamed over it, so it is replaced only whole.
void WriteCrmAnswersXml(Engine& engine);

}  // namespace torvaline
