/*
 * Animates an experience gain as a small state machine driven by OnUpdate. PlayerExpShowWidgetOpen
 * stores the start and end ratios and enters Appear; the frames then move through Show and
 * Complete to Disappear, where the widget rests until the next show. Outside a show, Refresh draws
 * the player's real figures, on Awake and on each level-change trigger. The timer measures the
 * slide phases against the tween's duration, which Awake must have read first.
 */
#include "system/ComWidget/PlayerExpShowWidget.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "cfg_msg/exp.pb.h"
#include "cfg_msg/witch.pb.h"
#include "config_tables/cfg.h"
#include "host/Tavu/QZ.h"
#include "prepare_require/Value.h"
#include "prepare_require/bind_log.h"
#include "system/Data/GameData.h"
#include "util/tavu/ScheduleUtil.h"
#include "util/tavu/TriggerMgr.h"
#include "util/tavu/qz.h"
#include "util/tavu/qz_presentation.h"

namespace layer {

using Widget = ECDTopWidgetDialog::PlayerExpShowWidget;

namespace {
// Experience within a level over that level's next_exp; 0 where the level
// has no exp row (the store reports it) or a next_exp of 0, so no bar shows
// a division by zero.
double RatioAt(std::int64_t level, std::int64_t exp) {
    const cfg_gen::exp_row* row = _cfg.get_exp(level);
    if (!row || row->next_exp() == 0) return 0;
    return double(exp) / double(row->next_exp());
}

TriggerMgr::Callback LevelListener(Widget* w) { return TriggerMgr::Callback::Bind<&Widget::Refresh>(w); }
ScheduleUtil::Callback UpdateOf(Widget* w) { return ScheduleUtil::Callback::Bind<&Widget::OnUpdate>(w); }
}  // namespace

void Widget::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("expBar", expBar);
    b.Element("tweener", tweener);
    b.Node("fx_shengji", fx_shengji);
    b.Element("nameText", nameText);
    b.Element("text_exp", text_exp);
}

void Widget::Awake() {
    TriggerMgr::AddTrigger(Enum::TriggerMgr::CharacterLevelChange, LevelListener(this));
    if (ScheduleUtil* schedule = ScheduleUtil::Default()) schedule->AddSchedule(UpdateOf(this));
    // Without a tween the slides take no time, and Appear ends on the first frame that advances
    // the timer.
    aniTime = tweener ? tweener->duration : 0;
    Refresh();
    // Cleared first, so that a second Awake does not list the same particle systems twice.
    EffectCollection.clear();
    for (Tavu::ParticleSystem* p : Tavu::QZ::GetChildComponents<Tavu::ParticleSystem>(fx_shengji.get(), false))
        EffectCollection.push_back(p->gameObject()->RefOf(p));
}

void Widget::OnDestroy() {
    TriggerMgr::RemoveTrigger(Enum::TriggerMgr::CharacterLevelChange, LevelListener(this));
    if (ScheduleUtil* schedule = ScheduleUtil::Default()) schedule->RemoveScheduleDelay(UpdateOf(this));
}

void Widget::ShowBar(double ratio) {
    // The clamp keeps an overshooting ratio inside the drawn range: 1.02 is drawn as 1, a fill of
    // 0.92.
    if (expBar) expBar->fillAmount = FillOf(std::clamp(ratio, 0.0, 1.0));
}

void Widget::Refresh() {
    const PlayerData* player = GameData::Player.get();
    // Without a player the bar and texts keep what they show.
    if (!player) return;
    ShowBar(player->ExpRatio());
    // A level without a witch row leaves the previous title in place.
    if (const cfg_gen::witch_row* row = _cfg.get_witch(player->Level)) set_text(nameText.get(), row->name());
    set_text(text_exp.get(), qz::FormatTMP(qz::FormatSimplifyNumber(Value(player->TotalExp))));
}

bool Widget::PlayerExpShowWidgetOpen(std::int64_t preExp, std::int64_t preLevel, std::int64_t targetLevel,
                                     std::int64_t aftExp, Callback onLvUpShow, Callback onShowComplete,
                                     Tavu::BoundRef<Object> showTarget, Callback onDisappear) {
    // Checked before any field is written, so a refused call leaves a running show untouched.
    // Level 4 to 5 with less experience passes, since experience counts from the start of each
    // level.
    if (preLevel > targetLevel || (preLevel == targetLevel && preExp > aftExp)) {
        LogError("还不支持这个功能: 经验/等级回退; preExp: " + IntegerText(preExp) + "; preLv: " + IntegerText(preLevel) +
                 "; targetLv: " + IntegerText(targetLevel) + "; aftExp: " + IntegerText(aftExp));
        return false;
    }
    preLv = preLevel;
    targetLv = targetLevel;
    curExpRatio = RatioAt(preLevel, preExp);
    aftExpRatio = RatioAt(targetLevel, aftExp);
    // Starts at the old level; differing from targetLv is what tells OnUpdate that a wrap is still
    // due.
    curshowLv = preLevel;
    OnLvUpShowCallback = std::move(onLvUpShow);
    OnShowComplete = std::move(onShowComplete);
    OnDisappearCallback = std::move(onDisappear);
    target = showTarget;
    step = Appear;
    timer = 0;
    // Re-armed for each show, so that its Disappear step fires the level trigger again.
    levelChangeFired_ = false;
    return true;
}

bool Widget::EffectPlaying() const {
    // Empty references are skipped, and an empty collection counts as finished, so Complete then
    // does not wait.
    return std::any_of(EffectCollection.begin(), EffectCollection.end(),
                       [](const Tavu::Ref<Tavu::ParticleSystem>& p) { return p && p->IsPlaying(); });
}

void Widget::OnUpdate(double dt) {
    // The scaled step drives both the bar and the timer, so a change of SPEED also changes how
    // long the slide phases are waited for.
    const double d = dt * ExpShowWidget::SPEED;
    timer += d;
    switch (step) {
        case Appear:
            if (timer > aniTime) step = Show;
            break;
        case Show: {
            curExpRatio += d;
            ShowBar(curExpRatio);
            // The bar wraps only on the way to a higher level: at the target
            // level a ratio run past its end completes, so no effect plays
            // and no callback says the level rose when it did not.
            if (curExpRatio >= 1 && curshowLv != targetLv) {
                // Goes straight to the target: a rise from level 3 to 6 wraps once, not three
                // times.
                curshowLv = targetLv;
                // The part of the step beyond 1 is dropped. The check below runs in this same
                // frame, so an end ratio of 0 completes at once.
                curExpRatio = 0;
                if (fx_shengji) fx_shengji->SetActive(true);
                if (OnLvUpShowCallback) OnLvUpShowCallback(target.get());
            }
            // One frame's step is the tolerance: with an end ratio of 0.5 and a dt of 0.02, a
            // ratio of 0.49 completes.
            if (curshowLv == targetLv && (std::abs(aftExpRatio - curExpRatio) < dt || curExpRatio >= aftExpRatio))
                step = Complete;
            break;
        }
        case Complete:
            // The slide out waits here, frame by frame, until the level-up particles have stopped.
            if (EffectPlaying()) break;
            if (OnShowComplete) OnShowComplete(target.get());
            if (tweener) tweener->PlayBackwards();
            step = Disappear;
            timer = 0;
            break;
        case Disappear:
            // The step stays at Disappear, so without the flag the trigger would fire every frame.
            // This widget's own Refresh listens to it as well and replaces the animated ratio with
            // the player's.
            if (!levelChangeFired_) {
                levelChangeFired_ = true;
                TriggerMgr::Trigger(Enum::TriggerMgr::CharacterLevelChange);
            }
            if (timer > aniTime && OnDisappearCallback) {
                // Moved out and cleared before the call, so it runs once, and a callback that
                // opens the next show does not lose the one it stores.
                Callback call = std::move(OnDisappearCallback);
                OnDisappearCallback = nullptr;
                call(target.get());
            }
            break;
        default: break;
    }
}

LAYER_REGISTER_CLASS(ECDTopWidgetDialog::PlayerExpShowWidget);

}  // namespace layer
