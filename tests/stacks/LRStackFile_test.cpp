/*
 * Saves small stacks to a temporary folder, reads them back, and checks the bytes, the loaded
 * objects and the refusal of damaged files. The usual path is makeStack, a save through the
 * dispatcher, deletion of the stack in memory, then readBack and expectSameStack; the values in
 * makeStack and expectSameStack must be changed together. Protected stacks are written under the
 * global key LRstackkey, which has to be null again after a save or a load. Further tests cover
 * file names, the scrambling functions on their own and a start-up with a stack file instead of a
 * script.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "controls/LRButton.h"
#include "core/LRScramble.h"
#include "script/LRExecContext.h"
#include "stacks/LRGroup.h"
#include "system/LRBinary.h"
#include "system/LRFiles.h"
#include "system/LRStream.h"
#include "system/LRSystem.h"
#include "tests/support/EngineFixture.h"

namespace {

// Gives tests a way to attach custom property sets.
template <class T> class WithSets : public T {
public:
    // Sets keep the order of the calls. expectSameStack depends on that: it looks for "colour" in
    // the first set and takes the next one for "notes".
    void addSet(const char *setName, std::initializer_list<std::pair<const char *, const char *>> elements)
    {
        LRVariable *set = new LRVariable(std::string_view(setName));
        LRExecContext ctxt;
        for (const auto &[key, value] : elements) {
            ctxt.copyText(value, uint32_t(strlen(value)));
            set->set(ctxt, LRStringRef(key), true, false, false);
        }
        // The base class is a template parameter, so the inherited member is found only through
        // this->. The pointer goes to the link rather than to a set, which lets the same store
        // serve an empty list and a filled one.
        LRVariable **tail = &this->propertySets;
        while (*tail != nullptr)
            tail = &(*tail)->nextLink();
        *tail = set;
    }
};

// Binary mode keeps zeros and carriage returns as they are. A file that cannot be opened gives an
// empty string.
std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void writeFile(const std::string &path, const std::string &bytes)
{
    // The unnamed stream is destroyed at the end of the statement, so the bytes are flushed and
    // the file is closed before the caller reads it.
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string elementText(LRVariable *set, const char *key)
{
    LRArrayElement *e = set != nullptr ? set->findElement(LRStringRef(key), false) : nullptr;
    return e != nullptr ? std::string(e->value.text.view()) : std::string("<none>");
}

std::string resultText()
{
    return std::string(LRresult->getText().view());
}

// Gives a test a folder of its own, so files saved by one test cannot be picked up by another.
class LRStackFileTest : public EngineFixture {
protected:
    void SetUp() override
    {
        EngineFixture::SetUp();
        // mkdtemp writes the unique name over the six X characters, so the pattern has to be a
        // writable array.
        char pattern[] = "/tmp/lrstackfileXXXXXX";
        folder = mkdtemp(pattern);
        path = folder + "/saved.lr";
    }
    void TearDown() override
    {
        // Both are globals that outlive the test, so they are reset before the next one reads or
        // writes a stack.
        LRstackkey = nullptr;
        LRtranslatecharset = 0;
        // Removing the whole folder covers saved files, links and damaged copies, so a test need
        // not delete them itself.
        std::string cmd = "rm -rf '" + folder + "'";
        EXPECT_EQ(system(cmd.c_str()), 0);
        EngineFixture::TearDown();
    }

    // A stack with two cards, a background group holding a nested group,
    // scripts and custom properties; not linked into the ring of stacks.
    LRStack *makeStack(const char *stackName)
    {
        auto *made = new WithSets<LRStack>;
        made->setName(stackName);
        made->setOwner(LRdispatcher);
        made->setScript("on startUp\n  put \"started\"\nend startUp\n");
        made->addSet("", {{"colour", "blue"}, {"size", "12"}});
        made->addSet("notes", {{"first", "line one\nline two"}});
        auto *one = new WithSets<LRCard>;
        one->setId(made->newId());
        one->setName("One");
        one->setScript("on openCard\n  beep\nend openCard\n");
        one->addSet("", {{"visited", "true"}});
        auto *two = new LRCard;
        two->setId(made->newId());
        made->appendCard(one);
        made->appendCard(two);
        auto *background = new LRGroup;
        background->setId(made->newId());
        background->setName("Back");
        // With this flag cleared the group counts as a background, which isBackground has to
        // confirm after loading.
        background->setFlag(GF_NOT_BACKGROUND, false);
        background->setOwner(made);
        auto *inner = new LRGroup;
        inner->setId(made->newId());
        inner->setName("Inner");
        inner->setScript("on mouseUp\n  pass mouseUp\nend mouseUp\n");
        background->appendControl(inner);
        EXPECT_EQ(background->setPropertyText(412, LRStringRef("Choices")), ES_NORMAL);
        // The text gives left, top, right and bottom. It comes back from getBoundingRect as {1, 2,
        // 29, 38}, since 30 - 1 = 29 and 40 - 2 = 38.
        EXPECT_EQ(background->setPropertyText(327, LRStringRef("1,2,30,40")), ES_NORMAL);
        made->appendControl(background);
        // The group is appended to the stack once, and both cards refer to it by its id. After
        // loading, both id lists must still name that one group.
        one->addControlId(background->getId());
        two->addControlId(background->getId());
        made->findOrAddFont("Helvetica", 12, 0x55);
        return made;
    }

    // Opens and closes the stream itself and answers the stack, or null when the file is refused.
    // A failed open is reported but does not stop the function, so the caller must pass a file
    // that can be opened.
    LRStack *readBack(const std::string &file, int &status)
    {
        LRStream *stream = openFileStream(file.c_str(), "rb");
        EXPECT_NE(stream, nullptr);
        LRStack *loaded = nullptr;
        status = LRdispatcher->readStackFile(stream, file, "saved", loaded);
        closeStream(stream);
        return loaded;
    }

    // Expects what makeStack builds under the name "Saved". A failed ASSERT leaves this function
    // but not the calling test, which goes on with its next line.
    void expectSameStack(LRStack *loaded)
    {
        ASSERT_NE(loaded, nullptr);
        EXPECT_EQ(loaded->getName(), "Saved");
        EXPECT_NE(loaded->getScript().find("put \"started\""), std::string::npos);
        EXPECT_EQ(elementText(loaded->getPropertySets(), "colour"), "blue");
        EXPECT_EQ(elementText(loaded->getPropertySets(), "size"), "12");
        LRVariable *notes = loaded->getPropertySets()->getNext();
        ASSERT_NE(notes, nullptr);
        EXPECT_EQ(notes->getName().view(), "notes");
        EXPECT_EQ(elementText(notes, "first"), "line one\nline two");
        LRCard *one = loaded->getCards();
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(loaded->getCurrentCard(), one);
        EXPECT_EQ(one->getName(), "One");
        EXPECT_EQ(one->getScript(), "on openCard\n  beep\nend openCard\n");
        EXPECT_EQ(elementText(one->getPropertySets(), "visited"), "true");
        // In a ring a lone card is its own next card, so a lost second card shows as two being
        // equal to one, not as null.
        LRCard *two = static_cast<LRCard *>(one->getNext());
        ASSERT_NE(two, one);
        auto *back = static_cast<LRGroup *>(loaded->getControls());
        ASSERT_NE(back, nullptr);
        EXPECT_EQ(back->getType(), CT_GROUP);
        EXPECT_EQ(back->getName(), "Back");
        EXPECT_TRUE(back->isBackground());
        EXPECT_EQ(back->getLabel(), "Choices");
        EXPECT_EQ(back->getBoundingRect(), (LRRect{1, 2, 29, 38}));
        EXPECT_EQ(one->getControlIds(), std::vector<uint32_t>{back->getId()});
        EXPECT_EQ(two->getControlIds(), std::vector<uint32_t>{back->getId()});
        auto *inner = static_cast<LRGroup *>(back->getControls());
        ASSERT_NE(inner, nullptr);
        EXPECT_EQ(inner->getName(), "Inner");
        EXPECT_EQ(inner->getOwner(), back);
        EXPECT_EQ(inner->getScript(), "on mouseUp\n  pass mouseUp\nend mouseUp\n");
        // The loaded font table has "Helvetica" as its first entry, so the lower-case name must
        // match it without regard to case to give 0.
        EXPECT_EQ(loaded->findOrAddFont("helvetica", 12, 0x55), 0);
    }

    std::string folder, path;
};

TEST_F(LRStackFileTest, AStackReadsBackAsItWasSaved)
{
    LRStack *made = makeStack("Saved");
    ASSERT_EQ(LRdispatcher->saveStack(made, LRStringRef(path.c_str())), 0) << resultText();
    EXPECT_EQ(made->getFileName(), path);
    // With the saved object gone, what is compared below can only come from the file.
    delete made;
    int status;
    LRStack *loaded = readBack(path, status);
    ASSERT_EQ(status, 0) << resultText();
    expectSameStack(loaded);
    EXPECT_TRUE(LRdispatcher->isMainStack(loaded));
    EXPECT_EQ(loaded->getFileName(), path);
    EXPECT_TRUE(loaded->isUnlocked());
    // Reading the same file again answers the loaded stack.
    LRStack *again = readBack(path, status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(again, loaded);
}

TEST_F(LRStackFileTest, ASmallStackIsLaidOutBigEndianByteByByte)
{
    LRStack small;
    small.setName("Small");
    small.setOwner(LRdispatcher);
    ASSERT_EQ(LRdispatcher->saveStack(&small, LRStringRef(path.c_str())), 0) << resultText();
    std::string bytes = readFile(path);
    const std::string header = "#!/bin/sh\n# Lumorand 2.4 stack\n# The following is not ASCII text,\n"
                               "# so now would be a good time to q out of more\f\nexec lr $0 \"$@\"\n";
    ASSERT_EQ(header.size(), 130u);
    EXPECT_EQ(bytes.substr(0, 130), header);
    // The text takes 130 bytes and the 125 zeros fill the header up to 255, where the records
    // begin.
    EXPECT_EQ(bytes.substr(130, 125), std::string(125, '\0'));
    // Character set, kind, one empty string, the stack tag, its id 1001,
    // its name with the zero counted, then the flags.
    const std::string start("\x01\x02\x00\x00\x03\x00\x00\x03\xE9\x00\x06Small\x00", 17);
    // The length 17 is passed because the literal holds zero bytes, at which a plain conversion
    // from text would stop. The id 1001 is 0x3E9, and the name's length 6 counts the five letters
    // of "Small" and the closing zero.
    EXPECT_EQ(bytes.substr(255, start.size()), start);
    // The flags begin at 255 + 17 = 272, highest byte first. Without the uint8_t casts a byte
    // above 127 could be sign-extended and spoil the higher bits.
    uint32_t flagsWord = (uint8_t(bytes[272]) << 24) | (uint8_t(bytes[273]) << 16) |
                         (uint8_t(bytes[274]) << 8) | uint8_t(bytes[275]);
    EXPECT_EQ(flagsWord, small.getFlags());
    // Presence 0, no colours, extras 0, the rectangle; then after the
    // record no card, control or substack: the end byte.
    EXPECT_EQ(bytes.substr(276, 6), std::string(6, '\0'));
    EXPECT_EQ(bytes.back(), '\0');
    // The rectangle, two empty strings, the icon id, the size limits of a
    // resizable stack, the externals, the font count and the end byte.
    size_t limits = (small.getFlags() & 0x1000000) ? 8 : 0;
    // The sum is 303 bytes without the size limits and 311 with them.
    EXPECT_EQ(bytes.size(), 255u + 17 + 4 + 6 + 8 + 4 + 4 + limits + 2 + 2 + 1);
}

TEST_F(LRStackFileTest, AProtectedStackHidesItsTextsAndReadsBackUnchanged)
{
    LRStack *made = makeStack("Saved");
    made->setPassword(LRStringRef("secret"));
    ASSERT_TRUE(made->isProtected());
    ASSERT_EQ(LRdispatcher->saveStack(made, LRStringRef(path.c_str())), 0) << resultText();
    delete made;
    std::string bytes = readFile(path);
    // Offset 259 is the header of 255 bytes plus the character set, the kind and the two bytes of
    // the empty string.
    EXPECT_EQ(uint8_t(bytes[259]), 22); // the protected-stack tag
    // The samples come from the stack script, a card script, the name of a nested group and two
    // property sets, so a text left readable in one of these places is caught.
    for (const char *clear : {"started", "openCard", "Inner", "colour", "line one"})
        EXPECT_EQ(bytes.find(clear), std::string::npos) << clear;
    // String writes use whatever key is current. A key left behind would scramble the strings of
    // the next stack saved without a password.
    EXPECT_EQ(LRstackkey, nullptr);
    int status;
    LRStack *loaded = readBack(path, status);
    ASSERT_EQ(status, 0) << resultText();
    expectSameStack(loaded);
    EXPECT_TRUE(loaded->isProtected());
    // The objects load although no password was given, but the stack stays locked, unlike a stack
    // without a password, which is unlocked as soon as it is read.
    EXPECT_FALSE(loaded->isUnlocked());
    EXPECT_EQ(LRstackkey, nullptr);
    // The scripts of a stack that was not unlocked can be neither read nor
    // replaced.
    LRExecContext ctxt(loaded);
    // The error list is shared and collects entries. Starting from an empty one, the two equal
    // lines checked below are one from getProperty and one from setProperty.
    LRexecerrors->clear();
    EXPECT_EQ(loaded->getProperty(0, 258, ctxt, LRStringRef(), false), ES_ERROR);
    ctxt.text = LRStringRef("on x\nend x");
    ctxt.format = VF_TEXT;
    EXPECT_EQ(loaded->setProperty(0, 258, ctxt, LRStringRef(), LRStringRef(), false), ES_ERROR);
    EXPECT_EQ(std::string(LRexecerrors->getText().view()), "564,0,0\n564,0,0");
    LRexecerrors->clear();
}

TEST_F(LRStackFileTest, SavingKeepsTheOldFileUntilTheNewOneIsWritten)
{
    LRStack *made = makeStack("Saved");
    ASSERT_EQ(LRdispatcher->saveStack(made, LRStringRef(path.c_str())), 0);
    std::string first = readFile(path);
    // Saving over it leaves no backup.
    made->setScript("on startUp\nend startUp\n");
    // With no name given, the save goes to the file name the stack took over from the first save.
    ASSERT_EQ(LRdispatcher->saveStack(made, LRStringRef()), 0) << resultText();
    EXPECT_FALSE(fileExists((path + "~").c_str(), true));
    std::string second = readFile(path);
    EXPECT_NE(second, first);
    // A record that cannot be written fails the save: the previous file
    // stays under its own name and no backup is left.
    struct Unwritable : LRButton {
        // The failure comes from a control, so the save breaks off once writing has begun and not
        // when the file is opened.
        int save(LRStream *) override { return 2; }
    };
    auto *button = new Unwritable;
    button->setOwner(made);
    made->appendControl(button);
    EXPECT_EQ(LRdispatcher->saveStack(made, LRStringRef()), 2);
    EXPECT_EQ(resultText(), "Error writing stack (disk full?)");
    // The bytes must be those of the last good save; a partly written file must not take their
    // place.
    EXPECT_EQ(readFile(path), second);
    EXPECT_FALSE(fileExists((path + "~").c_str(), true));
    EXPECT_EQ(LRstackkey, nullptr);
    delete made;
}

TEST_F(LRStackFileTest, SavingThroughALinkWritesTheFileItLeadsTo)
{
    LRStack *made = makeStack("Linked");
    ASSERT_EQ(LRdispatcher->saveStack(made, LRStringRef(path.c_str())), 0);
    std::string link = folder + "/link.lr";
    ASSERT_EQ(symlink(path.c_str(), link.c_str()), 0);
    made->setScript("on startUp\nend startUp\n");
    ASSERT_EQ(LRdispatcher->saveStack(made, LRStringRef(link.c_str())), 0) << resultText();
    struct stat info;
    // lstat looks at the link itself where stat would follow it, so the next check fails if saving
    // put a plain file in place of the link.
    ASSERT_EQ(lstat(link.c_str(), &info), 0);
    EXPECT_TRUE(S_ISLNK(info.st_mode));
    EXPECT_EQ(readFile(link), readFile(path));
    EXPECT_NE(readFile(path).find("startUp"), std::string::npos);
    EXPECT_FALSE(fileExists((link + "~").c_str(), true));
    unlink(link.c_str());
    delete made;
}

TEST_F(LRStackFileTest, SaveRefusals)
{
    LRStack unnamed;
    EXPECT_EQ(LRdispatcher->saveStack(&unnamed, LRStringRef()), 2);
    EXPECT_EQ(resultText(), "stack does not have a filename");
    std::string missing = folder + "/no/such/folder/x.lr";
    // The missing folders are not created, so opening fails. The status is 2 as in the case
    // before, and only the text in LRresult tells the two apart.
    EXPECT_EQ(LRdispatcher->saveStack(&unnamed, LRStringRef(missing.c_str())), 2);
    EXPECT_EQ(resultText(), "can't open stack file");
}

TEST_F(LRStackFileTest, DamagedFilesLoadNothingAndSayWhy)
{
    LRStack *made = makeStack("Saved");
    ASSERT_EQ(LRdispatcher->saveStack(made, LRStringRef(path.c_str())), 0);
    delete made;
    const std::string good = readFile(path);
    std::string damaged = folder + "/damaged.lr";
    auto expectRefused = [&](const std::string &bytes, const char *text, const char *what) {
        writeFile(damaged, bytes);
        int status;
        LRStack *loaded = readBack(damaged, status);
        EXPECT_EQ(status, 2) << what;
        EXPECT_EQ(loaded, nullptr) << what;
        EXPECT_EQ(resultText(), text) << what;
        // A stack that is its own next is alone in the ring, so a half-read stack left linked
        // among the main stacks would show here.
        EXPECT_EQ(LRdispatcher->getMainStacks()->getNext(), LRdispatcher->getMainStacks()) << what;
        EXPECT_EQ(LRstackkey, nullptr) << what;
    };
    const char corrupted[] = "stack is corrupted, check for ~ backup file";
    // The first cut leaves a single byte after the header. The second ends inside the stack's id,
    // which takes bytes 260 to 263. The last drops just the end byte.
    for (size_t cut : {size_t(256), size_t(262), size_t(300), good.size() / 2, good.size() - 1})
        expectRefused(good.substr(0, cut), corrupted, ("cut at " + std::to_string(cut)).c_str());
    std::string wrongEnd = good;
    // The file keeps its full length, so the refusal depends on the value of the last byte and not
    // on running out of data.
    wrongEnd.back() = '\x09';
    expectRefused(wrongEnd, corrupted, "end byte");
    // A file holding a record of a class that cannot be read yet (a button
    // after the last card) is refused rather than read without it.
    std::string withButton = good;
    // The byte goes in just before the end byte, where the reader looks for the tag of a further
    // record.
    withButton.insert(withButton.size() - 1, "\x08");
    expectRefused(withButton, corrupted, "button record");
    std::string transferred = good;
    // "#!/bin/sh" has nine characters, so offset 9 is the first line feed. A carriage return
    // before it is what a text-mode transfer produces.
    transferred.insert(size_t(9), "\r");
    expectRefused(transferred.substr(0, good.size()), "stack was corrupted by a non-binary file transfer",
                  "carriage return");
    std::string newer = good;
    // The version starts at 21: ten bytes for the first line with its line feed, then eleven for
    // "# Lumorand ".
    newer.replace(21, 3, "2.7");
    expectRefused(newer, "stack was produced by a newer version", "version 2.7");
    expectRefused("#!/bin/sh\nshort", "file is not a stack", "short file");
    // A marker ending at the header's last byte has no version in the
    // header; nothing past the header is read for it.
    std::string lateMarker = std::string(243, 'x') + "\n# Lumorand " + good.substr(255, 8);
    // The filler, the line feed and the marker take 243 + 1 + 11 = 255 bytes. The version would
    // therefore start just past the header, where eight bytes of real records follow.
    expectRefused(lateMarker, corrupted, "marker at the header's end");
}

TEST_F(LRStackFileTest, TheMarkerIsFoundWhateverItsCaseAndOlderVersionsRead)
{
    LRStack *made = makeStack("Saved");
    ASSERT_EQ(LRdispatcher->saveStack(made, LRStringRef(path.c_str())), 0);
    delete made;
    std::string bytes = readFile(path);
    // The new marker is also eleven bytes long, so the version stays at 21 and the records still
    // begin at 255.
    bytes.replace(10, 11, "# LUMORAND ");
    // A save writes 2.4, yet 2.6 must still be read, while 2.7 is refused in the test of damaged
    // files.
    bytes.replace(21, 3, "2.6");
    writeFile(path, bytes);
    int status;
    LRStack *loaded = readBack(path, status);
    EXPECT_EQ(status, 0) << resultText();
    expectSameStack(loaded);
}

TEST_F(LRStackFileTest, LoadStackFindsTheFileAndItsStartUpHandlerRuns)
{
    LRStack *made = makeStack("Saved");
    ASSERT_EQ(LRdispatcher->saveStack(made, LRStringRef(path.c_str())), 0);
    delete made;
    std::string cwd = getCurrentFolder();
    ASSERT_TRUE(setCurrentFolder(folder.c_str()));
    LRStack *loaded = nullptr;
    // The folder part does not exist; the last component is in the
    // current folder.
    int status = LRdispatcher->loadStack("missing/saved.lr", loaded);
    // The current folder belongs to the whole process. Going back before the status is checked
    // keeps a failed assertion from leaving later tests in a folder that TearDown deletes.
    ASSERT_TRUE(setCurrentFolder(cwd.c_str()));
    ASSERT_EQ(status, 0) << resultText();
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(loaded->getFileName(), path);
    testing::internal::CaptureStdout();
    // The card's script has no startUp handler, so the message goes on to the stack script, which
    // prints "started".
    loaded->getCurrentCard()->message("startUp");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "started\n");
}

TEST_F(LRStackFileTest, FileNamesAreStoredNormalisedAndComparedAbsolute)
{
    // A ".." removes the component before it, and at the root there is nothing to remove. So
    // "/a/b/../../c" loses b, then a, and leaves "/c", while "/../x" becomes "/x".
    struct Case {
        const char *given, *absolute;
    } cases[] = {
        {"/a/b/../c//d/./e", "/a/c/d/e"},
        {"/../x", "/x"},
        {"/a/b/../../c", "/c"},
        {"/a//b/./c", "/a/b/c"},
    };
    LRStack s;
    for (const Case &c : cases) {
        s.setFileName(c.given);
        EXPECT_EQ(s.getFileName(), c.absolute) << c.given;
        EXPECT_EQ(absoluteFilePath(c.given), c.absolute) << c.given;
    }
    // A relative path is stored relative, and compared absolute from the
    // current folder.
    for (const char *given : {"a//b/./../c.lr", "x/../a/c.lr", "a/./c.lr"}) {
        // In "a//b/./../c.lr" the doubled slash and the "." drop out and ".." takes away b, which
        // leaves "a/c.lr". In the second name ".." takes away x.
        s.setFileName(given);
        EXPECT_EQ(s.getFileName(), "a/c.lr") << given;
        EXPECT_EQ(absoluteFilePath(given), getCurrentFolder() + "/a/c.lr") << given;
    }
}

TEST(LRScramble, KeyedAndKeylessScramblingAreExactInversesThatKeepLengths)
{
    const char text[] = "on mouseUp\n  put \"x\" into y\nend mouseUp";
    uint32_t n = uint32_t(strlen(text));
    // The same password and the same second argument must give the same digest, or a text
    // scrambled with one could not be restored with the other.
    char *digest = makePasswordDigest(LRStringRef("pass"), "ABCDEFGHI");
    char *again = makePasswordDigest(LRStringRef("pass"), "ABCDEFGHI");
    EXPECT_STREQ(digest, again);
    EXPECT_EQ(strlen(digest), 8u);
    char *scrambled = scrambleWithKey(LRStringRef(text, n), digest);
    EXPECT_NE(memcmp(scrambled, text, n), 0);
    EXPECT_EQ(scrambled[n], '\0');
    // The length passed here counts the closing zero, so n characters of text need n + 1.
    unscrambleWithKey(scrambled, digest, n + 1);
    EXPECT_EQ(std::string(scrambled, n), text);
    // The sample holds a blank and a tilde, the two ends of the range that the scrambled text must
    // stay within.
    char *printable = scrambleText(LRStringRef("Hello, world ~"));
    for (const char *p = printable; *p; p++)
        EXPECT_TRUE(*p >= ' ' && *p <= '~');
    EXPECT_EQ(strlen(printable), 14u);
    unscrambleTextInPlace(printable);
    EXPECT_STREQ(printable, "Hello, world ~");
    // The digests and the scrambled texts are new arrays that belong to the caller.
    for (char *p : {digest, again, scrambled, printable})
        delete[] p;
}

TEST(LRBinaryStackKey, StringsAreScrambledOnlyWhileAKeyIsCurrent)
{
    char file[] = "/tmp/lrkeyXXXXXX";
    // mkstemp creates the file and opens it. The descriptor is closed at once because the streams
    // open the file again by its name.
    int fd = mkstemp(file);
    ASSERT_GE(fd, 0);
    close(fd);
    LRStream *out = openFileStream(file, "wb");
    LRstackkey = "KEYKEYKE";
    EXPECT_EQ(writeCString("secret text", out, 2), 0);
    EXPECT_EQ(writeString("counted", 7, out, false, 2), 0);
    LRstackkey = nullptr;
    EXPECT_EQ(writeCString("clear", out, 2), 0);
    closeStream(out);
    std::string bytes = readFile(file);
    EXPECT_EQ(bytes.find("secret"), std::string::npos);
    // 0x0C is 12: the eleven characters of "secret text" and the closing zero.
    EXPECT_EQ(bytes.substr(0, 2), std::string("\x00\x0C", 2)); // the length is not scrambled
    EXPECT_NE(bytes.find("clear"), std::string::npos);
    LRStream *in = openFileStream(file, "rb");
    char *text = nullptr, *data = nullptr;
    uint32_t length = 0;
    // Reading has to switch the key at the same places as writing did: two strings with it, then
    // the last one without.
    LRstackkey = "KEYKEYKE";
    EXPECT_EQ(readCString(text, in, 2), 0);
    EXPECT_EQ(readString(data, length, in, false, 2), 0);
    LRstackkey = nullptr;
    EXPECT_STREQ(text, "secret text");
    EXPECT_EQ(std::string(data, length), "counted");
    delete[] text;
    delete[] data;
    EXPECT_EQ(readCString(text, in, 2), 0);
    EXPECT_STREQ(text, "clear");
    delete[] text;
    closeStream(in);
    unlink(file);
}

}  // namespace

namespace {

TEST_F(LRStackFileTest, WithoutAnInterfaceARealStackFileIsNoScript)
{
    LRStack *made = makeStack("Saved");
    ASSERT_EQ(LRdispatcher->saveStack(made, LRStringRef(path.c_str())), 0);
    delete made;
    // A dispatcher at start-up: no stacks yet.
    LRDispatch *fixtureDispatcher = LRdispatcher;
    LRDispatch fresh;
    // Code that reaches the dispatcher through the global must find the new one during start-up.
    // The default stack is cleared too, since it belongs to the fixture.
    LRdispatcher = &fresh;
    LRmainloop.setDefaultStack(nullptr);
    const char *oldName = LRcommandname;
    LRcommandname = "lr";
    testing::internal::CaptureStderr();
    // The file is a valid stack that the dispatcher can load, but given as the start-up argument
    // without an interface it is still reported as no script, with a status other than 0.
    int status = fresh.startup(path.c_str(), nullptr);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "lr: No script supplied\n");
    EXPECT_NE(status, 0);
    LRcommandname = oldName;
    LRmainloop.setDefaultStack(nullptr);
    // fresh is destroyed when the test body ends, before TearDown runs, so the global must point
    // to the fixture's dispatcher again by then.
    LRdispatcher = fixtureDispatcher;
    LRmainloop.setDefaultStack(stack);
}

}  // namespace
