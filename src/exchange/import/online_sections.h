// The section importers of the online will-data import, run in this order by
// `ImportAllSections`: each reads its own fields through the import's readers and writes its
// own answers; the guardians read the children's group 5.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace torvaline {

class OnlineImport;

struct ImportedChild {
    std::string name;
    std::string gender;
    std::string yearOfBirth;
    std::string financialDependency;
    std::string status;
};

// The five child groups of the will data (entry 0 unused), kept for one import.
struct ChildTables {
    std::array<std::vector<ImportedChild>, 6> groups;
};

void ImportClientDetails(OnlineImport& import);
void ImportCapacity(OnlineImport& import);
void ImportChildren(OnlineImport& import, ChildTables& children);
void ImportGuardians(OnlineImport& import, const ChildTables& children);
void ImportExecutors(OnlineImport& import);
void ImportFuneralWishes(OnlineImport& import);
void ImportGifts(OnlineImport& import);
void ImportResidue(OnlineImport& import);

}  // namespace torvaline
