// The sample edition's will for each kind of client, answered on the real main window as a
// will writer answers it (clicks, typed answers, the share window), then written as a PDF and
// read back with pdftotext: each will holds the clauses its client asked for, worded from
// the answers, and nothing its client does not have.
#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <sstream>

#include "document/imaging/document_pdf.h"
#include "ui/desktop_road.h"

namespace torvaline {
namespace {

using Answers = std::vector<std::pair<std::string, std::string>>;

struct ClientWill {
    const char* kind;
    Answers answers;
    std::vector<std::string> reads;  // phrases the will must hold, in this order
    std::vector<std::string> lacks;  // phrases it must not hold
    // A partner's mirror will: the answers above saved, then the second person generated
    // from them, whose interview holds these answers (the partner's own words) when printed.
    bool mirrored = false;
    Answers partnerHolds = {};
};

// What no finished will may print: an unanswered mark, a line of mark-up, the engine's date
// of the file in words, or a clause for a choice the client did not make.
const std::vector<std::string> NoWillReads = {"?........?", "TAB(", "BLD", "<<", "Two Thousand", "$"};

// The answers given in that order, then the others.
Answers Then(Answers given, const Answers& others) {
    given.insert(given.end(), others.begin(), others.end());
    return given;
}

// A married man and his wife, as he answers for them both.
const Answers EvansHusband = {
    {"CL11", "A"},
    {"CL1T", "Mr"},
    {"CL12", "Richard Owen Evans"},
    {"CL13", "Richard Owen"},
    {"CL14", "Evans"},
    {"CL15", "21/08/1961"},
    {"CL16", "7 Castle Street"},
    {"CL16T", "Conwy"},
    {"CL16P", "LL32 8AY"},
    {"CL17", "A"},
    {"MS24", "B"},
    {"MS22", "Carys Ann Evans"},
    {"MS23", "Evans"},
    {"MS25", "30/11/1963"},
};

// The couple's residue, each to the other, and the signing of their wills.
const Answers EvansCoupleResidueAndSigning = {
    {"RE60", "A"}, {"FU70", "C"}, {"SG80", "12/04/2027"}, {"SG81", "Alan Green"}, {"SG82", "Beth White"},
};

// A married couple's mirror wills: the husband answers his, and his wife's is generated
// from it, each leaving everything to the other and then to their daughter.
const Answers EvansCouple = Then(Then(EvansHusband,
                                      {
                                          {"CH30", "B"},
                                          {"CH31", "Elin Mair Evans"},
                                          {"CH32", "B"},
                                          {"CH33", "03/06/1994"},
                                          {"CH34", "A"},
                                          {"EX40", "A"},
                                          {"GF90", "A"},
                                      }),
                                 EvansCoupleResidueAndSigning);

// A divorced man without children, who gives the first of two gifts to his niece, his
// executor, and the residue to her as well.
const Answers WardsFirstGift = {
    {"CL11", "A"},
    {"CL1T", "Mr"},
    {"CL12", "James Ward"},
    {"CL13", "James"},
    {"CL14", "Ward"},
    {"CL15", "01/01/1970"},
    {"CL16", "9 Mill Road"},
    {"CL16T", "Ashford"},
    {"CL16P", "TN23 1AB"},
    {"CL17", "A"},
    {"MS24", "D"},
    {"CH30", "A"},
    {"EX40", "C"},
    {"EX41", "Lucy Green"},
    {"EX42", "Niece"},
    {"EX43", "2 Low Road|Leeds|LS1 1AA"},
    {"GF90", "B"},
    {"GF91", "Lucy Green"},
    {"GF92", "Niece"},
    {"GF93", "C"},
    {"GF94", "my half share in 9 Mill Road Ashford"},
    {"GF95", "%100"},
    {"GF96", "B"},
};
const Answers WardsResidueAndSigning = {
    {"GF96", "A"}, {"RE60", "C"},          {"RE61", "Lucy Green"}, {"RE62", "%100"},       {"RE63", "A"},
    {"FU70", "C"}, {"SG80", "20/03/2027"}, {"SG81", "Alan Green"}, {"SG82", "Beth White"},
};

// A married couple without children whose mirror wills share a gift between two friends.
const Answers EvansCoupleWithASharedGift = Then(Then(EvansHusband,
                                                     {
                                                         {"CH30", "A"},
                                                         {"EX40", "A"},
                                                         {"GF90", "B"},
                                                         {"GF91", "Owen Pritchard"},
                                                         {"GF92", "Friend"},
                                                         {"GF93", "B"},
                                                         {"GF94", "my paintings"},
                                                         {"GF95", "%50"},
                                                         {"GF97", "B"},
                                                         {"GF98", "%50"},
                                                         {"GF99", "Nia Pritchard"},
                                                         {"GF97", "A"},
                                                         {"GF96", "A"},
                                                     }),
                                                EvansCoupleResidueAndSigning);

// The same client's first gift shared with his nephew, then three more gifts: one shared by
// three, one by two and a whole one, so that each gift clause's turn has its shares.
const Answers WardsSharedGifts = {
    {"GF95", "%50"},         {"GF97", "B"},
    {"GF98", "%50"},         {"GF99", "Tom Green"},
    {"GF97", "A"},           {"GF96", "B"},
    {"GF91", "Zoë O'Neill"}, {"GF92", "Niece"},
    {"GF93", "A"},           {"GF94", "the sum of 9000 pounds"},
    {"GF95", "%50"},         {"GF97", "B"},
    {"GF98", "%30"},         {"GF99", "Ann Lee"},
    {"GF97", "B"},           {"GF98", "%20"},
    {"GF99", "Carl Jones"},  {"GF97", "A"},
    {"GF96", "B"},           {"GF91", "Tom Green"},
    {"GF92", "Nephew"},      {"GF93", "B"},
    {"GF94", "my books"},    {"GF95", "%25"},
    {"GF97", "B"},           {"GF98", "%75"},
    {"GF99", "Lucy Green"},  {"GF96", "B"},
    {"GF91", "Ann Lee"},     {"GF92", "Friend"},
    {"GF93", "B"},           {"GF94", "my gold watch"},
    {"GF95", "%100"},
};

const ClientWill Clients[] = {
    {"Single",
     {
         {"CL11", "A"},
         {"CL1T", "Mr"},
         {"CL12", "Thomas Edward Hill"},
         {"CL13", "Thomas Edward"},
         {"CL14", "Hill"},
         {"CL15", "04/07/1980"},
         {"CL16", "Flat 12, The Old Rectory, Long Lane by the Church"},
         {"CL16T", "Sampleton"},
         {"CL16P", "SA1 2BC"},
         {"CL17", "A"},
         {"MS24", "A"},
         {"CH30", "A"},
         {"EX40", "C"},
         {"EX41", "Paul Richard Hill"},
         {"EX42", "Brother"},
         {"EX43", "3 Park Row|Bath|BA1 1AA"},
         {"EX44", "Sara Jane Hill"},
         {"EX45", "Sister"},
         {"GF90", "A"},
         {"RE60", "C"},
         {"RE61", "Paul Richard Hill"},
         {"RE62", "%50"},
         {"RE64", "Sara Jane Hill"},
         {"RE65", "%50"},
         {"RE63", "B"},
         {"FU70", "C"},
         {"SG81", "Alan Green"},
         {"SG82", "Beth White"},
     },
     {
         "THIS IS THE LAST WILL AND TESTAMENT",
         "of Thomas Edward Hill of Flat 12, The Old Rectory, Long Lane by the Church Sampleton SA1 2BC.",
         "1. Revocation",
         "2. Executors I APPOINT Paul Richard Hill of 3 Park Row Bath BA1 1AA and Sara Jane Hill to be the "
         "executors of this my will.",
         "3. Residue I GIVE the residue of my estate to Paul Richard Hill as to 50% and Sara Jane Hill as to 50",
         "If either of them dies before me the share of that person shall pass to the other of them.",
         "4. Survivorship",
         "IN WITNESS whereof I have signed this my will on the ........ day of .................... 20.... and",
         "SIGNED by Thomas Edward Hill as the last will",
         "........................................ Signature of the testator",
         "Alan Green",
         "Beth White",
     },
     {"Children", "Guardians", "Gifts", "Funeral", "my children", "my wife", "I WISH", "sole executor"}},

    {"MarriedWithTwoChildren",
     Then(EvansHusband,
          {
              {"CH30", "B"},
              {"CH31", "Rhys David Evans"},
              {"CH32", "A"},
              {"CH33", "14/02/1991"},
              {"CH34", "B"},
              {"CH31", "Megan Lois Evans"},
              {"CH32", "B"},
              {"CH33", "09/10/1999"},
              {"CH34", "A"},
              {"EX40", "B"},
              {"EX41", "Carys Ann Evans"},
              {"EX42", "Spouse"},
              {"EX43", "7 Castle Street|Conwy|LL32 8AY"},
              {"EX44", "Owen Pritchard"},
              {"EX45", "Friend"},
              {"GF90", "B"},
              {"GF91", "Rhys David Evans"},
              {"GF92", "Son"},
              {"GF93", "B"},
              {"GF94", "my gold watch"},
              {"GF95", "%100"},
              {"GF96", "A"},
              {"RE60", "A"},
              {"FU70", "B"},
              {"FU71", "A simple service without flowers"},
              {"SG80", "01/02/2027"},
              {"SG81", "Alan Green"},
              {"SG82", "Beth White"},
          }),
     {
         "of Richard Owen Evans of 7 Castle Street Conwy LL32 8AY.",
         "2. Children I DECLARE that I have the following children:",
         "2.1 Rhys David Evans (born on 14/02/1991).",
         "2.2 Megan Lois Evans (born on 09/10/1999).",
         "3. Executors I APPOINT my wife Carys Ann Evans and Owen Pritchard to be the executors of this my will.",
         "4. Gifts I GIVE my gold watch to Rhys David Evans absolutely.",
         "5. Residue I GIVE the residue of my estate to my wife Carys Ann Evans absolutely but if my wife does "
         "not survive me to such of my children as survive me and if more than one in equal shares.",
         "6. Funeral I WISH my body to be cremated and my further wishes for my funeral are these: A simple "
         "service without flowers.",
         "7. Survivorship",
         "IN WITNESS whereof I have signed this my will on 1st February, 2027 and have signed each page",
         "SIGNED by Richard Owen Evans as the last will",
         "........................................ Signature of the testator",
     },
     {"sole executor", "Guardians", "buried", "........ day of"}},

    {"WidowedWithThreeChildrenAndAGuardian",
     {
         {"CL11", "B"},
         {"CL1T", "Mrs"},
         {"CL12", "Margaret Rose Taylor"},
         {"CL13", "Margaret Rose"},
         {"CL14", "Taylor"},
         {"CL15", "09/09/1975"},
         {"CL16", "4 Quay Street"},
         {"CL16T", "Whitby"},
         {"CL16P", "YO21 1AB"},
         {"CL17", "A"},
         {"MS24", "E"},
         {"CH30", "B"},
         {"CH31", "David Taylor"},
         {"CH32", "A"},
         {"CH33", "03/03/1998"},
         {"CH34", "B"},
         {"CH31", "Emma Taylor"},
         {"CH32", "B"},
         {"CH33", "04/04/2001"},
         {"CH34", "B"},
         {"CH31", "Lily Taylor"},
         {"CH32", "B"},
         {"CH33", "05/05/2016"},
         {"CH34", "A"},
         {"GU50", "A"},
         {"GU51", "Helen Clark"},
         {"GU52", "Sister"},
         {"GU53", "8 Church Lane|York|YO1 7HH"},
         {"EX40", "C"},
         {"EX41", "Helen Clark"},
         {"EX42", "Sister"},
         {"EX43", "8 Church Lane|York|YO1 7HH"},
         {"EX44", "David Taylor"},
         {"EX45", "Son"},
         {"GF90", "A"},
         {"RE60", "B"},
         {"FU70", "A"},
         {"FU71", "In the village churchyard"},
         {"SG80", "15/01/2027"},
         {"SG81", "Alan Green"},
         {"SG82", "Beth White"},
     },
     {
         "of Margaret Rose Taylor of 4 Quay Street Whitby YO21 1AB.",
         "2. Children I DECLARE that I have the following children:",
         "2.1 David Taylor (born on 03/03/1998).",
         "2.2 Emma Taylor (born on 04/04/2001).",
         "2.3 Lily Taylor (born on 05/05/2016).",
         "3. Executors I APPOINT Helen Clark of 8 Church Lane York YO1 7HH and David Taylor to be the executors",
         "4. Guardians I APPOINT Helen Clark of 8 Church Lane York YO1 7HH to be the guardian of any child of mine",
         "5. Residue I GIVE the residue of my estate to such of my children as survive me and if more than one in "
         "equal shares.",
         "6. Funeral I WISH my body to be buried and my further wishes for my funeral are these: In the village "
         "churchyard.",
         "on 15th January, 2027",
         "SIGNED by Margaret Rose Taylor",
     },
     {"my husband", "my wife", "Gifts", "sole executor", "cremated", "buried and In"}},

    {"DivorcedWithAGiftOfAShare",
     Then(Then(WardsFirstGift,
               {
                   {"GF91", "Tom Green"},
                   {"GF92", "Nephew"},
                   {"GF93", "A"},
                   {"GF94", "the sum of 1000 pounds"},
                   {"GF95", "%100"},
               }),
          WardsResidueAndSigning),
     {
         "of James Ward of 9 Mill Road Ashford TN23 1AB.",
         "2. Executors I APPOINT Lucy Green of 2 Low Road Leeds LS1 1AA to be the executor of this my will.",
         "3. Gifts I GIVE my half share in 9 Mill Road Ashford to Lucy Green absolutely.",
         "4. I GIVE the sum of 1000 pounds to Tom Green absolutely.",
         "5. Residue I GIVE the residue of my estate to Lucy Green absolutely.",
         "5.1 If Lucy Green dies before me the residue shall pass to that person's children in equal shares.",
         "6. Survivorship",
         "on 20th March, 2027",
         "SIGNED by James Ward",
     },
     {"Children", "my wife", "Funeral", "and if neither of them", "my children", "executors of this", " and  "}},

    // The same client gives a share of a second gift, typed as a decimal: the share is printed
    // as the share box keeps it, with its words; the whole first gift reads without one.
    {"DivorcedWithAShareOfAGift",
     Then(Then(WardsFirstGift,
               {
                   {"GF91", "Zoë O'Neill"},
                   {"GF92", "Nephew"},
                   {"GF93", "A"},
                   {"GF94", "my holiday cottage, 4 Sea Lane, Whitby"},
                   {"GF95", "%33.5"},
               }),
          WardsResidueAndSigning),
     {
         "of James Ward of 9 Mill Road Ashford TN23 1AB.",
         "2. Executors I APPOINT Lucy Green of 2 Low Road Leeds LS1 1AA to be the executor of this my will.",
         "3. Gifts I GIVE my half share in 9 Mill Road Ashford to Lucy Green absolutely.",
         "4. I GIVE 33 1/2 % (Thirty three and one half percent) of my holiday cottage, 4 Sea Lane, Whitby to Zoë "
         "O'Neill absolutely.",
         "5. Residue I GIVE the residue of my estate to Lucy Green absolutely.",
         "5.1 If Lucy Green dies before me the residue shall pass to that person's children in equal shares.",
         "6. Survivorship",
         "on 20th March, 2027",
         "SIGNED by James Ward",
     },
     {"100% of", "Children", "my wife", "Funeral", "and if neither of them", "my children", "executors of this",
      " and  "}},

    // Gifts shared by several beneficiaries, a share each: every share is printed under its
    // gift, the first beneficiary's and each further one's, in each gift clause's turn; a
    // whole gift after them reads as before.
    {"DivorcedWithGiftsSharedByTheirBeneficiaries",
     Then(Then(Answers(WardsFirstGift.begin(), WardsFirstGift.end() - 2), WardsSharedGifts), WardsResidueAndSigning),
     {
         "2. Executors I APPOINT Lucy Green of 2 Low Road Leeds LS1 1AA to be the executor of this my will.",
         "3. Gifts I GIVE my half share in 9 Mill Road Ashford to the following absolutely in these shares:",
         "3.1 Lucy Green as to 50 % (Fifty percent).",
         "3.2 Tom Green as to 50 % (Fifty percent).",
         "4. I GIVE the sum of 9000 pounds to the following absolutely in these shares:",
         "4.1 Zoë O'Neill as to 50 % (Fifty percent).",
         "4.2 Ann Lee as to 30 % (Thirty percent).",
         "4.3 Carl Jones as to 20 % (Twenty percent).",
         "5. I GIVE my books to the following absolutely in these shares:",
         "5.1 Tom Green as to 25 % (Twenty five percent).",
         "5.2 Lucy Green as to 75 % (Seventy five percent).",
         "6. I GIVE my gold watch to Ann Lee absolutely.",
         "7. Residue I GIVE the residue of my estate to Lucy Green absolutely.",
         "8. Survivorship",
         "SIGNED by James Ward",
     },
     {"% of", "100 %", "3.3", "4.4", "5.3", "6.1", "Children", "Funeral", " and  "}},

    // A gift shared by nine beneficiaries, as many as a gift takes: after the ninth share the
    // page goes on to the next gift (its note passed with Enter), which keeps its own answers.
    {"DivorcedWithAGiftSharedByNineBeneficiaries",
     Then(Then(Answers(WardsFirstGift.begin(), WardsFirstGift.end() - 2),
               {
                   {"GF95", "%20"},        {"GF97", "B"}, {"GF98", "%10"},
                   {"GF99", "Heir Two"},   {"GF97", "B"}, {"GF98", "%10"},
                   {"GF99", "Heir Three"}, {"GF97", "B"}, {"GF98", "%10"},
                   {"GF99", "Heir Four"},  {"GF97", "B"}, {"GF98", "%10"},
                   {"GF99", "Heir Five"},  {"GF97", "B"}, {"GF98", "%10"},
                   {"GF99", "Heir Six"},   {"GF97", "B"}, {"GF98", "%10"},
                   {"GF99", "Heir Seven"}, {"GF97", "B"}, {"GF98", "%10"},
                   {"GF99", "Heir Eight"}, {"GF97", "B"}, {"GF98", "%10"},
                   {"GF99", "Heir Nine"},  {"GF96", "B"}, {"GF91", "Tom Green"},
                   {"GF92", "Nephew"},     {"GF93", "A"}, {"GF94", "the sum of 1000 pounds"},
                   {"GF95", "%100"},
               }),
          WardsResidueAndSigning),
     {
         "3. Gifts I GIVE my half share in 9 Mill Road Ashford to the following absolutely in these shares:",
         "3.1 Lucy Green as to 20 % (Twenty percent).",
         "3.2 Heir Two as to 10 % (Ten percent).",
         "3.8 Heir Eight as to 10 % (Ten percent).",
         "3.9 Heir Nine as to 10 % (Ten percent).",
         "4. I GIVE the sum of 1000 pounds to Tom Green absolutely.",
         "5. Residue I GIVE the residue of my estate to Lucy Green absolutely.",
         "SIGNED by James Ward",
     },
     {"3.10", "4.1", "Children", "Funeral", " and  "}},

    // No share typed for her sole residuary beneficiary: the residue is given absolutely.
    {"SingleWithAGiftToACharity",
     {
         {"CL11", "B"},
         {"CL1T", "Ms"},
         {"CL12", "Anne Marie Cole"},
         {"CL13", "Anne Marie"},
         {"CL14", "Cole"},
         {"CL15", "12/12/1958"},
         {"CL16", "1 Harbour View"},
         {"CL16T", "Poole"},
         {"CL16P", "BH15 1AA"},
         {"CL17", "A"},
         {"MS24", "A"},
         {"CH30", "A"},
         {"EX40", "C"},
         {"EX41", "Ruth Cole"},
         {"EX42", "Sister"},
         {"EX43", "5 Hill Road|Wareham|BH20 4AA"},
         {"GF90", "C"},
         {"CG81", "The Harbour Lifeboat Fund"},
         {"CG82", "2 West Quay Road Poole"},
         {"CG83", "1234567"},
         {"CG84", "the sum of 5000 pounds"},
         {"RE60", "C"},
         {"RE61", "Ruth Cole"},

         {"RE63", "A"},
         {"FU70", "C"},
         {"SG80", "02/03/2027"},
         {"SG81", "Alan Green"},
         {"SG82", "Beth White"},
     },
     {
         "of Anne Marie Cole of 1 Harbour View Poole BH15 1AA.",
         "2. Executors I APPOINT Ruth Cole of 5 Hill Road Wareham BH20 4AA to be the executor of this my will.",
         "3. Gifts I GIVE the sum of 5000 pounds to The Harbour Lifeboat Fund of 2 West Quay Road Poole "
         "(registered charity number 1234567) for its general charitable purposes and the receipt of its "
         "treasurer or other proper officer shall be a full discharge to my executors.",
         "4. Residue I GIVE the residue of my estate to Ruth Cole absolutely.",
         "4.1 If Ruth Cole dies before me the residue shall pass to that person's children in equal shares.",
         "5. Survivorship",
         "on 2nd March, 2027",
         "SIGNED by Anne Marie Cole",
     },
     {"Children", "my husband", "Funeral", "my children", "executors absolutely"}},

    // Nothing given yet (no executor, gift, residue or funeral wish): no survivorship clause,
    // whose range of clauses would be empty.
    {"SingleWhoseWillGivesNothingYet",
     {
         {"CL11", "A"},
         {"CL1T", "Mr"},
         {"CL12", "John Peter Lee"},
         {"CL13", "John Peter"},
         {"CL14", "Lee"},
         {"CL15", "01/02/1970"},
         {"CL16", "4 Mill Lane"},
         {"CL16T", "Ely"},
         {"CL16P", "CB7 4AA"},
         {"CL17", "A"},
         {"MS24", "A"},
         {"CH30", "A"},
         {"EX40", "A"},
         {"GF90", "A"},
         {"RE60", "C"},
         {"FU70", "C"},
         {"SG81", "Alan Green"},
         {"SG82", "Beth White"},
     },
     {
         "of John Peter Lee of 4 Mill Lane Ely CB7 4AA.",
         "1. Revocation",
         "IN WITNESS whereof I have signed this my will on the ........ day of",
         "SIGNED by John Peter Lee as the last will",
     },
     {"Survivorship", "clauses", "Executors", "Gifts", "Residue", "Funeral", "2."}},

    {"CoupleHusbandsMirrorWill",
     EvansCouple,
     {
         "of Richard Owen Evans of 7 Castle Street Conwy LL32 8AY.",
         "2. Children I DECLARE that I have one child:",
         "2.1 Elin Mair Evans (born on 03/06/1994).",
         "3. Executors I APPOINT my wife Carys Ann Evans to be the sole executor of this my will.",
         "4. Residue I GIVE the residue of my estate to my wife Carys Ann Evans absolutely but if my wife does "
         "not survive me to such of my children as survive me and if more than one in equal shares.",
         "5. Survivorship",
         "on 12th April, 2027",
         "SIGNED by Richard Owen Evans as the last will",
         "Alan Green",
         "Beth White",
     },
     {"my husband", "following children", "Guardians", "Gifts", "Funeral", "executors", "........ day of"}},

    // The wife's will generated from her husband's: her own name, sex, title, date of birth and
    // their home, and her husband where his will names his wife.
    {"CoupleWifesMirrorWill",
     EvansCouple,
     {
         "of Carys Ann Evans of 7 Castle Street Conwy LL32 8AY.",
         "2. Children I DECLARE that I have one child:",
         "2.1 Elin Mair Evans (born on 03/06/1994).",
         "3. Executors I APPOINT my husband Richard Owen Evans to be the sole executor of this my will.",
         "4. Residue I GIVE the residue of my estate to my husband Richard Owen Evans absolutely but if my "
         "husband does not survive me to such of my children as survive me and if more than one in equal shares.",
         "5. Survivorship",
         "on 12th April, 2027",
         "SIGNED by Carys Ann Evans as the last will",
         "Alan Green",
         "Beth White",
     },
     {"my wife", "of Richard Owen Evans", "by Richard", "Evans Evans", "Guardians", "Gifts", "Funeral", "executors",
      "........ day of"},
     true,
     {
         {"ANSIN12", "Carys Ann Evans"},
         {"ANSIN22", "Richard Owen Evans"},
         {"ANSIN11", "B"},
         {"ANSIN13", "Mrs"},
         {"DOB1", "30/11/1963"},
         {"DOB2", "21/08/1961"},
         {"ADDA1", "7 Castle Street"},
         {"ADDC1", "Conwy"},
         {"ADDF1", "LL32 8AY"},
     }},

    // The wife's mirror will shares the gift as her husband's does.
    {"CoupleWifesMirrorWillWithASharedGift",
     EvansCoupleWithASharedGift,
     {
         "of Carys Ann Evans of 7 Castle Street Conwy LL32 8AY.",
         "2. Executors I APPOINT my husband Richard Owen Evans to be the sole executor of this my will.",
         "3. Gifts I GIVE my paintings to the following absolutely in these shares:",
         "3.1 Owen Pritchard as to 50 % (Fifty percent).",
         "3.2 Nia Pritchard as to 50 % (Fifty percent).",
         "4. Residue I GIVE the residue of my estate to my husband Richard Owen Evans absolutely.",
         "5. Survivorship",
         "SIGNED by Carys Ann Evans as the last will",
     },
     {"my wife", "Children", "Funeral", "% of", "3.3"},
     true,
     {{"ANSIN12", "Carys Ann Evans"}, {"ANSIN22", "Richard Owen Evans"}}},

    // A divorced woman with a grown-up son names no executor and splits the residue, the
    // second beneficiary taking what the first leaves: two beneficiaries read "either",
    // "the other" and "neither", and the share left is a percentage as the first is.
    {"DivorcedWithAResidueSplitAndNoExecutor",
     {
         {"CL11", "B"},           {"CL1T", "Ms"},         {"CL12", "Helen Mary Frost"},
         {"CL13", "Helen Mary"},  {"CL14", "Frost"},      {"CL15", "05/05/1966"},
         {"CL16", "8 Kiln Lane"}, {"CL16T", "Stroud"},    {"CL16P", "GL5 1AA"},
         {"CL17", "A"},           {"MS24", "D"},          {"CH30", "B"},
         {"CH31", "Mark Frost"},  {"CH32", "A"},          {"CH33", "10/10/1990"},
         {"CH34", "A"},           {"EX40", "A"},          {"GF90", "A"},
         {"RE60", "C"},           {"RE61", "Ada Frost"},  {"RE62", "%70"},
         {"RE64", "Ivy Frost"},   {"RE63", "B"},          {"FU70", "C"},
         {"SG81", "Alan Green"},  {"SG82", "Beth White"},
     },
     {
         "of Helen Mary Frost of 8 Kiln Lane Stroud GL5 1AA.",
         "2. Children I DECLARE that I have one child:",
         "2.1 Mark Frost (born on 10/10/1990).",
         "3. Residue I GIVE the residue of my estate to Ada Frost as to 70% and Ivy Frost as to 30%.",
         "3.1 If either of them dies before me the share of that person shall pass to the other of them.",
         "and if neither of them survives me the residue shall pass to my children in equal shares.",
         "4. Survivorship",
         "for the purposes of clauses 2 to 3 of this my will.",
         "SIGNED by Helen Mary Frost",
     },
     {"Executors", "Guardians", "Gifts", "any of them", "others of them", "none of them", "as to 30.", "my husband"}},
};

void PrintTo(const ClientWill& client, std::ostream* out) { *out << client.kind; }

class DraftedWillsRoadTest : public testing::DesktopRoad, public ::testing::WithParamInterface<ClientWill> {
protected:
    // The will as the PDF writer prints it, read back with pdftotext keeping the layout.
    std::string printedWill() {
        menu("MnuViewDocument");
        std::filesystem::create_directories(pdf().parent_path());
        EXPECT_GT(WriteDocumentPdf(engine(), pdf(), GetParam().kind), 0);
        return testing::PdfText(pdf());
    }
    std::filesystem::path pdf() const { return home_ / "out" / (std::string(GetParam().kind) + ".pdf"); }
};

// Where each operative clause ("I GIVE", "I APPOINT" ...) begins on its page, in points
// from the left edge.
std::vector<double> OperativeLefts(const std::vector<testing::PdfWord>& words) {
    std::vector<double> lefts;
    for (std::size_t k = 0; k + 1 < words.size(); ++k) {
        const testing::PdfWord& next = words[k + 1];
        const bool capitals = next.text.size() >= 3 && std::all_of(next.text.begin(), next.text.end(),
                                                                   [](char c) { return c >= 'A' && c <= 'Z'; });
        if (words[k].text == "I" && capitals && next.page == words[k].page && next.yMin == words[k].yMin)
            lefts.push_back(words[k].xMin);
    }
    return lefts;
}

TEST_P(DraftedWillsRoadTest, TheWillHoldsWhatItsClientAskedForAndNothingElse) {
    menu("MnuNew");
    answer(GetParam().answers);
    if (GetParam().mirrored) {
        const QString files = QString::fromStdString((home_ / "files").string());
        ASSERT_TRUE(testing::WithModals([&] { menu("MnuSaveAs"); }, {testing::TypeFileName(files, "Evans Will")}));
        // Generate from the first person: yes; the note on the partners' relationship: OK.
        ASSERT_TRUE(testing::WithModals([&] { menu("Mnu2ndPerson"); }, {testing::Press("Yes"), testing::Press("OK")}));
        for (const auto& [name, value] : GetParam().partnerHolds) {
            const std::string held = answerOf(name);
            EXPECT_EQ(held.size() == 1 ? held : Mid(held, 3), value) << name << " holds " << held;
        }
    }
    const std::string printed = printedWill();
    ASSERT_FALSE(printed.empty());
    const std::string flat = testing::FlatText(printed);
    std::size_t from = 0;
    for (const std::string& clause : GetParam().reads) {
        const std::size_t at = flat.find(clause, from);
        EXPECT_NE(at, std::string::npos) << "\"" << clause << "\" is not in its place in\n" << printed;
        if (at != std::string::npos) from = at + clause.size();
    }
    std::vector<std::string> lacks = NoWillReads;
    lacks.insert(lacks.end(), GetParam().lacks.begin(), GetParam().lacks.end());
    for (const std::string& phrase : lacks)
        EXPECT_EQ(flat.find(phrase), std::string::npos) << "\"" << phrase << "\" is in\n" << printed;

    // Every operative clause stands at the clauses' indent, whether or not it has a heading
    // above it, and the clauses are numbered 1, 2, 3 ... without a gap.
    const std::vector<double> lefts = OperativeLefts(testing::PdfWords(pdf()));
    ASSERT_FALSE(lefts.empty()) << printed;
    for (const double left : lefts) EXPECT_NEAR(left, lefts.front(), 0.5) << printed;
    std::istringstream lines(printed);
    const std::regex numbered(R"(^\s*(\d+)\.\s)");
    int last = 0;
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_search(line, match, numbered)) continue;
        EXPECT_EQ(std::stoi(match[1]), last + 1) << line << "\n" << printed;
        last = std::stoi(match[1]);
    }
    EXPECT_GE(last, 1) << printed;
}

INSTANTIATE_TEST_SUITE_P(Clients, DraftedWillsRoadTest, ::testing::ValuesIn(Clients),
                         [](const ::testing::TestParamInfo<ClientWill>& client) { return client.param.kind; });

}  // namespace
}  // namespace torvaline
