// The login window: the account field (prefilled with the host's last
// account), the start button that hands an 11-byte account to the host's
// login component, and a story preview that opens the story player with the
// sign typed into its field.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/Tavu/UI/UIInputField.h"
#include "host/Tavu/UIEventListener.h"
#include "prepare_require/Base/UIFrame/UIWindow.h"

namespace layer {

class LoginView : public UIWindow {
    LAYER_CLASS(LoginView)
public:
    static inline LoginView* Ins = nullptr;
    // An account is a phone number of exactly this many bytes.
    static constexpr std::size_t kAccountBytes = 11;

    Tavu::Ref<Tavu::UIEventListener> btn_startgame;
    Tavu::Ref<Tavu::UI::UIInputField> field_account;
    Tavu::Ref<Tavu::UIEventListener> btn_input_account;
    Tavu::Ref<Tavu::UI::UIInputField> field_story;
    Tavu::Ref<Tavu::UIEventListener> btn_input_story;
    Tavu::Ref<Tavu::UIEventListener> btn_story;

    // The last text edited in the story field; absent until the first edit.
    std::optional<std::string> Story;

    void DeclareOutlets(Tavu::OutletBinder& b) override;
    void OnPreOpen() override;
    void OnPreOpenStory();
    void OnAftOpen() override;
    void OnAftClose() override {}
    void OnLogin();

    // A rejected account as it may be logged: its byte length and its last
    // two digits, never the whole number.
    [[nodiscard]] static std::string MaskedAccount(std::string_view account);
};

}  // namespace layer
