// Message bodies of the runner's commands: braces, what may follow, error
// locations, the fields the text wrote, and secrets kept out of every text.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Body.h"
#include "client/gift.pb.h"
#include "client/login.pb.h"
#include "support/LayerFixture.h"

namespace runner {
namespace {

// Adds nothing to LayerFixture; it gives these tests their suite name.
class Body : public layer::LayerFixture {};

// Keeps the order in which the parser recorded the fields, so the comparison below checks the
// order as well as the set.
std::vector<std::string> Paths(const NamedBody& p) {
    std::vector<std::string> out;
    for (const auto& path : p.written) out.push_back(PathText(path));
    return out;
}

TEST_F(Body, ParsesAMultiLineBodyAndListsEveryFieldWrittenDefaultsIncluded) {
    const std::string command =
        "reply G2C_GetEnterData {\n"
        "    serverTimestamp: 0\n"
        "    # the player\n"
        "\n"
        "    ostrelan { level: 0 workshopDecorates { key: 1 value: 2 } }\n"
        "    error { }\n"
        "}";
    // The location is where the command text begins in the script, and the last argument is the
    // number of words before the message name: one here, for reply.
    const NamedBody p = ParseNamed(command, {"s.txt", 4, 3}, 1);
    ASSERT_TRUE(p.ok()) << p.error;
    EXPECT_EQ(p.opcode, layer::Enum::Opcode::G2C_GetEnterData);
    EXPECT_TRUE(p.braced);
    // The command begins in column 3 and "reply " takes six columns, so the name stands in column
    // 9.
    EXPECT_EQ(p.at.ToString(), "s.txt:4:9");
    // serverTimestamp and level are listed though 0 is their default, and error though it is
    // empty: the list records what was written, which the parsed values alone cannot tell. A
    // parent comes before its children, and a map entry is counted like a list element, from [0].
    EXPECT_EQ(Paths(p), (std::vector<std::string>{"serverTimestamp", "ostrelan", "ostrelan.level",
                                                  "ostrelan.workshopDecorates[0]",
                                                  "ostrelan.workshopDecorates[0].key",
                                                  "ostrelan.workshopDecorates[0].value", "error"}));
}

TEST_F(Body, BracesAreRequiredAndNothingMayFollowThem) {
    struct Case {
        std::string command;
        Braces braces;
        std::string error;  // a part of it; empty: parses
        std::string at;
    };
    // Braces::Optional only lets the body be absent; fields without braces are an error in both
    // modes. Columns count from 1: the name fills 7 to 22, so a missing body is reported at 23 and
    // the first character of a body at 24. An unclosed body is reported at its opening brace. In
    // the last two rows the braces inside quotes and after # do not count.
    const std::vector<Case> cases = {
        {"reply G2C_GetEnterData serverTimestamp: 5", Braces::Required, "must be braced", "f:1:24"},
        {"reply G2C_GetEnterData serverTimestamp: 5", Braces::Optional, "must be braced", "f:1:24"},
        {"reply G2C_GetEnterData { serverTimestamp: 5 } trailing", Braces::Required, "nothing may follow", "f:1:47"},
        {"reply G2C_GetEnterData { serverTimestamp: 5 }\n  }", Braces::Required, "nothing may follow", "f:2:3"},
        {"reply G2C_GetEnterData {\n serverTimestamp: 5", Braces::Required, "is not closed", "f:1:24"},
        {"reply G2C_GetEnterData", Braces::Required, "must be braced", "f:1:23"},
        {"expect-sent C2G_GetEnterData", Braces::Optional, "", ""},
        {"reply Nothing_Such { }", Braces::Required, "not an opcode name: Nothing_Such", "f:1:7"},
        {"reply", Braces::Required, "a message name is missing", "f:1:6"},
        {"reply G2C_GetEnterData{serverTimestamp: 5}", Braces::Required, "", ""},
        {"reply G2C_GetEnterData { error { message: \"}\" } }", Braces::Required, "", ""},
        {"reply G2C_GetEnterData { error { message: '}' } # }\n}", Braces::Required, "", ""},
    };
    for (const Case& c : cases) {
        const NamedBody p = ParseNamed(c.command, {"f", 1, 1}, 1, c.braces);
        if (c.error.empty()) {
            EXPECT_TRUE(p.ok()) << c.command << ": " << p.error;
            // A command that parses has no error location to compare.
            continue;
        }
        EXPECT_NE(p.error.find(c.error), std::string::npos) << c.command << ": " << p.error;
        EXPECT_EQ(p.errorAt.ToString(), c.at) << c.command;
    }
}

TEST_F(Body, AParseErrorNamesItsLineAndColumnInTheScript) {
    // The second line of the body is line 11 of the script; a tab counts one column.
    const std::string command = "reply G2C_GetEnterData {\n\tserverTimestamp: 1\n\t\tostrelan { level: x }\n}";
    const NamedBody p = ParseNamed(command, {"s.txt", 10, 1}, 1);
    ASSERT_FALSE(p.ok());
    EXPECT_EQ(p.errorAt.ToString(), "s.txt:12:21");
    EXPECT_NE(p.error.find("the body of G2C_GetEnterData does not parse"), std::string::npos) << p.error;
}

TEST_F(Body, AParseErrorNeverQuotesASecretValue) {
    // Each body breaks in its own way in or near the token, because the parser's own message may
    // quote a different piece of the text each time.
    for (const std::string body : {
             "token: SECRETWORD",                 // not a string
             "token: \"SECRETWORD",               // not closed
             "Token: 5 \"SECRETWORD\"",           // any case
             "token: \"SECRETWORD\" playerUID: \"x\"",
             "token: [\"SECRETWORD\"]",
             "token: \"a\\\"SECRETWORD\" centerID: SECRETWORD",
         }) {
        const NamedBody p = ParseNamed("reply A2C_Login { " + body + " }", {"f", 1, 1}, 1);
        // The body has to fail, or the search below would run over an empty error text and prove
        // nothing.
        ASSERT_FALSE(p.ok()) << body;
        EXPECT_EQ(p.error.find("SECRETWORD"), std::string::npos) << body << ": " << p.error;
    }
    // A value of any other field may be quoted: it is what the author must see.
    const NamedBody p = ParseNamed("reply A2C_Login { centerID: PLAINWORD }", {"f", 1, 1}, 1);
    EXPECT_NE(p.error.find("PLAINWORD"), std::string::npos) << p.error;
}

TEST_F(Body, ListsOfGroupsEachBracedWithTheirOwnLocations) {
    const std::string command = "login 13800138000 A2C_Login { playerUID: 7 }\n  L2C_Enter { }";
    // Two words, login and its argument, come before the first group.
    const NamedBodies list = ParseNamedList(command, {"f", 3, 1}, 2);
    ASSERT_TRUE(list.ok()) << list.error;
    // Needed before the elements are indexed.
    ASSERT_EQ(list.bodies.size(), 2u);
    EXPECT_EQ(list.bodies[0].at.ToString(), "f:3:19");
    EXPECT_EQ(list.bodies[1].at.ToString(), "f:4:3");
    // The cast to a reference throws if the message is of another type, so this line checks the
    // type as well as the value.
    EXPECT_EQ(dynamic_cast<const Veltara::A2C_Login&>(*list.bodies[0].message).playeruid(), 7);
    EXPECT_TRUE(ParseNamedList("login 13800138000", {"f", 1, 1}, 2).bodies.empty());

    const NamedBodies bad = ParseNamedList("login 1 A2C_Login { } stray", {"f", 1, 1}, 2);
    // In a list, whatever follows a closed group is taken as the next message name, so the
    // complaint differs from the "nothing may follow" of a single body.
    EXPECT_EQ(bad.error, "not an opcode name: stray");
    EXPECT_EQ(bad.errorAt.ToString(), "f:1:23");
}

TEST_F(Body, TheEchoShowsSecretsAsTheirLengthOnly) {
    struct Case {
        std::string command;
        std::string shown;
    };
    // A body that parses is printed anew from the message: comments and line breaks go, and
    // playerUID comes before token though it was written after it. The length is that of the
    // parsed value: "a" "SECRET" joins to 7 bytes, and x\"SECRET has 8 because the escaped quote
    // counts once. With a known message name, a body that does not parse or close is replaced as a
    // whole.
    const std::vector<Case> cases = {
        {"reply A2C_Login { token: 'SECRET' playerUID: 3 }",
         "reply A2C_Login { playerUID: 3 token: \"*** (6 bytes)\" }"},
        {"reply A2C_Login {\n  token: \"a\" \"SECRET\"\n  # note\n}", "reply A2C_Login { token: \"*** (7 bytes)\" }"},
        {"reply A2C_Login { token: \"x\\\"SECRET\" }", "reply A2C_Login { token: \"*** (8 bytes)\" }"},
        {"reply A2C_Login { Token: \"SECRET\" }", "reply A2C_Login { (not shown: the body does not parse) }"},
        {"login 1 A2C_Login { token: \"SECRET\" } L2C_Enter { }",
         "login 1 A2C_Login { token: \"*** (6 bytes)\" } L2C_Enter { }"},
        {"expect-sent C2G_Gift { code: \"SECRET\" }", "expect-sent C2G_Gift { code: \"*** (6 bytes)\" }"},
        // An error code is no secret.
        {"reply G2C_Gift { error { code: 1000 } }", "reply G2C_Gift { error { code: 1000 } }"},
        {"reply A2C_Login { token: \"SECRET\" oops }", "reply A2C_Login { (not shown: the body does not parse) }"},
        {"reply A2C_Login { token: \"SECRET\"", "reply A2C_Login { (not shown: the body is not closed) }"},
        {"expect-text Canvas/t token: \"SECRET\" {", "expect-text Canvas/t token: \"SECRET\" {"},
        // A misspelt name: no message to print, the secret's value is hidden where it stands.
        {"reply A2C_Logn { playerUID: 3 token: \"SEC\" \"RET\" loginPoint: \"x\" }",
         "reply A2C_Logn { playerUID: 3 token: *** loginPoint: \"x\" }"},
        {"reply A2C_Logn { Token: 'SECRET", "reply A2C_Logn { Token: ***"},
    };
    for (const Case& c : cases) EXPECT_EQ(MaskedCommand(c.command), c.shown) << c.command;
}

TEST_F(Body, BodyScanOpensOnlyAfterAnOpcodeName) {
    // open[i] is the expected answer after lines[i], true while a body still waits for its closing
    // brace; both lists need the same length.
    struct Case {
        std::vector<std::string> lines;
        std::vector<bool> open;
    };
    // In the second case two braces open, the } before # closes one and the } after it is comment
    // text, so the body stays open until the third line. In the last case the # is inside quotes,
    // starts no comment, and the closing brace counts.
    const std::vector<Case> cases = {
        {{"reply A2C_Login {", "token: \"{\"", "}"}, {true, true, false}},
        {{"reply A2C_Login { error {", "} # }", "}"}, {true, true, false}},
        {{"expect-text Canvas/t {"}, {false}},
        {{"login 1 A2C_Login { } L2C_Enter {", "}"}, {true, false}},
        {{"reply A2C_Login { loginPoint: \"lp#1\" }"}, {false}},
    };
    for (const Case& c : cases) {
        // The scan carries its brace state from line to line, so each case needs a new one and its
        // lines in order.
        BodyScan scan;
        for (std::size_t i = 0; i < c.lines.size(); ++i) EXPECT_EQ(scan.Line(c.lines[i]), c.open[i]) << c.lines[i];
    }
}

}  // namespace
}  // namespace runner
