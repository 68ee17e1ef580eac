#pragma once
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

enum class RigFacing { Down, Up, Left, Right };

// The equipment parts of the four-direction character rig, each showing one sprite.
enum class EquipmentPart { Armor, Helmet, MeleeWeapon1H, MeleeWeapon2H, Bow, Crossbow, Shield };
inline constexpr int kEquipmentPartCount = 7;

// An entry of a sprite collection, by name.
struct RigSprite {
    std::string name;
    friend bool operator==(const RigSprite&, const RigSprite&) = default;
};

// The sprites a rig figure can wear, one list per kind (helmets share the armor list).
struct SpriteCollection {
    std::vector<RigSprite> armor;
    std::vector<RigSprite> meleeWeapon1H;
    std::vector<RigSprite> meleeWeapon2H;
    std::vector<RigSprite> bow;
    std::vector<RigSprite> crossbow;
    std::vector<RigSprite> shield;
    std::vector<RigSprite> hair;
};

enum class CharacterRigAnimation { Idle, Run, Attack, Death, BowShot, Slash };

// A humanoid figure of the four-direction character rig, as recorded state: where it faces,
// what each part shows, its hair, whether its animator runs and what it last played.
class CharacterRig : public Component {
public:
    RigFacing facing() const { return facing_; }
    void SetFacing(RigFacing facing) { facing_ = facing; }

    // The collection of the front view (holds the hair sprites too); may be unset.
    const SpriteCollection* spriteCollection() const { return collection_.get(); }
    void SetSpriteCollection(std::shared_ptr<const SpriteCollection> collection) {
        collection_ = std::move(collection);
    }

    void Equip(const RigSprite& sprite, EquipmentPart part) { parts_[Index(part)] = sprite; }
    void UnEquip(EquipmentPart part) { parts_[Index(part)].reset(); }
    void UnEquipAll() {
        for (auto& p : parts_) p.reset();
    }
    // The sprite a part shows; none when the part is bare.
    const std::optional<RigSprite>& Equipped(EquipmentPart part) const { return parts_[Index(part)]; }

    void SetHair(const RigSprite& sprite, Color color) {
        hair_ = sprite;
        hairColor_ = color;
    }
    void SetHairColor(Color color) { hairColor_ = color; }
    const std::optional<RigSprite>& hair() const { return hair_; }
    Color hairColor() const { return hairColor_; }

    bool animatorEnabled() const { return animatorEnabled_; }
    void SetAnimatorEnabled(bool on) { animatorEnabled_ = on; }

    void Play(CharacterRigAnimation animation) {
        animation_ = animation;
        ++plays_[static_cast<int>(animation)];
    }
    CharacterRigAnimation animation() const { return animation_; }
    int playCount(CharacterRigAnimation animation) const { return plays_[static_cast<int>(animation)]; }

private:
    static size_t Index(EquipmentPart part) { return static_cast<size_t>(part); }

    RigFacing facing_ = RigFacing::Down;
    std::shared_ptr<const SpriteCollection> collection_;
    std::array<std::optional<RigSprite>, kEquipmentPartCount> parts_{};
    std::optional<RigSprite> hair_;
    Color hairColor_ = Color::White();
    bool animatorEnabled_ = true;
    CharacterRigAnimation animation_ = CharacterRigAnimation::Idle;
    std::array<int, 6> plays_{};
};

}  // namespace engine
