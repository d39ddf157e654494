/*
 * Runs coroutines owned by a component and checks when they resume, stop and fail. The routines of
 * Host write to its ticks list as they go, so a test starts one, steps the engine with RunFrames
 * and then reads the list or the world's routine count. SetUp gives each test an empty scene and a
 * new host, so the list starts empty.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "EngineFixture.h"
#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Ref.h"
#include "engine/Time.h"

namespace plimo::test {
namespace {

using engine::GameObject;
using engine::Routine;

struct Host : engine::Component {
    std::vector<long long> ticks;  // frame numbers at which the routine ran on

    Routine Every(float seconds, bool realTime, int count) {
        for (int i = 0; i < count; ++i) {
            ticks.push_back(engine::Time::FrameCount());
            if (realTime) {
                co_await engine::WaitRealSeconds{seconds};
            } else {
                co_await engine::WaitSeconds{seconds};
            }
        }
        // No frame number is negative, so -1 at the back of the list can only mean that the loop
        // ran out.
        ticks.push_back(-1);  // finished
    }
    Routine Child() {
        co_await engine::NextFrame{};
        ticks.push_back(100);
    }
    Routine Parent() {
        // Child logs 100 before this line goes on to log 200, so the list shows the order of the
        // two.
        co_await Child();
        ticks.push_back(200);
    }
    Routine Fails() {
        co_await engine::NextFrame{};
        throw std::runtime_error("routine broke");
    }
};

class RoutineTest : public EngineTest {
  protected:
    Host* host = nullptr;
    void SetUp() override {
        LoadScene([] {});
        host = GameObject::Create("host")->AddComponent<Host>();
    }
};

TEST_F(RoutineTest, RunsToItsFirstWaitAtOnceThenResumesOncePerWait) {
    host->StartRoutine(host->Every(0.1f, false, 3));
    EXPECT_EQ(host->ticks, (std::vector<long long>{0}));
    // Three passes log three frame numbers, then -1 is added, which makes the four entries
    // expected below.
    RunFrames(20);
    // 0.1 s at 1/60 s frames is six frames (float sums may make it seven).
    ASSERT_EQ(host->ticks.size(), 4u);
    EXPECT_NEAR(host->ticks[1], 6, 1);
    EXPECT_NEAR(host->ticks[2], 12, 1);
    EXPECT_EQ(host->ticks[3], -1);
}

TEST_F(RoutineTest, ScaledWaitsFreezeAtTimeScaleZeroButRealTimeWaitsGoOn) {
    Host* other = GameObject::Create("other")->AddComponent<Host>();
    host->StartRoutine(host->Every(0.05f, false, 2));
    other->StartRoutine(other->Every(0.05f, true, 2));
    engine::Time::SetScale(0);
    RunFrames(30);
    // The one entry dates from StartRoutine, which ran up to the first wait before the scale
    // became 0.
    EXPECT_EQ(host->ticks.size(), 1u);
    EXPECT_EQ(other->ticks.back(), -1);
    engine::Time::SetScale(1);
    RunFrames(30);
    EXPECT_EQ(host->ticks.back(), -1);
}

TEST_F(RoutineTest, StopsWithItsHostAndWhenTheObjectIsDeactivated) {
    // A count of 1000 outlasts the few frames run here, so the list can stop growing only because
    // the routine was stopped.
    host->StartRoutine(host->Every(0.0f, false, 1000));
    RunFrames(3);
    size_t before = host->ticks.size();
    host->gameObject().SetActive(false);
    RunFrames(3);
    EXPECT_EQ(host->ticks.size(), before);
    EXPECT_EQ(engine::World::Current().RoutineCount(), 0);
    host->gameObject().SetActive(true);
    RunFrames(3);
    EXPECT_EQ(host->ticks.size(), before);  // reactivation does not bring a stopped routine back
}

TEST_F(RoutineTest, StopRoutineEndsOnlyThatRoutine) {
    auto a = host->StartRoutine(host->Every(0.0f, false, 1000));
    host->StartRoutine(host->Every(0.0f, false, 1000));
    host->StopRoutine(a);
    RunFrames(1);
    EXPECT_EQ(engine::World::Current().RoutineCount(), 1);
}

TEST_F(RoutineTest, AwaitingARoutineRunsItAsAChild) {
    host->StartRoutine(host->Parent());
    // One frame is enough for both entries: when the child ends, its parent goes on within the
    // same frame.
    RunFrames(1);
    EXPECT_EQ(host->ticks, (std::vector<long long>{100, 200}));
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged) {
    engine::LogCapture log;
    host->StartRoutine(host->Fails());
    RunFrames(3);
    // Three frames ran but the message came once, so a routine that threw is not resumed.
    EXPECT_EQ(log.Count("routine broke"), 1);
    EXPECT_EQ(engine::World::Current().RoutineCount(), 0);
}

}  // namespace
}  // namespace plimo::test
