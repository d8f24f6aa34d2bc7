// Where the page stands in the questionnaire's sections: the section image and heading, the
// overlay menu ("GETOVL"), the section buttons ("MULTIPLE"), the navigation frame's state
// and the navigation tree frame's script ("GETOVL2", "GETOVL3").
#pragma once

#include "foundation/config/editions.h"

namespace torvaline {

class Engine;

// Editions that name the product by the profile's suffix in the navigation state, the
// navigation frame and the product's style sheet and scripts.
inline constexpr CodeList suffixProductEditions = "a5 a9";
// An edition's will pages for another product that name it by the suffix too.
inline constexpr CodeList suffixPageEditions = "d8";
inline constexpr CodeList suffixPageProducts = "ch";

// The number of section slots the navigation state and the section buttons have; names
// beyond them are logged and left out.
inline constexpr int NavigationStateSlots = 30;
inline constexpr int SectionButtonSlots = 20;
inline constexpr int NavStateLength = 62;

void BuildSectionImage(Engine& engine);
void BuildSectionHeading(Engine& engine);
void BuildOverlayMenu(Engine& engine);
void BuildSectionButtons(Engine& engine);
// Sets NavState (62 characters) and the current section title.
void BuildNavigationState(Engine& engine);
// Sets NavTreeScript from the overview lines.
void BuildNavigationTreeScript(Engine& engine);

}  // namespace torvaline
