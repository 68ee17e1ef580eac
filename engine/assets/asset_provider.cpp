/*
 * Turns a request for an asset key into a game object in a later frame. The handle goes from
 * Assets to the current provider; the catalogue queues it with the frame number, and a hook in the
 * completion phase builds the object and finishes the operation. Finishing sets the status and
 * result first and then runs the waiting callbacks.
 */
#include "engine/assets/asset_provider.h"

#include "engine/core/engine.h"
#include "engine/core/time.h"
#include "engine/input/frame_hook.h"

namespace engine {

void InstantiateOperation::OnCompleted(std::function<void(InstantiateOperation&)> fn) {
    if (!fn) return;
    if (IsDone()) {
        Engine::Guard("an instantiation callback", [&] { fn(*this); });
        return;
    }
    callbacks_.push_back(std::move(fn));
}

void InstantiateOperation::Finish(GameObject* result) {
    // The first finish decides the outcome; a later one changes nothing and runs no callbacks.
    if (IsDone()) return;
    status_ = result ? Status::Succeeded : Status::Failed;
    result_ = result;
    // The list is moved out before the calls, so a callback may use OnCompleted again: the status
    // is already set, and the new function runs at once without touching the list being walked.
    auto callbacks = std::move(callbacks_);
    callbacks_.clear();
    for (auto& fn : callbacks) Engine::Guard("an instantiation callback", [&] { fn(*this); });
}

namespace {
AssetProvider*& CurrentProvider() {
    static AssetProvider* provider = nullptr;
    return provider;
}

// Catalogue requests waiting for a later frame's completion phase.
struct Waiting {
    InstantiateHandle op;
    int64_t frame;
};
std::vector<Waiting>& CatalogQueue() {
    static std::vector<Waiting> queue;
    return queue;
}

void RunCatalogQueue();

FrameHook& CatalogHook() {
    // The last function empties the queue with its engine; requests dropped this way are not
    // finished.
    static FrameHook hook(FramePhase::Completions, RunCatalogQueue, [] { CatalogQueue().clear(); });
    return hook;
}

void RunCatalogQueue() {
    auto& queue = CatalogQueue();
    if (queue.empty()) return;
    int64_t frame = Time::frameCount();
    std::vector<Waiting> due;
    std::vector<Waiting> keep;
    // A request made in frame 10 is kept through frame 10's pass, as 10 < 10 is false, and is due
    // in frame 11.
    for (auto& w : queue) (w.frame < frame ? due : keep).push_back(std::move(w));
    // The queue is put back before any prefab or callback runs, because these may ask for more
    // assets; such requests join the queue and wait for a later pass.
    queue = std::move(keep);
    auto& catalog = PrefabCatalog::Instance();
    for (auto& w : due) {
        auto& op = *w.op;
        GameObject* created = nullptr;
        // The key is looked up now, not when asked, so a prefab registered in between is found and
        // one unregistered in between fails the request.
        Prefab prefab = catalog.Find(op.key());
        if (!op.parentLost() && prefab) {
            Engine::Guard("an asset prefab", [&] { created = engine::Instantiate(prefab, op.parent()); });
        }
        op.Finish(created);
    }
}
}  // namespace

InstantiateHandle Assets::InstantiateAsync(const std::string& key, GameObject* parent) {
    auto op = std::make_shared<InstantiateOperation>(key, parent);
    Provider().Instantiate(op);
    return op;
}

AssetProvider& Assets::Provider() {
    AssetProvider* p = CurrentProvider();
    return p ? *p : PrefabCatalog::Instance();
}

void Assets::SetProvider(AssetProvider* provider) { CurrentProvider() = provider; }

PrefabCatalog& PrefabCatalog::Instance() {
    static PrefabCatalog catalog;
    return catalog;
}

void PrefabCatalog::Register(const std::string& key, Prefab prefab) { prefabs_[key] = std::move(prefab); }
void PrefabCatalog::Unregister(const std::string& key) { prefabs_.erase(key); }
bool PrefabCatalog::Has(const std::string& key) const { return prefabs_.count(key) > 0; }
Prefab PrefabCatalog::Find(const std::string& key) const {
    auto it = prefabs_.find(key);
    return it == prefabs_.end() ? Prefab{} : it->second;
}
void PrefabCatalog::Clear() { prefabs_.clear(); }

void PrefabCatalog::Instantiate(InstantiateHandle op) {
    // Without a hook the operation fails inside this call, so the caller gets a handle that is
    // already done.
    if (!CatalogHook().Ensure()) {
        op->Finish(nullptr);  // no engine to complete it on
        return;
    }
    CatalogQueue().push_back({std::move(op), Time::frameCount()});
}

}  // namespace engine
