#include "util/tavu/text_util.h"

#include "cfg_msg/text.pb.h"
#include "prepare_require/ModuleLoader.h"

namespace layer {

namespace {
const std::string kEmpty;
}  // namespace

const std::string& GetText(CfgId textId) {
    const cfg_gen::text_row* row = _cfg.text.Find(textId);
    return row ? row->text() : kEmpty;
}

// Nothing to do at load: the lookup reads the text table, which loads in its own module.
LAYER_MODULE("util/tavu/text_util", nullptr, nullptr);

}  // namespace layer
