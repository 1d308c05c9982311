/*
 * Shows what a single and a ten-draw cost in one activity and sends the draw request when either
 * button is tapped. OnShowView stores the activity id; OnPreOpen builds a setting name from it,
 * splits the setting's text into two prices and fills in the icons and counts. SendDraw reads the
 * same id at the tap, so prices and requests both depend on the id being stored first. The reply
 * does not come back here: the draw window runs the reveal, and its mode decides whether a tap may
 * send.
 */
#include "system/Draw/DrawActivityView.h"

#include <cstdlib>

#include "cfg_msg/item.pb.h"
#include "client/draw.pb.h"
#include "config_tables/cfg.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/Data/GameData.h"
#include "system/Draw/DrawMainView.h"
#include "util/tavu/MessageMgr.h"
#include "util/tavu/enum/Opcode.h"
#include "util/tavu/enum/ProtoEnums.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

namespace {

struct Cost {
    std::int32_t item = 0;
    std::int64_t count = 0;
};

// "item|count"; none for a pair that is not two whole numbers.
std::optional<Cost> ParsePair(std::string_view pair) {
    // Each half must be used up by its number: strtol and strtoll leave end at the first character
    // they did not take. An empty half also stops at the terminator, hence the separate empty
    // test. "12|30" gives item 12 and count 30; "12|", "12|3x" and "1|2|3" give none.
    const auto bar = pair.find('|');
    if (bar == std::string_view::npos) return std::nullopt;
    const std::string item(pair.substr(0, bar)), count(pair.substr(bar + 1));
    char* end = nullptr;
    const long id = std::strtol(item.c_str(), &end, 10);
    if (item.empty() || *end) return std::nullopt;
    const long long n = std::strtoll(count.c_str(), &end, 10);
    if (count.empty() || *end) return std::nullopt;
    return Cost{static_cast<std::int32_t>(id), n};
}

void ShowCost(const Cost& cost, Tavu::UI::UIImage* image, Tavu::UI::UIText* text) {
    // An item the table does not know leaves the icon as it is, but the count is still written.
    if (const cfg_gen::item_row* row = _cfg.get_item(cost.item)) set_image_add_png(image, row->icon());
    set_text(text, std::to_string(cost.count));
}

}  // namespace

std::string DrawActivityView::CostSettingName(std::int32_t id) { return "activity" + std::to_string(id) + "Use"; }

void DrawActivityView::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("btn_onedraw", btn_onedraw);
    b.Element("btn_tendraw", btn_tendraw);
    b.Element("img_drawOne", img_drawOne);
    b.Element("img_drawTen", img_drawTen);
    b.Element("text_drawOneNum", text_drawOneNum);
    b.Element("text_drawTenNum", text_drawTenNum);
}

void DrawActivityView::OnShowView(const ViewArgs& args) {
    // Args of another type leave the id of the last opening in place.
    if (const std::int32_t* id = args.As<std::int32_t>()) activityId = *id;
}

// The panel is a child of the window's layout: opening only shows it.
void DrawActivityView::OpenViewOwn(const std::optional<std::string>&, Tavu::Transform*, const ViewArgs& args) {
    OpenCloseManner(true, {});
    ViewState = Show;
    OnShowView(args);
    PlayViewAni(true);
}

void DrawActivityView::OpenCloseMannerOwn(bool isOpen, const MannerArgs&) {
    if (sceneObject) sceneObject->SetActive(isOpen);
}

void DrawActivityView::OnPreOpen() {
    // Attached once for the panel's life, so each tap sends one request.
    if (!handlersAttached_) {
        handlersAttached_ = true;
        if (btn_onedraw)
            btn_onedraw->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { SendDraw(Enum::LuckDrawType::LdtOne); }));
        if (btn_tendraw)
            btn_tendraw->OnClick(InteractEventPacker([this](Tavu::UIEventListener*) { SendDraw(Enum::LuckDrawType::LdtTen); }));
    }
    const std::string name = CostSettingName(activityId);
    std::optional<std::string> text = GameData::GameDefine ? GameData::GameDefine->Text(name) : std::nullopt;
    if (!text) {
        LogError("not find this filed in gameCfg: " + name);
        return;
    }
    const std::string_view whole = *text;
    const auto amp = whole.find('&');
    // Text such as "12|1&12|10" splits at the first & into one of item 12 and ten of it. Without
    // an & the whole text is the single price and ten stays empty: that is logged, yet the single
    // price is still shown.
    const std::optional<Cost> one = ParsePair(whole.substr(0, amp));
    const std::optional<Cost> ten = amp == std::string_view::npos ? std::nullopt : ParsePair(whole.substr(amp + 1));
    if (!one || !ten) {
        LogError("DrawActivityView.OnPreOpen: the prices of " + name + " are not two item|count pairs", *text);
        if (!one) return;
    }
    ShowCost(*one, img_drawOne.get(), text_drawOneNum.get());
    if (ten) ShowCost(*ten, img_drawTen.get(), text_drawTenNum.get());
}

// One draw at a time in the window, and none while a reveal runs: a tap
// before the reply, or on a panel shown during the reveal, is ignored.
void DrawActivityView::SendDraw(std::int32_t luckDrawType) const {
    DrawMainView* window = DrawMainView::Ins;
    if (!window || window->mode != DrawMainView::state::Normal) return;
    Veltara::C2G_LuckDraw request;
    request.set_activitytype(activityId);
    request.set_luckdrawtype(luckDrawType);
    // The window and its mode travel with the request; DrawController::LuckDrawCallback checks the
    // reply against the same pair before it starts a reveal.
    MessageMgr::SendOnce(Enum::Opcode::C2G_LuckDraw, request, {window, 0, static_cast<std::int64_t>(window->mode)});
}

LAYER_REGISTER_CLASS(DrawActivityView);

LAYER_MODULE("system/Draw/DrawActivityView", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
