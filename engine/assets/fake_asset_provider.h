#pragma once
#include <cstddef>
#include <map>
#include <string>
#include <vector>

#include "engine/assets/asset_provider.h"
#include "engine/input/frame_hook.h"

namespace engine {

// A provider for tests: it holds every request until the test says how it ends, and in what
// order. A completion or failure the test orders is delivered in the completion phase of the
// next frame, in the order ordered. Installs itself as the provider while it lives.
class FakeAssetProvider : public AssetProvider {
public:
    FakeAssetProvider();
    ~FakeAssetProvider() override;
    FakeAssetProvider(const FakeAssetProvider&) = delete;
    FakeAssetProvider& operator=(const FakeAssetProvider&) = delete;

    // What a successful request of `key` builds; without one, a bare object named `key`.
    void SetPrefab(const std::string& key, Prefab prefab) { prefabs_[key] = std::move(prefab); }

    void Instantiate(InstantiateHandle op) override { requests_.push_back(std::move(op)); }

    const std::vector<InstantiateHandle>& requests() const { return requests_; }
    // Requests not yet ordered to complete or fail.
    size_t pendingCount() const;

    void Complete(size_t index) { Order(index, true); }
    void Fail(size_t index) { Order(index, false); }
    // The oldest pending request of `key`; false when there is none.
    bool Complete(const std::string& key) { return OrderKey(key, true); }
    bool Fail(const std::string& key) { return OrderKey(key, false); }
    void CompleteAll();

private:
    void Order(size_t index, bool succeed);
    bool OrderKey(const std::string& key, bool succeed);
    void Deliver();

    std::map<std::string, Prefab> prefabs_;
    std::vector<InstantiateHandle> requests_;
    std::vector<bool> ordered_;
    std::vector<std::pair<InstantiateHandle, bool>> outbox_;
    AssetProvider* previous_ = nullptr;
    FrameHook hook_;
};

}  // namespace engine
