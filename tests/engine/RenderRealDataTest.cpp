// Real documents at every resolution the user can choose: the page with the stamp differs,
// an untouched page does not, with the default sensitivity in grey-value mode.

#include "RenderTestSupport.h"
#include "engine/clsPDFRasterizationManager.h"

using namespace rendertest;

TEST_F(RenderTest, TheStampedPageDiffersAndAnUntouchedPageDoesNotAtEveryResolution)
{
    const auto plain = openTestData(QStringLiteral("bash.pdf"));
    const auto stamped = openTestData(QStringLiteral("bash-stamped-p3.pdf"));
    ASSERT_TRUE(plain && stamped);
    auto params = engine().getRasterParams();
    ASSERT_EQ(params.comparisonMode, 0);
    ASSERT_DOUBLE_EQ(params.toleranceVal, 0.15);
    for (const double ppi : {36.0, 72.0, 144.0, 300.0}) {
        params.rasterFactor = ppi / 72.0;
        for (const qint32 page : {2, 3}) {
            RasterProbe thread;
            thread.setProps(plain, stamped, page, page, params, false);
            ASSERT_TRUE(runToEnd(thread)) << ppi;
            ASSERT_EQ(thread.handBacks.size(), 1u);
            const HandBack& h = thread.handBacks[0];
            ASSERT_TRUE(h.diff) << ppi << " ppi, page " << page;
            if (page == 2) {
                EXPECT_EQ(h.count, 0) << ppi << " ppi";
            } else {
                // The 80 × 20 point stamp, give or take its edges and the text beneath it.
                const double stamp = 80 * 20 * params.rasterFactor * params.rasterFactor;
                EXPECT_GT(h.count, 0.5 * stamp) << ppi << " ppi";
                EXPECT_LT(h.count, 1.2 * stamp) << ppi << " ppi";
            }
        }
    }
}
