/*
 * Drives one slider through range and value changes, watching its value, its notifications and the
 * anchors of its fill.
 */
#include <gtest/gtest.h>

#include "engine/ui/Slider.h"
#include "engine/ui/UiFixture.h"

namespace plimo::test {
namespace {

using SliderTest = UiTest;

TEST_F(SliderTest, TheValueStaysInItsRangeDrawsItsShareAndTellsOnlyOfRealChanges) {
    engine::GameObject* bar = engine::GameObject::Create("Bar");
    engine::RectTransform::Of(*bar);
    engine::RectTransform* fill = Node("Fill", bar, 0, 0, 0, 0);
    fill->SetAnchors({0.5f, 0.25f}, {0.5f, 0.75f});
    auto* slider = bar->AddComponent<engine::Slider>();
    int told = 0;
    float last = -1;
    slider->OnValueChanged().Add([&](float v) {
        ++told;
        last = v;
    });
    slider->SetFillRect(fill);
    // Narrowing the range moves the value, so it notifies like a set.
    slider->SetRange(2, 6);
    EXPECT_EQ(slider->Value(), 2) << "pulled into the range";
    EXPECT_EQ(told, 1);

    slider->SetValue(5);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(last, 5);
    // (5 - 2) / (6 - 2) = 0.75, which becomes the fill's right anchor.
    EXPECT_FLOAT_EQ(slider->NormalizedValue(), 0.75f);
    EXPECT_EQ(fill->AnchorMin(), engine::Vec2(0, 0.25f));
    EXPECT_EQ(fill->AnchorMax(), engine::Vec2(0.75f, 0.75f)) << "its own height is kept";
    slider->SetValue(5);
    // Clamped to 6 and drawn, but not told.
    slider->SetValueWithoutNotify(9);
    EXPECT_EQ(told, 2);
    EXPECT_EQ(slider->Value(), 6);
    EXPECT_EQ(fill->AnchorMax().x, 1);

    // A maximum below the minimum is raised to it, leaving 3..3, where the share is 0.
    slider->SetRange(3, 1);
    EXPECT_EQ(slider->MaxValue(), 3);
    EXPECT_EQ(slider->Value(), 3);
    EXPECT_EQ(slider->NormalizedValue(), 0) << "an empty range";
}

}  // namespace
}  // namespace plimo::test
