#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object.h"

namespace engine {

// One asynchronous instantiation. It completes on the main thread, in a frame after the one
// that asked, with the created object or with a failure.
class InstantiateOperation {
public:
    enum class Status { Pending, Succeeded, Failed };

    const std::string& key() const { return key_; }
    Status status() const { return status_; }
    bool IsDone() const { return status_ != Status::Pending; }
    bool Succeeded() const { return status_ == Status::Succeeded; }
    // The created object (null when failed, pending, or destroyed since).
    GameObject* Result() const { return result_.get(); }

    // Runs when the operation completes (at once, when it already has).
    void OnCompleted(std::function<void(InstantiateOperation&)> fn);

    // For providers.
    explicit InstantiateOperation(std::string key, GameObject* parent) : key_(std::move(key)), parent_(parent) {}
    // The requested parent; null when none was given. `parentLost` says one was given and is gone.
    GameObject* parent() const { return parent_.get(); }
    bool parentLost() const { return hadParent_ && !parent_; }
    void Finish(GameObject* result);

private:
    std::string key_;
    Ref<GameObject> parent_;
    bool hadParent_ = static_cast<bool>(parent_);
    Status status_ = Status::Pending;
    Ref<GameObject> result_;
    std::vector<std::function<void(InstantiateOperation&)>> callbacks_;
};

using InstantiateHandle = std::shared_ptr<InstantiateOperation>;

// Where assets come from (the game's model catalogue, or a test fake).
class AssetProvider {
public:
    virtual ~AssetProvider() = default;
    // Starts creating the asset of `op->key()` under `op->parent()`; completes `op` later.
    virtual void Instantiate(InstantiateHandle op) = 0;
};

// Asynchronous instantiation by key from the current provider.
class Assets {
public:
    static InstantiateHandle InstantiateAsync(const std::string& key, GameObject* parent = nullptr);
    // The provider in use; the catalogue below unless another was set.
    static AssetProvider& Provider();
    // Null restores the catalogue. The caller keeps ownership.
    static void SetProvider(AssetProvider* provider);
};

// The app's provider: prefabs registered by key, created one frame after being asked for.
// An unknown key, or a parent destroyed meanwhile, fails the operation.
class PrefabCatalog : public AssetProvider {
public:
    static PrefabCatalog& Instance();

    void Register(const std::string& key, Prefab prefab);
    void Unregister(const std::string& key);
    bool Has(const std::string& key) const;
    // The prefab of `key`; an empty function when none is registered.
    Prefab Find(const std::string& key) const;
    void Clear();

    void Instantiate(InstantiateHandle op) override;

private:
    PrefabCatalog() = default;
    std::map<std::string, Prefab> prefabs_;
};

}  // namespace engine
