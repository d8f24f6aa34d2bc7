// The page hotspots: a point on the rectangle's edge is inside, the pictures are apart,
// cleared slots are taken again first and a hotspot beyond the hundred is dropped.
#include "document/layout/pages/page_hotspots.h"

#include <gtest/gtest.h>

namespace torvaline {
namespace {

TEST(PageHotspots, EdgesAreInsideAndEachPictureHasItsOwn) {
    PageHotspotTable table;
    table.Add("DONOR", 1000, 2000, 500, 300, 0);
    struct Case {
        double x, y;
        int picture;
        const char* found;
    };
    // The rectangle starts at 1000, 2000 and is 500 wide and 300 high, so its far corner is 1500,
    // 2300. One unit beyond it, as at 1501 or 2301, finds nothing, and a miss is the empty string.
    for (const Case& c :
         {Case{1000, 2000, 0, "DONOR"}, Case{1500, 2300, 0, "DONOR"}, Case{1250, 2150, 0, "DONOR"},
          Case{1501, 2300, 0, ""}, Case{1500, 2301, 0, ""}, Case{999, 2000, 0, ""}, Case{1250, 2150, 1, ""}}) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y) + " on " + std::to_string(c.picture));
        EXPECT_EQ(table.Find(c.x, c.y, c.picture), c.found);
    }
}

TEST(PageHotspots, TheLowestSlotWinsAndClearedSlotsAreTakenFirst) {
    PageHotspotTable table;
    table.Add("FIRST", 0, 0, 100, 100, 0);
    table.Add("SECOND", 0, 0, 100, 100, 0);
    table.Add("OTHER", 0, 0, 100, 100, 1);
    EXPECT_EQ(table.Find(50, 50, 0), "FIRST");
    table.Clear(0);
    EXPECT_EQ(table.Find(50, 50, 0), "");
    EXPECT_EQ(table.Find(50, 50, 1), "OTHER") << "only picture 0 is cleared";
    // Slots count from 1. FIRST and SECOND held slots 1 and 2, which Clear(0) freed, so AGAIN goes
    // into slot 1 while OTHER stays in slot 3.
    table.Add("AGAIN", 200, 200, 10, 10, 0);
    EXPECT_EQ(table.Slot(1).text, "AGAIN");
    EXPECT_EQ(table.Slot(3).text, "OTHER");
}

TEST(PageHotspots, AHundredAndFirstIsDropped) {
    PageHotspotTable table;
    // F0 to F99 fill slots 1 to 100, which is why slot 100 holds F99. LATE's rectangle covers the
    // point 5050, 5050, so an empty result proves that it was never stored.
    for (int n = 0; n < PageHotspotTable::Capacity; ++n) table.Add("F" + std::to_string(n), n * 10, 0, 5, 5, 0);
    table.Add("LATE", 5000, 5000, 100, 100, 0);
    EXPECT_EQ(table.Find(5050, 5050, 0), "");
    EXPECT_EQ(table.Slot(100).text, "F99");
}

}  // namespace
}  // namespace torvaline
