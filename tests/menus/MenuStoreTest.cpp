#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "FaultyDisk.h"
#include "engine/Prefs.h"
#include "engine/render/Sprite.h"
#include "menus/MenuFixture.h"
#include "presentation/PlimoClimb.h"
#include "services/GameScenes.h"
#include "services/SaveSpace.h"
#include "ui/PlimoToast.h"

namespace plimo::test {
namespace {

using Menus = PlimoPrototype;

// A store this copy cannot write (another copy of the game has it, or its folder is read-only)
// shows what it holds, and each screen, the run's too, says progress is not being saved until
// the store can be written again.
TEST_F(MenuTest, AStoreThatCannotBeWrittenIsShownAndEachScreenSaysProgressIsNotSaved) {
    const std::filesystem::path file = engine::Prefs::File();
    // A toast's whole life, in frames.
    const int toastFrames =
        static_cast<int>((PlimoToast::FadeIn + PlimoToast::Hold + PlimoToast::FadeOut) * 60) + 5;
    for (const bool readOnly : {false, true}) {
        SCOPED_TRACE(readOnly ? "read-only folder" : "second copy");
        engine::Prefs::SetInt(SaveSpace::Key("BestHeight"), 321);
        GiveCoins(4200);
        engine::Prefs::Close();
        std::unique_ptr<FaultyDisk> disk;
        int otherCopy = -1;
        if (readOnly) {
            disk = std::make_unique<FaultyDisk>(FaultyDisk::Mode::ReadOnly);
        } else {
            otherCopy = open((file.string() + ".lock").c_str(), O_RDWR | O_CREAT, 0644);
            ASSERT_EQ(flock(otherCopy, LOCK_EX | LOCK_NB), 0);
        }
        engine::Prefs::Open(file);
        PlimoInventory::Reset();

        Open("PlimoHome");
        ASSERT_NE(PlimoToast::Current(), nullptr);
        EXPECT_EQ(PlimoToast::Current()->Text(), "진행이 저장되지 않아요");
        EXPECT_EQ(Menu().Design()->Find("best-value")->text->GetText(), "321 m");
        EXPECT_EQ(PlimoInventory::Current().Coins(), 4200);
        RunFrames(toastFrames);
        ASSERT_EQ(PlimoToast::Current(), nullptr);
        ASSERT_TRUE(engine::SceneManager::LoadNow(GameScenes::PlimoRun));
        RunFrames(2);
        ASSERT_NE(PlimoToast::Current(), nullptr);
        EXPECT_EQ(PlimoToast::Current()->Text(), "진행이 저장되지 않아요");

        if (disk) disk->Set(FaultyDisk::Mode::Working);
        if (otherCopy >= 0) close(otherCopy);
        EXPECT_TRUE(engine::Prefs::Save());
        RunFrames(toastFrames);
        Open("PlimoThemes");
        EXPECT_EQ(PlimoToast::Current(), nullptr);
        engine::Prefs::Close();  // before the disk goes
        disk.reset();
        engine::Prefs::Open(file);
    }
}

// A creature's run frames (four large sets for each creature and theme) stay while runs follow
// each other, so a retry loads nothing, and go once the menus open.
TEST_F(MenuTest, TheRunsCreatureFramesStayForARetryAndGoWithTheMenus) {
    Open("PlimoHome");
    ASSERT_TRUE(engine::SceneManager::LoadNow(GameScenes::PlimoRun));
    RunFrames(2);
    ASSERT_TRUE(PlimoClimb::Current() && PlimoClimb::Current()->Look().PullFrames());
    const std::weak_ptr<engine::Sprite> frame = PlimoClimb::Current()->Look().PullFrames()->at(0);
    ASSERT_TRUE(engine::SceneManager::LoadNow(GameScenes::PlimoRun));
    RunFrames(2);
    EXPECT_EQ(PlimoClimb::Current()->Look().PullFrames()->at(0), frame.lock());
    Open("PlimoHome");
    EXPECT_TRUE(frame.expired());
}

}  // namespace
}  // namespace plimo::test
