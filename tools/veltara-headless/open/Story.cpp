// The story dialog takes its sign as a text, as its callers pass it, also
// when the sign is all digits ("10001").
#include <string>
#include <vector>

#include "Arguments.h"
#include "OpenArgs.h"

namespace runner {

namespace {

bool ReadSign(const std::vector<Word>& words, layer::ViewArgs& args, std::string& why) {
    if (words.size() != 1) {
        why = "takes one story sign (quote a sign with blanks)";
        return false;
    }
    args = layer::ViewArgs::Of(words[0].text);
    return true;
}

}  // namespace

RUNNER_OPEN_ARGS(StoryDialog, "SIGN (the story of that sign; a sign without rows closes after the fade-in)",
                 "open dialog StoryDialog 10001", &ReadSign);

}  // namespace runner
