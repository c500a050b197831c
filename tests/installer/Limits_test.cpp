// The packing list's size limit, with the installer's address space
// limited: a list over 1 MiB is refused unread with the messages of a
// missing list, and one of just the limit is read.
#include "InstallerTest.h"

#include "PackingList.h"
#include "support/AddressSpaceLimit.h"

#include <sys/stat.h>

namespace {

using PackingListLimitTest = InstallerTest;

TEST_F(PackingListLimitTest, AListOverTheLimitIsRefusedUnreadAndOneAtTheLimitIsRead)
{
    if (!addressSpaceLimitWorks())
        GTEST_SKIP() << "the address sanitizer reserves more address space than the limit leaves";
    struct Case {
        const char* what;
        off_t size;
        int result;
        std::vector<std::string> boxes;
    };
    const Case cases[] = {
        { "one byte over the limit", PACKING_LIST_LIMIT + 1, 0,
          { "Could not open file!", "Could not open list of files to copy!", "Could not copy program files!",
            "Error encountered during installation.  Program not fully installed." } },
        { "just the limit", PACKING_LIST_LIMIT, 1, { noProgramManagerText(destination) } },
    };
    ASSERT_EQ(mkdir(destination.c_str(), 0755), 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A real list, then blank lines up to the size.
        std::string list = "1 nubrik\n";
        list.resize(static_cast<size_t>(c.size), '\n');
        makeSource({ { "nubrik", "calculator", 0755 } }, list);
        std::string problem = runWithAddressSpaceLimit(64u << 20, [&]() {
            answer({ IDOK, IDOK, IDOK, IDOK });
            int result = runInstallDialog();
            return result == c.result && boxTexts() == c.boxes;
        });
        EXPECT_EQ(problem, "");
    }
}

}  // namespace
