#pragma once
#include "battle/node.h"
#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

#include <functional>
#include <vector>

namespace game {

class CharacterBaseController;
class GridManager;

// Moves one character object cell by cell along a path on the grid.
class CharacterMovement : public engine::Component {
public:
    static constexpr float DefaultMoveSpeed = 5;
    static constexpr float IdleMoveSpeed = 10;

    engine::Ref<CharacterBaseController> characterBaseController;
    // This character walks on the idle-life map.
    bool useZanthLifeLoop = false;
    // The local player: it reads taps.
    bool isPlayer = false;
    // World units per second.
    float moveSpeed = DefaultMoveSpeed;
    engine::Ref<GridManager> gridManager;
    // The position at start.
    engine::Vector3 targetPosition;
    bool isMoving = false;
    std::vector<Node*> path;
    int currentPathIndex = 0;
    // The enemy the player tapped last; none after a tap on an empty cell.
    engine::Ref<CharacterBaseController> tappedCharacter;
    // Run once when a walk started by MoveTo ends.
    std::function<void()> onMoveDone;

    // Puts the character at `position` at once.
    void TeleportTo(engine::Vector3 position) { transform().SetPosition(position); }
    // Walks to `position` along a found path; true when a walk started. A refused walk
    // (paralysed, no path) still runs `onMoveEnd`, so the caller's flow goes on.
    bool MoveTo(engine::Vector3 position, std::function<void()> onMoveEnd = {});
    // Walks a path given as it is (moves received from other players): no search, no message.
    void MoveTroughPath(std::vector<Node*> nodes);
    // Faces the path entry walked to now, by the dominant axis.
    void SetCharacterDirection();
    bool IsPointerOverUIObject() const;

protected:
    void OnStart() override { targetPosition = transform().position(); }
    void OnUpdate() override;

private:
    GridManager* Grid() const;
    Node* TappedNode();
    void TapCharacter();
    void ReadBattleTap();
    void StartWalk();
    void Step();
    void OnBattleWalkEnd();
    // The idle-life map: a tap walks there and the walk is sent to the other players.
    void ReadZanthLifeTap();
    void OnZanthLifeWalkEnd();
    void SendMoveToParty();
    bool IsParalyzed() const;
    // The serial of the player's turn the walk began in: its end acts only in that turn.
    uint64_t walkSerial_ = 0;
};

}  // namespace game
