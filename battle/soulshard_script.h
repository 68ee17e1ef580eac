#pragma once
#include <memory>

namespace game {

class BattleCharacter;
class PlayerItem;
struct GameItem;

// The battle behaviour of a soulshard embedded in a weapon: the weapon stack holds the socket
// and its charges, the socket item is the soulshard's template.
class SoulshardScript {
public:
    SoulshardScript(std::shared_ptr<PlayerItem> playerItem, std::shared_ptr<const GameItem> socketItem)
        : playerItem(std::move(playerItem)), socketItem(std::move(socketItem)) {}
    virtual ~SoulshardScript() = default;

    std::shared_ptr<PlayerItem> playerItem;
    std::shared_ptr<const GameItem> socketItem;

    virtual void ExecOnBattlefield(BattleCharacter* instigator, BattleCharacter* target) = 0;
    // Charges are left in the socket.
    bool Validate() const;
    void DecrementCharges();
};

// A fixed-range hit of the socket's element, 0.2 s after the weapon attack, one socket charge
// each.
class BaseSoulshard : public SoulshardScript {
public:
    static constexpr float DelaySeconds = 0.2f;

    using SoulshardScript::SoulshardScript;
    void ExecOnBattlefield(BattleCharacter* instigator, BattleCharacter* target) override;
};

class SoulshardGate {
public:
    // The script the socket item names; none for any other.
    static std::unique_ptr<SoulshardScript> GetScript(std::shared_ptr<PlayerItem> playerItem,
                                                      std::shared_ptr<const GameItem> socketGameItem);
};

}  // namespace game
