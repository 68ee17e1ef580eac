/*
 * Checks the order in which the engine calls component hooks as scenes load and objects are
 * switched on, switched off or destroyed. Probe writes its hooks into one shared log, which the
 * fixture clears before each test and the tests clear between phases. Frames run only when a test
 * calls Step or RunFor, so work left to the frame, such as starts and destruction, shows after a
 * step. The last tests check that a new engine begins with empty stores and that the update list
 * survives changes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/platform/app.h"
#include "engine/platform/secure_store.h"
#include "engine/platform/settings.h"
#include "engine/testing/test_engine.h"

#include <filesystem>

namespace {

using engine::GameObject;

// Shared by all probes, so hooks of different objects stand in one common order.
std::vector<std::string> g_log;

// Records every hook it receives as "name:Hook".
class Probe : public engine::Component {
public:
    explicit Probe(std::string tag, int order = 0, bool destroySelfOnAwake = false)
        : tag_(std::move(tag)), order_(order), destroySelfOnAwake_(destroySelfOnAwake) {}
    // A lower number starts earlier: b with -10 starts before a with 0, although a is created
    // first.
    int ExecutionOrder() const override { return order_; }

protected:
    void OnAwake() override {
        Record("Awake");
        // Destruction waits for the end of the frame, so the object is still alive while this hook
        // returns.
        if (destroySelfOnAwake_) engine::Destroy(gameObject());
    }
    void OnEnable() override { Record("Enable"); }
    void OnStart() override { Record("Start"); }
    // Only the first update and the first fixed step are logged, so the log does not depend on how
    // many of them a test runs.
    void OnUpdate() override {
        if (!updated_) Record("FirstUpdate");
        updated_ = true;
    }
    void OnFixedUpdate() override {
        if (!fixed_) Record("FirstFixed");
        fixed_ = true;
    }
    void OnDisable() override { Record("Disable"); }
    void OnDestroy() override { Record("Destroy"); }

private:
    void Record(const char* hook) { g_log.push_back(tag_ + ":" + hook); }
    std::string tag_;
    int order_;
    bool destroySelfOnAwake_;
    bool updated_ = false;
    bool fixed_ = false;
};

class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { g_log.clear(); }
    engine::testing::TestEngine test;
};

TEST_F(LifecycleTest, SceneLoadWakesAllBeforeStartsAndOrdersStartsByExecutionOrder) {
    test.engine().RegisterScene("First", [] {
        GameObject::Create("a")->AddComponent<Probe>("a");
        GameObject::Create("b")->AddComponent<Probe>("b", -10);
        // Destroyed while waking: gets no start, no update, and is torn down at the frame's end.
        GameObject::Create("doomed")->AddComponent<Probe>("doomed", 0, true);
        // Created inactive: sleeps until activated.
        GameObject::Create("sleeper", nullptr, false)->AddComponent<Probe>("sleeper");
    });
    test.engine().RegisterScene("Second", [] { GameObject::Create("c")->AddComponent<Probe>("c"); });

    test.engine().LoadScene("First");
    test.Step();
    // Each object gets Awake and Enable together while the scene is built, and the starts follow
    // as a group. The doomed probe was never enabled, so its Destroy comes without a Disable.
    const std::vector<std::string> firstLoad = {
        "a:Awake", "a:Enable", "b:Awake", "b:Enable", "doomed:Awake",
        "doomed:Destroy",  // torn down before the new scene's starts
        "b:Start", "a:Start",
    };
    EXPECT_EQ(g_log, firstLoad);

    g_log.clear();
    // The step is long enough for a fixed step, which runs before the update. Here a comes before
    // b: the execution order sorted the starts, but these calls follow the order of creation.
    test.Step(0.05f);
    // Updates only after starts; fixed steps too.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a:FirstFixed", "b:FirstFixed", "a:FirstUpdate", "b:FirstUpdate"}));

    g_log.clear();
    test.engine().Find("sleeper")->SetActive(true);
    // Waking happens inside SetActive, without a frame; the first update needs the step below.
    EXPECT_EQ(g_log, (std::vector<std::string>{"sleeper:Awake", "sleeper:Enable"}));
    test.Step();
    EXPECT_EQ(g_log.back(), "sleeper:FirstUpdate");

    g_log.clear();
    test.engine().LoadScene("Second");
    test.Step();
    // The old scene is torn down completely, with each Disable right before its Destroy, before
    // anything in the new scene wakes.
    const std::vector<std::string> secondLoad = {
        "a:Disable", "a:Destroy", "b:Disable", "b:Destroy", "sleeper:Disable", "sleeper:Destroy",
        "c:Awake", "c:Enable", "c:Start",
    };
    EXPECT_EQ(g_log, secondLoad);
    EXPECT_EQ(test.engine().ActiveSceneName(), "Second");
}

TEST_F(LifecycleTest, KeptObjectsSurviveLoadsWithoutCalls) {
    test.engine().RegisterScene("S", [] {});
    auto* kept = GameObject::Create("kept");
    kept->AddComponent<Probe>("kept");
    engine::DontDestroyOnLoad(kept);
    // Probe logs its first update and first fixed step, so these must be over before the log is
    // cleared. Any entry after that would come from the loads.
    test.RunFor(0.1f);
    g_log.clear();
    test.engine().LoadScene("S");
    test.Step();
    test.engine().LoadScene("S");
    test.Step();
    EXPECT_EQ(g_log, std::vector<std::string>{});
    EXPECT_NE(test.engine().Find("kept"), nullptr);
}

TEST_F(LifecycleTest, PrefabWakesOnlyOnceBuiltAndRefReadsNullAfterDestroy) {
    struct Holder : engine::Component {
        engine::Ref<GameObject> child;
        bool childWiredAtAwake = false;
        // The builder below adds this component before it sets `child`, so the flag is true only
        // if waking waits until the builder has finished.
        void OnAwake() override { childWiredAtAwake = static_cast<bool>(child); }
    };
    GameObject* made = engine::Instantiate([](GameObject* parent) {
        auto* root = GameObject::Create("root", parent);
        auto* holder = root->AddComponent<Holder>();
        holder->child = GameObject::Create("child", root);
        return root;
    });
    auto* holder = made->GetComponent<Holder>();
    EXPECT_TRUE(holder->childWiredAtAwake);

    // The refs are taken while the objects are alive. After the destroying frame `made` and
    // `holder` are dangling plain pointers, and only the refs may still be asked.
    engine::Ref<Holder> ref(holder);
    engine::Ref<GameObject> childRef = holder->child;
    engine::Destroy(made);
    EXPECT_TRUE(ref);  // deferred to the end of the frame
    test.Step();
    EXPECT_FALSE(ref);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(LifecycleTest, DeactivationDisablesSubtreeAndReactivationDoesNotWakeAgain) {
    auto* parent = GameObject::Create("p");
    auto* child = GameObject::Create("c", parent);
    child->AddComponent<Probe>("c");
    test.Step();
    g_log.clear();
    parent->SetActive(false);
    // The child itself was not switched off; it is inactive through its parent.
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c:Disable", "c:Enable"}));
}

TEST_F(LifecycleTest, PauseReachesWokenComponents) {
    struct Pausable : engine::Component {
        std::vector<bool> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p); }
    };
    auto* p = GameObject::Create("p")->AddComponent<Pausable>();
    // No frame has been stepped yet, so being awake is enough to receive the pause.
    test.engine().SetPaused(true);
    test.engine().SetPaused(false);
    EXPECT_EQ(p->seen, (std::vector<bool>{true, false}));
}

}  // namespace

namespace {

TEST(TestEngineTest, EachEngineGetsItsOwnEmptySettingsAndRecordsLinks) {
    std::filesystem::path first;
    {
        engine::testing::TestEngine test;
        // Copied out, because the engine that owns the folder ends with this block and removes it.
        first = test.dataFolder();
        engine::Settings::SetString("k", "v");
        engine::App::OpenUrl("https://127.0.0.1/store");
        EXPECT_EQ(engine::App::OpenedUrls().size(), 1u);
        engine::SecureStore::Current().Set("curr_pass", "secret");
    }
    EXPECT_FALSE(std::filesystem::exists(first));
    engine::testing::TestEngine test;
    // A missing setting reads as an empty string, while the secure store below gives an empty
    // optional, which tells a missing value from an empty one.
    EXPECT_EQ(engine::Settings::GetString("k"), "");
    EXPECT_TRUE(engine::App::OpenedUrls().empty());
    EXPECT_FALSE(engine::SecureStore::Current().Get("curr_pass").has_value());
}

}  // namespace

namespace {

// Counts its frames; the plain component beside it has no per-frame work.
struct Ticker : engine::Component {
    int frames = 0;
    void OnUpdate() override { ++frames; }
};
struct Plain : engine::Component {};

TEST(UpdateListTest, ComponentsKeepTheirUpdatesWhileOthersComeAndGoAroundThem) {
    engine::testing::TestEngine test;
    auto* plain = GameObject::Create("plain")->AddComponent<Plain>();
    auto* first = GameObject::Create("first")->AddComponent<Ticker>();
    std::vector<GameObject*> doomed;
    for (int i = 0; i < 5; ++i) doomed.push_back(GameObject::Create("doomed"));
    for (auto* o : doomed) o->AddComponent<Ticker>();
    auto* last = GameObject::Create("last")->AddComponent<Ticker>();
    test.Step();
    test.Step();
    EXPECT_EQ(first->frames, 2);
    // Components destroyed in the middle of the list, then more added after it: each later
    // frame still reaches every live ticker exactly once.
    for (size_t i = 0; i < doomed.size(); i += 2) engine::Destroy(doomed[i]);
    // Numbers 0, 2 and 4 go in this frame, so the survivors 1 and 3 lose their neighbours on both
    // sides and must still not be skipped or run twice.
    test.Step();
    auto* added = GameObject::Create("added")->AddComponent<Ticker>();
    // This one was created before all the tickers and has no update of its own; its removal must
    // not disturb theirs.
    engine::Destroy(plain->gameObject());
    test.Step();
    test.Step();
    // Five steps in all, so a ticker present from the start has 5 frames, and the one added after
    // the third step has 2.
    EXPECT_EQ(first->frames, 5);
    EXPECT_EQ(last->frames, 5);
    EXPECT_EQ(added->frames, 2);
    // Only even positions were destroyed, so this pointer is still valid.
    EXPECT_EQ(doomed[1]->GetComponent<Ticker>()->frames, 5);
}

}  // namespace
