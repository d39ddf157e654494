/*
 * Sets the timing, sizes and art names of the melting cup and holds its state between frames.
 * OnUpdate feeds Advance, which can also be called directly with a chosen step and live flag. The
 * clock and the collapsed flag together decide which of the three arts is shown.
 */
#pragma once

#include <string>

#include "course/CupFeature.h"
#include "engine/Color.h"
#include "engine/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace plimo {

class PlayerHealth;
class RopeGun;

// An ice-cream cup that melts under the seated creature: after MeltSeconds it collapses, hurts
// and refreezes. A timer bar above the cup shows the melt; leaving the cup resets it.
class MeltingCup : public CupFeature {
  public:
    static constexpr float MeltSeconds = 3;
    static constexpr float RefreezeSeconds = 0.9f;
    // On the melt clock: with 3 s in all, the melting art shows for the last 1.5 s before the
    // collapse.
    static constexpr float MeltingFrom = 1.5f;
    static constexpr float ArtWidth = 3.51f;
    static constexpr float CollapsedWidth = 3.9f;
    // Offset given with the fallen art only; the standing arts use 0.
    static constexpr float CollapsedDrop = -0.6813793f;
    // Rise, width and height are in world units, whatever the ring's scale.
    static constexpr float TimerRise = 3.7126555f;
    static constexpr float TimerWidth = 2.015f;
    static constexpr float TimerHeight = 0.16f;
    static constexpr float Damage = 1;
    static constexpr float GraceSeconds = 3;
    static constexpr int BackOrder = 9;
    // One above the back, so the fill is drawn over it.
    static constexpr int FillOrder = 10;
    static constexpr engine::Color BackColor{1, 1, 1, 0.85f};
    static constexpr engine::Color FillColor{0.9098039f, 0.3647059f, 0.5254902f, 1};
    // Solid and Melting also name their front layers, with "_front" added.
    static constexpr const char* Solid = "ice_cream_solid";
    static constexpr const char* Melting = "ice_cream_melting";
    static constexpr const char* Fallen = "ice_cream_collapsed";

    void OnUpdate() override;
    // One frame; live: whether the run is live.
    void Advance(float dt, bool live);

    float Clock() const { return clock_; }
    bool Collapsed() const { return collapsed_; }
    const std::string& ShownArt() const { return _shown; }
    engine::GameObject* Timer() const { return _timer.Get(); }
    engine::SpriteRenderer* TimerFill() const { return _timerFill.Get(); }

  protected:
    void OnAttach() override;
    void OnDetach() override;

  private:
    bool CreatureInside();
    void Show(const std::string& art);
    void Collapse();
    void PlaceTimer();

    // Seconds sat in the cup; it can end slightly past MeltSeconds and stays there until the
    // refreeze.
    float clock_ = 0;
    bool collapsed_ = false;
    engine::Ref<engine::GameObject> _timer;
    engine::Ref<engine::SpriteRenderer> _timerBack;
    engine::Ref<engine::SpriteRenderer> _timerFill;
    // Seconds since the collapse; it has meaning only while collapsed_ is set.
    float _collapsedFor = 0;
    engine::Ref<RopeGun> _rope;
    engine::Ref<PlayerHealth> _health;
    std::string _shown;
};

}  // namespace plimo
