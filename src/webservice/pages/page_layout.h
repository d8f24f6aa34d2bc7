// The frame of a question page's body: the layout that puts the question column beside the
// navigation column (or alone), and the navigation column of image buttons with their
// click functions.
#pragma once

namespace torvaline {

class Engine;

// Writes BodyHtml with the placeholders "*QUESTION*" and, beside a navigation column,
// "*SECTIONIMAGE*", "*SECTIONHEADING*" and "*NAVIGATION*".
void BuildPageLayout(Engine& engine);
// Writes NavigationHtml and NavigationScripts.
void BuildNavigationColumn(Engine& engine);

}  // namespace torvaline
