/*
 * Drives two developer views and one scene that only makes a view. The views bind their elements
 * by name in DeclareOutlets and attach click handlers in Awake, skipping elements that are not
 * bound. UI0Controller keeps its inputs and its animation switch in the local store, so they
 * survive between visits, while UI1Controller keeps only Refs to the spheres it makes. Handlers
 * that need an object from DevObjects test it at the click and stop with a record when it is
 * absent.
 */
#include "system/devscreens/TestViews.h"

#include <charconv>
#include <cstdio>

#include "host/Tavu/HostTools.h"
#include "host/Tavu/LocalStore.h"
#include "host/Tavu/PrefabCacheUtil.h"
#include "host/Tavu/QZ.h"
#include "host/Tavu/SceneUtil.h"
#include "prepare_require/bind_log.h"
#include "prepare_require/vardump.h"
#include "system/devscreens/DevObjects.h"
#include "util/tavu/Random.h"
#include "util/tavu/TimeUtil.h"
#include "util/tavu/TimeZone.h"

namespace layer {

namespace {

// A decimal number in a test input field, whole or not; none for anything else.
std::optional<double> NumberIn(const std::string& text) {
    // The whole text must be consumed: "92" and "92.5" pass, while "92a", " 92" and an empty field
    // give none. std::from_chars ignores the locale, so the decimal sign is a point everywhere.
    double v = 0;
    const char* end = text.data() + text.size();
    auto [p, ec] = std::from_chars(text.data(), end, v);
    if (ec != std::errc() || p != end || text.empty()) return std::nullopt;
    return v;
}

}  // namespace

// --- UI0Controller ---------------------------------------------------------

void UI0Controller::DeclareOutlets(Tavu::OutletBinder& b) {
    // The names must match those in the prefab; the handlers and Awake test each outlet before
    // use.
    b.Element("input", input);
    b.Element("colliderInput", colliderInput);
    b.Element("battleBtn", battleBtn);
    b.Element("btnOpenAni", btnOpenAni);
    b.Element("openAniText", openAniText);
    b.Element("btnAnalytics", btnAnalytics);
    b.Element("gvgBattleBtn", gvgBattleBtn);
    b.Element("btnGvgResult", btnGvgResult);
    b.Element("modelDisplay", modelDisplay);
}

void UI0Controller::Awake() {
    // Shows the id kept by the last OnBattle, or 92 when none was stored.
    if (input) input->text = Tavu::LocalStore::GetString(kBattleIdKey, "92");
    if (battleBtn) battleBtn->OnClick([this](Tavu::UIEventListener*) { OnBattle(); });
    if (btnOpenAni) btnOpenAni->OnClick([this](Tavu::UIEventListener*) { OnOpenAni(); });
    if (btnAnalytics) btnAnalytics->OnClick([this](Tavu::UIEventListener*) { OnAnalytics(); });
    if (gvgBattleBtn)
        gvgBattleBtn->OnClick([](Tavu::UIEventListener*) {
            if (!DevObjects::guildBattle) return DevObjects::Missing("UI0Controller.gvgBattleBtn", "guild-battle object");
            DevObjects::guildBattle->StartTest(1, 1, 1);
        });
    if (btnGvgResult)
        btnGvgResult->OnClick([](Tavu::UIEventListener*) {
            if (!DevObjects::guildBattle) return DevObjects::Missing("UI0Controller.btnGvgResult", "guild-battle object");
            DevObjects::guildBattle->ShowFakeResult();
        });
    if (modelDisplay)
        modelDisplay->OnClick([](Tavu::UIEventListener*) { Tavu::ViewMgr::PushView(kModelDisplayView); });
    // Brings the label in line with the stored switch before the first click.
    ShowOpenAni();
}

void UI0Controller::OnBattle() {
    // What was typed is kept first, whether or not the battle can start.
    const std::string id = input ? input->text : std::string();
    Tavu::LocalStore::SetString(kBattleIdKey, id);
    // Text that is not a number leaves the multiplier stored earlier as it was.
    if (auto multi = NumberIn(colliderInput ? colliderInput->text : std::string()))
        Tavu::LocalStore::SetNumber(kColliderKey, *multi);
    if (!DevObjects::battleTest) return DevObjects::Missing("UI0Controller.battleBtn", "battle-test object");
    // The raw text was stored above even if it fails here, so the field shows it again next time.
    const auto battleId = NumberIn(id);
    if (!battleId) {
        LogError("UI0Controller.battleBtn: the battle id is not a number: " + id);
        return;
    }
    // The cast drops the fraction: an entry of "92.7" starts battle 92.
    DevObjects::battleTest->StartBattleTest(static_cast<std::int64_t>(*battleId));
}

void UI0Controller::OnOpenAni() {
    // The default of true must equal the one in ShowOpenAni: with nothing stored the label reads
    // on, and the first click stores false.
    Tavu::LocalStore::SetBool(kOpenAniKey, !Tavu::LocalStore::GetBool(kOpenAniKey, true));
    ShowOpenAni();
}

void UI0Controller::ShowOpenAni() {
    Tavu::QZ::SetText(openAniText.get(), Tavu::LocalStore::GetBool(kOpenAniKey, true) ? "开" : "关");
}

void UI0Controller::OnAnalytics() {
    auto key = AnalyticsAppKey();
    if (!key) return;  // the record says why; the key itself is never written
    // The key is moved out of the optional, so it must not be read after this call.
    Tavu::Analytics::Init(std::move(*key), "test");
    Tavu::Analytics::ReportLogin("useraccount", "server-test", 1, "nickname");
}

// --- UI1Controller ---------------------------------------------------------

void UI1Controller::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("btnExit", btnExit);
    b.Element("showTime", showTime);
    b.Element("btnFire", btnFire);
    b.Node("rootNode", rootNode);
}

void UI1Controller::Awake() {
    // Drops only the Refs; the spheres themselves are not destroyed by this.
    balls.clear();
    vardump(SelfRecord(*this, sceneObject));
    if (btnExit)
        btnExit->OnClick([](Tavu::UIEventListener*) {
            LogInfo("----1 in callback " + SceneStackText());
            Tavu::SceneUtil::PopScene();
        });
    if (showTime) showTime->OnClick([this](Tavu::UIEventListener*) { OnShowTime(); });
    if (btnFire) btnFire->OnClick([this](Tavu::UIEventListener*) { OnFire(); });
}

void UI1Controller::Test() { LogInfo("call in test........"); }

// The toast names a row of an equipment table and goes through a centred
// toast; this build has neither, so the button stops at its record.
void UI1Controller::OnShowTime() {
    if (!DevObjects::equipment) return DevObjects::Missing("UI1Controller.showTime", "equipment table");
    if (!DevObjects::centredToast) return DevObjects::Missing("UI1Controller.showTime", "centred toast");
    // Integer division drops the milliseconds: 1999 ms becomes second 1.
    const std::int64_t seconds = TimeUtil::GetNowMilliSecondRaw() / 1000;
    const CivilTime t = TimeZone::Local().BreakDown(seconds);
    // A four-digit year needs 19 characters and the terminator; snprintf cuts longer text at the
    // buffer's size.
    char text[40];
    std::snprintf(text, sizeof text, "%04lld-%02d-%02d %02d:%02d:%02d", static_cast<long long>(t.year), t.month,
                  t.day, t.hour, t.minute, t.second);
    DevObjects::centredToast->Show(DevObjects::equipment->FirstRowName().value_or(""));
    Tavu::Transform* root = rootNode.get();
    // The node, its child and its label may each be absent; the toast has then been shown already
    // and only the time text is left out.
    Tavu::Transform* info = root ? root->Find("info/textInfo") : nullptr;
    if (auto* label = info ? info->gameObject()->GetComponent<Tavu::UI::UIText>() : nullptr) label->text = text;
}

void UI1Controller::OnFire() {
    Tavu::GameObject* ball = Tavu::Primitive::Create(Tavu::PrimitiveType::Sphere);
    // y stays 0, so the spheres are spread over one horizontal plane.
    ball->transform()->localPosition = {static_cast<double>(Random::Integer(-5, 5)), 0,
                                        static_cast<double>(Random::Integer(-5, 5))};
    balls.push_back(ball->SelfRef());
}

// --- View1Controller -------------------------------------------------------

void View1Controller::Awake() {
    // The game-start object supplies the parent, so without it no view is made.
    if (!DevObjects::gameStart) return DevObjects::Missing("View1Controller.Awake", "game-start object");
    Tavu::PrefabCacheUtil::CreateObjectFromPrefabPathWithParent(kViewPrefab, DevObjects::gameStart->layoutUI());
}

LAYER_REGISTER_CLASS(UI0Controller);
LAYER_REGISTER_CLASS(UI1Controller);
LAYER_REGISTER_CLASS(View1Controller);

}  // namespace layer
