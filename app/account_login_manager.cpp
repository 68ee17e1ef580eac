/*
 * Drives one screen that either signs a player in or creates an account. Both paths take the same
 * steps: the inputs are trimmed and checked, the global loader goes up, and a detached coroutine
 * sends the request. A successful login fills the shared PlayerAccount, stores the credentials and
 * loads the next scene after a delay. A successful creation stores them too, but returns to the
 * login mode, where they are filled in ready to send.
 */
#include "app/account_login_manager.h"

#include "app/account_input_rules.h"
#include "app/account_screen_parts.h"
#include "ui/game_controller.h"
#include "engine/core/log.h"
#include "engine/platform/secure_store.h"
#include "engine/platform/settings.h"
#include "model/player_account.h"
#include "net/account_repository.h"
#include "model/notification_type.h"
#include "ui/notifications_controller.h"

namespace game {

namespace {

// Both bounds are inclusive and count UTF-16 units: 4 and 20 pass, 3 and 21 do not. The message in
// ValidateInput spells the numbers out, so they have to change together.
constexpr std::size_t kMinLength = 4;
constexpr std::size_t kMaxLength = 20;
// Remembered values this short are not put back into the inputs.
constexpr std::size_t kShortestRemembered = 4;

void ShowError(std::string_view text) {
    // With no notifications controller the message is dropped; the two loader helpers do nothing
    // in that case either.
    if (auto* notifications = NotificationsController::Instance())
        notifications->SetNotification(text, NotificationType::Error);
}

void ShowLoader() {
    if (auto* notifications = NotificationsController::Instance()) notifications->ShowGlobalLoader();
}

void HideLoader() {
    if (auto* notifications = NotificationsController::Instance()) notifications->HideGlobalLoader();
}

// A missing field reads as empty text, so a login or password without its input fails the length
// check.
std::string TextOf(const engine::Ref<engine::InputField>& input) {
    const auto* field = input.get();
    return field ? field->text() : std::string();
}

void Remember(const std::string& login, const std::string& password) {
    engine::Settings::SetString(AccountLoginManager::LoginSettingKey, login);
    engine::SecureStore::Current().Set(AccountLoginManager::PasswordStoreKey, password);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (auto* o = object.get()) o->SetActive(active);
}

}  // namespace

// Constructor and destructor are defined here because the header only forward-declares
// AccountRepository, and the unique_ptr needs the complete type to destroy it.
AccountLoginManager::AccountLoginManager() = default;
AccountLoginManager::~AccountLoginManager() = default;

void AccountLoginManager::OnStart() {
    // Made before the first press of a button, since both request coroutines call through it.
    accountRepository = std::make_unique<AccountRepository>();
    HandleLogin();
}

void AccountLoginManager::HandleLogin() {
    // The flag and the four objects change together, so that HandleContinue sends the inputs the
    // player sees.
    isCreateAccount = false;
    SetActive(loginWrapper, true);
    SetActive(buttonCreateAccount, true);
    SetActive(createAccountWrapper, false);
    SetActive(buttonLogin, false);

    const std::string login = engine::Settings::GetString(LoginSettingKey);
    // A stored value of three units leaves the input untouched, whatever it holds; one of four
    // replaces its text.
    if (Utf16Length(login) >= kShortestRemembered) {
        if (auto* input = loginInput.get()) input->SetText(login);
    }
    // Login and password are restored independently, so either can be filled in without the other.
    const std::optional<std::string> password = engine::SecureStore::Current().Get(PasswordStoreKey);
    if (password && Utf16Length(*password) >= kShortestRemembered) {
        if (auto* input = passwordInput.get()) input->SetText(*password);
    }
}

void AccountLoginManager::HandleCreateNewAccount() {
    isCreateAccount = true;
    SetActive(loginWrapper, false);
    SetActive(buttonCreateAccount, false);
    SetActive(createAccountWrapper, true);
    SetActive(buttonLogin, true);
}

void AccountLoginManager::HandleContinue() {
    if (isCreateAccount)
        ProcessCreateAccount();
    else
        ProcessLogin();
}

void AccountLoginManager::HandleOpenDiscord() {
    if (auto* controller = GameController::Instance()) controller->OpenDiscord();
}

std::optional<std::string> AccountLoginManager::ValidateInput(std::string_view input, std::string_view fieldName) {
    // Length is tested before whitespace: "a b" is reported as too short, while "ab cd", five
    // units long, is reported for its space.
    const std::size_t length = Utf16Length(input);
    if (length < kMinLength || length > kMaxLength)
        return std::string(fieldName) + " must be between 4 and 20 characters long.";
    if (ContainsWhitespace(input)) return std::string(fieldName) + " cannot contain whitespace characters.";
    return std::nullopt;
}

bool AccountLoginManager::CheckCredentials(const std::string& login, const std::string& password) {
    // The password is looked at only once the login has passed, so the player gets one message at
    // a time.
    std::optional<std::string> error = ValidateInput(login, "Login");
    if (!error) error = ValidateInput(password, "Password");
    if (!error) return true;
    ShowError(*error);
    return false;
}

void AccountLoginManager::ProcessLogin() {
    // Trimming comes before the check, so "hero" with a space after it is sent as "hero", while a
    // space before it stays and is refused by the whitespace rule.
    std::string login = TrimTrailingWhitespace(TextOf(loginInput));
    std::string password = TrimTrailingWhitespace(TextOf(passwordInput));
    if (!CheckCredentials(login, password)) return;
    ShowLoader();
    // Not awaited: the flow is bound to this screen and ends with it.
    engine::Detach(LoginToAccount(std::move(login), std::move(password)));
}

void AccountLoginManager::ProcessCreateAccount() {
    std::string login = TrimTrailingWhitespace(TextOf(newLoginInput));
    std::string password = TrimTrailingWhitespace(TextOf(newPasswordInput));
    std::string email = TrimTrailingWhitespace(TextOf(newEmailInput));
    // The check covers login and password only; the e-mail goes on with just its trailing
    // whitespace removed.
    if (!CheckCredentials(login, password)) return;
    ShowLoader();
    engine::Detach(CreateAccount(std::move(login), std::move(password), std::move(email)));
}

// The strings are taken by value: ProcessLogin returns while the reply is still awaited, so
// references to its locals would dangle.
engine::Task<> AccountLoginManager::LoginToAccount(std::string login, std::string password) {
    auto request = accountRepository->Login(login, password);
    auto reply = co_await request;
    // A success without data counts as a failure, because everything below reads the account from
    // the reply.
    if (!reply.success || !reply.data) {
        ShowError(reply.message.value_or(""));
        HideLoader();
        co_return;
    }
    const AccountEntity& account = *reply.data;
    // The first login creates the account object and a later one overwrites its fields. The
    // instance is asked for again afterwards, so they are written only if there is one.
    if (!PlayerAccount::Instance()) std::make_shared<PlayerAccount>()->Init();
    if (auto* signedIn = PlayerAccount::Instance()) {
        signedIn->id = account.id;
        signedIn->login = account.login;
        signedIn->password = account.password;
    }
    // Stores the values of the reply, not the ones typed.
    Remember(account.login, account.password);
    // Detached, so the move to the next scene does not wait for its result.
    if (auto* controller = GameController::Instance()) engine::Detach(controller->CheckForBan());
    engine::Log::Info("Login successful");
    // The loader stays up: the character list hides it once its list has come.
    Invoke([this] { NavigateToAccountManager(); }, NavigateDelaySeconds);
}

engine::Task<> AccountLoginManager::CreateAccount(std::string login, std::string password, std::string email) {
    auto request = accountRepository->CreateAccount(login, password, email);
    auto reply = co_await request;
    if (reply.success) {
        // Has to come before HandleLogin, which reads both values back from the stores into the
        // login inputs.
        Remember(login, password);
        if (auto* notifications = NotificationsController::Instance())
            notifications->SetNotification("New account has been created. You can log in now.", NotificationType::Normal);
        HandleLogin();
    } else {
        ShowError(reply.message.value_or(""));
    }
    // Reached on both outcomes: the player stays on this screen, so no later scene takes the
    // loader down.
    HideLoader();
}

void AccountLoginManager::NavigateToAccountManager() {
    if (auto* controller = GameController::Instance()) controller->LoadScene(GameController::AccountManagerSceneName);
}

engine::GameObject* AccountLoginManagerPrefab(engine::GameObject* parent) {
    using Type = engine::InputField::ContentType;
    auto* root = engine::GameObject::Create("AccountLoginManager", parent);
    auto* screen = root->AddComponent<AccountLoginManager>();
    engine::Ref<AccountLoginManager> self(screen);
    // Turns a method into a button callback. The screen is looked up through the Ref at each
    // press, so a press after the screen is gone does nothing.
    auto bind = [self](void (AccountLoginManager::*operation)()) {
        return [self, operation] {
            if (auto* s = self.get()) (s->*operation)();
        };
    };

    auto* loginWrapper = engine::GameObject::Create("loginWrapper", root);
    screen->loginWrapper = loginWrapper;
    screen->loginInput = MakeScreenInput(loginWrapper, "loginInput", "Login");
    screen->passwordInput = MakeScreenInput(loginWrapper, "passwordInput", "Password", Type::Password);

    auto* createWrapper = engine::GameObject::Create("createAccountWrapper", root, false);
    screen->createAccountWrapper = createWrapper;
    screen->newLoginInput = MakeScreenInput(createWrapper, "newLoginInput", "Login");
    screen->newPasswordInput = MakeScreenInput(createWrapper, "newPasswordInput", "Password", Type::Password);
    screen->newEmailInput = MakeScreenInput(createWrapper, "newEmailInput", "E-mail");

    MakeScreenButton(root, "HandleContinue", "Continue", bind(&AccountLoginManager::HandleContinue));
    screen->buttonLogin =
        MakeScreenButton(root, "buttonLogin", "I have an account", bind(&AccountLoginManager::HandleLogin));
    // Agrees with `isCreateAccount` starting as false, so the prefab is already in the login mode
    // before OnStart runs HandleLogin.
    screen->buttonLogin->SetActive(false);
    screen->buttonCreateAccount = MakeScreenButton(root, "buttonCreateAccount", "Create new account",
                                                   bind(&AccountLoginManager::HandleCreateNewAccount));
    MakeScreenButton(root, "HandleOpenDiscord", "Discord", bind(&AccountLoginManager::HandleOpenDiscord));
    return root;
}

void BuildAccountLoginScene() {
    BuildScreenScene([](engine::GameObject* canvas) { AccountLoginManagerPrefab(canvas); });
}

}  // namespace game
