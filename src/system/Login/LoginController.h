// The controller of the first scene, "LoginController": it makes the UI
// manager, opens the login window and answers the two replies of the host's
// login (account login, login-server entry) for as long as the scene lasts.
#pragma once

#include "prepare_require/Base/Single.h"

namespace Veltara {
class A2C_Login;
class L2C_Enter;
}  // namespace Veltara

namespace layer {

class LoginController : public Single<LoginController> {
    LAYER_CLASS(LoginController)
public:
    static constexpr std::string_view kMusic = "sounds/BGM_main.mp3";

    void Awake() override;
    void OnDestroy() override;

    // Stores the player identifiers and the token of the account login.
    void LoginCallback(const Veltara::A2C_Login& msg);
    // Asks for the enter data.
    void EnterCallback(const Veltara::L2C_Enter& msg);
};

}  // namespace layer
