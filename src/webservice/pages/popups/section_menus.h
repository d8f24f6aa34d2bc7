// Where the page stands in the questionnaire's sections: the section image and heading, the
// overlay menu ("GETOVL"), the section buttons ("MULTIPLE"), the navigation frame's state
// and the navigation tree frame's script ("GETOVL2", "GETOVL3").
#pragma once

namespace torvaline {

class Engine;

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
