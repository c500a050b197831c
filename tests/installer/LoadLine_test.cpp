// The load= line as the install extends it and the removal cleans it, in
// one table: the line before, the edit, the line after.
#include "LoadLine.h"

#include <gtest/gtest.h>

namespace {

using Outcome = LoadLineEdit::Outcome;

enum class Edit { Add, Remove };

struct LoadCase {
    const char* what;
    Edit edit;
    std::string before;
    std::string after;
    Outcome outcome;
};

// 23 characters long, which the length test below counts on through Self.size().
const std::string Self = "/home/ann/Nubrik/nubrik";

// An addition is given the full path to write and the bare name to look for: a program called
// nubrik in another folder already counts as present. A removal is given only the full path and
// takes out just an entry that equals it, letter case included.
TEST(LoadLine, InstallAndRemovalCases)
{
    // A removed entry takes one separator with it: the one after it when it comes first, the one
    // before it when it comes last. So "/a/clock, " followed by Self loses the blank but keeps the
    // comma. In the outcomes AlreadyPresent and NotPresent the line comes back unchanged.
    const LoadCase cases[] = {
        { "empty line", Edit::Add, "", Self, Outcome::Changed },
        { "one other program", Edit::Add, "/usr/bin/clock", "/usr/bin/clock," + Self, Outcome::Changed },
        { "already there elsewhere", Edit::Add, "/opt/nubrik", "/opt/nubrik", Outcome::AlreadyPresent },
        { "already there bare", Edit::Add, "clock nubrik", "clock nubrik", Outcome::AlreadyPresent },
        { "longer name", Edit::Add, "/opt/x/nubrik-help", "/opt/x/nubrik-help," + Self, Outcome::Changed },
        { "folder named nubrik", Edit::Add, "/srv/nubrik/tool", "/srv/nubrik/tool," + Self, Outcome::Changed },
        { "folder with a trailing slash", Edit::Add, "/srv/nubrik/", "/srv/nubrik/," + Self, Outcome::Changed },
        { "middle between commas", Edit::Remove, "/a/clock," + Self + ",/b/mail", "/a/clock,/b/mail",
          Outcome::Changed },
        { "first before a blank", Edit::Remove, Self + " /b/mail", "/b/mail", Outcome::Changed },
        { "last after a semicolon", Edit::Remove, "/a/clock;" + Self, "/a/clock", Outcome::Changed },
        { "alone", Edit::Remove, Self, "", Outcome::Changed },
        { "last after comma and blank", Edit::Remove, "/a/clock, " + Self, "/a/clock,", Outcome::Changed },
        { "other letter case", Edit::Remove, "/home/ann/NUBRIK/nubrik", "/home/ann/NUBRIK/nubrik",
          Outcome::NotPresent },
        { "a longer path", Edit::Remove, Self + "-help," + Self, Self + "-help", Outcome::Changed },
        { "only a longer path", Edit::Remove, Self + "-help", Self + "-help", Outcome::NotPresent },
        { "inside another path", Edit::Remove, "/x" + Self, "/x" + Self, Outcome::NotPresent },
        { "absent", Edit::Remove, "/a/clock", "/a/clock", Outcome::NotPresent },
    };
    for (const LoadCase& c : cases) {
        LoadLineEdit result = c.edit == Edit::Add ? addToLoadLine(c.before, Self, "nubrik")
                                                  : removeFromLoadLine(c.before, Self);
        EXPECT_EQ(result.line, c.after) << c.what;
        EXPECT_EQ(result.outcome, c.outcome) << c.what;
    }
}

// Blanks, commas and semicolons separate the entries of the line, so a path holding one would be
// read back as two programs. The path is refused even for an empty line, and the line is returned
// as it was.
TEST(LoadLine, AProgramWhosePathHoldsASeparatorIsNotAdded)
{
    for (const char* path : { "/home/ann/My Nubrik/nubrik", "/home/ann/a,b/nubrik", "/home/ann/a;b/nubrik" }) {
        for (const char* line : { "", "/usr/bin/clock" }) {
            LoadLineEdit result = addToLoadLine(line, path, "nubrik");
            EXPECT_EQ(result.outcome, Outcome::Unnamable) << path;
            EXPECT_EQ(result.line, line) << path;
        }
    }
}

TEST(LoadLine, ALineThatWouldNotFitIsLeftAsItIs)
{
    std::string full(LOAD_LINE_BUFFER - 1, 'a');
    // The result needs a comma and a terminating null besides the two texts, hence the 2. This
    // length plus 1 plus 23 makes LOAD_LINE_BUFFER - 1 characters, the longest line that fits; one
    // more 'a' is too long.
    std::string almost(LOAD_LINE_BUFFER - Self.size() - 2, 'a');
    EXPECT_EQ(addToLoadLine(almost, Self, "nubrik").outcome, Outcome::Changed);
    EXPECT_EQ(addToLoadLine(almost + "a", Self, "nubrik").outcome, Outcome::TooLong);
    EXPECT_EQ(addToLoadLine(full, Self, "nubrik").line, full);
    // A line already over the buffer's size is not edited at all: it holds Self as a whole entry,
    // yet the removal returns it untouched.
    std::string tooLong = std::string(LOAD_LINE_BUFFER, 'a') + "," + Self;
    LoadLineEdit removal = removeFromLoadLine(tooLong, Self);
    EXPECT_EQ(removal.outcome, Outcome::TooLong);
    EXPECT_EQ(removal.line, tooLong);
}

}  // namespace
