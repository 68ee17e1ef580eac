#pragma once
#include "ui/tutorial_step.h"

namespace game {

// What the interface shell reads of the game around it: the start-up settings and the signed-in
// character. The shell's widgets ask `ShellContext::Current()`; the game installs the context
// that answers from its start-up object and `PlayerCharacter.Instance`. Without one installed
// the shell sees a release build and a fresh level-1 character with nothing in the bag.
class ShellContext {
public:
    virtual ~ShellContext() = default;

    // `GameController.IS_DEV`.
    virtual bool IsDevelopmentBuild() const { return false; }
    // `GameController.OpenDiscord`: the community invite link in the system browser.
    virtual void OpenDiscord() {}

    // The character's current level (from its experience).
    virtual int CharacterLevel() const { return 1; }
    // `PlayerInventory.GetTotalGold`.
    virtual int TotalGold() const { return 0; }
    // `PlayerCharacter.GetCap`: free capacity in hundredths of an ounce.
    virtual int FreeCapacity() const { return 0; }
    virtual int SoulPoints() const { return 0; }
    virtual TutorialStep CharacterTutorialStep() const { return TutorialStep::None; }
    // `PlayerCharacter.IsLevelGap`: the character stands at the level cap.
    virtual bool IsLevelGap() const { return false; }

    static ShellContext& Current();
    // Null puts the default context back. The caller keeps `context` alive while it is current.
    static void Set(ShellContext* context);
};

}  // namespace game
