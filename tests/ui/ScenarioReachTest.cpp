// Every registered window and dialog is opened by at least one of the
// scenarios under tests/scenarios/: each is played as the runner plays it, and
// after every command the views whose instance is up (shown, or closed but not
// yet gone) are noted. No seam that stands for a class built elsewhere may
// report that class absent on the way.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "Scenario.h"
#include "ScriptReader.h"
#include "host/Tavu/LogMgr.h"
#include "host/Tavu/TimeUtil.h"
#include "prepare_require/Base/UIFrame/BaseView.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "util/tavu/TimeZone.h"
#include "util/tavu/hostcalls/launch.h"

namespace layer {
namespace {

namespace fs = std::filesystem;

// The registered names of windows and dialogs.
std::vector<std::string> RegisteredViews() {
    std::vector<std::string> names;
    for (const auto* table : {&UIManager::Windows(), &UIManager::Dialogs()})
        for (const auto& r : *table) names.emplace_back(r.name);
    return names;
}

void NoteOpen(const std::vector<std::string>& names, std::set<std::string>& opened) {
    for (const auto& name : names) {
        auto* view = dynamic_cast<BaseView*>(InsOfClass(name));
        if (view && view->ViewState != BaseView::Empty) opened.insert(name);
    }
}

// A setting one script needs, set for its run only.
class ScopedEnv {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// Plays one script as the runner's executable does; false with the failure.
bool Play(const fs::path& script, const std::vector<std::string>& names, std::set<std::string>& opened,
          std::string& failure) {
    std::ostringstream out;
    runner::ScenarioOptions options;
    options.quiet = true;
    options.out = &out;
    TimeZone::SetLocal(TimeZone::FromEnvironment());
    runner::Scenario scenario(options);
    LaunchOptions launch;
    launch.dataRoot = VELTARA_DATA_ROOT;
    launch.prefabDir = std::string(VELTARA_DATA_ROOT) + "/res/prefabs";
    Launch(launch);
    Tavu::TimeUtil::SetNowMilliSecond(0);

    std::ifstream in(script, std::ios::binary);
    runner::ScriptReader reader(in, script.string());
    runner::Command command;
    bool ok = true;
    while (ok && reader.Next(command)) {
        scenario.location_ = command.at;
        ok = scenario.Execute(command.text);
        NoteOpen(names, opened);
    }
    if (ok && !reader.Error().empty()) {
        ok = false;
        failure = reader.Error();
    }
    if (ok) ok = scenario.Finish();
    if (!ok && failure.empty()) failure = scenario.Failure() + "\n" + out.str();
    Shutdown();
    TimeZone::ResetLocal();
    return ok;
}

TEST(ScenarioReach, EveryRegisteredWindowAndDialogIsOpenedBySomeScenario) {
    const std::vector<std::string> names = RegisteredViews();
    ASSERT_FALSE(names.empty());
    std::vector<fs::path> scripts;
    for (const auto& e : fs::directory_iterator(fs::path(VELTARA_SOURCE_ROOT) / "tests" / "scenarios"))
        if (e.is_regular_file() && e.path().extension() == ".txt") scripts.push_back(e.path());
    std::sort(scripts.begin(), scripts.end());
    ASSERT_FALSE(scripts.empty());

    std::set<std::string> opened;
    std::set<std::string> absences;
    const int sink = Tavu::LogMgr::AddSink([&](Tavu::LogLevel, std::string_view text) {
        std::string_view message = text.substr(0, text.find("\n <filePath>"));
        if (message.find("not in this build") != std::string_view::npos) absences.emplace(message);
    });
    for (const auto& script : scripts) {
        // The developer screens' analytics key is a setting; the scenario's ctest gives this sample one.
        std::optional<ScopedEnv> key;
        if (script.stem() == "dev-screens") key.emplace("VELTARA_ANALYTICS_APP_KEY", "5A17C0DE5A17C0DE5A17C0DE5A17C0DE");
        std::string failure;
        // A scenario that fails proves nothing about what it would have opened.
        EXPECT_TRUE(Play(script, names, opened, failure)) << script.filename() << ": " << failure;
    }

    Tavu::LogMgr::RemoveSink(sink);
    // The developer screens' replay and battle-test objects belong to parts of
    // the game this build leaves out; their records are the expected ones.
    for (const char* kept : {"TestViewController.pvp测试: the replay object is not in this build",
                             "UI0Controller.battleBtn: the battle-test object is not in this build"})
        absences.erase(kept);
    for (const auto& a : absences) ADD_FAILURE() << "a seam found its class absent: " << a;

    std::vector<std::string> never;
    for (const auto& name : names)
        if (!opened.count(name)) never.push_back(name);
    std::string list;
    for (const auto& n : never) list += (list.empty() ? "" : ", ") + n;
    EXPECT_TRUE(never.empty()) << "opened by no scenario: " << list;
}

}  // namespace
}  // namespace layer
