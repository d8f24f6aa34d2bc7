// The folder in which the current interview belongs: the folder of its file when it has
// one, otherwise the folder the file explorer last chose, with a dated sub-folder in the
// editions that file new interviews by month. Saving a questionnaire starts from it.
#pragma once

#include <string>

namespace torvaline {

class Engine;

// A folder path ending in a backslash (the explorer's folder may be empty). The dated
// sub-folder is made when it is missing; a failure to make it is reported and the path
// given all the same.
std::string GetInterviewFolder(Engine& engine);

}  // namespace torvaline
