// The questionnaire language and the document commentary, as the main window's menus
// and ribbons choose them: "Questionnaire &Language" with its items MnuLanguage1 to 10
// and the ribbons P_Language1/P_Language2, and the "Commentary" items Off, Imbedded and
// Only with their three ribbons.
#pragma once

namespace torvaline {

class Engine;

// MnuLanguage.Click: the 0-based item becomes the questionnaire language; the council
// "hb" product and edition c1 also choose the font of their script languages.
void SelectQuestionnaireLanguage(Engine& engine, int index);
// P_Language1 (button 1) or P_Language2 (button 2) clicked into `pressed`.
void LanguageButtonClick(Engine& engine, int button, bool pressed);

enum class CommentaryChoice { Off = 0, Imbedded = 1, Only = 2 };
// A commentary menu item or ribbon: the mode, the check marks and ribbons, then the
// document view's refresh. Nothing when the mode's menu item is already checked.
void ChooseCommentary(Engine& engine, CommentaryChoice choice, bool fromRibbon);

}  // namespace torvaline
