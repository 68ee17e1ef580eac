#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/task.h"
#include "engine/ui/input_field.h"

namespace game {

class AccountRepository;

// The screen of "AccountLoginScene": logging in to an account, or creating one, on one screen
// with two modes. What is typed is checked here before anything is sent. A successful login
// remembers the login in the stored settings and the password in the platform's secure store
// (nowhere else), and moves on to the character list.
class AccountLoginManager : public engine::Component {
public:
    static constexpr const char* LoginSettingKey = "curr_login";
    static constexpr const char* PasswordStoreKey = "curr_pass";
    static constexpr float NavigateDelaySeconds = 0.3f;

    AccountLoginManager();
    ~AccountLoginManager() override;

    engine::Ref<engine::GameObject> loginWrapper;
    engine::Ref<engine::GameObject> createAccountWrapper;
    engine::Ref<engine::InputField> loginInput;
    engine::Ref<engine::InputField> passwordInput;
    engine::Ref<engine::InputField> newLoginInput;
    engine::Ref<engine::InputField> newPasswordInput;
    engine::Ref<engine::InputField> newEmailInput;
    // Switches to the login mode; shown in the create mode.
    engine::Ref<engine::GameObject> buttonLogin;
    // Switches to the create mode; shown in the login mode.
    engine::Ref<engine::GameObject> buttonCreateAccount;
    // Made when the screen starts; serves both requests.
    std::unique_ptr<AccountRepository> accountRepository;
    bool isCreateAccount = false;

    // The login mode, with the remembered login and password filled in when they are longer
    // than 3 characters.
    void HandleLogin();
    // The create mode; every input keeps its text.
    void HandleCreateNewAccount();
    // Checks and sends what the current mode's inputs hold.
    void HandleContinue();
    void HandleOpenDiscord();

    // The first rule `input` breaks, as the message the player sees; none when it breaks none.
    static std::optional<std::string> ValidateInput(std::string_view input, std::string_view fieldName);

    // Both run under the global loader, which the caller has shown.
    engine::Task<> LoginToAccount(std::string login, std::string password);
    engine::Task<> CreateAccount(std::string login, std::string password, std::string email);
    void NavigateToAccountManager();

protected:
    void OnStart() override;

private:
    void ProcessLogin();
    void ProcessCreateAccount();
    // The first error of the login and the password, shown as an error toast; true when valid.
    static bool CheckCredentials(const std::string& login, const std::string& password);
};

// The login screen: "AccountLoginManager" with both wrappers and their inputs (the password
// inputs masked), the two mode buttons, and the buttons "HandleContinue" and "HandleOpenDiscord".
engine::GameObject* AccountLoginManagerPrefab(engine::GameObject* parent);

// The scene "AccountLoginScene": the screen, then notifications and popups over it.
void BuildAccountLoginScene();

}  // namespace game
