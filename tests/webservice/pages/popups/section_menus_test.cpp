/*
 * Builds the navigation state, section buttons, section image and heading on the sample's service
 * and checks the text they leave behind. Each test puts its profile values and question numbers in
 * place, calls a builder, and then reads the result from the service's Pages object. The builders
 * return nothing here, so inputs must be set before the call.
 */
#include "webservice/pages/popups/section_menus.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "script/interpreter/inline_setters.h"
#include "script/interpreter/script_interpreter.h"
#include "webservice/pages/page_fixture.h"

namespace torvaline::testing {
namespace {

using ::testing::HasSubstr;

class SectionMenusTest : public WebPageTest {
protected:
    ServiceProfile& profile() { return engine().service().Settings.Current(); }
    void set(ProfileKey key, const std::string& value) { profile().values[static_cast<std::size_t>(key)] = value; }
    PageState& pages() { return engine().service().Pages; }
};

TEST_F(SectionMenusTest, TheNavigationStateHasItsFieldsInSixtyTwoCharacters) {
    set(ProfileKey::NavCount, "3");
    set(ProfileKey::NavSections, "ClientDetails,MaritalStatus,Children");
    set(ProfileKey::OverviewButton, "True");
    engine().service().WebItemCount = 1;
    engine().service().PageLastQuestion = 11;
    BuildNavigationState(engine());
    const std::string& state = pages().NavState;
    // The slices below rely on this length, since substr throws when it starts past the end. They
    // cover the whole text: 5 + 6 + 5 + 2 + 3 + 27 + 12 + 2 = 62.
    ASSERT_EQ(state.size(), 62U) << state;
    EXPECT_EQ(state.substr(0, 5), "30101") << "no Previous, a Next, twice";
    EXPECT_EQ(state.substr(5, 6), "111100") << "overview, save, new, exit, no site help, no contact";
    EXPECT_EQ(state.substr(11, 5), "xxxxx");
    EXPECT_EQ(state.substr(16, 2), "03");
    EXPECT_EQ(state.substr(18, 3), "100") << "the client's section is current; the later ones are not";
    EXPECT_EQ(state.substr(21, 27), std::string(27, '0')) << "slots after a later section are carried as 0";
    EXPECT_EQ(state.substr(48, 12), std::string(12, '0'));
    EXPECT_EQ(state.substr(60, 2), "wq");
    EXPECT_EQ(pages().CurrentSectionTitle, "CLIENT DETAILS");
}

TEST_F(SectionMenusTest, UnlistedSectionsStayOpenAndTooManyNamesAreLeftOut) {
    std::string names = "Nowhere";
    // Makes 35 names, five more than the 30 section slots at offsets 18 to 47, so the length check
    // would catch a slot written for each name.
    for (int k = 2; k <= 35; ++k) names += ",Extra" + std::to_string(k);
    set(ProfileKey::NavSections, names);
    BuildNavigationState(engine());
    EXPECT_EQ(pages().NavState.size(), 62U);
    EXPECT_EQ(pages().NavState.substr(18, 30), std::string(30, '2'));
}

TEST_F(SectionMenusTest, SectionButtonsPairTheirSlotsAndLinkTheOpenSections) {
    set(ProfileKey::NavSections, "ClientDetails,MaritalStatus,Children");
    // The access list is lower case while the section names are mixed case, and Children is left
    // out of it. MaritalStatus must therefore get a link in spite of the case.
    engine().scripts().Settings.NavigationAccess[0] = "clientdetails,maritalstatus";
    engine().service().WebItemCount = 1;
    BuildSectionButtons(engine());
    const std::string& html = pages().SectionImageHtml;
    EXPECT_THAT(html, HasSubstr("src = \"img/uvra_ClientDetails_1_m6.jpg\" WIDTH=90></TD>"));
    EXPECT_THAT(html, HasSubstr("<TD><A Href=# onclick=\"N2Click();return false\" ><IMG border=0 id=SI2"));
    EXPECT_THAT(html, HasSubstr("uvra_Children_2_m6.jpg"));
    EXPECT_THAT(html, HasSubstr("uvra_Blank_2_m6.jpg")) << "an odd count gets a blank fourth slot";
    EXPECT_THAT(pages().NavigationScripts, HasSubstr("RetVal=\"JT1SAMPLESESSIONMaritalStatus\""));
}

TEST_F(SectionMenusTest, TheSectionImageSwitchHidesImageAndHeading) {
    engine().service().WebItemCount = 1;
    BuildSectionImage(engine());
    BuildSectionHeading(engine());
    EXPECT_THAT(pages().SectionHeadingHtml, HasSubstr("<STRONG>Client Details</STRONG>"));
    // Both texts are emptied so that the final comparison proves the second calls wrote nothing,
    // not that old text was kept.
    pages().SectionImageHtml.clear();
    pages().SectionHeadingHtml.clear();
    pages().SectionImagesOn = false;
    BuildSectionImage(engine());
    BuildSectionHeading(engine());
    EXPECT_EQ(pages().SectionImageHtml + pages().SectionHeadingHtml, "");
}

}  // namespace
}  // namespace torvaline::testing
