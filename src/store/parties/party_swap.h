// The party swap of mirror interviews (edition a9): while the second client of a couple is
// interviewed, the first client's answers wait in the first previous-responses table to be
// offered for reuse. Before they are offered they are turned round to read from the second
// client's side: the two clients' names, identity numbers and dates of birth change places,
// the client's sex answer is flipped, answers kept in a first-client and a second-client
// variant change names (as the session flags "-h..." of the open interview say which
// variant the first client gave), and the letter answers of repeating groups whose options
// stand for the client and the partner are exchanged.
#pragma once

namespace torvaline {

class Engine;

// "DO SPECIAL MIRROR POPULATE": rewrites the first previous-responses table in one pass;
// the open interview is only read. Does nothing outside edition a9.
void SwapPartyAnswers(Engine& engine);

}  // namespace torvaline
