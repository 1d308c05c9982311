/*
 * Collects an account and starts the host's login with it, and opens a story by its typed sign.
 * The account lives in the player state, not in the window: the prefill and the end of an edit
 * both write it there, and the start button reads it from there. The story sign is kept in the
 * window itself until the story button uses it.
 */
#include "system/Login/LoginView.h"

#include "host/Pyrell/LoginHelper.h"
#include "host/Tavu/LogMgr.h"
#include "prepare_require/Base/UIFrame/UIManager.h"
#include "prepare_require/ModuleLoader.h"
#include "prepare_require/bind_log.h"
#include "system/ComController/MessageController.h"
#include "system/Data/GameData.h"
#include "system/Story/StoryDialog.h"
#include "util/tavu/enum/ErrorSign.h"

namespace layer {

namespace {
PlayerData* Player() { return GameData::Player.get(); }
}  // namespace

void LoginView::DeclareOutlets(Tavu::OutletBinder& b) {
    b.Element("btn_startgame", btn_startgame);
    b.Element("field_account", field_account);
    b.Element("btn_input_account", btn_input_account);
    b.Element("field_story", field_story);
    b.Element("btn_input_story", btn_input_story);
    b.Element("btn_story", btn_story);
}

// Every opening binds a new prefab instance: its controls are wired afresh.
void LoginView::OnPreOpen() {
    if (btn_startgame) btn_startgame->OnClick([this](Tavu::UIEventListener*) { OnLogin(); });
    if (btn_input_account)
        btn_input_account->OnClick([this](Tavu::UIEventListener*) {
            if (field_account) field_account->ActivateInputField();
        });
    if (field_account)
        field_account->OnEndEdit([](const std::string& text) {
            // Looked up at each edit, so the handler holds no pointer to a player state that could
            // be replaced.
            PlayerData* player = Player();
            if (player && text != player->Account) player->Account = text;
        });
    OnPreOpenStory();
}

void LoginView::OnPreOpenStory() {
    if (btn_input_story)
        btn_input_story->OnClick([this](Tavu::UIEventListener*) {
            if (field_story) field_story->ActivateInputField();
        });
    if (field_story) field_story->OnEndEdit([this](const std::string& text) { Story = text; });
    if (btn_story)
        btn_story->OnClick([this](Tavu::UIEventListener*) {
            // This tests for an edit, not for text: before the first edit nothing opens, while a
            // field edited back to empty still passes an empty sign on.
            if (!Story) return;
            if (!UIManager::Ins) {
                LogError("LoginView: no UIManager to open StoryDialog");
                return;
            }
            UIManager::Ins->OpenDialog<StoryDialog>(ViewArgs::Of(*Story));
        });
}

void LoginView::OnAftOpen() {
    const std::string last = Pyrell::LoginHelper::GetLastAccount();
    if (last.empty()) return;
    if (field_account) field_account->text = last;
    // OnLogin reads the player's account and never the field, so the prefilled text has to be
    // stored here as well to be usable without an edit.
    if (PlayerData* player = Player()) player->Account = last;
}

// "12345678901" gives "***01 (11 bytes)", "7" gives "***7 (1 bytes)" and an empty account "*** (0
// bytes)". The size test keeps the unsigned subtraction from wrapping on accounts shorter than two
// bytes. A byte that is not a digit becomes '?', so part of a multi-byte character never reaches
// the log.
std::string LoginView::MaskedAccount(std::string_view account) {
    std::string tail;
    for (std::size_t i = account.size() > 2 ? account.size() - 2 : 0; i < account.size(); ++i)
        tail += account[i] >= '0' && account[i] <= '9' ? account[i] : '?';
    return "***" + tail + " (" + IntegerText(static_cast<std::int64_t>(account.size())) + " bytes)";
}

void LoginView::OnLogin() {
    Log("OnEnterGame");
    PlayerData* player = Player();
    const std::string account = player ? player->Account : std::string();
    // A missing player state gives an empty account, which is refused here like any other wrong
    // length.
    if (account.size() != kAccountBytes) {
        // Straight to the host's error sink, without caller tags.
        Tavu::LogMgr::LgError("Account: " + MaskedAccount(account));
        MessageController::Message(static_cast<std::int64_t>(Enum::ErrorSign::stylePhoneNumber));
        return;
    }
    Pyrell::LoginHelper::Login(account);
}

LAYER_REGISTER_CLASS(LoginView);

LAYER_MODULE("system/Login/LoginView", &ModuleLoader::NoStep, &ModuleLoader::NoStep);

}  // namespace layer
