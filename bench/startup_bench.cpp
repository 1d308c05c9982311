// Start-up to the end of main (the start-up module, every other module with the
// 39 table loads, main with the game definitions), with the prefab catalogue
// given as the runner gives it, beside the bare protobuf parse of the same 39
// data files into their generated list messages; the counter
// ratio_to_bare_parse says how the two compare (ratio_to_read_and_parse adds
// the plain reading of the same files to that floor). BM_startup_sample runs
// the sample set and, after it in the same run, the sample set with every
// table grown to ten times its rows (the counters ending _10x); the other run grows
// every table to 10,000 rows. A grown table holds the sample rows, then copies
// of them in turn under new keys from 1,000,000 up, written into a temporary
// data root beside copies of the descriptor sets. No log sink is attached, as
// in a release host that drops debug output.
#include <benchmark/benchmark.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "BenchClock.h"
#include "cfg_msg/text.pb.h"
#include "config_tables/cfg_tables.h"
#include "util/tavu/hostcalls/launch.h"

namespace {

namespace fs = std::filesystem;
namespace pb = google::protobuf;

constexpr int kScaledRows = 10000;
constexpr int kRowFactor = 10;
constexpr std::int64_t kFirstNewKey = 1000000;

std::vector<std::string> TableNames() {
    std::vector<std::string> names;
#define STARTUP_BENCH_NAME(name, ...) names.push_back(#name);
    LAYER_CFG_TABLES(STARTUP_BENCH_NAME, STARTUP_BENCH_NAME)
#undef STARTUP_BENCH_NAME
    return names;
}

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::unique_ptr<pb::Message> NewList(const std::string& table) {
    const pb::Descriptor* d = pb::DescriptorPool::generated_pool()->FindMessageTypeByName("cfg_gen." + table + "_list");
    if (!d) return nullptr;
    return std::unique_ptr<pb::Message>(pb::MessageFactory::generated_factory()->GetPrototype(d)->New());
}

struct DataFile {
    std::string table;
    std::string bytes;
};

std::vector<DataFile> ReadDataFiles(const fs::path& root) {
    std::vector<DataFile> files;
    for (const std::string& table : TableNames())
        files.push_back({table, ReadFile(root / "Doc" / "excel" / (table + ".data"))});
    return files;
}

void SetKey(pb::Message& row, std::int64_t key) {
    const pb::FieldDescriptor* fd = row.GetDescriptor()->field(0);
    const pb::Reflection* r = row.GetReflection();
    switch (fd->cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT32: r->SetInt32(&row, fd, static_cast<std::int32_t>(key)); break;
        case pb::FieldDescriptor::CPPTYPE_INT64: r->SetInt64(&row, fd, key); break;
        case pb::FieldDescriptor::CPPTYPE_UINT32: r->SetUInt32(&row, fd, static_cast<std::uint32_t>(key)); break;
        default: break;
    }
}

// The sample list grown to rows rows, or to factor times its own when given.
std::string Scale(const DataFile& file, int rows, int factor) {
    if (file.table == "text") {
        cfg_gen::text_list list;
        list.ParseFromString(file.bytes);
        std::vector<cfg_gen::text_row> sample;
        for (const auto& [id, row] : list.datas()) sample.push_back(row);
        const int want = factor > 0 ? factor * list.datas_size() : rows;
        for (std::int64_t j = 0; !sample.empty() && list.datas_size() < want; ++j) {
            const std::int32_t id = static_cast<std::int32_t>(kFirstNewKey + j);
            cfg_gen::text_row row = sample[static_cast<std::size_t>(j) % sample.size()];
            row.set_text_id(id);
            (*list.mutable_datas())[id] = row;
        }
        list.set_count(list.datas_size());
        return list.SerializeAsString();
    }
    std::unique_ptr<pb::Message> list = NewList(file.table);
    list->ParseFromString(file.bytes);
    const pb::Descriptor* d = list->GetDescriptor();
    const pb::FieldDescriptor* datas = d->FindFieldByName("datas");
    const pb::Reflection* r = list->GetReflection();
    const int sampleRows = r->FieldSize(*list, datas);
    const int want = factor > 0 ? factor * sampleRows : rows;
    for (int j = 0; sampleRows > 0 && r->FieldSize(*list, datas) < want; ++j) {
        pb::Message* row = r->AddMessage(list.get(), datas);
        row->CopyFrom(r->GetRepeatedMessage(*list, datas, j % sampleRows));
        SetKey(*row, kFirstNewKey + j);
    }
    r->SetInt32(list.get(), d->FindFieldByName("count"), r->FieldSize(*list, datas));
    return list->SerializeAsString();
}

// A data root of scaled tables and copied descriptor sets; removed again.
class ScaledRoot {
public:
    ScaledRoot(int rows, int factor) {
        root_ = fs::temp_directory_path() /
                ("veltara_startup_bench_" + std::to_string(::getpid()) + "_" + std::to_string(rows) + "_" + std::to_string(factor));
        fs::remove_all(root_);
        const fs::path excel = root_ / "Doc" / "excel";
        fs::create_directories(excel);
        const fs::path sample = fs::path(VELTARA_DATA_ROOT) / "Doc" / "excel";
        for (const auto& entry : fs::directory_iterator(sample))
            if (entry.path().extension() == ".dd") fs::copy_file(entry.path(), excel / entry.path().filename());
        for (const DataFile& file : ReadDataFiles(VELTARA_DATA_ROOT)) {
            std::ofstream out(excel / (file.table + ".data"), std::ios::binary);
            out << Scale(file, rows, factor);
        }
    }
    ~ScaledRoot() {
        std::error_code ec;
        fs::remove_all(root_, ec);
    }
    ScaledRoot(const ScaledRoot&) = delete;
    ScaledRoot& operator=(const ScaledRoot&) = delete;
    [[nodiscard]] std::string Path() const { return root_.string(); }

private:
    fs::path root_;
};

// A file's bytes by open, fstat, one read and close: what any reader of a
// data file pays the system, however the layer reads it.
std::size_t ReadPlain(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return 0;
    struct stat st {};
    std::string bytes;
    if (::fstat(fd, &st) == 0 && st.st_size > 0) {
        bytes.resize(static_cast<std::size_t>(st.st_size));
        const ssize_t n = ::read(fd, bytes.data(), bytes.size());
        bytes.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    }
    ::close(fd);
    return bytes.size();
}

// One data root's start-up and its floors, timed into the sums given.
class Startup {
public:
    explicit Startup(const std::string& dataRoot) : files_(ReadDataFiles(dataRoot)) {
        options_.dataRoot = dataRoot;
        options_.prefabDir = std::string(VELTARA_DATA_ROOT) + "/res/prefabs";  // as the runner starts
        options_.openFirstScene = false;
        for (const DataFile& f : files_) {
            auto list = NewList(f.table);
            list->ParseFromString(f.bytes);
            rows_ += static_cast<std::size_t>(
                list->GetReflection()->FieldSize(*list, list->GetDescriptor()->FindFieldByName("datas")));
            bytes_ += f.bytes.size();
            paths_.push_back(dataRoot + "/Doc/excel/" + f.table + ".data");
        }
    }

    // The start-up's seconds; the floors' go to the sums.
    double Once() {
        const auto t0 = Clock::now();
        layer::Launch(options_);
        const auto t1 = Clock::now();
        layer::Shutdown();
        // The lists outlive the timing, as the tables outlive start-up.
        std::vector<std::unique_ptr<pb::Message>> parsed;
        parsed.reserve(files_.size());
        const auto t2 = Clock::now();
        for (const DataFile& f : files_) {
            parsed.push_back(NewList(f.table));
            benchmark::DoNotOptimize(parsed.back()->ParseFromString(f.bytes));
        }
        const auto t3 = Clock::now();
        parsed.clear();
        const auto t4 = Clock::now();
        for (const std::string& path : paths_) benchmark::DoNotOptimize(ReadPlain(path));
        const auto t5 = Clock::now();
        startups += Seconds(t1 - t0);
        parses += Seconds(t3 - t2);
        reads += Seconds(t5 - t4);
        return Seconds(t1 - t0);
    }

    void Report(benchmark::State& state, const std::string& suffix, double runs = 0) const {
        const double n = runs > 0 ? runs : static_cast<double>(state.iterations());
        state.counters["tables" + suffix] = static_cast<double>(files_.size());
        state.counters["rows" + suffix] = static_cast<double>(rows_);
        state.counters["data_bytes" + suffix] = static_cast<double>(bytes_);
        state.counters["startup_ms" + suffix] = startups / n * 1e3;
        state.counters["bare_parse_ms" + suffix] = parses / n * 1e3;
        state.counters["ratio_to_bare_parse" + suffix] = parses > 0 ? startups / parses : 0;
        // A second floor: reading the same files as well as parsing them.
        state.counters["read_files_ms" + suffix] = reads / n * 1e3;
        state.counters["ratio_to_read_and_parse" + suffix] = parses + reads > 0 ? startups / (parses + reads) : 0;
    }

private:
    layer::LaunchOptions options_;
    std::vector<DataFile> files_;
    std::vector<std::string> paths_;
    std::size_t rows_ = 0, bytes_ = 0;
    double startups = 0, parses = 0, reads = 0;
};

void BM_startup_sample(benchmark::State& state) {
    const ScaledRoot tenfold(0, kRowFactor);
    Startup sample(VELTARA_DATA_ROOT);
    Startup grown(tenfold.Path());
    for (auto _ : state) state.SetIterationTime(sample.Once());
    // The grown set after, in rounds of its own, so neither warms the other's caches.
    const auto rounds = std::max<benchmark::IterationCount>(3, state.iterations() / 8);
    for (benchmark::IterationCount i = 0; i < rounds; ++i) grown.Once();
    sample.Report(state, "");
    grown.Report(state, "_10x", static_cast<double>(rounds));
}
BENCHMARK(BM_startup_sample)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_startup_10000_rows_per_table(benchmark::State& state) {
    const ScaledRoot root(kScaledRows, 0);
    Startup grown(root.Path());
    for (auto _ : state) state.SetIterationTime(grown.Once());
    grown.Report(state, "");
}
BENCHMARK(BM_startup_10000_rows_per_table)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
