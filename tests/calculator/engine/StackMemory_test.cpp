// Running out of memory for a new stack element is reported like a failed
// step, and the calculator goes on.
#include "EngineFixture.h"

#include "common/CommandIds.h"
#include "engine/RpnEngine.h"

#include <new>

namespace {

// How many of the next stack-element allocations fail.
int failingNodeAllocations = 0;

}  // namespace

// The engine allocates its stack elements with the non-throwing new; this
// test program's replacement can make them fail.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    if (failingNodeAllocations > 0 && size == sizeof(StackNode)) {
        --failingNodeAllocations;
        return nullptr;
    }
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

namespace {

class StackMemoryTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        useSyntax(CMD_SYNTAX_RPN);
    }
    void TearDown() override
    {
        failingNodeAllocations = 0;
        EngineTest::TearDown();
    }
    RpnEngine& rpn() { return static_cast<RpnEngine&>(*engine); }
};

struct MemoryCase {
    int line;
    const char* before;  // keyed with memory to spare
    const char* failing; // keyed while the next element cannot be had
};

TEST_F(StackMemoryTest, NoMemoryForAnElementIsReported)
{
    const MemoryCase rows[] = {
        { __LINE__, "1E5", "E" },
        { __LINE__, "1E2E", "3+" },
        { __LINE__, "2E", "10^" },
    };
    for (const MemoryCase& row : rows) {
        testing::ScopedTrace trace(__FILE__, row.line, row.failing);
        useSyntax(CMD_SYNTAX_RPN);
        headless::clearMessageBoxes();
        press(row.before);
        failingNodeAllocations = 1;
        expectBoxes(1);
        EXPECT_FALSE(press(row.failing));
        ASSERT_EQ(headless::messageBoxes().size(), 1u);
        EXPECT_EQ(headless::messageBoxes()[0].text, "Not enough memory for the stack!");
        EXPECT_EQ(headless::messageBoxes()[0].type & MB_ICONMASK, MB_ICONEXCLAMATION);
        EXPECT_EQ(entry(), "0");
        EXPECT_EQ(rpn().depth(), 0);
        EXPECT_EQ(tapeLines().back(), "~sp");
        EXPECT_TRUE(press("2E3+"));
        EXPECT_EQ(entry(), "5");
    }
}

}  // namespace
