/*
 * Checks on text alone, with no window or message involved, how a command string becomes a list of
 * verbs with their fields. One table pairs strings with the exact list they must give, in order;
 * another holds strings that must give no list at all. A last test covers zero bytes, which a
 * table of C strings cannot carry.
 */
#include "CommandParser.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::string>;

struct Accepted {
    const char* text;
    std::vector<ProgmanCommand> commands;
};

TEST(ProgmanCommandParser, ReadsCommandsAndTheirFields)
{
    // Inside quotes, commas, brackets and parentheses are plain text and a doubled quote stands
    // for one, so "say ""hi""" reads as say "hi". Empty fields count: /x followed by four commas
    // makes five fields.
    const Accepted cases[] = {
        { "[CreateGroup(Vesk's Applications)]", { { ProgmanVerb::CreateGroup, Fields { "Vesk's Applications" } } } },
        { "[AddItem(/opt/nubrik/nubrik,Vesk's Nubrik)]",
          { { ProgmanVerb::AddItem, Fields { "/opt/nubrik/nubrik", "Vesk's Nubrik" } } } },
        { "  [ createGroup ( A ) ]  [DELETEGROUP(A)]\r\n",
          { { ProgmanVerb::CreateGroup, Fields { "A" } }, { ProgmanVerb::DeleteGroup, Fields { "A" } } } },
        { "[AddItem(\"/opt/a (b), c/x\",\"say \"\"hi\"\"\")]",
          { { ProgmanVerb::AddItem, Fields { "/opt/a (b), c/x", "say \"hi\"" } } } },
        { "[AddItem(/x,,,,)]", { { ProgmanVerb::AddItem, Fields { "/x", "", "", "", "" } } } },
        { "[ShowGroup(A, 1)]", { { ProgmanVerb::ShowGroup, Fields { "A", "1" } } } },
        { "[CreateGroup(A)][AddItem(/a)][AddItem(/b,B)]",
          { { ProgmanVerb::CreateGroup, Fields { "A" } }, { ProgmanVerb::AddItem, Fields { "/a" } },
            { ProgmanVerb::AddItem, Fields { "/b", "B" } } } },
    };
    for (const Accepted& c : cases) {
        SCOPED_TRACE(c.text);
        const auto commands = parseProgmanCommands(c.text);
        ASSERT_TRUE(commands.has_value());
        EXPECT_EQ(*commands, c.commands);
    }
}

TEST(ProgmanCommandParser, RefusesMalformedOrUnknownStrings)
{
    // Besides broken brackets and quotes, this covers unknown verbs and wrong field counts, such
    // as ShowGroup with one field or DeleteGroup with three. In the last string one unknown
    // command refuses the valid one before it too, so nothing is half accepted.
    const char* cases[] = {
        "",
        "   ",
        "CreateGroup(A)",
        "[CreateGroup(A)",
        "CreateGroup(A)]",
        "[CreateGroup(A]",
        "[CreateGroup A)]",
        "[CreateGroup(A))]",
        "[[CreateGroup(A)]]",
        "[CreateGroup(A)] trailing",
        "[CreateGroup(A)]]",
        "[CreateGroup(\"A)]",
        "[CreateGroup(A\"B)]",
        "[CreateGroup(A(B))]",
        "[CreateGroup(A[B])]",
        "[CreateGroup(\"A\" B)]",
        "[CreateGroup(A,]",
        "[ExitProgman(1)]",
        "[Reload()]",
        "[CreateGroupX(A)]",
        "[CreateGroup]",
        "[DeleteGroup(A,1,2)]",
        "[ShowGroup(A)]",
        "[AddItem(1,2,3,4,5,6,7,8,9,10)]",
        "[CreateGroup(A)][Bogus(B)]",
    };
    for (const char* text : cases) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(parseProgmanCommands(text).has_value());
    }
}

TEST(ProgmanCommandParser, RefusesATerminatorInsideTheString)
{
    using namespace std::string_literals;
    // The s suffix keeps the bytes after the zero. Without it the text would end at A and be
    // refused merely for its missing end.
    EXPECT_FALSE(parseProgmanCommands("[CreateGroup(\"A\0B\")]"s).has_value());
    EXPECT_FALSE(parseProgmanCommands("[CreateGroup(A\0B)]"s).has_value());
}

}  // namespace
