/*
 * Works out the portrait column as a normalised camera viewport, as interface pixels with y down
 * and as screen pixels with y up. ColumnWidth is the common source of all of them, which keeps the
 * world, the black bars and the interface aligned. The screen's size is read at the time of the
 * call and not watched, so Apply has to run again after it changes. The letterbox camera is the
 * one object shared between calls.
 */
#include "services/PortraitLayout.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Mathf.h"
#include "engine/Ref.h"
#include "engine/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Layers.h"
#include "engine/render/Screen.h"

namespace plimo {
namespace {

using engine::Camera;
using engine::Rect;
using engine::Screen;

constexpr float LetterboxDepthBelowMain = 10;

engine::Ref<Camera>& LetterboxCamera() {
    static engine::Ref<Camera> camera;
    return camera;
}

// Fills the bars beside the 9:16 column with black. Made once and kept across scene loads.
Camera* EnsureLetterbox(const Camera& main) {
    engine::Ref<Camera>& letterbox = LetterboxCamera();
    if (!letterbox) {
        engine::GameObject* object = engine::GameObject::Create("LetterboxCamera");
        engine::SceneManager::DontDestroyOnLoad(object);
        Camera* camera = object->AddComponent<Camera>();
        camera->SetClearFlags(engine::CameraClear::SolidColor);
        camera->SetBackgroundColor(engine::Color::Black());
        camera->SetCullingMask(engine::Layers::kNothing);
        camera->SetOrthographic(true);
        // Ten below the main camera, so that the world is drawn over the black. The depth is taken
        // only when the letterbox is made; a later camera with another depth does not change it.
        camera->SetDepth(main.Depth() - LetterboxDepthBelowMain);
        letterbox = camera;
    }
    return letterbox.Get();
}

// Width of the 9:16 column as a share of the screen width (1 on portrait screens).
float ColumnWidth(float width, float height) {
    if (width <= 0 || height <= 0) return 1;
    float aspect = width / height;
    // A 1920 by 1080 screen has aspect 1.78, so the column takes 0.5625 / 1.78, about 0.32 of the
    // width. Anything up to square keeps the full width, even when it is wider than 9:16.
    return aspect <= 1 ? 1.f : PortraitLayout::Aspect / aspect;
}

}  // namespace

Rect PortraitLayout::ViewportNorm() {
    return Viewport(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
}

Rect PortraitLayout::Viewport(float width, float height) {
    float v = ColumnWidth(width, height);
    return Rect((1 - v) / 2, 0, v, 1);
}

float PortraitLayout::OrthoSize() {
    return OrthographicSize(static_cast<float>(Screen::Width()),
                            static_cast<float>(Screen::Height()));
}

float PortraitLayout::OrthographicSize(float width, float height) {
    if (width <= 0 || height <= 0) return WorldWidth / (2 * Aspect);
    // The orthographic size is half the visible height, that is the world width over twice the
    // column's aspect. Landscape screens come to 13 / 1.125, about 11.56, and a 1080 by 2400
    // screen to 13 / 0.9, about 14.44. The zero-size case above returns the 9:16 value.
    return WorldWidth / (2 * ColumnWidth(width, height) * (width / height));
}

void PortraitLayout::Apply(Camera* camera) {
    if (!camera) return;
    Rect viewport = ViewportNorm();
    // ColumnWidth returns exactly 1 when there are no bars, so this comparison needs no tolerance.
    if (Camera* letterbox = EnsureLetterbox(*camera)) letterbox->SetEnabled(viewport.width < 1);
    camera->SetViewportRect(viewport);
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(OrthoSize());
}

Rect PortraitLayout::GuiRect() {
    Rect v = ViewportNorm();
    float w = static_cast<float>(Screen::Width());
    float h = static_cast<float>(Screen::Height());
    return Rect(v.x * w, (1 - v.y - v.height) * h, v.width * w, v.height * h);
}

Rect PortraitLayout::SafeRect(float width, float height, Rect safeArea) {
    float v = ColumnWidth(width, height);
    Rect viewport((1 - v) / 2 * width, 0, v * width, height);
    // The column goes first because Intersect returns its first argument when there is no overlap;
    // an empty safe area therefore leaves the whole column.
    return Intersect(viewport, safeArea);
}

Rect PortraitLayout::GuiPlayRect() {
    float h = static_cast<float>(Screen::Height());
    Rect r = SafeRect(static_cast<float>(Screen::Width()), h, Screen::SafeArea());
    // Turns y-up into y-down: on a screen 2400 high, a safe area from 60 to 2280 starts 2400 - 60
    // - 2220 = 120 from the top.
    return Rect(r.x, h - r.y - r.height, r.width, r.height);
}

Rect PortraitLayout::Intersect(Rect a, Rect b) {
    float x0 = std::max(a.xMin(), b.xMin());
    float y0 = std::max(a.yMin(), b.yMin());
    float x1 = std::min(a.xMax(), b.xMax());
    float y1 = std::min(a.yMax(), b.yMax());
    if (x1 <= x0 || y1 <= y0) return a;
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

Rect PortraitLayout::FitDesign(Rect available) {
    // The largest 9:16 rectangle that fits, centred: 1080 by 2400 gives 1080 by 1920 with 240 free
    // above and below.
    float w = std::min(available.width, Aspect * available.height);
    float h = w / Aspect;
    return Rect(available.x + (available.width - w) / 2, available.y + (available.height - h) / 2,
                w, h);
}

int PortraitLayout::Font(int designAt1080) {
    return Font(designAt1080, GuiPlayRect().width);
}

int PortraitLayout::Font(int designAt1080, float playWidth) {
    // A design size of 40 in a play area 540 wide becomes 20; a design size of 20 would become 10
    // and is raised to 12.
    return std::max(MinFont, engine::Mathf::RoundToInt(playWidth / 1080.f * designAt1080));
}

}  // namespace plimo
