/*
 * Checks the signing block and the certificate text that BuildAttestationClause makes from the
 * stored answers. Each call to clause() works from the answers, edition and product of that
 * moment, so a test can change one of them and look again. Later steps in a test therefore build
 * on the answers written before them. Whole texts are compared where the layout matters, and
 * fragments are searched for where only a title or a wording does.
 */
#include "store/parties/attestation_clause.h"

#include "store/names_fixture.h"

namespace torvaline::testing {
namespace {

class AttestationClauseTest : public NamesTest {
protected:
    void SetUp() override {
        NamesTest::SetUp();
        edition("zz", "wq");
    }
    std::string clause() { return BuildAttestationClause(engine()); }
    static std::string dots() { return std::string(58, '.'); }
};

TEST_F(AttestationClauseTest, SingleWillHasTheTestatorBesideTheFirstWitnessOnly) {
    write("ANSIN11", "A");
    const std::string tab = "TAB(4600) ";
    // The blanks around each "&&" are part of the expected text. The second witness row has
    // nothing in its right-hand column, which is why the title appears once.
    const std::string rows = dots() + " " + tab + dots() + " && " + "Witness " + tab + "Testator && " + "  && " +
                             dots() + "  && " + "Witness  && " + "  && " + " ";
    EXPECT_EQ(clause(), " && && " + rows);
    write("ANSIN11", "B");
    EXPECT_NE(clause().find("TAB(4600) Testatrix && "), std::string::npos);
}

TEST_F(AttestationClauseTest, JointTitlesFollowTheCouplesAnswers) {
    write("JOINT1", "B");
    write("ANSIN11", "B");
    write("SSEX", "B");
    EXPECT_NE(clause().find("Witness TAB(4600) 1st_Testator && "), std::string::npos);
    EXPECT_NE(clause().find("Witness TAB(4600) 2nd_Testator && "), std::string::npos);
    write("ANSIN52", "B");
    // The answers that gave 1st_Testator are all still in place, so the new title shows that the
    // later rule overrides the earlier one.
    EXPECT_NE(clause().find("Witness TAB(4600) 1st_Testatrix && "), std::string::npos) << "rule 5 comes after rule 4";
    // Emptying both answers takes the ordinals away. JOINT1 still makes the will a joint one, so
    // two titles remain, now told apart by their forms alone.
    write("SSEX", "");
    write("ANSIN52", "");
    write("ANSIN11", "A");
    EXPECT_NE(clause().find("TAB(4600) Testator && "), std::string::npos);
    EXPECT_NE(clause().find("TAB(4600) Testatrix && "), std::string::npos);
}

TEST_F(AttestationClauseTest, CertificateForOneTestatorBySignMark) {
    write("ANSIN11", "A");
    write("ANSIN7A", "A");
    const std::string text = clause();
    // A clause without a certificate begins with two separators before the dots; this one has a
    // single separator.
    EXPECT_TRUE(text.starts_with(" && " + dots()));
    EXPECT_NE(text.find("TAB(00) I ____________________________________________________________ certify that I have "
                        "satisfied myself as to the identity of the Testator and that this Will which has been read "
                        "over to him and signed by him, by the making of his mark, is his Will.&& &&TAB(4600) "),
              std::string::npos);
    EXPECT_TRUE(text.ends_with(dots() + " && TAB(4600) Commissioner_of_Oaths_"));
}

TEST_F(AttestationClauseTest, CodicilInAfrikaansAndOtherProductsKeepTheFrame) {
    // ANSIN11 chooses the female words (haar), AIN1H the Afrikaans text and the product code the
    // word Kodisil.
    write("ANSIN11", "B");
    write("CERT2", "A");
    write("AIN1H", "B");
    edition("zz", "cq");
    EXPECT_NE(clause().find(" en dat hierdie Kodisil wat aan haar voorgelees is en deur haar onderteken is by wyse van "
                            "die maak van haar merk, haar Kodisil is.&& "),
              std::string::npos);
    edition("zz", "pa");
    // The certificate normally stands between "TAB(00) " and "&& &&TAB(4600) "; with no text the
    // two meet.
    EXPECT_NE(clause().find("TAB(00) && &&TAB(4600) "), std::string::npos) << "no certificate text, the frame stays";
}

TEST_F(AttestationClauseTest, JointCertificateNamesBothTestators) {
    write("JOINT2", "C");
    write("ANSIN11", "A");
    write("CERT2", "C");
    EXPECT_NE(clause().find("identity of the Testator and the Testatrix and that this Will which has been read over to "
                            "them and signed by them, by the making of their mark, is their joint Will."),
              std::string::npos);
    // Unlike the certificate for one testator, which has no text in product pa, the joint one
    // falls back to the codicil wording.
    edition("zz", "pa");
    EXPECT_NE(clause().find("is their joint Codicil."), std::string::npos) << "any product but the will";
    edition("zz", "wq");
    write("AIN1H", "B");
    // The search is exact, so the two blanks after "is" belong to the expected text.
    EXPECT_NE(clause().find("aan hulle voorgelees is  en deur hulle onderteken is"), std::string::npos);
}

TEST_F(AttestationClauseTest, SecondTestatorsCertificateUsesTheFemaleForms) {
    write("JOINT1", "B");
    // This is the answer that gives a single will its male title, so the female forms below must
    // come from the second testator's side.
    write("ANSIN11", "A");
    write("CERT2", "B");
    write("ANSIN24", "B");
    EXPECT_NE(clause().find("identity of the Testatrix and that this Will which has been read over to her"),
              std::string::npos);
}

TEST_F(AttestationClauseTest, EditionA1CertifiesByTheSigningCase) {
    edition("a1", "wq");
    write("ANSIN11", "A");
    write("GNAMES", ">*john");  // edition a1 keeps the client's name in two parts
    write("SURNAME", ">*smith");
    // Edition a1 opens with this heading where the other editions go straight to the dotted rows.
    const std::string heading = " && && UDLAS_WITNESSES: && ";
    EXPECT_TRUE(clause().starts_with(heading)) << "no certificate";
    EXPECT_EQ(clause().find("SIGNED AT"), std::string::npos);
    EXPECT_NE(clause().find(" TAB(6000) " + dots() + " && "), std::string::npos);

    // These three answers bring in the certificate. The name is stored in lower case in two cells,
    // and the text joins them in capitals as JOHN SMITH.
    write("ANSIN7A", "B");
    write("CA11A", "A");
    write("CA15", "B");
    const std::string text = clause();
    EXPECT_NE(
        text.find("executed by JOHN SMITH, (a person physically unable to sign this Will and of whose identity I "
                  "have satisfied myself), in the presence of the abovesigned witnesses and that the Will so signed "
                  "by the making of his mark is the Will of the said JOHN SMITH."),
        std::string::npos)
        << "the later rule makes the case 6";
    EXPECT_NE(text.find("I (full names) " + std::string(17, '\x85') + " in my capacity"), std::string::npos);
    EXPECT_TRUE(text.ends_with("&& RGTCOMMISSIONER_OF_OATHS&& "));
    write("AIN1H", "B");
    EXPECT_TRUE(clause().ends_with("&& RGTKOMMISSARIS_VAN_EDE&& "));
}

TEST_F(AttestationClauseTest, SigningTextIsTheClauseInTheSalutationEditions) {
    write("ANSIN11", "A");
    write("SIGNTEXT", ">*stored");
    EXPECT_EQ(look("SIGNTEXT"), ">*stored");
    edition("c9", "wq");
    // The stored answer is still there, so the lookup shows that the computed clause wins in
    // edition c9.
    EXPECT_EQ(look("SIGNTEXT"), clause()) << "computed, never the stored answer";
}

}  // namespace
}  // namespace torvaline::testing
