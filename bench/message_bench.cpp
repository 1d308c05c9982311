// receive_message of a G2C_GatherStart that carries a change block with every
// part set (decode, the logged dump, the failure check and the delivery to one
// listener) against the bare ParseFromString of the same bytes. Reported as
// its time and, as the counter ratio_to_bare_parse, the ratio of the two; once
// with the info sink taking every record, once with info records discarded.
// The time is that of 100 receives.
#include <benchmark/benchmark.h>
#include <google/protobuf/text_format.h>

#include <chrono>
#include <cstdlib>
#include <string>

#include "BenchClock.h"
#include "BenchData.h"
#include "client/gather.pb.h"
#include "host/Tavu/LogMgr.h"
#include "prepare_require/vardump.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/hostcalls/hostcalls.h"
#include "util/tavu/hostcalls/launch.h"

namespace {

// Times work on one fixed reply in two benchmarks. The first launches the layer, registers a
// listener and a log sink, and pushes the serialized bytes through receive_message; the second
// launches nothing, as it only turns a decoded message into text. Each iteration runs a batch of
// the measured work and then an equal batch of the protobuf counterpart, and only the first batch
// becomes the reported time. The first benchmark also changes shared log settings, which it resets
// before it ends.
constexpr int kBatch = 100;

// Protobuf text format, so every field name has to match the message, or the parse fails and the
// benchmark aborts. serverTimestamp must stay nonzero: the listener adds it up, and a zero sum is
// reported as a listener that was not reached.
constexpr const char* kGatherStart = R"pb(
changeData {
  serverTimestamp: 1700000123456
  ostrelanChange { level: 12 totalExp: 5400 exp: 320 workshopDecorates { key: 1 value: 80011 } workshopDecorates { key: 2 value: 80021 } guideID: 9 isCheckin: true checkinDays: 11 }
  itemsChange {
    itemsMap { key: 500 value { cfgId: 500 num: 12840 } }
    itemsMap { key: 501 value { cfgId: 501 num: 35 } }
    itemsMap { key: 1001 value { cfgId: 1001 num: 7 } }
    itemsMap { key: 1002 value { cfgId: 1002 num: 0 } }
  }
  tasksChange {
    del: 101
    del: 102
    addUpdata { key: 103 value { state: 2 value: 4 refreshTime: 1700000000 } }
    addUpdata { key: 201 value { state: 1 value: 0 } }
  }
  elfsChange {
    addUpdata { key: 4000000001 value { cfgID: 30001 exp: 40 level: 5 awakenStage: 1 awakenValue: 20 effortValue: 3 holderType: 2 } }
    addUpdata { key: 4000000002 value { cfgID: 30002 exp: 10 level: 3 holderType: 2 } }
    addUpdata { key: 4000000003 value { cfgID: 30005 level: 1 holderType: 0 } }
    del: 17
  }
  gathersChange {
    unlockAreaMap { key: 3 value { type: 3 cfgId: 2031 } }
    elfChangeAreaMap { key: 1 value { type: 1 cfgId: 2012 elfsKey: 4000000001 elfsKey: 4000000002 startTime: 1700000100 overTime: 1700003700 passTimes: 4 } }
  }
  cultureChange {
    plantlockChangeMap { key: 1101 value { plantCfgId: 1101 unlock: true } }
    grooveChangeMap { key: 6 value { cfgId: 6 unlock: true pot { cfgId: 60011 elfKey: 4000000003 corps { cfgId: 1101 posIdxInPot: 1 startTime: 1700000000 overTime: 1700007200 } corps { cfgId: 1102 posIdxInPot: 2 startTime: 1700000000 overTime: -1 } } } }
    cropAddMap { key: 1 value { cfgId: 1101 posIdxInPot: 1 startTime: 1700000000 overTime: 1700007200 } }
    cropDelMap { key: 2 value { cfgId: 1103 posIdxInPot: 3 } }
  }
  handbooksChange { unlockItems: 60001 unlockItems: 60002 }
  achievementsChange { achievementsMap { key: 5 value { state: 1 value: 12 } } achievementsMap { key: 6 value { state: 2 value: 30 } } }
  formulasChange { addUpdata { key: 7001 value { proficiency: 120 highest: 2 useRefiningUID: 9000000000001 refinings { key: 9000000000001 value { stage: 1 materials { key: 1001 value: 2 } materials { key: 1002 value: 1 } } } } } }
  mailsChange {
    mails { key: 9000000000123 value { title: "Harvest bonus" sender: 12 createTime: 1700000000 invalidTime: 1702592000 content: "For your patience." type: 1 attachments { cfgId: 500 num: 200 } attachments { cfgId: 1001 num: 1 } } }
    deletes: 9000000000100
  }
  alchemyChange { alchemy { selectedElfKey: 4000000002 selectedFormulaID: 7001 } }
}
area { type: 1 cfgId: 2012 elfsKey: 4000000001 elfsKey: 4000000002 startTime: 1700000100 overTime: 1700003700 passTimes: 4 }
type: 1
)pb";

// The listener adds up a field from inside the change block, so a nonzero seen shows both that the
// callback ran and that the nested block was decoded. Two receives bring it to 3400000246912.
struct GatherController {
    std::int64_t seen = 0;
    void GatherStartCallback(const Veltara::G2C_GatherStart& reply) { seen += reply.changedata().servertimestamp(); }
};

// Arg 1: an info sink that keeps each record (as a file sink would write it);
// arg 0: info records are discarded before any sink, so no dump is built.
void BM_receive_message_GatherStart(benchmark::State& state) {
    const bool infoSink = state.range(0) != 0;
    Veltara::G2C_GatherStart reply;
    if (!google::protobuf::TextFormat::ParseFromString(kGatherStart, &reply)) std::abort();
    // Serialized once, so both loops read the very same bytes and building them stays outside the
    // timing.
    const std::string bytes = reply.SerializeAsString();

    layer::bench::LaunchSampleSet(false);
    GatherController controller;
    layer::MessageMgr::Register<&GatherController::GatherStartCallback>(layer::Enum::Opcode::G2C_GatherStart,
                                                                       &controller);
    std::size_t kept = 0;
    std::string last;
    // Added after the launch, so start-up records do not count in kept. The lambda holds last and
    // kept by reference, so the sink has to be removed before they go out of scope.
    const int sink = Tavu::LogMgr::AddSink([&](Tavu::LogLevel, std::string_view text) {
        last.assign(text);
        kept += text.size();
    });
    // The sink is attached in both runs and only the threshold differs, so log_bytes_per_receive
    // tells whether info records got through.
    Tavu::LogMgr::SetThreshold(infoSink ? Tavu::LogLevel::Info : Tavu::LogLevel::Warning);

    double receives = 0;
    double parses = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        // The number has to match the opcode the listener is registered under. The seen check
        // after the loop catches a mismatch, which would otherwise time receives that reach
        // nobody.
        for (int i = 0; i < kBatch; ++i) layer::hostcalls::receive_message(10010, &bytes);
        const auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            // A new message on each pass, so its construction and destruction are part of the bare
            // parse time and no pass reuses the memory of the one before.
            Veltara::G2C_GatherStart bare;
            benchmark::DoNotOptimize(bare.ParseFromString(bytes));
        }
        const auto t2 = Clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        receives += Seconds(t1 - t0);
        parses += Seconds(t2 - t1);
    }
    if (controller.seen == 0) state.SkipWithError("the listener was not reached");
    state.counters["bytes"] = static_cast<double>(bytes.size());
    // Iterations times kBatch is the number of receives: 0.01 s over 2 iterations is 200 receives
    // at 50 us each. The benchmark's own time column stays per batch.
    state.counters["us_per_receive"] = receives / (static_cast<double>(state.iterations()) * kBatch) * 1e6;
    state.counters["log_bytes_per_receive"] =
        static_cast<double>(kept) / (static_cast<double>(state.iterations()) * kBatch);
    state.counters["ratio_to_bare_parse"] = parses > 0 ? receives / parses : 0;

    // The threshold is static state and would carry over to later benchmarks. The sink goes before
    // the shutdown, so nothing logged there reaches it.
    Tavu::LogMgr::SetThreshold(Tavu::LogLevel::Debug);
    Tavu::LogMgr::RemoveSink(sink);
    layer::Shutdown();
}
BENCHMARK(BM_receive_message_GatherStart)->ArgName("info_sink")->Arg(1)->Arg(0)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The dump the receive record carries, tableToStr of the decoded reply,
// beside protobuf's TextFormat::PrintToString of the same message in the same
// run (counter ratio_to_text_format; the goal is at most 1). The time is
// that of 100 dumps.
void BM_dump_GatherStart(benchmark::State& state) {
    Veltara::G2C_GatherStart reply;
    if (!google::protobuf::TextFormat::ParseFromString(kGatherStart, &reply)) std::abort();
    double dumps = 0;
    double prints = 0;
    std::size_t dumpBytes = 0;
    std::size_t printBytes = 0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            // Both loops start from an empty string on each pass, so each side pays for growing
            // and freeing its own buffer.
            std::string text = layer::tableToStr(reply);
            // Assigned, not added up: the reply never changes, so the counter gives the size of
            // one dump.
            dumpBytes = text.size();
            benchmark::DoNotOptimize(text);
        }
        const auto t1 = Clock::now();
        for (int i = 0; i < kBatch; ++i) {
            std::string text;
            google::protobuf::TextFormat::PrintToString(reply, &text);
            printBytes = text.size();
            benchmark::DoNotOptimize(text);
        }
        const auto t2 = Clock::now();
        state.SetIterationTime(Seconds(t1 - t0));
        dumps += Seconds(t1 - t0);
        prints += Seconds(t2 - t1);
    }
    state.counters["dump_bytes"] = static_cast<double>(dumpBytes);
    state.counters["text_format_bytes"] = static_cast<double>(printBytes);
    // Counts single dumps, so 5 iterations make 500, and a total of 0.02 s comes out as 40 us a
    // dump.
    const double n = static_cast<double>(state.iterations()) * kBatch;
    state.counters["dump_us"] = dumps / n * 1e6;
    state.counters["text_format_us"] = prints / n * 1e6;
    // Below 1 means tableToStr was the faster one. A 0 means no print time was measured, not a
    // very fast dump.
    state.counters["ratio_to_text_format"] = prints > 0 ? dumps / prints : 0;
}
BENCHMARK(BM_dump_GatherStart)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
