/*
 * Checks how values and protobuf messages are turned into text, and how log records and error
 * dumps name the places they come from. The dump tests compare complete strings, so numbering,
 * indentation and line breaks are all part of the contract. The trace tests compute the expected
 * line from __LINE__ + 1, so the statement being traced must stay directly below that assignment.
 * CallFrame objects mark the open calls that appear in a trace.
 */
#include <gtest/gtest.h>

#include "host/prefabs.pb.h"
#include "prepare_require/LayerError.h"
#include "prepare_require/bind_log.h"
#include "prepare_require/vardump.h"
#include "support/LogCapture.h"

namespace layer {
namespace {

// The record sits behind a shared pointer, so copying the returned Value refers to the same
// record. The reference-note test relies on this when it puts one record under two keys.
Value Rec(std::vector<std::pair<Value, Value>> entries) {
    auto r = std::make_shared<ValueRecord>();
    r->entries = std::move(entries);
    return Value(r);
}

TEST(Vardump, ScalarsAreTheirTextFormAndALineBreak) {
    EXPECT_EQ(tableToStr(Value{}), "nil\n");
    EXPECT_EQ(tableToStr("x"), "x\n");
    EXPECT_EQ(tableToStr(34), "34\n");
    // A whole floating-point number keeps its ".0", which sets it apart from an integer such as
    // 34.
    EXPECT_EQ(tableToStr(8.0), "8.0\n");
    EXPECT_EQ(tableToStr(false), "false\n");
}

TEST(Vardump, NestedRecordIndentsByFourBlanks) {
    Value v = Rec({{"a", 1}, {"b", Rec({{"c", "x"}})}});
    EXPECT_EQ(tableToStr(v),
              "table#1 {\n"
              "    a : 1\n"
              "    b : table#2 {\n"
              "        c : x\n"
              "    }\n"
              "}\n");
}

TEST(Vardump, RecordMetAgainIsAReferenceNote) {
    Value shared = Rec({{"n", 1}});
    // The first visit gives the shared record number 2 and prints its contents. The second prints
    // the same number with a note in place of the contents.
    Value outer = Rec({{"first", shared}, {"second", shared}});
    EXPECT_EQ(tableToStr(outer),
              "table#1 {\n"
              "    first : table#2 {\n"
              "        n : 1\n"
              "    }\n"
              "    second : table#2   ### [reference to table#1]\n"
              "}\n");
    // A cycle ends at its reference note.
    auto self = std::make_shared<ValueRecord>();
    self->entries.emplace_back("me", Value(self));
    EXPECT_EQ(tableToStr(Value(self)), "table#1 {\n    me : table#1   ### [reference to {root}]\n}\n");
    // The record holds a shared pointer to itself, so its use count would never fall to zero.
    // Clearing the entries breaks the cycle and lets it be freed.
    self->entries.clear();
}

TEST(Vardump, BookkeepingKeysAreLeftOutAndSecretsShowTheirLengthOnly) {
    // __cname is left out, while _one with its single underscore stays. Keys need not be text, as
    // 12 shows, and the entries keep the order in which they were given.
    Value v = Rec({{"__cname", "X"}, {"token", "secret"}, {12, "twelve"}, {"_one", 1}, {"TOKEN", "abc"}});
    EXPECT_EQ(tableToStr(v),
              "table#1 {\n    token : *** (6 bytes)\n    12 : twelve\n    _one : 1\n    TOKEN : *** (3 bytes)\n}\n");
}

TEST(Vardump, MessageFieldsInOrderWithListsMapsAndAbsentRecords) {
    // Numbers are handed out depth first, and empty lists and maps take one too. The child element
    // is table#3 and its own containers use 4 to 9, so the outer clips becomes table#10 and the
    // outer tuning table#11. Fields that were never set print their default values.
    hostres::Prefab p;
    p.set_path("prefabs/a");
    auto* child = p.add_children();
    child->set_name("btn");
    child->add_components("Button");
    (*p.mutable_tuning())["token"] = "hidden";
    (*p.mutable_tuning())["speed"] = "2";
    p.set_ani_speed(1.5);
    // The tuning map is filled with token first but is expected with speed first. A protobuf map
    // has no fixed iteration order, so the dump needs sorted keys to give the same text each time.
    // The token inside a map is masked as well.
    std::string text = tableToStr(p);
    EXPECT_EQ(text,
              "table#1 {\n"
              "    path : prefabs/a\n"
              "    binder : \n"
              "    class_name : \n"
              "    children : table#2 {\n"
              "        1 : table#3 {\n"
              "            name : btn\n"
              "            components : table#4 {\n"
              "                1 : Button\n"
              "            }\n"
              "            binder : \n"
              "            class_name : \n"
              "            prefab : \n"
              "            inactive : false\n"
              "            text : \n"
              "            children : table#5 {\n"
              "            }\n"
              "            tuning : table#6 {\n"
              "            }\n"
              "            clips : table#7 {\n"
              "            }\n"
              "            transitions : table#8 {\n"
              "            }\n"
              "            default_state : \n"
              "            duration : 0.0\n"
              "            loop : false\n"
              "            cell_prefab : \n"
              "            legacy_clips : table#9 {\n"
              "            }\n"
              "            legacy_clip : \n"
              "            legacy_autoplay : false\n"
              "            sprite : \n"
              "        }\n"
              "    }\n"
              "    clips : table#10 {\n"
              "    }\n"
              "    tuning : table#11 {\n"
              "        speed : 2\n"
              "        token : *** (6 bytes)\n"
              "    }\n"
              "    ani_speed : 1.5\n"
              "    bg_alpha : 0.0\n"
              "    inactive : false\n"
              "    open_clip : \n"
              "    close_clip : \n"
              "    animator : false\n"
              "    lifetime : 0.0\n"
              "}\n");
}

TEST(Vardump, VardumpTagsItsCaller) {
    LogCapture cap;
    const int line = __LINE__ + 1;
    vardump(Value(5));
    // The record is read by index below, so the test has to stop here if nothing was logged.
    ASSERT_EQ(cap.records.size(), 1u);
    EXPECT_NE(cap.records[0].text.find("<filePath>tests/prepare_require/VardumpTest.cpp</filePath><line>" +
                                       std::to_string(line) + "</line>"),
              std::string::npos);
    EXPECT_EQ(cap.records[0].Message(), "5\n");

    // The second argument is the condition. While it holds nothing is logged, so the count stays
    // at 1; when it fails, as in the next call, the value is logged and the callback runs.
    vardbg_assert(Value(1), Value(true));
    EXPECT_EQ(cap.records.size(), 1u);
    bool called = false;
    vardbg_assert(Value(2), Value(false), [&] { called = true; });
    EXPECT_EQ(cap.records.size(), 2u);
    EXPECT_TRUE(called);
}

TEST(Vardump, StackdumpAppendsTheTraceOfTheRaise) {
    std::string text;
    int line = 0;
    try {
        line = __LINE__ + 1;
        throw LayerError("boom");
    } catch (const LayerError& e) {
        text = stackdump(e.what());
    }
    // The trace names the line of the throw and not that of the stackdump call, so the error must
    // have taken its place when it was constructed.
    EXPECT_EQ(text, "boom\nstack traceback:\n <file>tests/prepare_require/VardumpTest.cpp</file>: " +
                        std::to_string(line));
    // Searching backwards from position 0 can match only at the very start, which makes this a
    // prefix test. The line number that follows the prefix is left open.
    EXPECT_EQ(GetStackInfo().rfind("info\n <file>src/prepare_require/vardump.cpp</file>: ", 0), 0u);
}

TEST(Vardump, StackdumpUsesTheTraceOfTheErrorBeingHandled) {
    const std::string file = "\n <file>tests/prepare_require/VardumpTest.cpp</file>: ";
    // A LayerError made and caught while another is handled does not lend its trace.
    std::string text;
    // The inner error is the newer one, but once its handler ends the outer error is again the one
    // being handled. A dump that simply used the latest LayerError would report the wrong line.
    int raised = 0;
    try {
        raised = __LINE__ + 1;
        throw LayerError("outer");
    } catch (const LayerError& e) {
        try {
            throw LayerError("inner");
        } catch (const LayerError&) {
        }
        text = stackdump(e.what());
    }
    EXPECT_EQ(text, "outer\nstack traceback:" + file + std::to_string(raised));

    // Any other error, after a LayerError the layer caught, gets the frames
    // active where stackdump is called, inside the open call frame.
    int frameLine = 0, dumpLine = 0;
    try {
        throw LayerError("caught by the layer");
    } catch (const LayerError&) {
    }
    {
        frameLine = __LINE__ + 1;
        CallFrame frame;
        try {
            throw std::runtime_error("plain");
        } catch (const std::exception& e) {
            dumpLine = __LINE__ + 1;
            text = stackdump(e.what());
        }
    }
    // Frames are listed innermost first: the place of the stackdump call, then the line where the
    // CallFrame was declared. A std::runtime_error carries no layer trace of its own.
    EXPECT_EQ(text, "plain\nstack traceback:" + file + std::to_string(dumpLine) + file + std::to_string(frameLine));

    // Outside any handler: the current frames as well.
    dumpLine = __LINE__ + 1;
    text = stackdump("no error");
    // The block holding the CallFrame has ended, so its line is gone and only the place of the
    // call remains.
    EXPECT_EQ(text, "no error\nstack traceback:" + file + std::to_string(dumpLine));
}

TEST(Log, FrameLinesFollowTheCallChainUpToSix) {
    LogCapture cap;
    // The lambda needs a named std::function, captured by reference, so that it can call itself.
    std::function<void(int)> nest = [&](int n) {
        CallFrame frame;
        if (n == 0)
            LogWarning("deep");
        else
            nest(n - 1);
    };
    // Counting down from 7 to 0 opens eight call frames before the warning is logged, more than
    // the six that a record may show.
    nest(7);
    ASSERT_EQ(cap.records.size(), 1u);
    const std::string& t = cap.records[0].text;
    auto count = [&](std::string_view needle) {
        std::size_t n = 0;
        // The search resumes one character after each match, so the loop moves on and ends when no
        // match is left.
        for (auto p = t.find(needle); p != std::string::npos; p = t.find(needle, p + 1)) ++n;
        return n;
    };
    EXPECT_EQ(count("\n <file>"), 6u);
    EXPECT_NE(t.find("\nstack:\n\n <file>"), std::string::npos);
}

}  // namespace
}  // namespace layer
