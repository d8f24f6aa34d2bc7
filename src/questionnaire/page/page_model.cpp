// The page model's tables: answer boxes loaded, register cells added and removed, and the
// focus stops kept in page order.
#include "questionnaire/page/page_model.h"

#include "foundation/text/number_codes.h"
#include "platform/printing/recording_canvas.h"
#include "questionnaire/page/kept_strips.h"

namespace torvaline {

namespace {

// A register cell: kind 1, box code 2, question 3-4, ordinal 5.
constexpr int RegisterCellWidth = 5;
// Offsets within a cell count from 0, so the kind is at 0, the box code at 1, the question at 2
// and 3 and the ordinal at 4.
constexpr std::size_t RegisterBoxAt = 1;
constexpr std::size_t RegisterQuestionAt = 2;

}  // namespace

QuestStrip::QuestStrip(FontMetrics& fonts, double width)
    : Width(width), picture(std::make_unique<RecordingCanvas>(fonts, CanvasDevice{"Quest", width, 3500, 15, 15})) {
    picture->clearForgetsCalls = true;  // the page paints a strip again from its calls
}

Canvas& QuestStrip::canvas() { return *picture; }

PageModel::PageModel(FontMetrics& fonts) : kept_(std::make_unique<KeptStrips>()) {
    for (int s = 0; s < StripCount; ++s) strips_.push_back(std::make_unique<QuestStrip>(fonts, BackingWidth));
    StripButtonTable.fill({});
    ClearFocusStops();
}

PageModel::~PageModel() = default;

bool PageModel::LoadAnswerBox(int boxCode) {
    // Marks the box as loaded and nothing more, so loading it twice does no harm. A code outside
    // the table is refused.
    if (boxCode < 0 || boxCode >= BoxCodeCount) return false;
    boxes_[static_cast<std::size_t>(boxCode)].Loaded = true;
    return true;
}

void PageModel::RegisterField(char kind, int boxCode, int question, int ordinal) {
    AnswerBoxRegister += kind;
    // The box code is kept in a single byte, which is enough for the strips' boxes: strip 14 has
    // 140 to 149.
    AnswerBoxRegister += static_cast<char>(boxCode);
    AnswerBoxRegister += EncodeNumber2(question);
    AnswerBoxRegister += static_cast<char>(ordinal);
}

void PageModel::RemoveRegisterCells(int question, int strip) {
    const std::string code = EncodeNumber2(question);
    std::size_t at = 0;
    while (at + RegisterCellWidth <= AnswerBoxRegister.size()) {
        // Read back as unsigned, because where char is signed box 140 would come out as -116 and
        // miss its strip's range.
        const int box = static_cast<unsigned char>(AnswerBoxRegister[at + RegisterBoxAt]);
        // A cell goes if it belongs to the question or to the strip: for strip 3, boxes 30 to 39
        // are dropped whichever question they were registered for.
        const bool ofQuestion = AnswerBoxRegister.compare(at + RegisterQuestionAt, 2, code) == 0;
        if (ofQuestion || (box >= strip * 10 && box <= strip * 10 + 9))
            AnswerBoxRegister.erase(at, RegisterCellWidth);  // the next cell now stands here
        else
            at += RegisterCellWidth;
    }
}

void PageModel::ClearFocusStops() {
    // -1 is no valid entry, so a stop read by mistake draws nothing.
    FocusStopList.fill(-1);
    FocusStopCount = 0;
}

void PageModel::StartAtFirstQuestion() {
    FocusedQuestion = 1;
    FocusMoveDirection = 0;
    // The scroll value counts from 0 and questions from 1, so 0 goes with question 1 at the top.
    VScroll1.Value = 0;
    FirstShownQuestion = 1;
}

void PageModel::AddFocusStop(int entry) {
    // Stops beyond the capacity are dropped without notice, and Tab cannot reach them.
    if (FocusStopCount >= FocusStopCapacity) return;
    FocusStopList[static_cast<std::size_t>(FocusStopCount++)] = entry;
}

}  // namespace torvaline
