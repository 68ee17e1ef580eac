/*
 * Lets a test decide when and how each asset request ends. Requests stay in arrival order, with a
 * parallel list of flags marking those already ordered; an order puts the request in an outbox,
 * which the frame hook empties by building the object and finishing the operation. Delivered
 * requests stay in the list, so indexes remain stable.
 */
#include "engine/assets/fake_asset_provider.h"

#include "engine/core/engine.h"

namespace engine {

// The provider in use is remembered before this one is installed, or the destructor would restore
// itself.
FakeAssetProvider::FakeAssetProvider()
    : previous_(&Assets::Provider()), hook_(FramePhase::Completions, [this] { Deliver(); }) {
    Assets::SetProvider(this);
}

FakeAssetProvider::~FakeAssetProvider() {
    // Restore the catalogue when it was in use (SetProvider(null) means the catalogue).
    Assets::SetProvider(previous_ == &PrefabCatalog::Instance() ? nullptr : previous_);
}

size_t FakeAssetProvider::pendingCount() const {
    size_t n = 0;
    // The flags grow only when an order is placed, so they can be shorter than the requests: one
    // flag set and three requests means two pending.
    for (size_t i = 0; i < requests_.size(); ++i)
        if (i >= ordered_.size() || !ordered_[i]) ++n;
    return n;
}

void FakeAssetProvider::Order(size_t index, bool succeed) {
    if (index >= requests_.size()) return;
    if (ordered_.size() < requests_.size()) ordered_.resize(requests_.size(), false);
    // The first order stands: a Fail after a Complete of the same request is ignored.
    if (ordered_[index]) return;
    ordered_[index] = true;
    outbox_.push_back({requests_[index], succeed});
    hook_.Ensure();
}

bool FakeAssetProvider::OrderKey(const std::string& key, bool succeed) {
    for (size_t i = 0; i < requests_.size(); ++i) {
        if (requests_[i]->key() == key && (i >= ordered_.size() || !ordered_[i])) {
            Order(i, succeed);
            return true;
        }
    }
    return false;
}

void FakeAssetProvider::CompleteAll() {
    for (size_t i = 0; i < requests_.size(); ++i) Order(i, true);
}

void FakeAssetProvider::Deliver() {
    // Taken out first, so an order placed by a callback during delivery waits for a later one.
    auto outbox = std::move(outbox_);
    outbox_.clear();
    for (auto& delivery : outbox) {
        // Named, not bound: a lambda below refers to it, which clang refuses of a binding.
        auto& op = delivery.first;
        const bool succeed = delivery.second;
        GameObject* created = nullptr;
        // A lost parent turns an ordered success into a failure.
        if (succeed && !op->parentLost()) {
            auto it = prefabs_.find(op->key());
            Prefab prefab = it != prefabs_.end() ? it->second : Prefab([key = op->key()](GameObject* parent) {
                return GameObject::Create(key, parent);
            });
            Engine::Guard("an asset prefab", [&] { created = engine::Instantiate(prefab, op->parent()); });
        }
        op->Finish(created);
    }
}

}  // namespace engine
