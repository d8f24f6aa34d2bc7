// Reading a record: the label (the table's entry, or the "QD" label and at most two of its
// jumps), the record number of the label, the two index offsets around the record, then the
// bytes from the data file. Every length is checked against what was read, so a damaged
// member gives an empty definition rather than a read past its end.
#include "questionnaire/presentation/question_record.h"

#include <array>

#include "document/assembly/wording/phrase_translation.h"
#include "engine/engine.h"
#include "engine/session.h"
#include "foundation/config/editions.h"
#include "foundation/kb/kb_file.h"
#include "foundation/kb/question_index.h"
#include "foundation/text/number_codes.h"
#include "foundation/text/text.h"
#include "questionnaire/flow/question_locations.h"
#include "questionnaire/flow/question_table.h"
#include "questionnaire/presentation/answers/answer_words.h"
#include "questionnaire/presentation/question_presentation.h"
#include "questionnaire/presentation/question_wording.h"

namespace torvaline {

namespace {

// Editions whose questions are always in the first language.
constexpr CodeList firstLanguageEditions = "a2";

constexpr int MaxDefinedJumps = 2;
// Characters of an item besides its text: the letter and the 8-character store name.
constexpr int ItemFrame = 9;

std::string marker(int number) { return "Q" + std::to_string(number); }

void emptyDefinition(QuestionDefinition& definition) {
    definition.OverlayText.clear();
    definition.ItemCount = 0;
    for (std::string& name : definition.FieldStoreNames) name.clear();
    definition.QuestionRecordText.clear();
}

std::string cutBeforeOvl(const std::string& text) {
    const int at = InStr(text, "OVL");
    return at > 0 ? Left(text, at - 1) : text;
}

std::string labelOf(Engine& engine, int question) {
    if (question <= 9999) return AccessQuestionTable(engine, 1, "");
    std::string label = DefinedQuestionLabel(question);
    QuestionLocations& locations = engine.questionLocations();
    for (int jump = 0; jump < MaxDefinedJumps; ++jump) {
        const std::string answer = locations.LocateQuestion(label, 0);
        if (answer.starts_with("ASK")) break;
        label = Left(Mid(answer, 5) + Space(8), 8);
    }
    return label;
}

// Splits the record into text and items; false when a length runs past the record.
bool parseRecord(Engine& engine, QuestionDefinition& definition) {
    std::string& record = definition.QuestionRecordText;
    const int size = static_cast<int>(record.size());
    if (size < 6) return false;
    const int textLength = DecodeNumber3(Mid(record, 1, 3));
    if (3 + textLength + 3 > size) return false;
    definition.OverlayText = Mid(record, 4, textLength);
    const int firstItem = 7 + textLength;
    definition.ItemCount = std::min(DecodeNumber3(Mid(record, 4 + textLength, 3)), MaxItems);
    record = DropSystemItem(engine, record, firstItem);
    int at = firstItem;
    bool fieldSeen = false;
    for (int k = 1; k <= definition.ItemCount; ++k) {
        const int m = DecodeNumber3(Mid(record, at, 3));
        if (m < 1 || at + 2 + m > static_cast<int>(record.size())) return false;
        definition.ChoiceList[k] = Mid(record, at + 3, 1);
        std::string text = m > ItemFrame ? Mid(record, at + 4, m - ItemFrame) : std::string();
        // The first field answers in the question's slot; a later one that names a store
        // of its own keeps its answer there, so that no field overwrites another.
        definition.FieldStoreNames[k].clear();
        if (InStr(text, "*") > 0) {
            const std::string name = m >= ItemFrame ? Mid(record, at + 4 + m - ItemFrame, 8) : std::string();
            if (fieldSeen && !Trim(name).empty() && Trim(name) != Trim(definition.QuestionVariable))
                definition.FieldStoreNames[k] = Left(name + Space(8), 8);
            fieldSeen = true;
        }
        definition.AnswerChoices[k] = cutBeforeOvl(AdaptQuestionText(engine, text));
        at += m + 3;
    }
    definition.OverlayText = cutBeforeOvl(definition.OverlayText);
    return true;
}

}  // namespace

std::optional<std::string> ReadQuestionRecordBytes(Engine& engine, int recordNumber) {
    // Entry 0 would reload the index, which closes the data file the record is read from.
    if (recordNumber <= 0) return std::nullopt;
    QuestionIndex& index = engine.questionIndex();
    const std::int32_t start = DecodeNumber3(index.GetAnswerIndexEntry(recordNumber, 1, ""));
    const std::int32_t end = DecodeNumber3(index.GetAnswerIndexEntry(recordNumber + 1, 1, ""));
    if (start == 0 && end == 0) return std::string();
    if (end < start) return std::nullopt;
    KbFile& kb = engine.kbFile();
    const std::string memberKey = kb.MakeKbFileName("answer", "q");
    if (const std::string* kept = index.KeptRecord(memberKey, recordNumber)) return *kept;
    std::string member = memberKey;  // opening the section rewrites the name it is given
    if (kb.OpenKbSection(member) == 0) return std::nullopt;
    // The record runs to the next one's first character, which is read with it.
    const std::int64_t length = static_cast<std::int64_t>(end) - start + 1;
    if (end >= kb.KbRecordLength + 1) {
        kb.CloseKbFile();
        return std::nullopt;
    }
    kb.DataFile().seek(static_cast<std::int64_t>(kb.KbRecordOffset) + start);
    std::string bytes = kb.DataFile().read(length);
    kb.CloseKbFile();
    if (static_cast<std::int64_t>(bytes.size()) < std::min<std::int64_t>(length, kb.KbRecordLength - start))
        return std::nullopt;
    index.KeepRecord(memberKey, recordNumber, bytes);
    return bytes;
}

std::string ReadQuestionTextAt(Engine& engine, const std::string& label) {
    const std::string padded = Left(label + Space(8), std::max<int>(8, static_cast<int>(label.size())));
    const int number = static_cast<int>(Val(engine.questionLocations().LocateQuestion(padded, 1)));
    const std::optional<std::string> bytes = ReadQuestionRecordBytes(engine, number);
    const int length = bytes && bytes->size() >= 3 ? DecodeNumber3(Mid(*bytes, 1, 3)) : -1;
    if (length < 0 || 3 + length > static_cast<int>(bytes->size())) {
        engine.presentation().Definition.ItemCount = 0;
        return {};
    }
    return Mid(*bytes, 4, length);
}

std::string DefinedQuestionLabel(int question) {
    const int defined = question - 10000;
    std::string digits = std::to_string(defined % 100);
    if (digits.size() < 2) digits = "0" + digits;
    return "QD" + digits + Space(4);
}

std::string SelectTextSection(const std::string& text, int language, int style, bool itemText) {
    const std::string m1 = marker(2 * language - 1);
    const std::string m2 = marker(2 * language);
    const std::string m3 = marker(2 * language + 1);
    const int length = static_cast<int>(text.size());
    int u = 0;
    int v = 0;
    if (style == 2 && InStr(text, m2) > 0) {
        u = InStr(text, m2);
        v = InStr(text, m3, u + 1);
    } else {
        u = InStr(text, m1);
        if (u > 0) {
            v = InStr(text, m2, u + 1);
            if (v == 0) v = InStr(text, m3, u + 1);
        }
    }
    if (v == 0) v = length + 2;
    if (u == 0) {
        // An item text ends at the first of "Q2" to "Q5", a question text at "Q2" or "Q3".
        if (itemText) {
            v = FindLanguageMarker(text);
        } else {
            v = InStr(text, "Q2");
            if (v == 0) v = InStr(text, "Q3");
        }
        if (v == 0) v = length + 2;
        return Left(text, v - 1);
    }
    return Mid(text, u + 3, std::max(0, v - u - 3));
}

int QuestionTextLanguage(const Engine& engine) {
    const Session& session = engine.session();
    if (CodeIsOneOf(session.CompanyCode, firstLanguageEditions)) return 1;
    return std::max(1, session.CurrentLanguage);
}

bool ReadQuestionRecord(Engine& engine, int question) {
    QuestionPresentation& presentation = engine.presentation();
    QuestionDefinition& definition = presentation.Definition;
    emptyDefinition(definition);
    definition.CurrentQuestionLabel = question <= 9999 ? AccessQuestionTable(engine, 1, "") : std::string();
    const std::string label = labelOf(engine, question);
    if (question > 9999) definition.CurrentQuestionLabel = label;
    definition.RecordNumber = static_cast<int>(Val(engine.questionLocations().LocateQuestion(label, 1)));
    definition.QuestionVariable =
        definition.RecordNumber > 0 ? engine.questionIndex().GetAnswerIndexEntry(definition.RecordNumber, 2, "") : "";
    const std::optional<std::string> bytes = ReadQuestionRecordBytes(engine, definition.RecordNumber);
    if (!bytes || bytes->empty()) {
        emptyDefinition(definition);
        return bytes.has_value();
    }
    definition.QuestionRecordText = *bytes;
    if (!parseRecord(engine, definition)) {
        emptyDefinition(definition);
        return false;
    }
    if (!presentation.QuestMode.empty()) {
        definition.OverlayText = SelectQuestionTextVariant(engine, definition.OverlayText, 0, 0, 0);
    } else {
        definition.OverlayText = SelectTextSection(definition.OverlayText, QuestionTextLanguage(engine),
                                                   presentation.QuestionnaireStyle, false);
    }
    if (definition.OverlayText.starts_with('\n')) definition.OverlayText.erase(0, 1);
    if (engine.session().BrowserMode == 1) ReorderHostedItems(definition);
    return true;
}

void ReorderHostedItems(QuestionDefinition& definition) {
    // The fields move ahead of the other items; two fields side by side keep their order
    // (exchanging them too turned Street, Town, Postcode into Postcode, Street, Town).
    const auto field = [&](int k) { return InStr(definition.AnswerChoices[k], "*") > 0; };
    for (int pass = 1; pass < definition.ItemCount; ++pass) {
        for (int j = 1; j < definition.ItemCount; ++j) {
            if (!field(j + 1) || field(j)) continue;
            std::swap(definition.AnswerChoices[j], definition.AnswerChoices[j + 1]);
            std::swap(definition.ChoiceList[j], definition.ChoiceList[j + 1]);
            std::swap(definition.FieldStoreNames[j], definition.FieldStoreNames[j + 1]);
        }
    }
}

}  // namespace torvaline
