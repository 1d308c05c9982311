// The story sequencer: holds the one story being played (the rows of a
// sign, in table order), the dialogue history the story view's list reads,
// and the hooks that fire when a number of rows remain. It draws nothing:
// the view that hosts it installs the routine that shows a row.
//
// A hosting view calls Awake(this) when it wakes, installs Play, starts a
// story with Init, calls Continue once it is ready, OnUpdate every frame and
// OnDestroy(this) when it goes. The sequencer remembers the host that woke it
// last: a host still closing when the next one has woken (an NPC dialog
// leading to the study dialog) leaves the newer story alone when it goes.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace cfg_gen {
class story_row;
}

namespace layer {

class StoryController {
public:
    // A line of the history: the speaking NPC (none without a speaker) and
    // its site (1 left, 2 right, 0 none).
    struct DialogEntry {
        std::string talk;
        std::optional<std::int32_t> role;
        std::int32_t position = 0;
    };
    using PlayFn = std::function<void(const cfg_gen::story_row* row)>;
    using Hook = std::function<void()>;

    static inline std::string Story;
    static inline std::optional<bool> FuncOn;
    static inline std::vector<const cfg_gen::story_row*> Sections;
    static inline std::optional<std::int32_t> SentenceCount;  // the row the next Continue plays, from 1
    static inline double WaitTime = 0;                       // seconds left of the row's wait
    static inline PlayFn Play;
    static inline bool IsLast = false;
    // Newest first; a deque, so a new line goes in front without moving the rest.
    static inline std::deque<DialogEntry> Dialogs;
    static inline std::optional<double> DialogWidth;
    static inline std::map<std::int32_t, Hook> Backwards;  // rows remaining -> hook

    // Clears the story and the history; host becomes the owner.
    static void Awake(const void* host);
    // Clears the story when host is the one that woke the sequencer last.
    static void OnDestroy(const void* host);
    [[nodiscard]] static bool IsHost(const void* host) { return host && host == host_; }

    // Starts the story of the sign (a number becomes its integer text); keeps
    // the history, the hooks, Play and DialogWidth. Plays nothing.
    static void Init(std::string_view sign, std::optional<bool> funcOn = std::nullopt);
    static void Init(std::int64_t sign, std::optional<bool> funcOn = std::nullopt);

    // Plays row n (by default SentenceCount), then runs the hook for the rows
    // remaining. Nothing during a wait or outside a story.
    static void Continue(std::optional<std::int32_t> n = std::nullopt);
    // The wait countdown; a wait that runs out plays the next row.
    static void OnUpdate(double dt);
    [[nodiscard]] static bool IsInWait() { return WaitTime > 0; }

    static void AddBackwards(std::int32_t remaining, Hook hook);
    static void DelBackwards(std::int32_t remaining);

    static void AddDialog(std::string talk, std::optional<std::int32_t> role, std::int32_t position);
    static void ClearDialog() { Dialogs.clear(); }

    // Forgets everything but Story.
    static void Clear();

    // How deep Continue may call itself through a hook or play routine
    // before the next call is refused: a story cannot loop on itself.
    static constexpr int kMaxDepth = 8;

private:
    static inline const void* host_ = nullptr;
    static inline int depth_ = 0;
};

}  // namespace layer
