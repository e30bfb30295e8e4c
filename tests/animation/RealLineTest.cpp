// Reals written in animation files as %g.
#include "animation/RealLine.h"
#include "tests/animation/AnimationFileSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

namespace {

// What an object writes through a RealLine of each value.
class RealWriter : public CommandEnabler {
public:
    explicit RealWriter(double value) : value_(value) {}
    // The value passes through the same writer chain as a real object's line, so the test sees the
    // whole line and not just the number.
    int writeBody(CommandIO* io) override { return RealLine(io).text("v").real(value_).write(); }
    NameTable* keywordTable() override { return nullptr; }
    const char* className() const override { return "RealWriter"; }

private:
    double value_;
};

TEST(RealLine, PrintsEveryRealAsPercentG) {
    // The values sit where %g changes its form: 0.1 + 0.2 rounds to 0.3 at six digits, 0.0001
    // stays plain while 1e-5 becomes 1e-05, and 999999.5 rounds up into 1e+06. Negative zero must
    // keep its sign.
    const double values[] = {0.0,
                             -0.0,
                             1.0,
                             -4.0,
                             0.1 + 0.2,
                             1e-5,
                             0.0001,
                             123456.5,
                             999999.5,
                             1234567.0,
                             -2.5e-300,
                             1e100,
                             std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min(),
                             std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity(),
                             std::nan(""),
                             1.0 / 3.0,
                             2.0 / 3.0 * 1e-7,
                             100.0};
    for (double value : values) {
        char expected[64];
        // The expectation comes from the C library itself, so infinities and NaN are compared in
        // whatever spelling the platform uses. The longest results are far shorter than 64
        // characters.
        std::snprintf(expected, sizeof expected, " v %g\n", value);
        RealWriter writer(value);
        EXPECT_EQ(bodyText(&writer), expected) << value;
    }
}

} // namespace
