#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <pwd.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "system/LRFiles.h"
#include "tests/system/ScratchFolder.h"

namespace {

std::string userHome()
{
    passwd *pw = getpwuid(getuid());
    return pw != nullptr && pw->pw_dir != nullptr ? pw->pw_dir : "";
}

std::string resolved(std::string_view path)
{
    std::string out;
    return resolvePath(path, out) ? out : "<fails>";
}

TEST(LRFiles, ResolvesHomeRelativeAndLinks)
{
    ScratchFolder scratch;
    std::string home = userHome();
    ASSERT_FALSE(home.empty());
    EXPECT_EQ(resolved("~"), home);
    EXPECT_EQ(resolved("~/"), home);
    EXPECT_EQ(resolved("~/x"), home + "/x");
    EXPECT_EQ(resolved("~no-such-user-lumorand/x"), "<fails>");
    EXPECT_EQ(resolved("a/b"), scratch.path + "/a/b");
    EXPECT_EQ(resolved(""), scratch.path);
    EXPECT_EQ(resolved("/etc"), "/etc");

    // An absolute target is the answer as it is, even when it is a link.
    ASSERT_EQ(symlink("/etc/x", "abs"), 0);
    EXPECT_EQ(resolved("abs"), "/etc/x");
    // A relative target takes the place of the link's last component.
    ASSERT_EQ(mkdir("d", 0700), 0);
    ASSERT_EQ(symlink("target", "d/rel"), 0);
    EXPECT_EQ(resolved("d/rel"), scratch.path + "/d/target");
    // A loop of links fails rather than running forever.
    ASSERT_EQ(symlink("loop2", "loop1"), 0);
    ASSERT_EQ(symlink("loop1", "loop2"), 0);
    EXPECT_EQ(resolved("loop1"), "<fails>");
}

// No fixed buffer: a long path resolves whole, and a zero byte (which would
// cut the name short and open another file) fails.
TEST(LRFiles, LongPathsAndZeroBytes)
{
    ScratchFolder scratch;
    std::string longName(3000, 'n');
    EXPECT_EQ(resolved(longName), scratch.path + "/" + longName);
    EXPECT_FALSE(fileExists(longName, true));
    std::string native;
    EXPECT_FALSE(nativePath(std::string_view("a\0b", 3), native));
    std::ofstream("a") << "x";
    EXPECT_TRUE(fileExists("a", true));
    EXPECT_FALSE(fileExists(std::string_view("a\0b", 3), true));
}

TEST(LRFiles, FileAndFolderOperations)
{
    ScratchFolder scratch;
    EXPECT_FALSE(fileExists("", true));
    EXPECT_TRUE(makeFolder("sub"));
    EXPECT_FALSE(makeFolder("sub"));
    EXPECT_TRUE(fileExists("sub", false));
    EXPECT_FALSE(fileExists("sub", true));
    std::ofstream("sub/f") << "data";
    EXPECT_TRUE(fileExists("sub/f", true));
    EXPECT_FALSE(removeFolder("sub")); // not empty
    EXPECT_FALSE(deleteFile("sub"));   // a folder
    EXPECT_TRUE(renameFile("sub/f", "g"));
    EXPECT_TRUE(fileExists("g", true));
    std::ofstream("h") << "keep";
    EXPECT_FALSE(renameFile("g", "h")); // would lose h
    std::ifstream in("h");
    std::string kept;
    in >> kept;
    EXPECT_EQ(kept, "keep");
    EXPECT_TRUE(deleteFile("g"));
    EXPECT_FALSE(deleteFile("g"));
    EXPECT_TRUE(removeFolder("sub"));
    EXPECT_TRUE(setCurrentFolder("/"));
    EXPECT_EQ(getCurrentFolder(), "/");
    EXPECT_FALSE(setCurrentFolder(scratch.path + "/missing"));
    EXPECT_TRUE(setCurrentFolder(scratch.path));
    EXPECT_EQ(getCurrentFolder(), scratch.path);
}

TEST(LRFiles, ListsTheCurrentFolder)
{
    ScratchFolder scratch;
    std::ofstream("b file") << "12345";
    std::ofstream("a\xC3\xA9") << "";     // UTF-8 e acute
    std::ofstream("._a\xC3\xA9") << "";   // its resource sidecar
    std::ofstream("\xE4\xB8\xAD") << "";  // a name Mac Roman cannot hold
    mkdir("folder", 0750);
    symlink("folder", "link");
    EXPECT_EQ(listFolder(true, false), "a\x8E\nb file\n?");
    EXPECT_EQ(listFolder(false, false), "..\nfolder\nlink");
    std::string detailed = listFolder(true, true);
    std::string first = detailed.substr(0, detailed.find('\n'));
    EXPECT_EQ(first.substr(0, 6), "a%8E,0");
    // Eleven items, the last the unknown creator and type.
    EXPECT_EQ(std::count(first.begin(), first.end(), ','), 10);
    EXPECT_EQ(first.substr(first.size() - 13), ",644,????????");
    std::string second = detailed.substr(detailed.find('\n') + 1);
    EXPECT_EQ(second.substr(0, 11), "b+file,5,0,");

    ASSERT_EQ(chdir("folder"), 0);
    ASSERT_EQ(rmdir((scratch.path + "/folder").c_str()), 0);
    EXPECT_EQ(listFolder(true, false), ""); // the folder is gone
}

TEST(LRFiles, TemporaryNamesAreFreshAndPrivate)
{
    std::string a = makeTempFileName();
    std::string b = makeTempFileName();
    ASSERT_FALSE(a.empty());
    EXPECT_NE(a, b);
    const std::string &folder = privateTempFolder();
    EXPECT_EQ(a.substr(0, folder.size() + 1), folder + "/");
    struct stat st;
    ASSERT_EQ(stat(folder.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
    EXPECT_NE(stat(a.c_str(), &st), 0); // no file is made

    std::string path;
    int fd = createTempFile(path);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(fstat(fd, &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    close(fd);
    // A name that exists already is never handed out again.
    EXPECT_NE(makeTempFileName(), path);
    unlink(path.c_str());
    removePrivateTempFolder();
}

TEST(LRFiles, BackupAndRestore)
{
    ScratchFolder scratch;
    std::ofstream("stack") << "old";
    std::ofstream("stack~") << "stale";
    auto contents = [](const char *name) {
        std::ifstream in(name);
        std::string text;
        in >> text;
        return text;
    };
    // The backup holds the old contents and the file stays whole.
    ASSERT_TRUE(backupFile("stack", "stack~"));
    EXPECT_EQ(contents("stack"), "old");
    EXPECT_EQ(contents("stack~"), "old");
    unlink("stack");
    std::ofstream("stack") << "partly";
    ASSERT_TRUE(restoreBackupFile("stack~", "stack"));
    EXPECT_FALSE(fileExists("stack~", true));
    EXPECT_EQ(contents("stack"), "old");
}

} // namespace
