/*
 * Checks how a document is built from knowledge-base source and stored answers. Most tests store
 * answers, compile a few small precedents into a data file, run the whole build and compare the
 * finished text of the rows. Others call single steps directly, such as the finishing rules, the
 * fraction search or the inline fields, with no document built. The tests act through one engine,
 * whose session codes, options and answers last through a test, so the order of the lines inside a
 * test matters: an answer, option or edition has to be set before the build that should see it.
 */
#include "document/assembly/document_build.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

#include "document/assembly/assembly_services.h"
#include "document/assembly/document_assembly.h"
#include "document/assembly/wording/edition_directives.h"
#include "document/layout/document_layout.h"
#include "engine/session.h"
#include "foundation/config/system_options.h"
#include "foundation/kb/kb_lists.h"
#include "foundation/text/number_codes.h"
#include "printing/printing.h"
#include "support/kb_fixture.h"

namespace torvaline::testing {
namespace {

// Adds to the knowledge-base fixture the steps from source text to built rows. Answers are kept
// apart from the compiled source, so one stored answer serves several builds, even after a change
// of edition.
class DocumentBuildTest : public KbProductTest {
protected:
    // Builds the document of `source` and gives the built text of each row, marks removed.
    std::vector<std::string> build(const std::string& source) {
        // The codes are read at the time of the call, so a test that switches edition first gets a
        // data file of that edition: after UseProduct with "b5" and "wq" the name is "b5DATA.wqB"
        // and the source member "b5.prc".
        const Session& session = engine().session();
        // The qualification is needed because this class's own build hides the base's overload,
        // which takes a file name and members.
        KbProductTest::build(session.CompanyCode + "DATA." + session.ProductCode + "B",
                             {{session.CompanyCode + ".prc", source}});
        // The start entry is located and the paragraph list opened before the build, which works
        // from that state. buildMembers keeps the same order.
        LocatePrecedent(engine(), "INIT", 0, 0);
        engine().document().paragraphs().AccessParagraphList(0);
        BuildDocument(engine());
        std::vector<std::string> rows;
        DocumentTables& tables = engine().document().tables();
        // Rows count from 1 and ParagraphCount is one past the last, so a count of 3 gives rows 1
        // and 2, returned as elements 0 and 1. Column 7 holds the built text.
        for (int r = 1; r < tables.ParagraphCount; ++r) rows.push_back(WithoutAnswerMarks(tables.Row(r)[7]));
        return rows;
    }
    // Builds a single paragraph. The text goes between double quotes as it is, so it must not hold
    // an unescaped quote; lines in `block` follow it inside the same precedent.
    std::string one(const std::string& text, const std::string& block = {}) {
        std::string source = "precedent WP1\n  text \"" + text + "\"\n" + block;
        const std::vector<std::string> rows = build(source);
        // A build without rows gives a readable mismatch here instead of an index outside the
        // vector.
        return rows.empty() ? std::string("(none)") : rows[0];
    }
    // Builds the document of members written out (records a test spells byte by byte).
    void buildMembers(const std::vector<KbSource>& members, const std::string& dataFile = "zzDATA.wqB") {
        // The default file name fits edition zz with product wq; a test for another edition has to
        // pass the matching name. Nothing is returned, so callers read the tables themselves.
        KbProductTest::build(dataFile, members);
        LocatePrecedent(engine(), "INIT", 0, 0);
        engine().document().paragraphs().AccessParagraphList(0);
        BuildDocument(engine());
    }
    void answer(const std::string& code, int instance, const std::string& value) {
        // The key is the code padded with blanks to eight characters, then the encoded instance. A
        // code may not exceed eight characters: the subtraction is unsigned, so a longer one would
        // ask for an enormous string and throw.
        storeAnswer(code + std::string(8 - code.size(), ' ') + EncodeNumber2(instance), value);
    }
};

// Each word of an inserted value carries the tag of its answer, so "John Smith" shows {ANSIN12}
// twice. A plain reference reads instance 0, while $NAME-2 reads the answer stored under instance
// 10. The closing full stop comes from the build, as the source texts have none.
TEST_F(DocumentBuildTest, AnswersAreTaggedShapedAndWrapped) {
    answer("ANSIN12", 0, ">*John Smith");
    answer("ZERO", 0, ">*0");
    answer("NAME", 10, ">*Second");
    answer("_D286", 0, ">*25");
    EXPECT_EQ(one("THIS IS THE LAST WILL of $ANSIN12"), "THIS IS THE LAST WILL of {ANSIN12}John {ANSIN12}Smith.");
    EXPECT_EQ(one("Sum $ZERO"), "Sum {ZERO}Nil.") << "\" Nil\", its first tag tidied away";
    EXPECT_EQ(one("The $NAME-2 group"), "The {NAME}Second group.");
    EXPECT_EQ(one("A share of $_D286%"), "A share of {_D286}25%.");
    // Set after the plain percentage has been checked, since it changes the builds that follow.
    // The fraction then takes the place of both the number and its sign: 25% becomes 1/4.
    engine().systemOptions().PercentAsShare = true;
    EXPECT_EQ(one("A share of $_D286% of it"), "A share of {_D286}1/4 of it.");
    // The row is read raw because the helper's result has lost its marks; it still belongs to the
    // last build.
    const std::string wrapped = engine().document().tables().Row(1)[7];
    // The literal is split because a hex escape takes in all hex digits after it: "\x011" would be
    // one character, not the mark followed by a 1. The other split literals with such escapes have
    // the same reason.
    EXPECT_NE(wrapped.find("\x01"
                           "1/4\x02"),
              std::string::npos)
        << "the value is marked as typed data";
}

// A temporary answer's value was inserted without any tag, so the document view could not
// tell which answer its words came from.
TEST_F(DocumentBuildTest, TemporaryAnswersKeepTheirFrontTagOnly) {
    answer("TMPSTREF", 0, ">*Ref 42 A");
    answer("DATEX", 0, ">*1 May");
    answer("PLAIN", 0, ">*two words");
    // Three ways of tagging side by side: one tag before the whole value, no tag, and a tag on
    // each word.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"See $TMPSTREF here", "See {TMPSTREF}Ref 42 A here."},
        {"On $DATEX here", "On 1 May here."},
        {"The $PLAIN here", "The {PLAIN}two {PLAIN}words here."},
    };
    for (const auto& [text, built] : cases) EXPECT_EQ(one(text), built) << text;
}

// The share may be a whole number, a mixed number such as "33 1/3", or a number with a remark in
// brackets after it, which does not count.
TEST_F(DocumentBuildTest, PercentagesBecomeFractions) {
    useFixture("");
    UseProduct(engine(), "zz", "wq");
    EXPECT_EQ(PercentToFraction(engine(), "25"), "1/4");
    EXPECT_EQ(PercentToFraction(engine(), "33 1/3"), "1/3");
    EXPECT_EQ(PercentToFraction(engine(), "50 (half)"), "1/2");
    EXPECT_EQ(PercentToFraction(engine(), "0.0001"), "0.0001%") << "no fraction fits: the percentage";
}

// The fraction was searched with quotients in single precision, so a near fraction came
// before the exact one: a third of a residue at 33.3 % printed "332/997".
TEST_F(DocumentBuildTest, EveryTenthOfAPerCentBecomesItsOwnFraction) {
    useFixture("");
    UseProduct(engine(), "zz", "wq");
    // Euclid's method. The remainder is worked out before the exchange, which stores it in b and
    // hands the old b to a. For 250 and 1000 the pair runs (1000, 250), (250, 0), giving 250.
    const auto gcd = [](int a, int b) {
        while (b != 0) a = std::exchange(b, a % b);
        return a;
    };
    // Counting whole tenths keeps the expected value free of rounding. 250 gives the share "25.0"
    // and, with the common divisor 250, the fraction 1/4; 333 shares no divisor with 1000 and
    // stays 333/1000.
    for (int tenths = 1; tenths <= 999; ++tenths) {
        const std::string share = std::to_string(tenths / 10) + "." + std::to_string(tenths % 10);
        const int common = gcd(tenths, 1000);
        EXPECT_EQ(PercentToFraction(engine(), share),
                  std::to_string(tenths / common) + "/" + std::to_string(1000 / common))
            << share;
    }
    // The same 33.3 is 333/1000 in edition zz but 1/3 in a9, while an exact 25 is 1/4 in a9 too.
    // An underscore joins a mixed number as well as a blank does.
    const std::vector<std::array<std::string, 3>> cases = {
        {"zz", "33.3", "333/1000"}, {"zz", "33.4", "167/500"},   {"zz", "42.1", "421/1000"},
        {"zz", "33_1/3", "1/3"},    {"zz", "66 2/3", "2/3"},     {"a9", "33.3", "1/3"},  // the wider window
        {"a9", "25", "1/4"},        {"zz", "0.0001", "0.0001%"},
    };
    for (const auto& [edition, share, fraction] : cases) {
        engine().session().CompanyCode = edition;
        EXPECT_EQ(PercentToFraction(engine(), share), fraction) << edition << " " << share;
    }
}

// Each text goes through a whole build. The commentary marker cuts off everything after it, DNW
// removes itself and the next word, and CAPS1 raises the next letter. Each (p), (q) and (r) takes
// the next number in turn. A closing full stop is added unless the text ends with a colon.
TEST_F(DocumentBuildTest, MarkUpRules) {
    struct Case {
        const char* text;
        const char* built;
    };
    const Case cases[] = {
        {"Before [COMMENTARY] after", "Before."},
        {"The client's 'quoted' words", "The client's 'quoted' words."},  // the first kept one ends the rule
        {"A 'quoted' word", "A quoted word."},
        // Capitals keep their apostrophes as small letters do.
        {"JOHN'S WILL", "JOHN'S WILL."},
        {"MY SONS' HOUSE", "MY SONS' HOUSE."},
        {"A 'QUOTED' WORD", "A QUOTED WORD."},
        {"I'M HERE", "I'M HERE."},
        {"Items (p) and (q) and (r)", "Items (1) and (2) and (3)."},
        {"Drop DNW this word here", "Drop word here."},
        {"CAPS1 the start", "The start."},
        {"Ends with a colon:", "Ends with a colon:"},
        {"Double  blanks ,. here", "Double blanks . here."},
        {"Kept [brackets] go", "Kept brackets go."},
    };
    for (const Case& c : cases) EXPECT_EQ(one(c.text), c.built) << c.text;
}

// The number is the letter's place in the alphabet, so c gives 3 and z gives 26. A character below
// "a", such as a capital B, counts as 1, and a marker with no letter after it gains nothing but
// the closing stop.
TEST_F(DocumentBuildTest, LetteredItemsOfEditionsB1AndD2BecomeNumbers) {
    struct Case {
        const char* edition;
        const char* text;
        const char* built;
    };
    const Case cases[] = {
        // The marker stays for the layout: only its letter becomes a number.
        {"b1", "Item ```(a first and ```(c third", "Item ```(1. first and ```(3. third."},
        {"b1", "```(c) item", "```(3.) item."},
        {"d2", "```(z) last", "```(26.) last."},
        {"d2", "```(B below a counts as one", "```(1. below a counts as one."},
        {"d2", "A marker at the end ```(", "A marker at the end ```(."},
        {"zz", "Item ```(b kept elsewhere", "Item ```(b kept elsewhere."},
    };
    for (const Case& c : cases) {
        engine().session().CompanyCode = c.edition;
        // A new state for each case, because item counters live in it and would otherwise run on
        // into the next case.
        ParagraphBuild paragraph;
        EXPECT_EQ(ApplyFinishingRules(engine(), paragraph, c.text, "0"), c.built) << c.edition << " " << c.text;
    }
}

TEST_F(DocumentBuildTest, EditionFinishingRules) {
    struct Case {
        const char* edition;
        const char* product;
        const char* text;
        const char* built;
    };
    // In edition a5 a bare letter with a bracket becomes its number, up to n) as 14; "(a)", "o)"
    // and typed data between \x01 and \x02 stay. Between COMSTART and COMEND each joining "and"
    // but the last becomes a comma, so "A and B and C" reads "A, B and C", and an "and" left
    // hanging before COMEND goes. An "and" inside typed data joins nothing. Editions or products
    // without the rule keep the marker words.
    const Case cases[] = {
        {"a5", "wq", "Items a) one b) two n) last", "Items 1) one 2) two 14) last."},
        {"a5", "wq", "Kept (a) and o) here", "Kept (a) and o) here."},
        {"a5", "wq",
         "Typed \x01"
         "a) b)\x02 items",
         "Typed \x01"
         "a) b)\x02 items."},
        {"zz", "wq", "Items a) one", "Items a) one."},
        {"a5", "wq", "I give COMSTARTA and B and C COMEND to them", "I give A, B and C to them."},
        {"a5", "pa", "I give COMSTARTA and B and C and COMEND", "I give A, B and C."},
        {"a3", "ep", "I give COMSTARTA and B and C and COMEND", "I give COMSTARTA and B and C and COMEND."},
        {"a3", "wq", "I give COMSTARTA and B and C COMEND to them", "I give A, B and C to them."},
        {"b9", "wq", "I give COMSTARTA and B and C COMEND", "I give A, B and C."},
        {"a5", "wq", "I give COMSTART\x01Tom and Jerry\x02 and B COMEND", "I give \x01Tom and Jerry\x02 and B."},
        {"a5", "wq", "Once and and again", "Once and again."},
        {"a5", "wq",
         "To COMSTART{A}\x01Tom Lee\x02 and {B}\x01"
         "Ann\x02 and {C}\x01"
         "Bob\x02 COMEND.",
         "To {A}\x01Tom Lee\x02, {B}\x01"
         "Ann\x02 and {C}\x01"
         "Bob\x02."},
        {"zz", "wq", "I give COMSTARTA and B COMEND", "I give COMSTARTA and B COMEND."},
        {"a3", "ep", "Spaced . out ;", "Spaced. out;"},
        {"a3", "wq", "Spaced . out ;", "Spaced . out ;"},
    };
    for (const Case& c : cases) {
        // Both codes are set, since a rule may depend on the pair: a3 closes the blank before
        // punctuation for ep but not for wq.
        engine().session().CompanyCode = c.edition;
        engine().session().ProductCode = c.product;
        ParagraphBuild paragraph;
        EXPECT_EQ(ApplyFinishingRules(engine(), paragraph, c.text, "0"), c.built) << c.edition << " " << c.text;
    }
}

TEST_F(DocumentBuildTest, ItemMarkersNumberAndLetterFromParagraphToParagraph) {
    engine().session().CompanyCode = "a3";
    engine().session().ProductCode = "ep";
    // One state serves all the paragraphs, so their order is part of the test. \xBD counts numbers
    // and \xBC letters; a new number starts the letters again at a), and \xBE sends the numbers
    // back to 1 while staying in its own text.
    ParagraphBuild build;
    const std::pair<const char*, const char*> paragraphs[] = {
        {"\xBD First", "1) First."},   {"\xBC one", "a) one."},     {"\xBC two and \xBC", "b) two and b)."},
        {"\xBD Second", "2) Second."}, {"\xBC again", "a) again."}, {"\xBE restart", "\xBE restart."},
        {"\xBD Anew", "1) Anew."},
    };
    for (const auto& [text, built] : paragraphs)
        EXPECT_EQ(ApplyFinishingRules(engine(), build, text, "0"), built) << text;
    engine().session().ProductCode = "wq";
    EXPECT_EQ(ApplyFinishingRules(engine(), build, "\xBD kept", "0"), "\xBD kept.") << "edition a3's ep product only";
}

// Counting the keyword as the first part, FREETYPE and AUTO-INSERT give their fifth part and
// INSERT its fourth.
TEST_F(DocumentBuildTest, InlineFieldsGiveTheirValueAndShareTextsBecomeTables) {
    EXPECT_EQ(ResolveInlineFields("Pay [FREETYPE~a~b~c~five] now", "X"), "Pay five now");
    EXPECT_EQ(ResolveInlineFields("[INSERT~a~b~four~] and [AUTO-INSERT~a~b~c~d~e]", "X"), "four and d");
    EXPECT_EQ(ResolveInlineFields("[INSERT~a~b~four~", "X"), "[INSERT~a~b~four~") << "no \"]\": left";
    // The text is split at "&&" and each piece with a percentage becomes one entry of name,
    // percentage and remaining words. The comma in the name turns into a semicolon because commas
    // separate the parts of an entry. Ann has no remaining words and gets an empty last part; the
    // piece without a percentage is dropped.
    EXPECT_EQ(ResolveInlineFields("{SDBDB8}Smith, Tom 50% absolutely && Ann 50%&&no share", "SDBDB8"),
              "TABLEENTRY 50,\x01Smith; Tom\x02,10,\x01"
              "50%\x02,40,\x01"
              "absolutely\x02 && "
              "TABLEENTRY 50,\x01"
              "Ann\x02,10,\x01"
              "50%\x02,40,\x01\x02 && ");
    // Under another code the same kind of text is left alone.
    EXPECT_EQ(ResolveInlineFields("Tom 50%", "OTHER"), "Tom 50%");
}

// A switch that acts is taken out but the blanks around it stay, so removing three leaves four
// blanks in a row. Edition a2 obeys LANGOFF alone, and b3 obeys the switches for product e9 but
// not for wq.
TEST_F(DocumentBuildTest, LanguageSwitchesActInTheirEditions) {
    DocumentAssembly& document = engine().document();
    struct Case {
        const char* edition;
        const char* product;
        const char* built;
        bool off;
        int forced;
    };
    const Case cases[] = {
        {"a1", "wq", "Text    here", true, 1},
        {"a2", "wq", "Text  LANG2 LANG1 here", true, 0},
        {"b3", "e9", "Text    here", true, 1},
        {"b3", "wq", "Text LANGOFF LANG2 LANG1 here", false, 0},
        {"zz", "wq", "Text LANGOFF LANG2 LANG1 here", false, 0},
    };
    for (const Case& c : cases) {
        engine().session().CompanyCode = c.edition;
        engine().session().ProductCode = c.product;
        // Reset for each case, as an edition that ignores a switch leaves these fields untouched
        // and would show the values of the case before.
        document.DocumentTranslationOff = false;
        document.ForcedDocumentLanguage = 0;
        EXPECT_EQ(ApplyRulesBeforeReferences(engine(), "Text LANGOFF LANG2 LANG1 here"), c.built) << c.edition;
        EXPECT_EQ(document.DocumentTranslationOff, c.off) << c.edition;
        EXPECT_EQ(document.ForcedDocumentLanguage, c.forced) << c.edition;
    }
    // The forced language lasts to the end of the build.
    engine().session().CompanyCode = "a1";
    engine().session().ProductCode = "wq";
    EXPECT_EQ(one("LANG2 text"), "text.");
    EXPECT_EQ(document.ForcedDocumentLanguage, 0);
}

TEST_F(DocumentBuildTest, TheGenderWordListFollowsTheClientsGender) {
    // An entry holds the word to look for and its two alternatives, and ends with ">". The last
    // one has no end and must do no harm.
    const std::string words =
        "he\xBChe\xBCshe><his\xBChis\xBCher><broken\xBC"
        "entry";
    const std::string text = "He gave his house, to the heir and he.";
    EXPECT_EQ(ApplyGenderWordList(engine(), text, words), text) << "REP4 does not ask for it";
    answer("REP4", 0, "B");
    EXPECT_EQ(ApplyGenderWordList(engine(), text, words), text) << "the first alternative";
    answer("GENDER", 0, "B");
    // Whole words are matched in their exact case: "his" and the last "he" change, even with a
    // full stop behind, while "He", "the" and "heir" stay.
    EXPECT_EQ(ApplyGenderWordList(engine(), text, words), "He gave her house, to the heir and she.");
}

TEST_F(DocumentBuildTest, EditionE4TakesItsGenderWordsFromTheKnowledgeBasesList) {
    // The sources are UTF-8: "\xC2\xBC" is the quarter sign that separates the alternatives.
    UseProduct(engine(), "e4", "wq");
    answer("REP4", 0, "B");
    answer("GENDER", 0, "B");
    // The word list is applied here by the build itself, from the list member compiled beside the
    // precedent. The data file has to be named for edition e4, as the default name belongs to zz.
    buildMembers({{"e4.prc", "precedent WP1\n  text \"I give his house, to the heir\"\n"},
                  {"e4lists.lst", "list GENDERS 0 Gender words\n    his\xC2\xBChis\xC2\xBCher {NOTFOUND}\n"}},
                 "e4DATA.wqB");
    EXPECT_EQ(WithoutAnswerMarks(engine().document().tables().Row(1)[7]), "I give her house, to the heir.");
}

// Edition d5 always writes list answers in the document language: the list's own comma
// ("\xBC" in a stored list answer) is a comma in the document.
TEST_F(DocumentBuildTest, ListAnswersAreWrittenInTheDocumentLanguage) {
    answer("PICKED", 0,
           ">*Tea\xBC"
           "Coffee");
    UseProduct(engine(), "zz", "wq");
    EXPECT_EQ(one("Drinks $PICKED"),
              "Drinks {PICKED}Tea\xBC"
              "Coffee.");
    // The stored answer outlives the change of edition; the paragraph is compiled again into a
    // data file for d5.
    UseProduct(engine(), "d5", "wq");
    EXPECT_EQ(one("Drinks $PICKED"), "Drinks {PICKED}Tea,Coffee.");
}

// Outside such a pass the marker cuts the text short. Here it turns into a "&& COMMENTARY" part,
// with the full stop placed before it; a "&&" already there is not doubled, and a colon again
// takes no stop.
TEST_F(DocumentBuildTest, WithCommentaryShownTheTextEndsBeforeItsCommentary) {
    engine().layout().PrintPass = 1;  // a print pass with the commentary embedded
    EXPECT_EQ(one("Before &&[COMMENTARY] the note"), "Before. && COMMENTARY the note.");
    EXPECT_EQ(one("Ends: [COMMENTARY] the note"), "Ends: && COMMENTARY the note.");
}

TEST_F(DocumentBuildTest, ClientNamesAreEmphasisedByEdition) {
    answer("INW", 0, ">*John Smith");
    // Two linked precedents give two rows, so the first mention can be told from a later one.
    const std::string source =
        "precedent WP1\n  next WP2\n  text \"I $INW of\"\nprecedent WP2\n  text \"and $INW again\"\n";
    UseProduct(engine(), "a8", "wq");
    EXPECT_EQ(build(source),
              (std::vector<std::string>{"I BLDUPR{INW}John BLDUPR{INW}Smith of.", "and {INW}John {INW}Smith again."}))
        << "the heading's mention only";
    UseProduct(engine(), "zz", "wq");
    EXPECT_EQ(build(source)[0], "I {INW}John {INW}Smith of.");
    // The alias's "otherwise known as" is not emphasised; the alias is.
    answer("IN27A", 0, ">*Jack");
    // The builds above ran without an alias answer; from here on b5 adds it to the first mention.
    UseProduct(engine(), "b5", "wq");
    EXPECT_EQ(build(source)[0], "I BLD{INW}John BLD{INW}Smith {INW}otherwise {INW}known {INW}as BLD{INW}Jack of.");
    // Later mentions by the first name; the print style of the edition prints them untagged.
    EXPECT_EQ(build(source)[1], "and {INW}John again.");
    engine().printing().PrintStyle = true;
    EXPECT_EQ(build(source)[1], "and John again.");
}

TEST_F(DocumentBuildTest, AnAtReferenceKeepsTheWordsOfItsValueTogether) {
    answer("GNAMES", 0, ">*Mary Ann");
    // The underscore makes the value one word, so it carries one tag instead of two.
    EXPECT_EQ(one("Named $@GNAMES here"), "Named {GNAMES}Mary_Ann here.");
    UseProduct(engine(), "a9", "wq");
    EXPECT_EQ(one("Named $@GNAMES here"), "Named UPR{@GNAMES}Mary_Ann here.")
        << "emphasised: the store joins the words";
}

// The words before a person's first mention are remembered and later replace "the said": "my
// friend" comes back for FRIEND. EXEC was first named with no description, so "the said" simply
// goes.
TEST_F(DocumentBuildTest, TheSaidTakesTheDescriptionOfTheFirstMention) {
    answer("FRIEND", 0, ">*Tom Jones");
    answer("OTHER", 0, ">*Ann Lee");
    answer("EXEC", 0, ">*Bob Hill");
    answer("EXB", 0, ">*Sue Ray");
    engine().systemOptions().FirstNamesAllowed = false;
    const std::string source =
        "precedent WP1\n  next WP2\n  text \"I give my watch to my friend $FRIEND\"\n"
        "precedent WP2\n  next WP3\n  text \"and the said $FRIEND shall\"\n"
        "precedent WP3\n  next WP4\n  text \"to the said $OTHER\"\n"
        "precedent WP4\n  next WP5\n  text \"I appoint $EXEC and my executors $EXB\"\n"
        "precedent WP5\n  text \"the said $EXEC and the said $EXB act\"\n";
    std::vector<std::string> rows = build(source);
    // A fatal check, because the lines below index up to the fifth row and would read outside the
    // vector if rows were missing.
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1], "and my friend {FRIEND}Tom {FRIEND}Jones shall.");
    EXPECT_EQ(rows[2], "to the said {OTHER}Ann {OTHER}Lee.") << "never mentioned, not a child";
    EXPECT_EQ(rows[4], "{EXEC}Bob {EXEC}Hill and the said {EXB}Sue {EXB}Ray act.")
        << "no description before the first; the executors keep \"the said\"";
    // The same source is built again, so the option alone accounts for the shorter name.
    engine().systemOptions().FirstNamesAllowed = true;
    rows = build(source);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1], "and my friend {FRIEND}Tom shall.") << "the first name alone";
}

// The match is made on the name, not on the answer code: EXEC equals the wife's answer and TRUSTEE
// the husband's, and each keeps its own code in the tags.
TEST_F(DocumentBuildTest, TheSaidWifeOrHusbandTakesTheSpouseWord) {
    answer("INW", 0, ">*Jane Smith");
    answer("INH", 0, ">*John Smith");
    answer("EXEC", 0, ">*jane smith");
    answer("TRUSTEE", 0, ">*John Smith");
    // This code already fills eight characters and is stored without an instance, so it does not
    // go through the helper that appends one.
    storeAnswer("ANSIN24F", "B");  // the status letters are read whole
    engine().systemOptions().FirstNamesAllowed = false;
    const std::vector<std::string> rows = build(
        "precedent WP1\n  next WP2\n  text \"I appoint $EXEC with $TRUSTEE\"\n"
        "precedent WP2\n  text \"and the said $EXEC and the said $TRUSTEE shall\"\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], "and my wife {EXEC}jane {EXEC}smith and my intended husband {TRUSTEE}John {TRUSTEE}Smith shall.")
        << "the wife's name in any case; the husband's worded by his status answer";
}

// The bracketed birth date stands at the first mention and is left out in the next paragraph.
TEST_F(DocumentBuildTest, EditionA1NamesAPersonsBirthDateOnce) {
    answer("KID", 0, ">*Amy Lee (born 1/1/2000)");
    UseProduct(engine(), "a1", "wq");
    const std::vector<std::string> rows = build(
        "precedent WP1\n  next WP2\n  text \"I $KID\"\n"
        "precedent WP2\n  text \"to $KID\"\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "I {KID}Amy {KID}Lee {KID}(born {KID}1/1/2000).");
    EXPECT_EQ(rows[1], "to {KID}Amy {KID}Lee.");
}

TEST_F(DocumentBuildTest, ATypedAnswerIsDataNotMarkUp) {
    // The value is full of words that would act as mark-up in a precedent's text. DNW, BLD and &&
    // must come out as typed, and the blank left before the dropped marks goes too.
    answer("WISH", 0, ">*calc( 1 + 1 ) DNW BLD x && y \x01\x7F");
    // Holding "BLD", the value goes in without tags; CAPS1 before it still acts.
    EXPECT_EQ(one("I wish CAPS1 $WISH"), "I wish Calc( 1 + 1 ) DNW BLD x && y.");
    const std::string row = engine().document().tables().Row(1)[7];
    EXPECT_NE(row.find("\x01"
                       "Calc( 1 + 1 ) DNW BLD x && y\x02"),
              std::string::npos)
        << "one typed span";
    EXPECT_EQ(row.find('\x7F'), std::string::npos) << "the answer's own marks and deletes are dropped";
}

// Includes nest: WP1 takes in WP8, which takes in WP9, whose own swap has been made by then.
// MARRIED is B, so both conditions hold and both swaps happen. The missing WPX is cut from the
// text and reported once, without stopping the build.
TEST_F(DocumentBuildTest, IncludesAndConditionBlocks) {
    answer("MARRIED", 0, "B");
    const std::vector<std::string> rows = build(
        "precedent WP1\n  next WP2\n  text \"Start [INCLUDE WP8] end\"\n"
        "precedent WP2\n  next WP3\n  text \"I give my estate to [my spouse]\"\n"
        "  when * MARRIED N A\n  swap \"my spouse\" \"my children\"\n"
        "precedent WP3\n  text \"[INCLUDE WPX] stays\"\n"
        "precedent WP8\n  next WP8\n  number 0 -\n  text \"middle [INCLUDE WP9]\"\n"
        "precedent WP9\n  number 0 -\n  text \"inner [one]\"\n  when * MARRIED = B\n  swap one two\n");
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(rows[0], "Start middle inner two end.");
    EXPECT_EQ(rows[1], "I give my estate to my children.");
    EXPECT_EQ(rows[2], "stays.");
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_NE(ui().shown[0].prompt.find("Missing Precedent Requested 'WPX'"), std::string::npos);
}

TEST_F(DocumentBuildTest, BadSubstitutionLinesAndRecordsAreReportedAndTheBuildGoesOn) {
    const std::vector<std::string> rows = build(
        "precedent WP1\n  next WP2\n  text \"One [a]\"\n  when * X = \"\\\"\\\"\"\n  swap \"a\" \"b\"\n"
        "precedent WP2\n  text \"Two\"\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "One b.");
    // A substitution line without "]".
    buildMembers({{"zzpidx1.rec", "n3 0 pad 8 \"WP1\" n3 0"},
                  {"zzpidx2.rec", "n3 0 pad 8 \"\" \"0 ^ \" n3 30"},
                  {"zzpcond.bin", ""},
                  {"zzpdat.rec", "n3 3 \"One\" n3 24 \"*X       =\\\"\\\"    }[a,b\\r\\n\""}});
    // Fatal, since back() on an empty list is undefined.
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_NE(ui().shown.back().prompt.find("End bracket not found in substitution\r\nfor precedent ref:WP1"),
              std::string::npos)
        << ui().shown.back().prompt;
    // The faulty line is passed over and the paragraph keeps its text.
    EXPECT_EQ(WithoutAnswerMarks(engine().document().tables().Row(1)[7]), "One.");
}

// The row of a text "-" still counts, so later rows would keep their numbers. Its finished text is
// empty, while the build row records the "-".
TEST_F(DocumentBuildTest, ALeftOutParagraphLeavesAnEmptyRowAndTheBuildEndsAtTheLastEntry) {
    const std::vector<std::string> rows = build(
        "precedent WP1\n  next WP2\n  text \"One\"\n"
        "precedent WP2\n  text \"-\"\n");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0], "One.");
    EXPECT_EQ(rows[1], "");
    EXPECT_EQ(engine().document().tables().BuildRow(2)[6], "-");
    // The length is given because the key holds two null characters, at which a plain literal
    // would end: eight for the padded code, the two nulls and a blank make 11.
    EXPECT_EQ(engine().document().tables().Row(1)[1], std::string("WP1     \0\0 ", 11));
    EXPECT_EQ(engine().document().tables().Row(1)[8], "Start");
}

TEST_F(DocumentBuildTest, AShortRecordIsReportedAndUsedAsFarAsItGoes) {
    // The data record announces 40 characters of text but holds the five of "Short".
    buildMembers({{"zzpidx1.rec", "n3 0 pad 8 \"WP1\" n3 0"},
                  {"zzpidx2.rec", "n3 0 pad 8 \"\" \"0 ^ \" n3 9"},
                  {"zzpcond.bin", ""},
                  {"zzpdat.rec", "n3 40 \"Short\" n3 0"}});
    ASSERT_FALSE(ui().shown.empty());
    EXPECT_NE(ui().shown.front().prompt.find("shorter than the lengths it gives"), std::string::npos);
    // Just the start is compared, as the row may hold more after the word.
    EXPECT_TRUE(engine().document().tables().Row(1)[7].starts_with("Short")) << "the build goes on";
}

TEST_F(DocumentBuildTest, KeptEditsThatLostTheirPlaceAreSummarisedForReview) {
    build("precedent WP1\n  text \"One\"\n");
    DocumentTables& tables = engine().document().tables();
    // Row 2 is made by hand as a paragraph edited by the user: its key, the text as first built
    // and the edited text. UE9 is not in the compiled source, so the next build finds no place for
    // it.
    tables.Row(2) = {};
    tables.Row(2)[1] = std::string("UE9     \0\0 ", 11);
    tables.Row(2)[2] = "Nine.";
    tables.Row(2)[7] = "Nine as edited.";
    // The count has to be one past the added row, or the build would not see it.
    tables.ParagraphCount = 3;
    engine().session().PendingAction = "CreateandKeep";
    // Drops whatever the first build showed, so that the summary is the one message counted below.
    ui().shown.clear();
    // Called directly, not through the helper, so the tables prepared above go straight into the
    // build.
    BuildDocument(engine());
    ASSERT_EQ(ui().shown.size(), 1u);
    EXPECT_EQ(ui().shown[0].title, "Review Details");
    EXPECT_EQ(ui().shown[0].prompt,
              "This document has the following review items:\r\n\r\n01 User Edited Paragraph(s) "
              "for Review\r\n\r\nNOTE: Redundant review items may be deleted if required");
    // The edit that found no place stays in its row with its text unchanged.
    EXPECT_EQ(tables.Row(2)[7], "Nine as edited.");
}

}  // namespace
}  // namespace torvaline::testing
