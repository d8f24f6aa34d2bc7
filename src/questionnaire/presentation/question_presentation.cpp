// The presentation's values reset between builds, emptied in place to keep their buffers.
#include "questionnaire/presentation/question_presentation.h"

#include "engine/engine.h"
#include "questionnaire/presentation/strips/strip_pictures.h"

namespace torvaline {

QuestionPresentation::QuestionPresentation(Engine& engine) : engine_(engine) {}
QuestionPresentation::~QuestionPresentation() = default;

StripPictures& QuestionPresentation::Pictures() {
    if (!pictures_) pictures_ = std::make_unique<StripPictures>(engine_.fonts());
    return *pictures_;
}

void QuestionDefinition::Reset() {
    OverlayText.clear();
    ItemCount = 0;
    // Emptied in place, so that the next question reuses the texts' buffers.
    for (auto* texts : {&AnswerChoices, &ChoiceList, &ItemMasks, &FieldStoreNames})
        for (std::string& text : *texts) text.clear();
    ItemLeft.fill(0);
    ItemTop.fill(0);
    ItemWidth.fill(0);
    ItemHeight.fill(0);
    ItemTabStop.fill(false);
    QuestionRecordText.clear();
}

void QuestionOptions::ClearForBuild() {
    FillSolid = LoseLine = KillQuotes = NoDocUpdate = NoSaveRequired = SaveWhenIdentified = TopLine = 0;
    DropDownOn = DropDownOff = VAlign = Align1 = NoEndGap = NoStartGap = 0;
    InputDisabled = 0;
    FixedPositions = 0;
    StripHeightOverride = 0;
    HeadingOverride.clear();
    PasswordMode = 0;
    PasswordChar.clear();
    HasPrefixField = 0;
    SpellButton = 0;
}

}  // namespace torvaline
