/*
 * Gives each sound effect a compile-time name, so that a misspelt constant stops the build, where
 * a misspelt string would only show at run time. The array at the end repeats the names for
 * preloading. Its length is deduced from its entries, so a constant added without an entry there
 * still compiles but is left out of the preloading.
 */
#pragma once

#include <array>

namespace plimo {

// The names of the game's sound effects. A name's last segment is its clip in the sound folder;
// the folders before it only group the names.
class Sfx {
  public:
    // The constants are plain pointers to literals: nobody has to free them, but == compares
    // addresses, so compare the text through std::string_view. The clip follows the string and not
    // the identifier, as here, where RopeAim leads to rope_aim_start.
    static constexpr const char* RopeAim = "SFX/Rope/rope_aim_start";
    static constexpr const char* RopeFire = "SFX/Rope/rope_fire";
    static constexpr const char* RopeBounce = "SFX/Rope/rope_bounce";
    // Clip names in this group carry no group word. Since only the last segment picks the clip, a
    // second "hurt" or "land" under another folder would lead to the same clip as the one here.
    static constexpr const char* Jump = "SFX/Player/jump";
    static constexpr const char* Land = "SFX/Player/land";
    static constexpr const char* Hurt = "SFX/Player/hurt";
    static constexpr const char* Heal = "SFX/Player/heal";
    static constexpr const char* ShieldBlock = "SFX/Player/shield_block";
    static constexpr const char* Death = "SFX/Player/death";
    static constexpr const char* RingArrive = "SFX/Progress/ring_arrive";
    static constexpr const char* RingPrecise = "SFX/Progress/ring_precise";
    static constexpr const char* FloorUp = "SFX/Progress/floor_up";
    static constexpr const char* NewBest = "SFX/Progress/new_best";
    static constexpr const char* GameOver = "SFX/Progress/game_over";
    static constexpr const char* RunStart = "SFX/Progress/run_start";
    // A hazard can have several names for separate moments, so a new hazard sound needs its own
    // constant and its own entry in All.
    static constexpr const char* SawLoop = "SFX/Hazard/saw_loop";
    static constexpr const char* SawHit = "SFX/Hazard/saw_hit";
    static constexpr const char* LaserCharge = "SFX/Hazard/laser_charge";
    static constexpr const char* LaserLoop = "SFX/Hazard/laser_loop";
    static constexpr const char* LaserFire = "SFX/Hazard/laser_fire";
    static constexpr const char* LaserHit = "SFX/Hazard/laser_hit";
    static constexpr const char* RockWarning = "SFX/Hazard/rock_warning";
    static constexpr const char* RockFall = "SFX/Hazard/rock_fall";
    static constexpr const char* RockImpact = "SFX/Hazard/rock_impact";
    static constexpr const char* HandLoop = "SFX/Hazard/hand_loop";
    static constexpr const char* HandDamage = "SFX/Hazard/hand_damage";
    static constexpr const char* HandWarning = "SFX/Hazard/hand_warning";
    static constexpr const char* AugmentOpen = "SFX/Augment/augment_open";
    static constexpr const char* AugmentSelect = "SFX/Augment/augment_select";
    static constexpr const char* DebuffSelect = "SFX/Augment/debuff_select";
    static constexpr const char* Reroll = "SFX/Augment/reroll";
    static constexpr const char* UiClick = "SFX/UI/ui_click";
    static constexpr const char* UiBack = "SFX/UI/ui_back";
    static constexpr const char* UiConfirm = "SFX/UI/ui_confirm";
    static constexpr const char* UiError = "SFX/UI/ui_error";
    static constexpr const char* UiPurchase = "SFX/UI/ui_purchase";
    static constexpr const char* UiEquip = "SFX/UI/ui_equip";
    static constexpr const char* UiToggleOn = "SFX/UI/ui_toggle_on";
    static constexpr const char* UiToggleOff = "SFX/UI/ui_toggle_off";
    static constexpr const char* UiPause = "SFX/UI/ui_pause";
    static constexpr const char* UiResume = "SFX/UI/ui_resume";

    // Every name above, for loading them all before a run starts.
    static constexpr std::array All{
        RopeAim,       RopeFire,     RopeBounce, Jump,        Land,       Hurt,        Heal,
        ShieldBlock,   Death,        RingArrive, RingPrecise, FloorUp,    NewBest,     GameOver,
        RunStart,      SawLoop,      SawHit,     LaserCharge, LaserLoop,  LaserFire,   LaserHit,
        RockWarning,   RockFall,     RockImpact, HandLoop,    HandDamage, HandWarning, AugmentOpen,
        AugmentSelect, DebuffSelect, Reroll,     UiClick,     UiBack,     UiConfirm,   UiError,
        UiPurchase,    UiEquip,      UiToggleOn, UiToggleOff, UiPause,    UiResume};
};

}  // namespace plimo
