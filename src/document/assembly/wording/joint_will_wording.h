// The joint part of a will, written by two testators: the first person singular of the
// knowledge base's paragraphs put into the plural, and each relative named after "my "
// worded by whose relative the joint-relationship answers make them.
#pragma once

#include <string>

namespace torvaline {

class Engine;
struct ParagraphBuild;

// The paragraph's text in the joint wording; unchanged for section codes "0" and "2" and
// outside will products.
std::string ApplyJointWillWording(Engine& engine, const ParagraphBuild& build, const std::string& text,
                                  const std::string& sectionCode);

}  // namespace torvaline
