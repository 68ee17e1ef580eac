/*
 * Supplies the shell's default answers and the switch between contexts. Current returns the
 * installed context or, while none is set, the one shared GameShellContext. That context asks for
 * the PlayerCharacter instance anew in each character query, so its answers follow the character
 * without any refresh call. With no instance, the query falls through to the base class, which
 * keeps the fallback values in one place.
 */
#include "ui/shell_context.h"

#include "net/game_settings.h"
#include "engine/platform/app.h"
#include "model/player_character.h"

namespace game {

namespace {

// The game itself: the start-up settings and the loaded character. Before a character is
// loaded it answers as the base class does (a fresh level-1 character with an empty bag).
class GameShellContext final : public ShellContext {
public:
    bool IsDevelopmentBuild() const override { return GameSettings::Current().IS_DEV; }
    void OpenDiscord() override { engine::App::OpenUrl(GameSettings::Current().communityInviteUrl); }

    std::string CharacterName() const override {
        auto* c = PlayerCharacter::Instance();
        return c ? c->characterName : ShellContext::CharacterName();
    }
    int Experience() const override {
        auto* c = PlayerCharacter::Instance();
        return c ? c->exp : ShellContext::Experience();
    }
    int CharacterLevel() const override {
        auto* c = PlayerCharacter::Instance();
        return c ? c->GetCurrentLevel() : ShellContext::CharacterLevel();
    }
    int TotalGold() const override {
        auto* c = PlayerCharacter::Instance();
        return c ? c->playerInventory.GetTotalGold() : ShellContext::TotalGold();
    }
    int FreeCapacity() const override {
        auto* c = PlayerCharacter::Instance();
        return c ? c->GetCap() : ShellContext::FreeCapacity();
    }
    int SoulPoints() const override {
        auto* c = PlayerCharacter::Instance();
        return c ? c->soulPoints : ShellContext::SoulPoints();
    }
    TutorialStep CharacterTutorialStep() const override {
        auto* c = PlayerCharacter::Instance();
        return c ? c->tutorialStep : ShellContext::CharacterTutorialStep();
    }
    bool IsLevelGap() const override {
        auto* c = PlayerCharacter::Instance();
        return c ? c->IsLevelGap() : ShellContext::IsLevelGap();
    }
    CharacterProf CharacterClass() const override {
        auto* c = PlayerCharacter::Instance();
        return c ? c->prof : ShellContext::CharacterClass();
    }
    // Returned by value, so the caller holds a snapshot: later changes to the character's skills
    // show only after another call.
    Skills CharacterSkills() const override {
        auto* c = PlayerCharacter::Instance();
        if (!c) return ShellContext::CharacterSkills();
        const PlayerSkills& s = c->skills;
        Skills out;
        out.magic = s.magic;
        out.magicHits = s.magicHits;
        out.fist = s.fist;
        out.club = s.club;
        out.clubHits = s.clubHits;
        out.sword = s.sword;
        out.swordHits = s.swordHits;
        out.axe = s.axe;
        out.axeHits = s.axeHits;
        out.distance = s.distance;
        out.distanceHits = s.distanceHits;
        out.shielding = s.shielding;
        out.shieldingHits = s.shieldingHits;
        return out;
    }
    int SkillEquipmentBonus(WeaponType weaponType) const override {
        auto* c = PlayerCharacter::Instance();
        return c ? c->skills.GetSkillEqBonus(weaponType) : ShellContext::SkillEquipmentBonus(weaponType);
    }
};

// The static is built on the first call, not at program start, so it does not depend on the
// initialisation order of other globals.
ShellContext& DefaultContext() {
    static GameShellContext context;
    return context;
}
// Not owned. Null means that the default context answers.
ShellContext* current = nullptr;

}  // namespace

// The choice is made on each call. A reference kept across a Set still points to the earlier
// context, so callers should ask again instead of storing it.
ShellContext& ShellContext::Current() { return current ? *current : DefaultContext(); }

// Stores the pointer only and deletes nothing; the context it replaces stays with its owner.
void ShellContext::Set(ShellContext* context) { current = context; }

}  // namespace game
