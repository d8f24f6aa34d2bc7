// Store reads and writes as the script commands make them: cell names of instanced
// variables, the status prefix of stored values, and AccessStore calls on plain texts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace torvaline {

class Engine;
struct Session;

// Keeps the current question and gives it back when it goes out of scope, on every way
// out of a command that moves it for its store reads.
class KeptCurrentQuestion {
public:
    explicit KeptCurrentQuestion(Session& session);
    ~KeptCurrentQuestion();
    KeptCurrentQuestion(const KeptCurrentQuestion&) = delete;
    KeptCurrentQuestion& operator=(const KeptCurrentQuestion&) = delete;

private:
    Session& session_;
    int kept_;
};

// A variable code padded with blanks (or cut) to 8 characters, then the instance as two
// base-256 characters: the name of one cell of a repeating group.
std::string StoreCellName(std::string_view code, std::int32_t instance);

// The instance of instanced names in script commands: ScriptOffset + NextNumber.
std::int32_t CurrentInstance(Engine& engine);

// A stored value without its two-character status prefix (">*", ">A" ...) when it has one;
// other values come back as they are.
std::string WithoutStatusPrefix(std::string_view value);

// AccessStore(name, "LOOK", option): the stored value, status prefix included.
std::string LookStore(Engine& engine, std::string_view name, std::string_view option = {});
// AccessStore(name, value, empty option): writes the value exactly as given.
void WriteStore(Engine& engine, std::string_view name, std::string_view value);

}  // namespace torvaline
