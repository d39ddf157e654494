/*
 * Checks how PlimoFigmaScreen turns layout nodes into UI objects and how those objects behave
 * afterwards. A typical test sets an inline page with UsePage, adds sprites with FakeArt, calls
 * Build and then looks layers up by name. The builder tests cover content, placement, shadows,
 * text, masks and overlays; the lookup tests cover finding layers, wiring taps, press feedback and
 * adding copied nodes. The last group applies viewports of several shapes to a built screen.
 * Design coordinates grow downwards while anchored positions grow upwards, so expected y values
 * are mostly negated.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FigmaFixture.h"
#include "engine/Log.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Outline.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Shadow.h"
#include "engine/ui/UiImage.h"
#include "services/PlimoViewport.h"
#include "ui/FigmaSurface.h"
#include "ui/FigmaTextGradient.h"
#include "ui/PlimoAlive.h"
#include "ui/PlimoPressFeedback.h"
#include "ui/PlimoTween.h"

namespace plimo::test {
namespace {

using engine::Vec2;
using Entry = PlimoFigmaScreen::Entry;

// Compares within 0.001, since the expected positions come from float arithmetic. The label tells
// which layer or value was off.
void ExpectVec(Vec2 actual, Vec2 expected, const std::string& what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
}

// The children of an object, in sibling order.
std::vector<engine::GameObject*> ChildrenOf(engine::GameObject& o) {
    std::vector<engine::GameObject*> out;
    for (engine::Transform* t : o.transform().Children())
        out.push_back(&t->gameObject());
    return out;
}

using FigmaBuilderTest = FigmaTest;

// Several layers qualify for more than one kind, which pins the precedence: img has an asset, the
// TEXT type and a fill, and becomes an image; txt has the type and a fill, and becomes a text. The
// layer named short has a two-number colour, which counts as absent, so it stays a plain group.
TEST_F(FigmaBuilderTest, ContentFollowsImageThenTextThenPanelThenGroup) {
    FakeArt("pill", 40, 20);
    UsePage(R"({"name":"img","asset":"pill","type":"TEXT","top":[1,0,0]},
               {"name":"txt","type":"TEXT","text":"게임 시작","top":[1,0,0]},
               {"name":"panel","top":[1,0,0]},
               {"name":"ring","border":[0,0,1],"stroke":2},
               {"name":"clip-only","clip":true},
               {"name":"short","top":[1,0]},
               {"name":"group"})");
    PlimoFigmaScreen& s = Build();
    struct Case {
        const char* name;
        const char* kind;
    };
    for (Case c : {Case{"img", "image"},
                   {"txt", "text"},
                   {"panel", "surface"},
                   {"ring", "surface"},
                   {"clip-only", "surface"},
                   {"short", "group"},
                   {"group", "group"}}) {
        Entry* e = s.Find(c.name);
        ASSERT_NE(e, nullptr) << c.name;
        engine::Graphic* g = e->graphic.Get();
        // A group has no graphic at all, so the null test has to come before the casts.
        std::string kind = !g                                  ? "group"
                           : dynamic_cast<engine::UiImage*>(g) ? "image"
                           : dynamic_cast<engine::UiText*>(g)  ? "text"
                           : dynamic_cast<FigmaSurface*>(g)    ? "surface"
                                                               : "other";
        EXPECT_EQ(kind, c.kind) << c.name;
        if (g) {
            // Layers let touches through by default. Taps are taken by the separate areas that
            // Wire creates.
            EXPECT_FALSE(g->RaycastTarget()) << c.name << " takes no touches";
        }
    }
    EXPECT_EQ(s.Find("txt")->text->GetText(), "게임 시작");
    auto* ring = dynamic_cast<FigmaSurface*>(s.Find("ring")->graphic.Get());
    EXPECT_EQ(ring->TopColor().a, 0) << "a border-only panel has a transparent fill";
    EXPECT_EQ(ring->BorderColor().b, 1);
    auto* panel = dynamic_cast<FigmaSurface*>(s.Find("panel")->graphic.Get());
    EXPECT_EQ(panel->BottomColor(), panel->TopColor()) << "no bottom: a flat fill";
}

// The export gives page coordinates, so a child's position is its own minus its parent's: label is
// at 110 - 100 = 10 and 230 - 200 = 30, which becomes -30 with y up.
TEST_F(FigmaBuilderTest, ChildrenArePlacedFromAbsolutePageCoordinates) {
    FakeArt("sign", 100, 80);
    UsePage(R"({"name":"card","x":100,"y":200,"w":100,"h":100,
                "children":[{"name":"label","x":110,"y":230,"w":50,"h":20}]},
               {"name":"sign","asset":"sign","x":50,"y":60,"w":10,"h":10,
                "ax":40,"ay":50,"aw":80,"ah":70,
                "children":[{"name":"dot","x":55,"y":65,"w":4,"h":4}]},
               {"name":"flat","asset":"sign","x":5,"y":6,"w":7,"h":8,"ax":1,"ay":1})");
    PlimoFigmaScreen& s = Build();
    ExpectVec(s.Find("label")->originalPosition, {10, -30}, "label inside card");
    EXPECT_EQ(s.Find("label")->path, "/page/card/label");
    // The ax, ay, aw and ah fields replace the layer's own bounds for drawing the image.
    ExpectVec(s.Find("sign")->rect->AnchoredPosition(), {40, -50}, "image by exported bounds");
    ExpectVec(s.Find("sign")->rect->Size(), {80, 70}, "image by exported bounds");
    // Dot is 55 - 50 = 5 from the layer's x. Measured from the image's ax of 40 it would be 15, so
    // the drawn bounds do not shift the children.
    ExpectVec(s.Find("dot")->originalPosition, {5, -5}, "children follow the layer's x and y");
    ExpectVec(s.Find("flat")->rect->Size(), {7, 8}, "aw of 0: the layer's own bounds");
    EXPECT_EQ(s.Root(), s.Find("page")->rect.Get());
    EXPECT_EQ(s.Entries().front().path, "/page");
}

// A box shadow becomes extra sibling objects placed before the box, in the order the shadows are
// listed. Here the blur of 10 gives eight layers and the shadow without blur gives one.
TEST_F(FigmaBuilderTest, BoxShadowsAreStackedSoftLayersBehindTheLayer) {
    UsePage(R"({"name":"box","x":10,"y":20,"w":100,"h":50,"radius":12,"opacity":0.9,
                "top":[1,1,1],
                "shadows":[{"y":4,"blur":10,"color":[0,0,0,0.45]},
                           {"x":2,"y":3,"color":[0,0,0,0.5]}]},
               {"name":"label","type":"TEXT","shadows":[{"x":1,"y":2,"blur":5}]})");
    PlimoFigmaScreen& s = Build();
    std::vector<engine::GameObject*> layers = ChildrenOf(s.Root()->gameObject());
    ASSERT_EQ(layers.size(), 11u) << "8 blurred + 1 hard shadow layers, the box, the label";
    for (int i = 0; i < 9; ++i) {
        engine::GameObject& layer = *layers[static_cast<size_t>(i)];
        EXPECT_EQ(layer.Name(), "box shadow");
        bool blurred = i < 8;
        // The spread runs from 8 down to 1 over the blurred layers. For the first, x is 10 - 8 =
        // 2, y is -(20 + 4 - 8) = -16, and the size is 116 x 66.
        float b = blurred ? static_cast<float>(8 - i) : 0;  // widest first
        Vec2 offset = blurred ? Vec2{0, 4} : Vec2{2, 3};
        auto& rt = engine::RectTransform::Of(layer);
        ExpectVec(rt.AnchoredPosition(), {10 + offset.x - b, -(20 + offset.y - b)}, layer.Name());
        ExpectVec(rt.Size(), {100 + 2 * b, 50 + 2 * b}, layer.Name());
        auto* surface = layer.GetComponent<FigmaSurface>();
        ASSERT_NE(surface, nullptr);
        EXPECT_FALSE(surface->RaycastTarget());
        // The corner radius grows with the spread, so the widest layer has 8 + 12 = 20.
        EXPECT_NEAR(surface->Radius(), b + 12, 1e-4f);
        // The shadow's alpha is multiplied by the box's opacity and divided by the number of
        // layers plus one: 0.45 * 0.9 / 9 = 0.045 for a blurred layer and 0.5 * 0.9 / 2 = 0.225
        // for the hard one.
        float alpha = blurred ? 0.45f * 0.9f / 9 : 0.5f * 0.9f / 2;
        EXPECT_NEAR(surface->TopColor().a, alpha, 1e-5f) << i;
        EXPECT_EQ(surface->BottomColor(), surface->TopColor());
    }
    EXPECT_EQ(layers[9]->Name(), "box");
    // A text's shadow is a drop-shadow effect (y flipped to the mesh's y up), never a layer.
    auto* shadow = layers[10]->GetComponent<engine::Shadow>();
    ASSERT_NE(shadow, nullptr);
    ExpectVec(shadow->EffectDistance(), {1, -2}, "text shadow distance");
}

TEST_F(FigmaBuilderTest, TextLayersPickFontSizeAlignmentGradientAndOutline) {
    UsePage(R"({"name":"plain","type":"TEXT","text":"설정","size":17.4,"align":"RIGHT",
                "top":[0.2,0.3,0.4],"bottom":[0.2,0.3,0.4],"opacity":0.5},
               {"name":"fancy","type":"TEXT","text":"플리모","size":30,"align":"CENTER",
                "font":"jua","top":[1,0.9,0.5],"bottom":[1,0.6,0.2],"opacity":0.5,
                "stroke":2,"border":[0.5,0.2,0]},
               {"name":"strong","type":"TEXT","bold":true,"stroke":2})");
    PlimoFigmaScreen& s = Build();
    engine::UiText* plain = s.Find("plain")->text.Get();
    // The font size is a whole number below the exported one: 17.4 gives 16 here, and 30 gives 28
    // for the fancy layer.
    EXPECT_EQ(plain->FontSize(), 16);
    EXPECT_EQ(plain->Alignment(), engine::TextAnchor::MiddleRight);
    EXPECT_EQ(plain->HorizontalOverflow(), engine::HorizontalWrapMode::Overflow);
    EXPECT_EQ(plain->gameObject().GetComponent<FigmaTextGradient>(), nullptr)
        << "equal colours: no gradient";
    EXPECT_NEAR(plain->GetColor().b, 0.4f, 1e-6f);
    EXPECT_NEAR(plain->GetColor().a, 0.5f, 1e-6f) << "opacity multiplies the alpha";

    engine::UiText* fancy = s.Find("fancy")->text.Get();
    EXPECT_EQ(fancy->FontSize(), 28);
    EXPECT_EQ(fancy->GetFont(), PlimoFigmaScreen::Jua());
    ASSERT_NE(fancy->gameObject().GetComponent<FigmaTextGradient>(), nullptr);
    // With a gradient the text's own colour is white and carries just the opacity; the exported
    // colours are left to the gradient component.
    EXPECT_EQ(fancy->GetColor(), (engine::Color{1, 1, 1, 0.5f}));
    // The gradient keeps the layer's opacity.
    for (const engine::Vertex& v : fancy->Mesh().Vertices()) {
        // Both gradient colours have full red while the outline's border has 0.5, so this picks
        // the glyph vertices out of a mesh that also holds outline ones. An opacity of 0.5 is
        // about 128 of 255.
        if (v.r == 255) {
            EXPECT_NEAR(v.a, 128, 1) << "glyph vertex alpha";
        }
    }
    auto* outline = fancy->gameObject().GetComponent<engine::Outline>();
    ASSERT_NE(outline, nullptr);
    ExpectVec(outline->EffectDistance(), {2, 2}, "outline distance");

    engine::UiText* strong = s.Find("strong")->text.Get();
    EXPECT_EQ(strong->gameObject().GetComponent<engine::Outline>(), nullptr)
        << "a stroke without a border colour draws no outline";
    // Build passes null as the bold font, so a bold layer has to fall back to the regular one.
    EXPECT_EQ(strong->GetFont(), engine::Font::Default()) << "no bold font given: the regular";
}

TEST_F(FigmaBuilderTest, SlicedPillsDrawTheirCapsAtTheLayerHeight) {
    FakeArt("pill", 120, 48);
    UsePage(R"({"name":"pill","asset":"pill","slice":20,"x":0,"y":0,"w":200,"h":24})");
    PlimoFigmaScreen& s = Build();
    auto* image = dynamic_cast<engine::UiImage*>(s.Find("pill")->graphic.Get());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->GetType(), engine::UiImage::Type::Sliced);
    // The slice value becomes a border of 20 on two opposite sides and 0 on the others, so the
    // pill stretches in one direction.
    EXPECT_EQ(image->GetSprite()->GetBorder(), (engine::SpriteBorder{20, 0, 20, 0}));
    EXPECT_NEAR(image->PixelsPerUnitMultiplier(), 2, 1e-5f) << "48 sprite pixels over 24";
    // The cache depends on the slice as well as the key: 20 gives the same sprite object again, 21
    // a different one.
    EXPECT_EQ(PlimoFigmaScreen::Sliced("pill", 20), image->GetSprite()) << "cached";
    EXPECT_NE(PlimoFigmaScreen::Sliced("pill", 21), image->GetSprite());
}

// A clipping layer needs a graphic to give the mask its shape, even when the export has no fill.
// Such a graphic is white but not shown, while a layer with a fill of its own stays visible.
TEST_F(FigmaBuilderTest, ClippingGroupsMaskTheirChildren) {
    UsePage(R"({"name":"bare","clip":true,"w":50,"h":50,"children":[{"name":"a"}]},
               {"name":"filled","clip":true,"top":[0,1,0],"w":50,"h":50,
                "children":[{"name":"b"}]})");
    PlimoFigmaScreen& s = Build();
    auto* bare = s.Find("bare")->rect->gameObject().GetComponent<engine::Mask>();
    ASSERT_NE(bare, nullptr);
    EXPECT_FALSE(bare->ShowMaskGraphic());
    EXPECT_EQ(dynamic_cast<FigmaSurface*>(s.Find("bare")->graphic.Get())->TopColor(),
              engine::Color::White())
        << "the hidden mask graphic still paints a shape";
    auto* filled = s.Find("filled")->rect->gameObject().GetComponent<engine::Mask>();
    ASSERT_NE(filled, nullptr);
    EXPECT_TRUE(filled->ShowMaskGraphic());
}

// No FakeArt call is made for this key, so the lookup fails. The layer keeps its object and its
// children, and only its graphic is switched off, so code that looks up names below it goes on
// working.
TEST_F(FigmaBuilderTest, AMissingSpriteIsLoggedAndTheScreenStillBuilds) {
    UsePage(R"({"name":"lost","asset":"no-such-art","w":10,"h":10,
                "children":[{"name":"inside","type":"TEXT"}]},{"name":"after"})");
    engine::LogCapture log;
    PlimoFigmaScreen& s = Build();
    EXPECT_EQ(log.Count("Missing Figma sprite: no-such-art"), 1);
    ASSERT_NE(s.Find("lost"), nullptr);
    EXPECT_FALSE(s.Find("lost")->graphic->Enabled()) << "no white box in place of the art";
    EXPECT_NE(s.Find("inside"), nullptr);
    EXPECT_NE(s.Find("after"), nullptr);
}

// An overlay lies over another screen, so layers listed before the dim are left out: in the second
// case a and b are dropped. The tutorial page also drops hint, although it follows the dim, but
// keeps finger-dot.
TEST_F(FigmaBuilderTest, OverlaysAreBuiltFromTheFirstDimLayerOn) {
    struct Case {
        const char* key;
        const char* children;
        std::vector<std::string> built;
    };
    const Case cases[] = {
        {"Hud/Pause",
         R"({"name":"dim","w":390,"h":844},{"name":"a"},{"name":"b"})",
         {"dim", "a", "b"}},
        {"Hud/Pause",
         R"({"name":"a"},{"name":"b"},{"name":"pause-dim","top":[0,0,0,0.5]},{"name":"c"})",
         {"pause-dim", "c"}},
        {"Tutorial",
         R"({"name":"a"},{"name":"tutorial-dim"},{"name":"hint"},{"name":"finger-dot"})",
         {"tutorial-dim", "finger-dot"}},
    };
    for (const Case& c : cases) {
        UsePage(c.children, c.key);
        PlimoFigmaScreen& s = Build(c.key, true);
        std::vector<std::string> built;
        // The page root has no entry in an overlay, so the list begins with the dim itself. The
        // root checked below is a separate object named after the key.
        for (const Entry& e : s.Entries())
            built.push_back(e.Name());
        EXPECT_EQ(built, c.built) << c.children;
        EXPECT_EQ(s.Root()->gameObject().Name(), std::string("Figma ") + c.key);
        ExpectVec(s.Root()->Size(), {390, 844}, "overlay root");
        // Unlike the ordinary layers, the dim takes touches, so that they do not reach what lies
        // under the overlay.
        EXPECT_TRUE(s.Entries().front().graphic->RaycastTarget()) << "the dim swallows taps";
    }
}

TEST_F(FigmaBuilderTest, BuildingAPageTwiceGivesTwoTreesOverTheSameNodes) {
    UsePage(R"({"name":"a"})");
    PlimoFigmaScreen& first = Build();
    // Moving the pointer does not move the screen object, so the reference taken above stays valid
    // while the second screen is built.
    auto keep = std::move(screen);
    PlimoFigmaScreen* second = nullptr;
    std::unique_ptr<PlimoFigmaScreen> other;
    LoadScene([&] {
        other = std::make_unique<PlimoFigmaScreen>(
            "P", &MakeCanvas("C")->gameObject(), engine::Font::Default(), nullptr, nullptr, false);
        second = other.get();
    });
    // The same address means that both screens refer to one node in the loaded layout. A caller
    // that wants a variation has to copy the node first, as the test of Add does.
    EXPECT_EQ(&first.Find("a")->Node(), &second->Find("a")->Node());
}

using FigmaLookupTest = FigmaTest;

TEST_F(FigmaLookupTest, FindIdInAndTexts) {
    UsePage(R"({"name":"card","id":"1:2","children":[
                   {"name":"title","type":"TEXT","text":"하나"},
                   {"name":"price","type":"TEXT","text":"100"}]},
               {"name":"card","id":"1:3","children":[{"name":"icon"},
                   {"name":"price","type":"TEXT","text":"200"}]},
               {"name":"cards","children":[{"name":"x"}]})");
    PlimoFigmaScreen& s = Build();
    EXPECT_EQ(s.Find("card")->Node().id, "1:2") << "the first in build order";
    EXPECT_EQ(s.Id("1:3")->Node().children.size(), 2u);
    EXPECT_EQ(s.Find("missing"), nullptr);
    EXPECT_EQ(s.Id("9:9"), nullptr);
    std::vector<std::string> in;
    // In collects the layers below both cards in build order, which is why the two prices are
    // found at indices 1 and 3 further down.
    for (Entry* e : s.In("card"))
        in.push_back(e->Name());
    EXPECT_EQ(in, (std::vector<std::string>{"title", "price", "icon", "price"}))
        << "descendants of every card, never the cards or a look-alike name";
    // Text changes both layers that share the name, whereas TextIn is given the name of a parent
    // and here reaches title, the first text below it.
    s.Text("price", "300");
    EXPECT_EQ(s.In("card")[1]->text->GetText(), "300");
    EXPECT_EQ(s.In("card")[3]->text->GetText(), "300");
    s.TextIn("card", "둘");
    EXPECT_EQ(s.Find("title")->text->GetText(), "둘");
    s.TextIn("cards", "nothing");  // no text below: nothing happens
    // Hides the first card alone. Its title is not switched off itself but becomes inactive
    // through its parent.
    s.Find("card")->Visible(false);
    EXPECT_FALSE(s.Find("title")->rect->gameObject().ActiveInHierarchy());
}

// A side shorter than 44 is widened and the area shifted by half the difference. For icon that is
// (20 - 44) / 2 = -12 in x and +12 in y, measured from the layer's own corner. Wide keeps its 120
// and grows in height alone, by 14, hence the shift of 7.
TEST_F(FigmaLookupTest, TapAreasAreAtLeast44AndCentred) {
    UsePage(R"({"name":"icon","x":100,"y":100,"w":20,"h":20},
               {"name":"wide","x":100,"y":200,"w":120,"h":30},
               {"name":"big","x":100,"y":300,"w":60,"h":50})");
    PlimoFigmaScreen& s = Build();
    struct Case {
        const char* name;
        Vec2 position, size;
    };
    for (Case c : {Case{"icon", {-12, 12}, {44, 44}}, Case{"wide", {0, 7}, {120, 44}},
                   Case{"big", {0, 0}, {60, 50}}}) {
        engine::Button* button = s.Wire(c.name, [] {});
        ASSERT_NE(button, nullptr) << c.name;
        auto& area = engine::RectTransform::Of(button->gameObject());
        EXPECT_EQ(button->gameObject().Name(), std::string("Touch ") + c.name);
        ExpectVec(area.AnchoredPosition(), c.position, c.name);
        ExpectVec(area.Size(), c.size, c.name);
        EXPECT_TRUE(button->TargetGraphic()->RaycastTarget());
    }
    EXPECT_EQ(s.Wire("missing", [] {}), nullptr);
    // A null name is accepted and handled like an unknown one.
    EXPECT_EQ(s.Wire(nullptr, [] {}), nullptr);
}

TEST_F(FigmaLookupTest, ATapPlaysTheSoundThenActsUnlessDisabled) {
    UsePage(R"({"name":"on","w":50,"h":50},{"name":"off","y":100,"w":50,"h":50})");
    PlimoFigmaScreen& s = Build();
    int onTaps = 0, offTaps = 0;
    engine::Button* on = s.Wire("on", [&] {
        ++onTaps;
        sounds += "action;";
    });
    engine::Button* off = s.Wire(
        "off", [&] { ++offTaps; }, false);
    // The handlers must therefore not depend on the screen object. The sound callback refers to
    // the fixture, which is still alive here.
    screen.reset();  // the tap areas outlive the screen object
    engine::PointerEventData data;
    on->OnPointerClick(data);
    off->OnPointerClick(data);
    EXPECT_EQ(onTaps, 1);
    EXPECT_EQ(offTaps, 0);
    // One string records both the sound and the action, so it proves their order as well as their
    // number. The disabled area adds nothing to it.
    EXPECT_EQ(sounds, "tap;action;");
    // A disabled area neither acts nor squashes.
    auto* feedback = off->gameObject().GetComponent<PlimoPressFeedback>();
    feedback->OnPointerDown(data);
    EXPECT_FALSE(feedback->Held());
}

TEST_F(FigmaLookupTest, PressDragOffAndLiftGiveOnePressAndOneRelease) {
    UsePage(R"({"name":"btn/ok","x":100,"y":100,"w":100,"h":40})");
    PlimoFigmaScreen& s = Build();
    engine::Button* button = s.Wire("btn/ok", [] {});
    auto* feedback = button->gameObject().GetComponent<PlimoPressFeedback>();
    engine::RectTransform* visual = s.Find("btn/ok")->rect.Get();
    EXPECT_EQ(feedback->Visual(), visual) << "the drawn layer squashes, not the tap area";
    // Taken before the press, as the reference for the drift check at the end.
    Vec2 rest = visual->AnchoredPosition();
    engine::PointerEventData data;
    feedback->OnPointerDown(data);
    RunFrames(10);
    // Held down, the layer settles wider and flatter: 1.14 in x and 0.84 in y.
    EXPECT_NEAR(visual->transform().LocalScale().x, 1.14f, 1e-3f);
    EXPECT_NEAR(visual->transform().LocalScale().y, 0.84f, 1e-3f);
    // Leaving the area already counts as the release, so the pointer-up that follows finds nothing
    // held.
    feedback->OnPointerExit(data);
    EXPECT_FALSE(feedback->Held());
    feedback->OnPointerUp(data);  // lifting after leaving: no second wobble
    RunFrames(40);
    ExpectVec(visual->transform().LocalScale(), {1, 1}, "back at rest");
    ExpectVec(visual->AnchoredPosition(), rest, "no drift");
    // The tween has to finish, not merely look still, or it would go on writing to the layer.
    EXPECT_FALSE(PlimoTween::On(*visual).Busy());
}

// The component is added by hand, without Wire, so no visual has been set and it falls back to the
// rectangle of its own object.
TEST_F(FigmaLookupTest, PressFeedbackWithoutAVisualSquashesItsOwnRectangle) {
    engine::RectTransform* control = nullptr;
    PlimoPressFeedback* feedback = nullptr;
    LoadScene([&] {
        control =
            PlimoFigmaScreen::Rect("Control", &MakeCanvas("Canvas")->gameObject(), 10, 10, 80, 40);
        feedback = control->gameObject().AddComponent<PlimoPressFeedback>();
    });
    engine::PointerEventData data;
    feedback->OnPointerDown(data);
    RunFrames(10);
    EXPECT_TRUE(feedback->Held());
    EXPECT_GT(control->transform().LocalScale().x, 1.1f);
    // Releases the press without a pointer event.
    feedback->Let();
    RunFrames(40);
    ExpectVec(control->transform().LocalScale(), {1, 1}, "released");
}

// This is how a list grows rows from one template: copy the node, change the copy and add it under
// the parent. The copy brings its children along, so the new row has its own row-name.
TEST_F(FigmaLookupTest, AddBuildsACopiedNodeInsideAParent) {
    UsePage(R"({"name":"list","x":0,"y":400,"w":390,"h":400,
                "children":[{"name":"row","x":20,"y":416,"w":350,"h":90,
                             "children":[{"name":"row-name","type":"TEXT","x":30,"y":420}]}]})");
    PlimoFigmaScreen& s = Build();
    PlimoFigmaNode copy = s.Find("row")->Node();
    copy.name = "row/1";
    // Add does not subtract the parent's y of 400, unlike the build of a page, so 107.52 becomes
    // -107.52 directly.
    copy.y = 107.52f;  // a page position taken as a position inside the parent
    Entry& added = s.Add(copy, &s.Find("list")->rect->gameObject());
    // The path starts at the added layer and does not include the page or the list. The slash
    // belongs to the name.
    EXPECT_EQ(added.path, "/row/1");
    ExpectVec(added.originalPosition, {20, -107.52f}, "inside the parent");
    EXPECT_EQ(s.Find("row")->Name(), "row") << "the shared node is untouched";
    EXPECT_EQ(s.In("row/1").size(), 1u);
}

// Re-layout on device shapes: the design frame 390 x 844 (nothing moves), a tall phone (extra
// height) and a wide one (extra width).
class FigmaRelayoutTest : public FigmaTest {
  protected:
    void SetUp() override {
        FigmaTest::SetUp();
        UsePage(R"({"name":"background","asset":"bg","w":390,"h":844},
                   {"name":"dim","w":390,"h":844,"top":[0,0,0,0.4]},
                   {"name":"small-dim","y":100,"w":390,"h":600},
                   {"name":"top/coins","x":270,"y":50,"w":100,"h":36},
                   {"name":"btn/back","x":16,"y":50,"w":40,"h":40},
                   {"name":"btn/게임 시작","x":95,"y":600,"w":200,"h":70},
                   {"name":"bottom/menu","x":0,"y":740,"w":390,"h":80,
                    "children":[{"name":"cupcake","x":20,"y":750,"w":40,"h":40}]},
                   {"name":"result-bg","w":390,"h":844},
                   {"name":"home-indicator","x":128,"y":830,"w":134,"h":5})");
        // Stored before any Build call, since the sprite is looked up while the screen is built.
        FakeArt("bg", 390, 844);
    }
};

TEST_F(FigmaRelayoutTest, TopLevelLayersFollowTheirScreenEdges) {
    struct Case {
        Vec2 screen;
        engine::Rect safe;
        Vec2 extra;  // what the viewport leaves over
    };
    // The scale is the smaller of the width and height ratios of the safe area to 390 x 844. On
    // the tall phone 1080 / 390 is about 2.769, so 2400 pixels are 866.7 units and 22.7 are left
    // over. On the wide one 2289 / 844 is about 2.712, so 1170 pixels are 431.4 units, leaving
    // 41.4.
    const Case cases[] = {
        {{390, 844}, {0, 0, 390, 844}, {0, 0}},
        {{1080, 2400}, {0, 0, 1080, 2400}, {0, 2400 / (1080 / 390.f) - 844}},
        {{1170, 2532}, {0, 102, 1170, 2289}, {1170 / (2289 / 844.f) - 390, 0}},
    };
    for (const Case& c : cases) {
        PlimoFigmaScreen& s = Build();
        PlimoViewport viewport(c.screen, c.safe);
        ASSERT_NEAR(viewport.extra().x, c.extra.x, 1e-2f);
        ASSERT_NEAR(viewport.extra().y, c.extra.y, 1e-2f);
        // Positions have to be worked out from the original ones. Adding to the current ones would
        // move the layers twice as far on the second pass.
        for (int pass = 0; pass < 2; ++pass) {  // the same result when run again
            s.ApplyViewport(viewport);
            float ex = c.extra.x, ey = c.extra.y;
            // The vertical offset moves top layers up (a smaller design y) on a tall screen.
            ExpectVec(s.Find("top/coins")->rect->AnchoredPosition(),
                      {270 + 0.5f * ex, -(50 - 0.5f * ey)}, "top/coins");
            // The left button moves outwards to the left by half the extra width, and the coins on
            // the right move the other way. On the wide screen they land at about -4.7 and 290.7.
            ExpectVec(s.Find("btn/back")->rect->AnchoredPosition(),
                      {16 - 0.5f * ex, -(50 - 0.5f * ey)}, "btn/back");
            // The start button keeps its x and moves down by 0.3 of the extra height, about 6.8
            // units on the tall phone.
            ExpectVec(s.Find("btn/게임 시작")->rect->AnchoredPosition(), {95, -(600 + 0.3f * ey)},
                      "start button");
            ExpectVec(s.Find("bottom/menu")->rect->AnchoredPosition(), {0, -(740 + 0.5f * ey)},
                      "bottom/menu");
            // Cupcake sits at 750 - 740 = 10 below the top of its menu and keeps that offset,
            // because only the menu is moved.
            ExpectVec(s.Find("cupcake")->rect->AnchoredPosition(), {20, -10},
                      "nested layers follow their parent");
            engine::Rect bounds = viewport.screenBounds();
            // A full-height dim is stretched over the whole screen, including what lies outside
            // the safe area.
            ExpectVec(s.Find("dim")->rect->AnchoredPosition(), {bounds.x, -bounds.y}, "dim");
            ExpectVec(s.Find("dim")->rect->Size(), bounds.Size(), "dim");
            ExpectVec(s.Find("small-dim")->rect->Size(), {390, 600},
                      "a short dim is not stretched");
            engine::Rect cover = viewport.CoverRect({390, 844});
            ExpectVec(s.Find("result-bg")->rect->Size(), cover.Size(), "result-bg");
            // The background has a valid sprite and is still switched off, because keeping it has
            // to be asked for.
            EXPECT_FALSE(s.Find("background")->rect->gameObject().ActiveSelf());
            EXPECT_FALSE(s.Find("home-indicator")->rect->gameObject().ActiveSelf());
        }
    }
}

TEST_F(FigmaRelayoutTest, AKeptBackgroundCoversTheScreen) {
    PlimoFigmaScreen& s = Build();
    // Set before the viewport is applied, since that is the step which hides the background or
    // fits it to the screen.
    s.SetKeepBackground(true);
    PlimoViewport viewport({1080, 2400}, {0, 0, 1080, 2400});
    s.ApplyViewport(viewport);
    Entry* bg = s.Find("background");
    EXPECT_TRUE(bg->rect->gameObject().ActiveSelf());
    engine::Rect cover = viewport.CoverRect({390, 844});
    ExpectVec(bg->rect->AnchoredPosition(), {cover.x, -cover.y}, "background");
    ExpectVec(bg->rect->Size(), cover.Size(), "background");
    EXPECT_GE(bg->rect->Size().y, viewport.screenBounds().height - 1e-3f);
}

TEST_F(FigmaRelayoutTest, AMovingLayerStartsItsMotionFromTheNewPlace) {
    PlimoFigmaScreen& s = Build();
    engine::RectTransform* coins = s.Find("top/coins")->rect.Get();
    PlimoAlive* alive = PlimoAlive::On(coins, PlimoAlive::Kind::Bob, 6, 2, 0.25f);
    ASSERT_NE(alive, nullptr);
    // Called directly so that the bob has an offset to forget. The assertion after it guards
    // against a motion that happens to stand at zero, where the final check would prove nothing.
    alive->OnLateUpdate();
    ASSERT_NE(alive->Applied().y, 0) << "the bob should have moved the layer";
    s.ApplyViewport(PlimoViewport({1080, 2400}, {0, 0, 1080, 2400}));
    ExpectVec(alive->Applied(), {0, 0}, "the offset is forgotten after a re-layout");
}

}  // namespace
}  // namespace plimo::test
