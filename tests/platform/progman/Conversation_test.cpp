// The conversation an installer holds with Program Manager, against the
// server's own window: initiate, CreateGroup and two AddItem, terminate;
// later DeleteGroup. What the desktop's menu is made of is checked file by file.
#include "ProgmanFixture.h"
#include "ProgmanWindow.h"

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

using namespace std::string_literals;

// The header of a 32 x 32 PNG; the server copies the bytes as they are.
const std::string iconBytes = "\x89PNG\r\n\x1a\n\0\0\0\x0dIHDR\0\0\0\x20\0\0\0\x20\x08\x06\0\0\0\x73\x7a\x7a\xf4"s;

// Reads in binary mode so that icon bytes compare exactly. A file that cannot be opened gives an
// empty string, so a comparison with expected text fails instead of throwing.
std::string contentOf(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

class ProgmanConversation : public ProgmanFixture {
protected:
    std::string fileAt(const std::string& relative) { return contentOf(m_home + "/" + relative); }

    // Holds one whole conversation, from initiate to terminate. The programs are made first,
    // because AddItem refuses a path where no program exists. Only nubrik gets a picture of its
    // own name beside it; install has none, and the tests rely on that difference. A failed ASSERT
    // here leaves this helper only, and the calling test goes on.
    void installGroup()
    {
        m_calculator = makeProgram("nubrik");
        makeFile(m_programs + "/nubrik.png", iconBytes);
        m_installer = makeProgram("install");
        ASSERT_EQ(initiate(), m_server);
        // The s suffix gives the first element the same type as the two built by concatenation; a
        // braced list in a range-for needs one common type.
        for (const std::string& command : { "[CreateGroup(Vesk's Applications)]"s,
                                            "[AddItem(" + m_calculator + ",Vesk's Nubrik)]",
                                            "[AddItem(" + m_installer + ",Install Nubrik)]" }) {
            SCOPED_TRACE(command);
            const std::optional<Ack> ack = execute(m_server, command);
            ASSERT_TRUE(ack.has_value());
            EXPECT_EQ(ack->status, DDE_FACK);
        }
        EXPECT_TRUE(terminate(m_server));
    }

    std::string m_calculator;
    std::string m_installer;
};

TEST_F(ProgmanConversation, AGroupWithTwoItemsBecomesASubmenuWithLaunchers)
{
    installGroup();

    // File names come from the visible names in lower case with other characters turned into
    // hyphens: "Vesk's Applications" gives vesk-s-applications. An underscore joins group and
    // item.
    EXPECT_EQ(filesBelow(m_home + "/config"),
              (std::vector<std::string> { "config/menus/applications-merged/nubrik-vesk-s-applications.menu" }));
    // The list is sorted, so install-nubrik comes first although it was added second. There is one
    // icon for two launchers, since only nubrik has a picture beside it.
    EXPECT_EQ(filesBelow(m_home + "/data"),
              (std::vector<std::string> {
                  "data/applications/nubrik-vesk-s-applications_install-nubrik.desktop",
                  "data/applications/nubrik-vesk-s-applications_vesk-s-nubrik.desktop",
                  "data/desktop-directories/nubrik-vesk-s-applications.directory",
                  "data/icons/hicolor/32x32/apps/nubrik-vesk-s-applications_vesk-s-nubrik.png",
              }));
    // The outer menu carries the name of the desktop's own Applications menu, so that the group is
    // merged below it. The inner name is only the identifier; the title people see comes from the
    // .directory file checked next.
    EXPECT_EQ(fileAt("config/menus/applications-merged/nubrik-vesk-s-applications.menu"),
              "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
              "    \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
              "<Menu>\n"
              "    <Name>Applications</Name>\n"
              "    <Menu>\n"
              "        <Name>nubrik-vesk-s-applications</Name>\n"
              "        <Directory>nubrik-vesk-s-applications.directory</Directory>\n"
              "        <Include>\n"
              "            <Filename>nubrik-vesk-s-applications_install-nubrik.desktop</Filename>\n"
              "            <Filename>nubrik-vesk-s-applications_vesk-s-nubrik.desktop</Filename>\n"
              "        </Include>\n"
              "    </Menu>\n"
              "</Menu>\n");
    EXPECT_EQ(fileAt("data/desktop-directories/nubrik-vesk-s-applications.directory"),
              "[Desktop Entry]\n"
              "Type=Directory\n"
              "Version=1.0\n"
              "Name=Vesk's Applications\n"
              "Icon=folder\n");
    // The folder's '$' is escaped for the Exec line and that escape again for the string value.
    EXPECT_EQ(fileAt("data/applications/nubrik-vesk-s-applications_vesk-s-nubrik.desktop"),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Version=1.0\n"
              "Name=Vesk's Nubrik\n"
              "Exec=\"" + m_home + "/Vesk Tools\\\\$1/nubrik\"\n"
              "Path=" + m_programs + "\n"
              "Icon=nubrik-vesk-s-applications_vesk-s-nubrik\n"
              "Terminal=false\n");
    // Without a picture beside the program the launcher names a generic icon. Path holds the same
    // folder as Exec, yet its '$' stays bare, because the quoting rules belong to the Exec line
    // alone.
    EXPECT_EQ(fileAt("data/applications/nubrik-vesk-s-applications_install-nubrik.desktop"),
              "[Desktop Entry]\n"
              "Type=Application\n"
              "Version=1.0\n"
              "Name=Install Nubrik\n"
              "Exec=\"" + m_home + "/Vesk Tools\\\\$1/install\"\n"
              "Path=" + m_programs + "\n"
              "Icon=application-x-executable\n"
              "Terminal=false\n");
    // The 32x32 folder follows from the width and height in the picture's header, both 0x20.
    EXPECT_EQ(fileAt("data/icons/hicolor/32x32/apps/nubrik-vesk-s-applications_vesk-s-nubrik.png"), iconBytes);
}

TEST_F(ProgmanConversation, DeleteGroupLeavesTheFoldersClean)
{
    installGroup();

    // A conversation of its own, after the installing one has ended, so the group must be found by
    // its visible name and not by anything kept from the earlier exchange.
    ASSERT_EQ(initiate(), m_server);
    const std::optional<Ack> ack = execute(m_server, "[DeleteGroup(Vesk's Applications)]");
    ASSERT_TRUE(ack.has_value());
    EXPECT_EQ(ack->status, DDE_FACK);
    EXPECT_TRUE(terminate(m_server));

    // The listing leaves folders out, so emptied folders may remain; what must be gone is each
    // file the group had.
    EXPECT_EQ(filesBelow(m_home + "/config"), std::vector<std::string> {});
    EXPECT_EQ(filesBelow(m_home + "/data"), std::vector<std::string> {});
    // The conversation's atoms are all given back.
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);
}

TEST_F(ProgmanConversation, AnswersOnlyItsOwnApplicationAndTopic)
{
    EXPECT_EQ(initiate("PROGMAN", "PROGMAN"), m_server);
    // Atom names ignore case, so this spelling reaches the same application and topic.
    EXPECT_EQ(initiate("progman", "Progman"), m_server);
    // Null sends atom 0, which in DDE stands for any application or any topic.
    EXPECT_EQ(initiate(nullptr, nullptr), m_server);
    // Zero is what the fixture returns when nobody acknowledged. Here one half of the pair
    // matches, and that must not be enough.
    EXPECT_EQ(initiate("PROGMAN", "System"), 0);
    EXPECT_EQ(initiate("Excel", "PROGMAN"), 0);
    // An atom still found here would mean that one of the initiates above, answered or not, left a
    // reference behind.
    EXPECT_EQ(GlobalFindAtom("PROGMAN"), 0);
}

TEST_F(ProgmanConversation, RefusedCommandsGetANegativeAcknowledgementAndWriteNothing)
{
    ASSERT_EQ(initiate(), m_server);
    // A group must exist first. Otherwise the AddItem cases below would be refused for want of a
    // group, and their bad paths would prove nothing.
    ASSERT_EQ(execute(m_server, "[CreateGroup(Vesk's Applications)]")->status, DDE_FACK);
    const std::string notExecutable = makeProgram("readme", false);
    // Taken after the group and the extra program exist, so that a difference at the end can only
    // come from the refused commands.
    const std::vector<std::string> before = filesBelow(m_home);
    // Folders normally carry execute permission as well, so a test of the permission bits alone
    // would accept this path as a program.
    const std::string folder = m_programs;
    // Some of these do not parse; others parse but cannot be carried out, such as a relative path
    // or a group that does not exist.
    const std::string cases[] = {
        "",
        "[CreateGroup(Vesk's Applications)",
        "CreateGroup(Other)]",
        "[CreateGroup(Other]",
        "[ExitProgman(1)]",
        "[CreateGroup()]",
        "[AddItem(/no/such/program,Nothing)]",
        "[AddItem(relative/nubrik,Relative)]",
        "[AddItem(" + folder + ",A Folder)]",
        "[AddItem(" + notExecutable + ",Not Executable)]",
        "[DeleteGroup(No Such Group)]",
        "[ShowGroup(No Such Group,1)]",
    };
    for (const std::string& command : cases) {
        SCOPED_TRACE(command);
        const std::optional<Ack> ack = execute(m_server, command);
        // A refusal is still answered: one acknowledgement with status 0, not silence. The
        // conversation stays open for the next command and for the terminate at the end.
        ASSERT_TRUE(ack.has_value());
        EXPECT_EQ(ack->status, 0);
    }
    EXPECT_EQ(filesBelow(m_home), before);
    EXPECT_TRUE(terminate(m_server));
}

TEST_F(ProgmanConversation, AddItemNeedsAGroup)
{
    const std::string program = makeProgram("nubrik");
    ASSERT_EQ(initiate(), m_server);
    EXPECT_EQ(execute(m_server, "[AddItem(" + program + ",Vesk's Nubrik)]")->status, 0);
    // Commands in one string run in order under a single acknowledgement. Deleting the group just
    // created leaves no group for items to go to, so the next AddItem is refused again.
    ASSERT_EQ(execute(m_server, "[CreateGroup(Tools)][DeleteGroup(Tools)]")->status, DDE_FACK);
    EXPECT_EQ(execute(m_server, "[AddItem(" + program + ",Vesk's Nubrik)]")->status, 0);
    // ShowGroup makes a group the one items go to.
    ASSERT_EQ(execute(m_server, "[CreateGroup(One)][CreateGroup(Two)][ShowGroup(One,1)]")->status, DDE_FACK);
    // Two was created last and would take the item but for ShowGroup. With no name given, the item
    // is called after its program file, hence nubrik-one_nubrik.desktop.
    ASSERT_EQ(execute(m_server, "[AddItem(" + program + ")]")->status, DDE_FACK);
    EXPECT_EQ(MenuWriter(*MenuFolders::ofUser()).launchersOf("One"),
              std::vector<std::string> { "nubrik-one_nubrik.desktop" });
}

TEST_F(ProgmanConversation, NamesCannotLeaveTheMenuFolders)
{
    const std::string program = makeProgram("nubrik");
    ASSERT_EQ(initiate(), m_server);
    // The quotes are part of the command syntax; the names inside climb towards the root the way a
    // path would.
    ASSERT_EQ(execute(m_server, "[CreateGroup(\"../../../../tmp/x\")]"
                                "[AddItem(" + program + ",\"../../../../../etc/passwd\")]")->status,
              DDE_FACK);
    for (const std::string& file : filesBelow(m_home)) {
        SCOPED_TRACE(file);
        // The last prefix is the folder in which the fixture keeps its programs, not a place the
        // server writes to.
        const bool inMenuFolders = file.rfind("config/menus/applications-merged/", 0) == 0
            || file.rfind("data/desktop-directories/", 0) == 0 || file.rfind("data/applications/", 0) == 0
            || file.rfind("data/icons/hicolor/", 0) == 0 || file.rfind("Vesk Tools$1/", 0) == 0;
        EXPECT_TRUE(inMenuFolders);
    }
    // Each run of dots and slashes becomes one hyphen and a leading run is dropped, so
    // "../../../../tmp/x" turns into tmp-x and can no longer act as a path.
    EXPECT_EQ(MenuWriter(*MenuFolders::ofUser()).launchersOf("../../../../tmp/x"),
              std::vector<std::string> { "nubrik-tmp-x_etc-passwd.desktop" });
}

TEST_F(ProgmanConversation, AGroupCreatedAgainKeepsItsItems)
{
    installGroup();
    ASSERT_EQ(initiate(), m_server);
    // Creating a group that already exists is acknowledged as a success and not refused as a
    // duplicate.
    ASSERT_EQ(execute(m_server, "[CreateGroup(Vesk's Applications)]")->status, DDE_FACK);
    EXPECT_EQ(MenuWriter(*MenuFolders::ofUser()).launchersOf("Vesk's Applications").size(), 2u);
    // The launchers alone are not enough: the menu file has to go on naming them, or the items
    // would drop out of the submenu while their files remained.
    EXPECT_NE(fileAt("config/menus/applications-merged/nubrik-vesk-s-applications.menu")
                  .find("nubrik-vesk-s-applications_vesk-s-nubrik.desktop"),
              std::string::npos);
}

TEST_F(ProgmanConversation, AnItemAddedAgainFollowsItsIcon)
{
    installGroup();
    const std::string oldIcon = "data/icons/hicolor/32x32/apps/nubrik-vesk-s-applications_vesk-s-nubrik.png";
    const std::string launcher = "data/applications/nubrik-vesk-s-applications_vesk-s-nubrik.desktop";
    // ShowGroup comes first so that the item goes to this group whatever the earlier conversation
    // left selected.
    const std::string addAgain = "[ShowGroup(Vesk's Applications,1)][AddItem(" + m_calculator + ",Vesk's Nubrik)]";

    // A 100 x 100 icon goes to the smallest size of the theme that holds it.
    std::string larger = iconBytes;
    // PNG stores width and height as four bytes each, high byte first, at offsets 16 and 20. Bytes
    // 19 and 23 are the low ones, so this changes 32 x 32 to 100 x 100.
    larger[19] = larger[23] = 100;
    makeFile(m_programs + "/nubrik.png", larger);
    ASSERT_EQ(initiate(), m_server);
    ASSERT_EQ(execute(m_server, addAgain)->status, DDE_FACK);
    // The new picture lands in another size folder, so it does not overwrite the old one; that has
    // to be deleted separately.
    EXPECT_FALSE(std::filesystem::exists(m_home + "/" + oldIcon));
    EXPECT_EQ(fileAt("data/icons/hicolor/128x128/apps/nubrik-vesk-s-applications_vesk-s-nubrik.png"), larger);

    // Without its icon the item shows the generic one, and no stale icon stays.
    std::filesystem::remove(m_programs + "/nubrik.png");
    // The same item a third time, now with no picture beside the program.
    ASSERT_EQ(execute(m_server, addAgain)->status, DDE_FACK);
    EXPECT_NE(fileAt(launcher).find("Icon=application-x-executable\n"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists(
        m_home + "/data/icons/hicolor/128x128/apps/nubrik-vesk-s-applications_vesk-s-nubrik.png"));
}

TEST_F(ProgmanConversation, ALinkAtALaunchersNameIsReplacedNotFollowed)
{
    const std::string program = makeProgram("nubrik");
    const std::string outside = m_home + "/outside.txt";
    makeFile(outside, "keep me\n");
    // The server has written nothing yet, so the folder must be made here before a link can be
    // placed in it.
    std::filesystem::create_directories(m_home + "/data/applications");
    const std::string launcher = m_home + "/data/applications/nubrik-tools_nubrik.desktop";
    // This is the very name the server will give the item Nubrik in the group Tools. Opening it
    // for writing would follow the link and overwrite outside.txt.
    std::filesystem::create_symlink(outside, launcher);

    ASSERT_EQ(initiate(), m_server);
    ASSERT_EQ(execute(m_server, "[CreateGroup(Tools)][AddItem(" + program + ",Nubrik)]")->status, DDE_FACK);
    EXPECT_EQ(contentOf(outside), "keep me\n");
    // The link itself must give way to a real file; leaving it in place and skipping the write
    // would pass the check above but not this one.
    EXPECT_FALSE(std::filesystem::is_symlink(launcher));
    EXPECT_NE(contentOf(launcher).find("Name=Nubrik\n"), std::string::npos);
}

}  // namespace
