/*
 * Checks the two inputs of the help viewer: the help file with its topics, and the pipe through
 * which another process sends commands. Parsing is tested on a text in memory, loading on files
 * made in a temporary folder, where the reported problem must tell an unopenable file from a
 * damaged one. The pipe tests hold both ends themselves: they write bytes, call poll, and expect
 * at most one command per call. Closing the write end plays the caller going away.
 */
#include "helpviewer/CommandPipe.h"
#include "helpviewer/HelpFile.h"
#include "support/AddressSpaceLimit.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Holds one of each thing the parser must tell apart: a comment, an empty line before a title, a
// wrapped paragraph, an indented line, a CR LF line end, and a key with a comma in it.
constexpr const char* SAMPLE =
    "# A comment line\n"
    "#topic getting started\n"
    "\n"
    "Getting Started\n"
    "First line of a paragraph\n"
    "continues here.\n"
    "\n"
    "  12 + 30 =   kept as it stands\n"
    "Second paragraph.\r\n"
    "#topic commands, menu\n"
    "Menu Commands\n"
    "File menu.\n";

}  // namespace

TEST(HelpFile, ParsesTopicsTitlesAndParagraphs)
{
    HelpFile file = HelpFile::parse(SAMPLE);
    ASSERT_EQ(file.topics().size(), 2u);
    const HelpTopic* start = file.find("getting started");
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(start->title, "Getting Started");
    ASSERT_EQ(start->paragraphs.size(), 3u);
    // Neighbouring plain lines are joined with one space. The indented line that follows stays a
    // paragraph of its own with its blanks, and the plain line after it starts a new one without
    // an empty line between.
    EXPECT_EQ(start->paragraphs[0], "First line of a paragraph continues here.");
    EXPECT_EQ(start->paragraphs[1], "  12 + 30 =   kept as it stands");
    EXPECT_EQ(start->paragraphs[2], "Second paragraph.");
}

TEST(HelpFile, KeysMatchWithoutCaseAndUnknownKeysAreNotFound)
{
    HelpFile file = HelpFile::parse(SAMPLE);
    EXPECT_NE(file.find("Commands, Menu"), nullptr);
    EXPECT_EQ(file.find("keyboard"), nullptr);
}

TEST(HelpFile, MissingFileIsReported)
{
    const LoadedHelpFile loaded = HelpFile::load("/nonexistent/nubrik.hlp");
    EXPECT_FALSE(loaded.file.has_value());
    EXPECT_EQ(loaded.problem, LoadedHelpFile::Problem::CannotOpen);
}

// A named pipe is refused at once (nobody writes to it: a blocking open
// would wait for ever), a damaged file is told apart from a missing one.
TEST(HelpFile, OnlyAWholeRegularHelpFileIsRead)
{
    // mkdtemp writes the real name over the X's, so this must be a writable array and not a
    // pointer to a literal.
    char folder[] = "/tmp/nubrik-help-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string pipe = std::string(folder) + "/pipe.hlp";
    const std::string binary = std::string(folder) + "/binary.hlp";
    const std::string noTopics = std::string(folder) + "/notopics.hlp";
    const std::string huge = std::string(folder) + "/huge.hlp";
    const std::string good = std::string(folder) + "/good.hlp";
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    auto write = [](const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; };
    // The length is given because the text holds a zero byte, at which a plain C string would end:
    // 16 for the topic line, 5 for "Keys" and its line end, 3 control bytes, 24 in all.
    write(binary, std::string("#topic keyboard\nKeys\n\0\x01\x02", 24));
    write(noTopics, "just some text\n");
    write(good, SAMPLE);
    // The blanks alone reach the limit, so the sample in front takes the file past it. Its start
    // is still a valid help text, which leaves the size as the reason for refusal.
    write(huge, std::string(SAMPLE) + std::string(HelpFile::largestFile, ' '));
    struct Case {
        std::string path;
        LoadedHelpFile::Problem problem;
    } cases[] = {
        { pipe, LoadedHelpFile::Problem::CannotOpen },
        { huge, LoadedHelpFile::Problem::CannotOpen },
        { binary, LoadedHelpFile::Problem::Damaged },
        { noTopics, LoadedHelpFile::Problem::Damaged },
        { good, LoadedHelpFile::Problem::None },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const LoadedHelpFile loaded = HelpFile::load(c.path);
        EXPECT_EQ(loaded.problem, c.problem);
        EXPECT_EQ(loaded.file.has_value(), c.problem == LoadedHelpFile::Problem::None);
    }
    std::filesystem::remove_all(folder);
}

TEST(CommandPipe, ReadsCommandsLineByLineAndQuitsAtEndOfInput)
{
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    CommandPipe commands(fds[0]);
    // The write end is open and nothing has been written: poll must return at once with no command
    // instead of waiting.
    EXPECT_FALSE(commands.poll().has_value());

    const char text[] = "key benefits\nnonsense\nkey commands, menu\nke";
    // The size less one leaves out the terminating zero, which is no part of the command text.
    ASSERT_EQ(write(fds[1], text, sizeof text - 1), static_cast<ssize_t>(sizeof text - 1));
    auto first = commands.poll();
    ASSERT_TRUE(first.has_value());
    EXPECT_EQ(first->kind, HelpCommand::Kind::ShowTopic);
    EXPECT_EQ(first->topic, "benefits");
    // This one call passes over the "nonsense" line and goes on to the next command.
    auto second = commands.poll();
    ASSERT_TRUE(second.has_value());
    EXPECT_EQ(second->topic, "commands, menu");
    EXPECT_FALSE(commands.poll().has_value());  // "ke" is not a whole line yet

    // The waiting "ke" and this "y keyboard" must join into one command. The 16 bytes are 11 for
    // the first line and 5 for "quit" with its line end.
    ASSERT_EQ(write(fds[1], "y keyboard\nquit\n", 16), 16);
    EXPECT_EQ(commands.poll()->topic, "keyboard");
    EXPECT_EQ(commands.poll()->kind, HelpCommand::Kind::Quit);
    // End of input gives Quit even though a written quit was already delivered.
    close(fds[1]);
    auto last = commands.poll();
    ASSERT_TRUE(last.has_value());
    EXPECT_EQ(last->kind, HelpCommand::Kind::Quit);
    close(fds[0]);
}

// A caller that goes away after a line without its line end: the line
// still counts, and the viewer learns that the input has ended.
TEST(CommandPipe, AnUnfinishedLastLineCountsAndThenTheViewerQuits)
{
    struct Case {
        const char* written;
        bool showsTopic;
    };
    for (Case c : { Case { "key partial line without end", true }, Case { "nonsense without end", false } }) {
        SCOPED_TRACE(c.written);
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        CommandPipe commands(fds[0]);
        const size_t length = std::strlen(c.written);
        ASSERT_EQ(write(fds[1], c.written, length), static_cast<ssize_t>(length));
        // Closed before the first poll, so the text and the end of input are both there to be
        // found. A usable line comes first and Quit on the next call; an unusable one is dropped
        // and the first call already gives Quit.
        close(fds[1]);
        auto first = commands.poll();
        ASSERT_TRUE(first.has_value());
        if (c.showsTopic) {
            EXPECT_EQ(first->kind, HelpCommand::Kind::ShowTopic);
            EXPECT_EQ(first->topic, "partial line without end");
            first = commands.poll();
            ASSERT_TRUE(first.has_value());
        }
        EXPECT_EQ(first->kind, HelpCommand::Kind::Quit);
        close(fds[0]);
    }
}

// A help file over 16 MiB is refused before it is read, even with little
// address space to spare: the viewer says it cannot open it.
TEST(HelpFileLimit, AFileOverTheLimitIsRefusedUnreadWithLittleMemory)
{
    if (!addressSpaceLimitWorks())
        GTEST_SKIP() << "the address sanitizer reserves more address space than the limit leaves";
    char folder[] = "/tmp/nubrik-help-limit-XXXXXX";
    ASSERT_NE(mkdtemp(folder), nullptr);
    const std::string path = std::string(folder) + "/big.hlp";
    {
        // The inner scope closes the stream, so the text is written out before the file is made
        // longer.
        std::ofstream out(path);
        out << "#topic first\nFirst\n\nText.\n";
    }
    // Growing the file with truncate fills it with zeros without writing them, and ends one byte
    // past the limit.
    ASSERT_EQ(truncate(path.c_str(), HelpFile::largestFile + 1), 0);
    // 8 << 20 is 8 MiB, half of what holding the file would take, so an attempt to read it whole
    // could not succeed.
    std::string problem = runWithAddressSpaceLimit(8u << 20, [&]() {
        return HelpFile::load(path).problem == LoadedHelpFile::Problem::CannotOpen;
    });
    EXPECT_EQ(problem, "");
    std::filesystem::remove_all(folder);
}
