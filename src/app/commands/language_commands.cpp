// The language items and ribbons marked for the chosen language, the script font set, and the
// commentary choice applied to its items and ribbons.
#include "app/commands/language_commands.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "document/assembly/document_build.h"
#include "document/layout/commentary.h"
#include "document/layout/document_layout.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/list_names.h"
#include "foundation/system/main_commands.h"
#include "session/dialogs/view_commands.h"
#include "store/cells/answer_store.h"

namespace torvaline {

namespace {

// Editions besides councils whose language choice sets the question font to Arial.
constexpr CodeList ownQuestionFontEditions = "c1";

// Editions whose two language ribbons follow the menu whatever the language count.
constexpr CodeList ribbonLanguageEditions = "b1 d2 a1 b6 a4";
// The council's product with its own question font.
constexpr CodeList councilQuestionFontProducts = "hb";
constexpr int MaxLanguageItems = 10;

// The index is 0-based while the menu names count from 1, so index 0 gives "MnuLanguage1" and
// index 9 gives "MnuLanguage10".
std::string languageItem(int index) { return "MnuLanguage" + std::to_string(index + 1); }

// The result is the position of the last visible item, not the number of visible ones: with items
// 1, 2 and 4 visible it is 4, so a loop up to it also passes the hidden third. It is 0 when none
// is visible.
int languageItemCount(MainCommands& commands) {
    int count = 0;
    for (int index = 0; index < MaxLanguageItems; ++index)
        if (commands.IsMenuItemVisible(languageItem(index))) count = index + 1;
    return count;
}

// The item becomes the selected language: its number, "CDICHANGE" cleared, its check mark
// and no other's.
void markSelectedLanguage(Engine& engine, int index) {
    MainCommands& commands = engine.commands();
    // The chosen item must be reached by the loop even when it is hidden: with no visible item and
    // index 1, the count becomes 2.
    const int count = std::max(languageItemCount(commands), index + 1);
    for (int item = 0; item < count; ++item) {
        Suppressed quiet(commands);
        if (item == index) {
            engine.session().CurrentLanguage = index + 1;
            engine.store().Write("CDICHANGE", "");
        }
        commands.SetMenuTicked(languageItem(item), item == index);
    }
}

// The button's icon is set to 8 beside the 8.25 point Arial; the script fonts pass false and leave
// the icon as it is.
void useFont(Engine& engine, const char* name, double size, bool iconToo) {
    SystemOptions& options = engine.systemOptions();
    options.QuestionFontName = name;
    if (iconToo) engine.commands().SetFontSizeButtonIcon(8);
    options.QuestionFontSize = size;
}

// The council "hb" product and edition c1 show languages 3 to 5 in their own scripts.
void chooseScriptFont(Engine& engine) {
    Session& session = engine.session();
    const bool councilHb =
        session.CompanyType == "council" && CodeIsOneOf(session.ProductCode, councilQuestionFontProducts);
    if (!councilHb && !CodeIsOneOf(session.CompanyCode, ownQuestionFontEditions)) return;
    // Languages above 5 match neither branch below, so this line alone gives them Arial, with
    // their font size and TermLanguage unchanged.
    engine.systemOptions().QuestionFontName = "Arial";
    // A reference, so the assignments below write straight into the list names' TermLanguage.
    int& remembered = engine.listNames().TermLanguage;
    const int language = session.CurrentLanguage;
    if (language >= 3 && language <= 5) {
        remembered = language;
        if (!councilHb) {
            useFont(engine, "Arial", 8.25, true);
        } else if (language == 3) {
            useFont(engine, "GurmukhiLys 010", 11, false);
        } else {
            useFont(engine, "Vakil_01", 8.25, false);
            // Languages 4 and 5 of the council product both run as session language 3, while
            // TermLanguage keeps the real choice: language 5 leaves TermLanguage 5 and
            // CurrentLanguage 3. The menu tick was set earlier and stays on the chosen item.
            session.CurrentLanguage = 3;
        }
        // The list names are loaded after TermLanguage has taken the new number.
        engine.listNames().LoadListNames();
    } else if (language == 1 || language == 2) {
        remembered = 0;
        useFont(engine, "Arial", 8.25, true);
    }
}

}  // namespace

void SelectQuestionnaireLanguage(Engine& engine, int index) {
    MainCommands& commands = engine.commands();
    if (commands.SuppressUiEvents) return;
    // Two ribbons stand for up to ten items: index 0 checks "language1", and every other index,
    // such as 3, checks "language2".
    if (commands.TwoLanguageMode || CodeIsOneOf(engine.session().CompanyCode, ribbonLanguageEditions))
        commands.SetCommandChecked(index != 0 ? "language2" : "language1", 1);
    // Marking comes first because chooseScriptFont reads the CurrentLanguage set here and may
    // change it again; the language is applied last, when number and font are both settled.
    markSelectedLanguage(engine, index);
    chooseScriptFont(engine);
    ApplyQuestionnaireLanguage(engine);
}

void LanguageButtonClick(Engine& engine, int button, bool pressed) {
    MainCommands& commands = engine.commands();
    // The release of a button is ignored, so switching from one ribbon to the other acts once, on
    // the press.
    if (!pressed || commands.SuppressUiEvents) return;
    {
        Suppressed quiet(commands);
        markSelectedLanguage(engine, button == 2 ? 1 : 0);
    }
    ApplyQuestionnaireLanguage(engine);
}

void ChooseCommentary(Engine& engine, CommentaryChoice choice, bool fromRibbon) {
    MainCommands& commands = engine.commands();
    // Suppression stops ribbon calls only; a menu choice still goes through.
    if (fromRibbon && commands.SuppressUiEvents) return;
    static constexpr const char* items[] = {"mnuCommentaryOff", "mnuCommentaryImbedded", "mnuCommentaryOnly"};
    // The enum's value is both the index into the item names and the mode given to the layout, so
    // the order of `items` must follow CommentaryChoice.
    const int mode = static_cast<int>(choice);
    // The menu ticks serve as the record of the current mode, which is why they are updated before
    // the ribbons.
    if (commands.IsMenuTicked(items[mode])) return;
    for (int item = 0; item < 3; ++item) commands.SetMenuTicked(items[item], item == mode);
    {
        Suppressed quiet(commands);
        switch (choice) {
            case CommentaryChoice::Off:
                commands.SetRibbonPressed("p_ComOff", true);
                commands.SetRibbonPressed("P_ComOnly", false);
                break;
            case CommentaryChoice::Imbedded:
                if (fromRibbon) commands.SetRibbonPressed("p_ComMix", true);
                commands.SetRibbonPressed("P_ComOnly", false);
                commands.SetRibbonPressed("p_ComOff", false);
                break;
            case CommentaryChoice::Only:
                commands.SetRibbonPressed("P_ComOnly", true);
                commands.SetRibbonPressed("p_ComOff", false);
                break;
        }
    }
    // The layout takes the mode before any build below, so the rebuilt document is made under the
    // new choice.
    engine.layout().SetCommentaryMode(mode);
    if (choice == CommentaryChoice::Only && fromRibbon) {
        // Choosing Only from the ribbon rebuilds the document; the other choices, and Only from
        // the menu, just refresh the view. PendingAction is set for the length of the build and is
        // empty afterwards, whatever it held before.
        engine.session().PendingAction = "CreateandKeep";
        BuildDocument(engine);
        engine.session().PendingAction.clear();
    }
    RefreshDocumentView(engine);
}

}  // namespace torvaline
