/*
 * Checks how window handles are given out: from ranges that a source supplies, without quick reuse
 * and without handing out one still in use. A small fake source makes running out testable, while
 * the other tests use the default source with its fixed first and last handle.
 */
#include "windows/HandleSpace.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using platform::HandleRange;
using platform::HandleRangeSource;
using platform::HandleSpace;

// A session that hands out two small ranges and then none.
class TwoSmallRanges : public HandleRangeSource {
public:
    // Both ends belong to a range, so the two hold three and two handles.
    std::optional<HandleRange> takeRange() override
    {
        if (m_given == 2)
            return std::nullopt;
        ++m_given;
        return m_given == 1 ? HandleRange { 0x100, 0x102 } : HandleRange { 0x200, 0x201 };
    }

private:
    int m_given = 0;
};

TEST(HandleSpace, TakesRangesFromTheSourceAndStopsWhenItHasNoMore)
{
    HandleSpace space(std::make_unique<TwoSmallRanges>());
    std::vector<HWND> got;
    // Six requests meet five handles; the last gets 0, which means none is left.
    for (int i = 0; i < 6; ++i)
        got.push_back(space.allocateWindowHandle());
    EXPECT_EQ(got, (std::vector<HWND> { 0x100, 0x101, 0x102, 0x200, 0x201, 0 }));
}

TEST(HandleSpace, ANewSourceTakesOverFromTheNextHandle)
{
    HandleSpace space;
    HWND local = space.allocateWindowHandle();
    space.setSource(std::make_unique<TwoSmallRanges>());
    EXPECT_EQ(space.allocateWindowHandle(), 0x100);
    EXPECT_NE(local, 0x100);
}

TEST(HandleSpace, AReleasedHandleIsNotGivenOutAgainSoon)
{
    HandleSpace space;
    HWND first = space.allocateWindowHandle();
    space.releaseWindowHandle(first);
    std::set<HWND> seen;
    // Each handle is released at once, yet a thousand in a row must differ.
    for (int i = 0; i < 1000; ++i) {
        HWND h = space.allocateWindowHandle();
        ASSERT_NE(h, first);
        ASSERT_TRUE(seen.insert(h).second);
        space.releaseWindowHandle(h);
    }
}

TEST(HandleSpace, WrapsRoundSkippingLiveHandles)
{
    HandleSpace space;
    HWND kept = space.allocateWindowHandle();
    // Both ends count, hence the + 1. Ten more rounds than there are handles force the search past
    // the end and over the kept one, which is never released.
    const int total = platform::LocalHandleRangeSource::lastWindowHandle - platform::LocalHandleRangeSource::firstWindowHandle + 1;
    for (int i = 0; i < total + 10; ++i) {
        HWND h = space.allocateWindowHandle();
        ASSERT_NE(h, 0);
        ASSERT_NE(h, kept);
        space.releaseWindowHandle(h);
    }
}

}  // namespace
