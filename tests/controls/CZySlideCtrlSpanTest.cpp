#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "controls/CMacSliderCtrl.h"

namespace {

// Runs "s100 e200 ..." (span start / span end at the number) on an empty
// list in the range [lo, hi]; the resulting spans as "[a,b][c,d]".
std::string Spans(const std::string& ops, int lo = 0, int hi = 1000)
{
    std::vector<_trimspan> spans;
    std::istringstream in(ops);
    std::string op;
    while (in >> op) {
        const int p = std::stoi(op.substr(1));
        if (op[0] == 's')
            CMacSliderCtrl::SpanStart(spans, lo, hi, p);
        else
            CMacSliderCtrl::SpanEnd(spans, lo, hi, p);
    }
    std::string out;
    for (const _trimspan& s : spans)
        out += "[" + std::to_string(s.start) + "," + std::to_string(s.end) + "]";
    return out;
}

TEST(SliderSpans, StartsAndEndsFollowEveryBranch)
{
    struct Case {
        const char* ops;
        const char* spans;
    };
    const Case cases[] = {
        // Starts.
        {"s-5 s1001", ""},                           // outside the range
        {"s1000", ""},                               // at the top, no span ends there
        {"s100", "[100,1000]"},                      // no spans: to the top
        {"s100 e200 s150", "[150,200]"},             // inside a span
        {"s100 e200 s100", "[100,200]"},             // at a span's start: inside it
        {"s100 e200 s50", "[50,200]"},               // before the first span
        {"s100 e200 s200", ""},                      // on the end of the span before: removed
        {"s100 s1000", ""},                          // the top, where a span ends: removed
        {"s100 e200 s500 e600 s300", "[100,200][300,600]"},  // between: the next span starts here
        {"s100 e200 s300", "[100,200][300,1000]"},   // after the last: appended to the top
        // Ends.
        {"e-1 e1001", ""},                           // outside the range
        {"e0", ""},                                  // at the bottom, no span starts there
        {"e300", "[0,300]"},                         // no spans: from the bottom
        {"s0 e0", ""},                               // the bottom, where a span starts: removed
        {"s100 e200", "[100,200]"},                  // inside a span
        {"s100 e100", ""},                           // at a span's start: removed
        {"s100 e200 e150", "[100,150]"},             // inside again
        {"s100 e200 e200", "[100,200]"},             // on the span's end: the span before keeps it
        {"s100 e200 e300", "[100,300]"},             // after the last: the span before grows
        {"s100 e200 s500 e600 e400", "[100,400][500,600]"},  // between: the span before grows
        {"s500 e600 e300", "[0,300][500,600]"},      // before all: a span from the bottom first
    };
    for (const Case& c : cases)
        EXPECT_EQ(Spans(c.ops), c.spans) << c.ops;
}

TEST(SliderSpans, TheDefaultRangeAndItsLength)
{
    EXPECT_EQ(Spans("s100", 0, 4800000), "[100,4800000]");
    EXPECT_EQ(Spans("s100 e200", 0, 4800000), "[100,200]");
    EXPECT_EQ(Spans("e300", 0, 4800000), "[0,300]");

    std::vector<_trimspan> spans = {{0, 2000000000}, {2000000001, 2147483647}};
    EXPECT_EQ(CMacSliderCtrl::SpanLength(spans), 2147483646LL);
    EXPECT_EQ(CMacSliderCtrl::SpanLength({}), 0);
}

TEST(SliderSpans, PixelsOfValuesStayInSixtyFourBits)
{
    struct Case {
        int64_t v;
        int lo, hi, along;
        int thumb, mark;
    };
    const Case cases[] = {
        {2400000, 0, 4800000, 226, 113, 113},
        {0, 0, 4800000, 226, 13, 12},
        {4800000, 0, 4800000, 1000, 987, 988},  // (v - lo) * (W - 24) passes 2^31 here
        {4700000, 0, 4800000, 1000, 966, 967},
        {1500, 1000, 2000, 126, 63, 63},
        {5, 5, 5, 300, 13, 12},  // an empty range: the channel's start
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CMacSliderCtrl::ThumbPixel(c.v, c.lo, c.hi, c.along), c.thumb) << c.v << " on " << c.along;
        EXPECT_EQ(CMacSliderCtrl::MarkPixel(c.v, c.lo, c.hi, c.along), c.mark) << c.v << " on " << c.along;
    }
}

}  // namespace
