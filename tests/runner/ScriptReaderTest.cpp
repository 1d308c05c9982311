// The runner's script reader: comments, multi-line bodies, locations,
// includes, and how text is printed.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ScriptReader.h"
#include "support/LayerFixture.h"

namespace runner {
namespace {

namespace fs = std::filesystem;

// Opcode names are looked up in the layer's table, so the layer is loaded.
class ScriptReaderTest : public layer::LayerFixture {
protected:
    // The test's folder goes first and the base class's teardown last. A test that never called
    // Write leaves dir_ empty, and then there is nothing to remove.
    void TearDown() override {
        if (!dir_.empty()) fs::remove_all(dir_);
        LayerFixture::TearDown();
    }
    // A file in a folder of this test's own.
    fs::path Write(const std::string& name, const std::string& text) {
        // The folder is made on the first Write, and later calls in the same test add to it.
        if (dir_.empty()) {
            // The running test's name is part of the folder's name, so two tests of this fixture
            // do not write into each other's files.
            dir_ = fs::temp_directory_path() /
                   ("veltara-reader-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
            // A run that ended before its TearDown may have left files here, and a leftover could
            // turn an expected "no such file" into a successful include.
            fs::remove_all(dir_);
            fs::create_directories(dir_);
        }
        const fs::path p = dir_ / name;
        // The name may hold folders of its own, such as shared/login.txt, and an ofstream does not
        // create them.
        fs::create_directories(p.parent_path());
        // Binary mode keeps the line ends as given. The unnamed stream closes at the end of this
        // statement, so the whole text is on disk before the path is returned.
        std::ofstream(p, std::ios::binary) << text;
        return p;
    }

    // What one reader gave: the commands before the end or the first error, then the error. An
    // empty error means the script was read to its end, and errorAt stays empty with it.
    struct Read {
        std::vector<Command> commands;
        std::string error;
        std::string errorAt;
    };
    static Read ReadAll(std::istream& in, const std::string& name) {
        Read r;
        // The name is what locations show, and for a file it is also the path its includes are
        // resolved against.
        ScriptReader reader(in, name);
        Command c;
        while (reader.Next(c)) r.commands.push_back(c);
        // Next returns false both at the end of the script and on an error, so the loop alone
        // cannot tell them apart and Error() is asked afterwards.
        r.error = reader.Error();
        if (!r.error.empty()) r.errorAt = reader.ErrorAt().ToString();
        return r;
    }
    static Read ReadText(const std::string& text) {
        std::istringstream in(text);
        return ReadAll(in, "s.txt");
    }
    Read ReadFile(const fs::path& p) {
        std::ifstream in(p, std::ios::binary);
        return ReadAll(in, p.string());
    }

    // Empty until the first Write, which is how Write and TearDown know whether a folder exists.
    fs::path dir_;
};

TEST_F(ScriptReaderTest, CommentsAreWholeLinesAndBodiesKeepTheirLines) {
    const Read r = ReadText(
        "# a comment\n"
        "   \n"
        "  frames 2\n"
        "reply G2C_GetEnterData {\n"
        "    serverTimestamp: 5\n"
        "    # not a field\n"
        "    ostrelan { level: 3 }  # trailing note\n"
        "}\r\n"
        "expect-text Canvas/t lp#1 and two spaces  \n"
        "reply A2C_Login { loginPoint: \"lp#1\" }\n");
    ASSERT_TRUE(r.error.empty()) << r.error;
    // An ASSERT, since the lines below index up to commands[3] and must not run on a shorter list.
    ASSERT_EQ(r.commands.size(), 4u);
    EXPECT_EQ(r.commands[0].text, "frames 2");
    // Lines and columns count from 1, and skipped lines count too: a comment, a blank, then two
    // spaces before the command give 3:3.
    EXPECT_EQ(r.commands[0].at.ToString(), "s.txt:3:3");
    // The comment inside the body becomes an empty line, the note after a field stays, and the
    // carriage return after the closing brace is dropped.
    EXPECT_EQ(r.commands[1].text,
              "reply G2C_GetEnterData {\n    serverTimestamp: 5\n\n    ostrelan { level: 3 }  # trailing note\n}");
    EXPECT_EQ(r.commands[1].at.ToString(), "s.txt:4:1");
    EXPECT_EQ(r.commands[2].text, "expect-text Canvas/t lp#1 and two spaces  ");
    EXPECT_EQ(r.commands[2].at.ToString(), "s.txt:9:1");
    EXPECT_EQ(r.commands[3].text, "reply A2C_Login { loginPoint: \"lp#1\" }");

    // The comment line kept as a blank keeps the body's fields where they stand.
    const NamedBody p = ParseNamed(r.commands[1].text, r.commands[1].at, 1);
    ASSERT_TRUE(p.ok()) << p.error;
    // The three are serverTimestamp, ostrelan and the level nested inside it.
    EXPECT_EQ(p.written.size(), 3u);
}

TEST_F(ScriptReaderTest, ABodyLeftOpenIsAnErrorWhereItOpened) {
    // The brace on the third line is in a comment and closes nothing, so the open body swallows
    // "frames 2" as well and a single command comes out.
    const Read r = ReadText("frames 1\n  reply G2C_GetEnterData { serverTimestamp: 5\n# }\nframes 2\n");
    EXPECT_EQ(r.commands.size(), 1u);
    EXPECT_NE(r.error.find("not closed"), std::string::npos) << r.error;
    // The place is the opening brace, not the end of the input: two spaces, "reply", a space, the
    // 16 letters of the type and another space fill columns 1 to 25, so the brace is at 26.
    EXPECT_EQ(r.errorAt, "s.txt:2:26");
}

TEST_F(ScriptReaderTest, IncludesPlayInPlaceRelativeToTheIncludingScript) {
    // The inner include is taken from the folder of login.txt, so ../more.txt leads from shared
    // back to the test's folder.
    Write("shared/login.txt", "frames 1\ninclude ../more.txt\n");
    Write("more.txt", "frames 2\n");
    const fs::path main = Write("main.txt", "include shared/login.txt\nframes 3\n");
    const Read r = ReadFile(main);
    ASSERT_TRUE(r.error.empty()) << r.error;
    ASSERT_EQ(r.commands.size(), 3u);
    EXPECT_EQ(r.commands[0].text, "frames 1");
    EXPECT_EQ(r.commands[0].at.file, (dir_ / "shared/login.txt").string());
    EXPECT_EQ(r.commands[1].text, "frames 2");
    // The location holds the resolved path, without the "shared/.." it was reached through.
    EXPECT_EQ(r.commands[1].at.file, (dir_ / "more.txt").string());
    EXPECT_EQ(r.commands[2].text, "frames 3");
    // After the include the main script goes on with its own name and line count.
    EXPECT_EQ(r.commands[2].at.ToString(), main.string() + ":2:1");
}

TEST_F(ScriptReaderTest, AnIncludeThatCyclesOrIsNoRegularFileIsAnError) {
    struct Case {
        std::string script;
        std::string error;
    };
    // These two form a ring: the script includes a.txt, that includes b.txt, and b.txt names the
    // first again as ./a.txt. The different spelling must still be recognised as the same file.
    Write("a.txt", "frames 1\ninclude b.txt\n");
    Write("b.txt", "include ./a.txt\n");
    Write("folder/x.txt", "frames 1\n");
    const std::vector<Case> cases = {
        {"include a.txt\n", "includes itself"},
        {"include self.txt\n", "includes itself"},
        {"include folder\n", "not a regular file: folder"},
        {"include /dev/null\n", "not a regular file"},
        {"include missing.txt\n", "no such file: missing.txt (looked for " + (dir_ / "missing.txt").string() + ")"},
        {"include ../nowhere/x.txt\n",
         "no such file: ../nowhere/x.txt (looked for " + (dir_.parent_path() / "nowhere/x.txt").string() + ")"},
        {"include\n", "usage: include FILE"},
    };
    for (const Case& c : cases) {
        // The same file is overwritten for each case, which is what lets the second case include
        // itself by the name self.txt.
        const fs::path script = Write("self.txt", c.script);
        const Read r = ReadFile(script);
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.script << ": " << r.error;
        EXPECT_FALSE(r.errorAt.empty());
    }
}

// A script from standard input includes from the working folder.
TEST_F(ScriptReaderTest, StandardInputIncludesFromTheWorkingFolder) {
    std::istringstream in("include no-such-preamble.txt\n");
    const Read r = ReadAll(in, "<stdin>");
    // The whole message is compared here, not a part of it: both the name as written and the full
    // path that was tried belong to it.
    EXPECT_EQ(r.error, "include: no such file: no-such-preamble.txt (looked for " +
                           (fs::current_path() / "no-such-preamble.txt").string() + ")");
    // "include" and its space take eight columns, so column 9 is the start of the file name, not
    // of the command.
    EXPECT_EQ(r.errorAt, "<stdin>:1:9");
}

// A limit counts bytes. In the last case the text has 2 + 3 = 5 bytes and a limit of 4 falls
// inside the third character, so the cut moves back to 2 and the note still gives the full 5.
TEST_F(ScriptReaderTest, PrintableEscapesBinaryKeepsTextAndShortensOnce) {
    EXPECT_EQ(Printable("expect-text a 你好"), "expect-text a 你好");
    // The length 10 is passed because the literal holds a zero byte, at which a plain string
    // constructor would stop. The last byte opens a two-byte character that never comes, so it is
    // escaped like the invalid one before it.
    EXPECT_EQ(Printable(std::string("a\0b\x1b[2J\t\xff\xc3", 10)), "a\\x00b\\x1b[2J\\t\\xff\\xc3");
    EXPECT_EQ(Printable("\xed\xa0\x80"), "\\xed\\xa0\\x80");  // a surrogate is no text
    const std::string longLine(1000, 'x');
    EXPECT_EQ(Printable(longLine, 10), "xxxxxxxxxx... (1000 bytes)");
    // A character is never cut in two.
    EXPECT_EQ(Printable("ab你", 4), "ab... (5 bytes)");
}

}  // namespace
}  // namespace runner
