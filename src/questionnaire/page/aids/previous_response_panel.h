// The previous-responses panel `PreviousResponses`: for the question at the page position,
// the answer of the client's earlier interview with an offer to adopt or decline it, for
// the question, the repeat item it belongs to or its section.
#pragma once

#include <string>
#include <vector>

#include "platform/printing/canvas.h"

namespace torvaline {

class Engine;

struct PreviousResponsePanel {
    // The offer: its plain text and its coloured spans (start, length, colour).
    std::string Offer;
    struct Span {
        std::size_t start = 0, length = 0;
        Colour colour = ColourBlack;
    };
    std::vector<Span> Spans;
    // The offer as Qt rich text, escaped; the shown box is refreshed only when it changes.
    std::string ShownRichText;
    int OfferedQuestion = 0;
    bool OkEntry = false, OkItem = false, OkSection = false, OkAll = false;
    bool ClearEntry = false, ClearItem = false, ClearSection = false, ClearAll = false;
    bool TimerOn = false;
    static constexpr int TimerMillis = 300;
};

// Composes and shows the offer for question q; gives the offer's text.
std::string AdoptPreviousResponse(Engine& engine, int question);
// Adopts (writes the earlier value into the store) or declines the question's earlier
// answer; both pass the page's write guard. Adopting marks the interview changed.
void PushODATA(Engine& engine, int question);
void ClearOData(Engine& engine, int question);
// "adopt" or "clear" for the offered question, the repeat item at the focused question,
// or its section.
void update_Entry(Engine& engine, const std::string& mode);
void Update_Item(Engine& engine, const std::string& mode);
void Update_Section(Engine& engine, const std::string& mode);

// The grid answer of an offer laid out as rows.
std::string LayOutGridOffer(std::string value);

}  // namespace torvaline
