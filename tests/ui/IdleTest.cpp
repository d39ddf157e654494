/*
 * Checks the idle animation packs, the small motions laid over UI nodes and the background
 * bubbles. The pack tests go from parsing the data file, through loading and caching by folder, to
 * choosing a frame by time and showing it on watched images and sprites. The pack cache is shared
 * by the tests of one process. Motion is checked by asking for the pose at a given time, or by
 * running frames and reading the transforms.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/GameObject.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/UiFixture.h"
#include "engine/ui/UiImage.h"
#include "ui/PlimoAlive.h"
#include "ui/PlimoBubbles.h"
#include "ui/PlimoIdle.h"
#include "ui/PlimoMotion.h"
#include "ui/PlimoTween.h"

namespace plimo::test {
namespace {

namespace fs = std::filesystem;
using engine::Vec2;

class IdleTest : public UiTest {
  protected:
    // A resource root of its own holding packs made from one baked frame.
    void UseFixtureRoot() { engine::Resources::SetRoot(root_.Path()); }
    // Writes idle_01.png up to the given count, as copies of one baked picture. An empty info
    // leaves idle.json out, and info may declare another number of frames than are written, which
    // is how the tests make incomplete packs.
    void WritePack(const std::string& folder, const std::string& info, int frames) {
        fs::path dir = root_.Path() / "PlimoLeap/Climb/Idle" / folder;
        fs::create_directories(dir);
        if (!info.empty()) std::ofstream(dir / "idle.json") << info;
        fs::path frame = fs::path(PLIMO_BAKED_RESOURCES) / "PlimoLeap/Climb/Idle/01_blue_goggles";
        for (int n = 1; n <= frames; ++n) {
            char name[32];
            std::snprintf(name, sizeof name, "idle_%02d", n);
            fs::copy_file(frame / "idle_01.png", dir / (std::string(name) + ".png"));
        }
    }
    // Pack folders are cached for the process, so every case gets a fresh name.
    static std::string Unique(const std::string& stem) {
        static int counter = 0;
        return stem + "_" + std::to_string(++counter);
    }

    TempDir root_;
};

TEST(IdleInfo, ReadsFieldsByNameAndKeepsDefaults) {
    struct Case {
        const char* text;
        int frames;
        float frameSeconds;
        float restWidth;
    };
    // The defaults are 16 frames, 0.075 s and a rest width of 1. Text that is empty, malformed or
    // not an object yields them. A field of the wrong type falls back alone: frames stays at 16 in
    // the last case while the rest width of 0.5 is still read.
    const Case cases[] = {
        {"", 16, 0.075f, 1},
        {"not json", 16, 0.075f, 1},
        {"[1, 2]", 16, 0.075f, 1},
        {R"({"frames": 24, "frameSeconds": 0.1, "restWidth": 0.9, "extra": true})", 24, 0.1f, 0.9f},
        {R"({"frames": "many", "restWidth": 0.5})", 16, 0.075f, 0.5f},
    };
    for (const Case& c : cases) {
        PlimoIdle::Info info = PlimoIdle::Info::Parse(c.text);
        EXPECT_EQ(info.frames, c.frames) << c.text;
        EXPECT_FLOAT_EQ(info.frameSeconds, c.frameSeconds) << c.text;
        EXPECT_FLOAT_EQ(info.restWidth, c.restWidth) << c.text;
    }
}

TEST_F(IdleTest, EveryCreatureHasItsAuthoredPack) {
    for (const char* id : {"", "plimo_ribbon", "plimo_headphone", "plimo_cap", "plimo_star"}) {
        PlimoIdle::PackPtr pack = PlimoIdle::For(id);
        ASSERT_TRUE(pack) << id;
        EXPECT_EQ(pack->frames.size(), 24u) << id;
        EXPECT_FLOAT_EQ(pack->frameSeconds, 0.1f);
        EXPECT_FLOAT_EQ(pack->restWidth, 0.9f);
        EXPECT_EQ(PlimoIdle::Of(pack->frames[7].get()), pack);
        EXPECT_EQ(pack->Rest(), pack->frames.front());
    }
    EXPECT_FALSE(PlimoIdle::For("plimo_unknown"));
    EXPECT_FALSE(PlimoIdle::Of(nullptr));
}

TEST_F(IdleTest, FrameChoiceFollowsTheClockAndWraps) {
    PlimoIdle::PackPtr pack = PlimoIdle::For("");
    ASSERT_TRUE(pack);
    struct Case {
        double time;
        int index;
    };
    // A loop lasts 24 * 0.1 = 2.4 s. 2.45 is 0.05 s into the second loop, frame 0; the last case
    // is 1000 loops plus 0.55 s, frame 5. A negative time gives frame 0 and does not wrap, which
    // for -3 would land 1.8 s into a loop. The positive times lie mid-frame, so rounding cannot
    // tip them into a neighbour.
    for (Case c : {Case{0, 0}, Case{-3, 0}, Case{0.05, 0}, Case{0.15, 1}, Case{2.35, 23},
                   Case{2.45, 0}, Case{24 * 0.1 * 1000 + 0.55, 5}}) {
        EXPECT_EQ(pack->IndexAt(c.time), c.index) << c.time;
    }
}

TEST_F(IdleTest, DataFileRulesAndMissingPiecesGiveNoPack) {
    UseFixtureRoot();
    const std::string zero = Unique("zero"), fast = Unique("fast"), gap = Unique("gap"),
                      bare = Unique("bare");
    // Values out of range are brought to the limit and the pack still loads: 0 frames becomes 1
    // and a rest width of 3 becomes 1. Too few pictures for the declared count, by contrast, gives
    // no pack.
    WritePack(zero, R"({"frames": 0, "restWidth": 3})", 1);
    WritePack(fast, R"({"frames": 2, "frameSeconds": 0.001, "restWidth": 0})", 2);
    WritePack(gap, R"({"frames": 3})", 2);  // idle_03 is missing
    WritePack(bare, "", 2);                 // frames but no data file

    PlimoIdle::PackPtr one = PlimoIdle::ForFolder(zero);
    ASSERT_TRUE(one);
    EXPECT_EQ(one->frames.size(), 1u) << "0 frames loads one";
    EXPECT_FLOAT_EQ(one->restWidth, 1);
    PlimoIdle::PackPtr quick = PlimoIdle::ForFolder(fast);
    ASSERT_TRUE(quick);
    EXPECT_FLOAT_EQ(quick->frameSeconds, PlimoIdle::MinFrameSeconds);
    EXPECT_FLOAT_EQ(quick->restWidth, PlimoIdle::MinRestWidth);

    EXPECT_FALSE(PlimoIdle::ForFolder(gap));
    EXPECT_FALSE(PlimoIdle::ForFolder(bare));
    // The failure is remembered: completing the pack later changes nothing.
    fs::path dir = root_.Path() / "PlimoLeap/Climb/Idle" / gap;
    fs::copy_file(dir / "idle_01.png", dir / "idle_03.png");
    EXPECT_FALSE(PlimoIdle::ForFolder(gap));
}

TEST_F(IdleTest, WatchedImagesAndSpritesPlayInStepAndStopOnAForeignSprite) {
    PlimoIdle::PackPtr pack = PlimoIdle::For("plimo_star");
    ASSERT_TRUE(pack);
    engine::UiImage* a = nullptr;
    engine::UiImage* b = nullptr;
    engine::SpriteRenderer* world = nullptr;
    LoadScene([&] {
        engine::Canvas* canvas = MakeCanvas("Canvas");
        a = Node("A", canvas, 0, 0, 90, 170)->gameObject().AddComponent<engine::UiImage>();
        b = Node("B", canvas, 100, 0, 90, 170)->gameObject().AddComponent<engine::UiImage>();
        world = engine::GameObject::Create("Creature")->AddComponent<engine::SpriteRenderer>();
    });
    // The three start on frames 0, 9 and 3, so agreeing after one frame shows that they follow the
    // pack's clock and not their own starting points.
    a->SetSprite(pack->Rest());
    b->SetSprite(pack->frames[9]);
    world->SetSprite(pack->frames[3]);
    for (engine::Component* c : std::vector<engine::Component*>{a, b, world}) {
        PlimoIdle::Watch(&c->gameObject());
        EXPECT_EQ(PlimoIdle::Watch(&c->gameObject()), c->gameObject().GetComponent<PlimoIdle>())
            << "one per object";
    }
    engine::Time::SetScale(0);  // idle frames run on real time
    RunFrames(1);
    EXPECT_EQ(a->GetSprite(), pack->Now());
    EXPECT_EQ(b->GetSprite(), a->GetSprite());
    EXPECT_EQ(world->GetSprite(), a->GetSprite());
    auto before = a->GetSprite();
    // Seven steps of 1/60 s are about 0.117 s: enough to cross a boundary between 0.1 s frames,
    // and too short to go round the loop to the same picture.
    RunFrames(7);
    EXPECT_NE(a->GetSprite(), before) << "six frames of 1/60 s pass a 0.1 s frame";

    // A sprite that belongs to no pack must be left alone, so other code can replace an idling
    // picture without removing the watcher.
    auto still = engine::Sprite::Create(engine::Texture::Create(4, 4), {0, 0, 4, 4});
    b->SetSprite(still);
    RunFrames(3);
    EXPECT_EQ(b->GetSprite(), still);
    // The time scale is static state, so it is put back for the tests that follow.
    engine::Time::SetScale(1);
}

// Packs of creatures no page shows any more go (the picture cache does not keep their frames);
// one on show, or held, stays, and one let go loads again, still playing.
TEST_F(IdleTest, APackNothingShowsIsLetGoAndLoadsAgainWhenAskedFor) {
    PlimoIdle::PackPtr shown = PlimoIdle::For("plimo_star");
    PlimoIdle::PackPtr held = PlimoIdle::For("plimo_cap");
    // The pack returned here is a temporary, so after this statement the cache is what keeps the
    // frame alive, as the next check confirms.
    std::weak_ptr<engine::Sprite> unshownFrame = PlimoIdle::For("plimo_ribbon")->frames[4];
    ASSERT_TRUE(shown && held && !unshownFrame.expired());
    engine::UiImage* image = nullptr;
    LoadScene([&] {
        image = Node("A", MakeCanvas("Canvas"), 0, 0, 90, 170)
                    ->gameObject()
                    .AddComponent<engine::UiImage>();
    });
    image->SetSprite(shown->Rest());
    PlimoIdle::Watch(&image->gameObject());
    RunFrames(1);
    const engine::Sprite* onShow = image->GetSprite().get();
    const std::weak_ptr<const PlimoIdle::Pack> shownPack = shown;
    // With the test's own pointer dropped, star has to survive because its picture is on the
    // image, while cap survives through held.
    shown.reset();

    PlimoIdle::LetGoOfUnshown();
    EXPECT_TRUE(unshownFrame.expired());
    EXPECT_FALSE(shownPack.expired());
    EXPECT_EQ(PlimoIdle::For("plimo_cap"), held);
    EXPECT_EQ(PlimoIdle::Of(onShow), shownPack.lock());
    PlimoIdle::PackPtr again = PlimoIdle::For("plimo_ribbon");
    ASSERT_TRUE(again);
    // The old frame is gone, so this is a new sprite, and the lookup from sprite to pack has to
    // know it.
    EXPECT_EQ(PlimoIdle::Of(again->frames[4].get()), again);
}

TEST(AlivePose, HopRestsThenHopsInTheLastPartOfItsPeriod) {
    PlimoAlive alive;
    alive.kind = PlimoAlive::Kind::Hop;
    alive.amount = 10;
    alive.period = 2;
    int resting = 0, hopping = 0;
    // 2000 samples 1 ms apart cover one period of 2 s. The half-millisecond shift keeps them off
    // the boundary between rest and hop. The counts mean 78 percent of the period at rest and 22
    // percent, 0.44 s, in the air.
    for (int i = 0; i < 2000; ++i) {
        PlimoAlive::Pose pose = alive.PoseAt(i * 0.001 + 0.0005);
        (pose.offset.y > 0 ? hopping : resting) += 1;
        if (pose.offset.y == 0) {
            EXPECT_EQ(pose.scale, Vec2(1, 1));
        }
    }
    EXPECT_EQ(resting, 1560);
    EXPECT_EQ(hopping, 440);

    struct Case {
        PlimoAlive::Kind kind;
        double time;
        PlimoAlive::Pose want;
    };
    // With amount 10 and period 2, a time of 0.5 is a quarter period, the wave's peak, and 1.5 is
    // its trough. Breathing adds the full amount to y, 1 + 10 = 11, and 0.6 of it to x, 1 + 6 = 7.
    const Case cases[] = {
        {PlimoAlive::Kind::Bob, 0.5, {{0, 10}, {1, 1}, 0}},
        {PlimoAlive::Kind::Sway, 1.5, {{0, 0}, {1, 1}, -10}},
        {PlimoAlive::Kind::Breathe, 0.5, {{0, 0}, {7, 11}, 0}},
    };
    for (const Case& c : cases) {
        alive.kind = c.kind;
        PlimoAlive::Pose pose = alive.PoseAt(c.time);
        EXPECT_NEAR(pose.offset.y, c.want.offset.y, 1e-4f);
        EXPECT_NEAR(pose.scale.x, c.want.scale.x, 1e-4f);
        EXPECT_NEAR(pose.scale.y, c.want.scale.y, 1e-4f);
        EXPECT_NEAR(pose.rotation, c.want.rotation, 1e-3f);
    }
}

TEST_F(IdleTest, AliveKeepsItsFixedPointAndGivesWayToATween) {
    engine::RectTransform* sign = nullptr;
    engine::RectTransform* drop = nullptr;
    LoadScene([&] {
        engine::Canvas* canvas = MakeCanvas("Canvas");
        sign = Node("Sign", canvas, 100, 100, 120, 60);
        drop = Node("Drop", canvas, 100, 300, 80, 80);
    });
    auto topMiddle = [](engine::RectTransform* r) {
        auto c = r->WorldCorners();
        return (c[1] + c[2]) * 0.5f;
    };
    // Both rest places are read before a motion is attached, since afterwards the rects carry its
    // effect.
    const Vec2 hinge = topMiddle(sign);
    const Vec2 dropRest = drop->AnchoredPosition();
    PlimoAlive::On(sign, PlimoAlive::Kind::Sway, 8, 1, 0);
    PlimoAlive* bob = PlimoAlive::On(drop, PlimoAlive::Kind::Bob, 6, 1, 0);
    // Two motions share this object, one moving it and one scaling it, so both have to give way
    // and return.
    PlimoAlive::On(drop, PlimoAlive::Kind::Breathe, 0.05f, 1, 0.25f);
    RunFrames(10);
    EXPECT_NE(sign->transform().LocalRotation(), 0);
    EXPECT_NEAR(topMiddle(sign).x, hinge.x, 1e-3f) << "a sway hangs from its top edge";
    EXPECT_NEAR(topMiddle(sign).y, hinge.y, 1e-3f);

    // The bob holds while a press plays and carries on from its own offset afterwards.
    PlimoMotion::Press(drop);
    RunFrames(6);
    const Vec2 held = drop->AnchoredPosition();
    RunFrames(10);
    EXPECT_EQ(drop->AnchoredPosition(), held);
    PlimoMotion::Release(drop);
    // 40 frames are two thirds of a second, enough for the release to finish; one more lets the
    // breathing write its scale again.
    RunFrames(40);
    EXPECT_FALSE(PlimoTween::On(drop)->Busy());
    RunFrames(1);
    EXPECT_NE(drop->transform().LocalScale(), Vec2(1, 1)) << "breathing again";
    for (auto* alive : drop->gameObject().GetComponents<PlimoAlive>())
        alive->SetEnabled(false);
    EXPECT_NEAR(drop->AnchoredPosition().x, dropRest.x, 1e-3f)
        << "disabled, it takes its offset back";
    EXPECT_NEAR(drop->AnchoredPosition().y, dropRest.y, 1e-3f);
    EXPECT_EQ(drop->transform().LocalScale(), Vec2(1, 1));
    EXPECT_EQ(bob->Applied(), Vec2(0, 0));
}

TEST_F(IdleTest, BubblesFillTheBackAndStayInTheirLane) {
    engine::GameObject* page = nullptr;
    PlimoBubbles* none = nullptr;
    PlimoBubbles* bubbles = nullptr;
    LoadScene([&] {
        engine::Canvas* canvas = MakeCanvas("Canvas");
        page = &Node("Page", canvas, 0, 0, 390, 844)->gameObject();
        // This child exists before the bubbles, so the check on child 0 shows that they are
        // inserted ahead of it and not appended.
        Node("Title", page, 0, 0, 390, 100);
    });
    none = PlimoBubbles::Fill(page, 0);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->transform().ChildCount(), 0);
    bubbles = PlimoBubbles::Fill(page, 40);
    EXPECT_EQ(page->transform().Child(0), &bubbles->transform()) << "drawn behind everything";
    ASSERT_EQ(bubbles->bubbles.size(), 40u);
    for (int step = 0; step < 300; ++step) {
        bubbles->Place(step * 0.37);
        for (size_t i = 0; i < 40; ++i) {
            Vec2 p = bubbles->bubbles[i]->AnchoredPosition();
            float s = bubbles->size[i];
            EXPECT_GE(s, 8.f);
            EXPECT_LE(s, 22.f);
            // The lane is 15 to 375 with 16 of sideways play, and s / 2 turns a centre into a left
            // edge: at size 20, x may run from -11 to 381. Downwards the range starts 64 above the
            // page and ends 56 past its height of 844.
            ASSERT_GE(p.x, 15 - 16 - s / 2) << i;
            ASSERT_LE(p.x, 375 + 16 - s / 2) << i;
            ASSERT_GE(-p.y, -64.f - 1e-3f) << i;
            ASSERT_LE(-p.y, 900.f + 1e-3f) << i;
            float alpha = bubbles->looks[i]->RendererColor().a;
            ASSERT_GE(alpha, 0.f);
            ASSERT_LE(alpha, PlimoBubbles::MaxAlpha + 1e-5f);
            // Within 12 of the lower end or 24 of the upper one a bubble must be nearly
            // transparent, so that it does not pop in or out there.
            if (-p.y > 888 || -p.y < -40) {
                ASSERT_LT(alpha, 0.06f) << "faded at both ends";
            }
        }
    }
}

}  // namespace
}  // namespace plimo::test
