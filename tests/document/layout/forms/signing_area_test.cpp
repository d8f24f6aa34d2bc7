/*
 * Checks which kind of signing block a page gets and how many lines at its foot are kept free for
 * it. The tests choose an edition and product, load the pages-signed option from comp.ini, adjust
 * the layout and then call SetSigningAreaSize, which leaves its result in SigningBlockKind,
 * FootReserveLines and FootReserveFixed. A commentary mode, a print pass or a form overlay can
 * take the place of the standard choice.
 */
#include <gtest/gtest.h>

#include "document/layout/commentary.h"
#include "document/layout/page_furniture_fixture.h"
#include "questionnaire/flow/cross_reference.h"

namespace torvaline {
namespace {

// Reports commentary mode 2, under which no signing space is reserved.
class CommentaryOnly : public LayoutExtensions {
public:
    int GetCommentaryMode(DocumentLayout&) override { return 2; }
};

class SigningAreaTest : public testing::PageFurnitureTest {
protected:
    void pagesSigned(const std::string& value) {
        // The option is read from the file, so the file is rewritten and loaded again for each
        // value.
        writeFile("comp.ini", "[System Parameters]\r\n<0,0>Will Pages Signed=" + value + "\r\n");
        engine().crossReference().AccessCrossReference(2, "comp.ini");
    }
};

TEST_F(SigningAreaTest, TheReservationFollowsEditionProductAndSigning) {
    struct Case {
        const char* name;
        const char* edition;
        const char* product;
        const char* signedOption;
        const char* profile;
        std::vector<std::pair<std::string, std::string>> answers;
        int kind;
        int lines;
    };
    // Related cases show which field decides. The same a2 answers reserve 14 lines for wq and 1
    // for tq; zz with One reserves 4 on WP1 and none on WP201; b1 and d2 share kind 3 but take 14
    // and 7. Profiles are padded to eight characters.
    const Case cases[] = {
        {"a2 will with a certificate", "a2", "wq", "One", "WP1     ", {{"CERT2", "A"}}, 19, 14},
        {"a2 trust product", "a2", "tq", "One", "WP1     ", {{"CERT2", "A"}}, 19, 1},
        {"One with another profile", "zz", "wq", "One", "WP201   ", {}, 0, 0},
        {"One with the sample's profile", "zz", "wq", "One", "WP1     ", {}, 1, 4},
        {"b1 joint, Three, commissioner", "b1", "wq", "Three", "WP1     ", {{"JOINT1", "B"}, {"ANSIN64", "B"}}, 3, 14},
        {"d2 joint, Three, commissioner", "d2", "wq", "Three", "WP1     ", {{"JOINT1", "B"}, {"ANSIN64", "B"}}, 3, 7},
        {"b2 will on WP1", "b2", "wq", "One", "WP1     ", {}, 28, 5},
        {"Two", "zz", "wq", "Two", "WP1     ", {}, 2, 4},
        {"Ruled", "zz", "wq", "Ruled", "WP1     ", {}, 4, 7},
        {"a3 register", "a3", "ep", "One", "WP1     ", {}, 29, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        edition(c.edition, c.product);
        pagesSigned(c.signedOption);
        layout().PrinterProfile = c.profile;
        answers(c.answers);
        SetSigningAreaSize(layout());
        EXPECT_EQ(layout().SigningBlockKind, c.kind);
        EXPECT_EQ(layout().FootReserveLines, c.lines);
        EXPECT_EQ(layout().FootReserveFixed, 0);
    }
}

TEST_F(SigningAreaTest, CommentaryOnlyReservesNothing) {
    edition("b1", "wq");
    pagesSigned("Three");
    layout().SetExtensions(std::make_unique<CommentaryOnly>());
    SetSigningAreaSize(engine());
    EXPECT_EQ(layout().SigningBlockKind, 0);
    EXPECT_EQ(layout().FootReserveLines, 0);
    // With the extension gone, the print pass alone has to keep the reservation at 0.
    layout().SetExtensions(nullptr);
    layout().PrintPass = 2;
    SetSigningAreaSize(layout());
    EXPECT_EQ(layout().FootReserveLines, 0) << "the commentary print pass";
}

TEST_F(SigningAreaTest, AnEditionRuleFixesTheReservationForAPrintedForm) {
    edition("c5", "co");
    pagesSigned("One");
    layout().FormOverlayName = "TERMS";
    // This 7 is a mark set beforehand. The standard rules would write a kind of their own over it,
    // so finding it unchanged shows that they did not run.
    layout().SigningBlockKind = 7;
    SetSigningAreaSize(layout());
    EXPECT_EQ(layout().FootReserveLines, 3);
    EXPECT_EQ(layout().FootReserveFixed, 1);
    EXPECT_EQ(layout().SigningBlockKind, 7) << "the standard rules are skipped";
}

}  // namespace
}  // namespace torvaline
