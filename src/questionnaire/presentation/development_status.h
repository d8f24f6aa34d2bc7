// The development status line of testing mode (question, variable, store cell, count and
// stored value of the question just built) and the save-mark test of "SAVEWHENIDED".
#pragma once

namespace torvaline {

class Engine;

// Writes the status line into the information panel in testing mode; the build
// information window gets the references when open.
void ShowDevelopmentStatus(Engine& engine);
// 1 when the current answer change must not set the "save" command, else 0.
int IsSaveMarkSuppressed(Engine& engine);

}  // namespace torvaline
