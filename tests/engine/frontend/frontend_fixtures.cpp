/*
 * Builds a small two-scene application for the frontend tests: a login form, and a main scene that
 * greets the name entered. The login button either shows a toast when the field is empty or stores
 * the name and loads the main scene. Both scene builders share that stored name. Some effects are
 * delayed on purpose, so tests have to let engine time pass to see them.
 */
#include "tests/engine/frontend/frontend_fixtures.h"

#include <memory>

#include "engine/platform/app.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/text.h"

namespace frontend_test {
namespace {

class WelcomeLabel : public engine::Component {
public:
    explicit WelcomeLabel(std::string name) : name_(std::move(name)) {}

protected:
    void OnStart() override {
        // The label stays empty for the first two seconds, which gives a test something to wait
        // for.
        Invoke([this] { GetComponent<engine::Text>()->SetText("Welcome, " + name_); }, 2.0f);
    }

private:
    std::string name_;
};

}  // namespace

void RegisterLoginScenes(engine::Engine& engine) {
    // Shared ownership keeps the string alive as long as either scene builder or the button's
    // listener needs it.
    auto signedIn = std::make_shared<std::string>();
    engine.RegisterScene("Login", [signedIn] {
        using engine::GameObject;
        auto* canvas = GameObject::Create("canvas");
        auto* input = GameObject::Create("loginInput", canvas)->AddComponent<engine::InputField>();
        auto* button = GameObject::Create("HandleLogin", canvas)->AddComponent<engine::Button>();
        GameObject::Create("label", button->gameObject())->AddComponent<engine::Text>("Log in");
        auto* quit = GameObject::Create("HandleQuit", canvas)->AddComponent<engine::Button>();
        // Quitting is delayed by a second, and the button itself carries the pending call, so
        // destroying it first would cancel the quit.
        quit->onClick.AddListener([quit] { quit->Invoke([] { engine::App::Quit(); }, 1.0f); });
        auto* toastObject = GameObject::Create("toast", canvas, false);
        auto* toast = toastObject->AddComponent<FakeToast>();
        toast->type = engine::ToastType::Error;
        engine::Ref<engine::InputField> inputRef(input);
        engine::Ref<GameObject> toastRef(toastObject);
        button->onClick.AddListener([inputRef, toastRef, signedIn] {
            if (inputRef->text().empty()) {
                toastRef->GetComponent<FakeToast>()->text = "Enter your name";
                // Switching off first makes the next line a real activation even if the toast is
                // already showing.
                toastRef->SetActive(false);
                toastRef->SetActive(true);
                return;
            }
            *signedIn = inputRef->text();
            engine::Engine::Current()->LoadScene("Main");
        });
    });
    engine.RegisterScene("Main", [signedIn] {
        using engine::GameObject;
        auto* canvas = GameObject::Create("canvas");
        auto* label = GameObject::Create("welcomeLabel", canvas);
        label->AddComponent<engine::Text>("");
        // The name is read when the scene is built, so it has to be stored before LoadScene is
        // called.
        label->AddComponent<WelcomeLabel>(*signedIn);
    });
}

}  // namespace frontend_test
