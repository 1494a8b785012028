/*
 * Draws whatever house ads are running and passes the player's taps back to them. The system's
 * afterUpdate first steps the ads, then builds the canvas once something is on show; from then on
 * lateUpdate polls the ads and copies their state into panels made up front and switched on or
 * off. State flows one way: the public fields are copies for reading, and Close and Skip only put
 * a request to the ads, whose answer shows at the next poll. Banners are also moved away from
 * elements the player must see.
 */
#include "engine/services/HouseAdOverlay.h"

#include "engine/core/AppSettings.h"
#include "engine/render/Screen.h"
#include "engine/services/Ads.h"
#include "engine/services/KeepClearOfAds.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <vector>

namespace engine {
namespace {
constexpr int kSortOrder = 1000; // above every canvas of the game
const Color kPanel(0.12f, 0.16f, 0.22f, 0.96f);
const Color kAccent(1.f, 0.72f, 0.1f, 1.f);
const Color kDim(0.f, 0.f, 0.f, 0.85f);
constexpr float kClearGap = 8.f; // canvas units between a banner and what it keeps clear of

// The anchor doubles as the pivot, so pos is measured from the matching corner of the parent to
// the same corner of the element: {-24, -24} at {1, 1} leaves 24 units free to the right and
// above.
GameObject& element(const char* name, GameObject& parent, Vector2 anchor, Vector2 size, Vector2 pos = {}) {
    auto& go = createObject(name, &parent.transform());
    go.add<RectTransform>().anchors(anchor, anchor).pivotAt(anchor).sized(size).at(pos);
    return go;
}

Text& label(GameObject& parent, const char* name, const std::string& text, int size, Color color) {
    auto& go = createObject(name, &parent.transform());
    go.add<RectTransform>().stretch();
    auto& t = go.add<Text>();
    t.text = text;
    t.fontSize = size;
    t.color = color;
    t.alignment = TextAnchor::MiddleCenter;
    // The text covers its whole parent, so it must not take the taps meant for the button under
    // it.
    t.raycastTarget = false;
    return t;
}

Button& button(GameObject& parent, const char* name, const char* text, Vector2 anchor, Vector2 pos,
               HouseAdOverlay& target, const char* op) {
    auto& go = element(name, parent, anchor, {220, 84}, pos);
    go.add<Image>().color = kAccent;
    auto& b = go.add<Button>();
    // op has to match a name registered in describe, since the click is bound by that string.
    b.bindClick(target, op);
    label(go, "Label", text, 32, Color(0.1f, 0.1f, 0.1f, 1.f));
    return b;
}

// Where on screen the player's must-read elements are now.
void keepClearRects(std::vector<Rect>& out) {
    out.clear();
    for (const auto& e : World::current().system<KeepClearList>().marked) {
        KeepClearOfAds* k = e.mark.get();
        RectTransform* rt = e.rect.get();
        const Canvas* c = e.canvas.get();
        // An element on a hidden canvas or with its mark disabled takes no room, so a banner may
        // lie over it.
        if (k && rt && c && k->enabled() && c->visible()) out.push_back(rt->screenRect());
    }
}

// A banner at a top corner slides down, one at a bottom corner up, past every element it would
// cover. One that cannot clear them all before the far edge stays at its corner.
float clearingOffset(Rect r, int direction, const std::vector<Rect>& keep, float gap) {
    float offset = 0.f;
    // Each move ends beyond the element that was hit and never turns back, so no element is hit
    // twice. With n elements, n moves and one last check are enough.
    for (size_t pass = 0; pass <= keep.size(); ++pass) {
        const Rect at{r.x, r.y + direction * offset, r.width, r.height};
        const Rect* hit = nullptr;
        for (const auto& k : keep)
            if (at.overlaps(k)) hit = &k;
        if (!hit) {
            const bool onScreen = at.yMin() >= 0.f && at.yMax() <= float(Screen::height());
            return onScreen ? offset : 0.f;
        }
        // Measured from the starting rectangle, not added to the last offset. Going up, a banner
        // at 0..50 that hits an element at 30..90 with gap 8 gets 90 - 0 + 8 = 98 and lands at
        // 98..148.
        offset = direction < 0 ? r.yMax() - hit->yMin() + gap : hit->yMax() - r.yMin() + gap;
    }
    return 0.f;
}

void place(RectTransform& rt, const BannerView& b, const std::vector<Rect>& keep, float scale) {
    Vector2 a{0.5f, 0.f};
    switch (b.position()) {
    case AdPosition::Top:
        a = {0.5f, 1.f};
        break;
    case AdPosition::Bottom:
        a = {0.5f, 0.f};
        break;
    case AdPosition::TopLeft:
        a = {0.f, 1.f};
        break;
    case AdPosition::TopRight:
        a = {1.f, 1.f};
        break;
    case AdPosition::BottomLeft:
        a = {0.f, 0.f};
        break;
    case AdPosition::BottomRight:
        a = {1.f, 0.f};
        break;
    case AdPosition::Center:
        a = {0.5f, 0.5f};
        break;
    }
    // Back to the unshifted corner first, because screenRect below must measure from there and not
    // from the place the last frame chose.
    rt.anchors(a, a).pivotAt(a).sized({float(adWidth(b.size())), float(adHeight(b.size()))}).at({0, 0});
    // A centred banner has no edge to move away from and stays where it is.
    if (a.y == 0.5f || keep.empty()) return;
    const int direction = a.y > 0.5f ? -1 : 1; // screen y grows upwards
    const float offset = clearingOffset(rt.screenRect(), direction, keep, kClearGap * scale);
    // The search works in screen pixels, the position in canvas units. At scale 2 a 50-unit bottom
    // banner is 100 pixels high; an element at 30..100 gives 100 + 16 = 116 pixels, which is 58
    // units.
    rt.at({0, direction * offset / scale});
}
} // namespace

void HouseAdOverlay::describe(Operations<HouseAdOverlay>& ops) {
    ops.field("fullScreen", &HouseAdOverlay::fullScreen)
        .field("secondsLeft", &HouseAdOverlay::secondsLeft)
        .field("canClose", &HouseAdOverlay::canClose)
        .field("canSkip", &HouseAdOverlay::canSkip)
        .field("banners", &HouseAdOverlay::banners);
    ops.operation("Close", &HouseAdOverlay::Close).operation("Skip", &HouseAdOverlay::Skip);
}

HouseAdOverlay& HouseAdOverlay::build(GameObject& root) {
    World::current().beginBuild();
    root.add<RectTransform>();
    auto& canvas = root.add<Canvas>();
    canvas.sortOrder = kSortOrder;
    // Scaled as the game's HUD is, so a banner keeps the place the HUD leaves it on every shape of
    // screen: the bottom middle between the steering and the guns, the top between the columns.
    canvas.expand = true;
    // Sits on the root, while lateUpdate switches only the panels below it, so hiding them all
    // leaves this object active.
    auto& overlay = root.add<HouseAdOverlay>();

    // Anchor and size are starting values; place sets both again for each visible banner.
    auto& banner = element("Banner", root, {0.5f, 0.f}, {320, 50});
    banner.add<Image>().color = kPanel;
    const std::string& game = AppSettings::productName();
    label(banner, "Text", game.empty() ? "Play the next level!" : game + " - play the next level!", 18,
          Color::white());
    auto& rect = element("Rectangle", root, {0.f, 1.f}, {300, 250});
    rect.add<Image>().color = kPanel;
    label(rect, "Text", "More cars in the garage", 22, kAccent);

    auto& full = createObject("FullScreen", &root.transform());
    full.add<RectTransform>().stretch();
    full.add<Image>().color = kDim; // catches every tap meant for the game beneath
    overlay.title_ = &label(full, "Title", "", 40, Color::white());
    auto& countdownBox = element("Countdown", full, {0.5f, 0.f}, {520, 80}, {0, 48});
    overlay.countdown_ = &label(countdownBox, "Text", "", 36, kAccent);
    overlay.close_ = &button(full, "Close", "X  Close", {1.f, 1.f}, {-24, -24}, overlay, "Close");
    overlay.skip_ = &button(full, "Skip", "Skip", {1.f, 0.f}, {-20, 20}, overlay, "Skip");

    overlay.canvas_ = &canvas;
    overlay.banner_ = &banner;
    overlay.bannerRect_ = banner.getComponent<RectTransform>();
    overlay.rectangle_ = &rect;
    overlay.rectangleRect_ = rect.getComponent<RectTransform>();
    overlay.full_ = &full;
    // Hidden until lateUpdate finds an ad for them.
    banner.setActive(false);
    rect.setActive(false);
    full.setActive(false);
    World::current().endBuild();
    return overlay;
}

void HouseAdOverlay::lateUpdate() {
    HouseAds* ads = Ads::house();
    const auto visible = ads ? ads->visibleBanners() : std::vector<std::shared_ptr<BannerView>>{};
    banners = int(visible.size());
    bool showBanner = false, showRect = false;
    // With no visible banner the list may be stale, but then nothing below reads it.
    if (!visible.empty()) keepClearRects(keep_);
    const Canvas* canvas = canvas_.get();
    const float scale = canvas ? canvas->scaleFactor() : 1.f;
    // There is one panel for AdSize::Banner and one for all other sizes. Banners come oldest
    // first, so when two share a panel the newest decides its place, while the count above
    // includes both.
    for (const auto& b : visible) {
        const bool isBanner = b->size() == AdSize::Banner;
        RectTransform* panel = isBanner ? bannerRect_.get() : rectangleRect_.get();
        if (!panel) continue;
        place(*panel, *b, keep_, scale);
        (isBanner ? showBanner : showRect) = true;
    }
    if (auto* b = banner_.get()) b->setActive(showBanner);
    if (auto* r = rectangle_.get()) r->setActive(showRect);

    const auto kind = ads ? ads->fullScreen() : HouseAds::FullScreen::None;
    const bool rewarded =
        kind == HouseAds::FullScreen::Rewarded || kind == HouseAds::FullScreen::PartnerRewarded;
    fullScreen = kind == HouseAds::FullScreen::None ? "" : rewarded ? "rewarded" : "interstitial";
    // Written before the early return below, so these fields fall back to zero and false once the
    // ad has ended.
    secondsLeft = ads ? float(ads->secondsLeft()) : 0.f;
    canClose = ads && ads->canClose();
    canSkip = ads && ads->canSkip();
    if (auto* f = full_.get()) f->setActive(kind != HouseAds::FullScreen::None);
    if (kind == HouseAds::FullScreen::None) return;
    if (auto* t = title_.get())
        t->text = rewarded ? "Watch to the end for your reward" : AppSettings::productName();
    if (auto* c = countdown_.get()) {
        // Rounded up, so 4.2 seconds reads "5 s" and "1 s" stays until the time has run out.
        const std::string left = std::to_string(int(std::ceil(secondsLeft))) + " s";
        c->text = secondsLeft <= 0 ? "" : rewarded ? "Reward in " + left : "Ad ends in " + left;
    }
    if (auto* b = close_.get()) b->gameObject().setActive(canClose);
    if (auto* s = skip_.get()) s->gameObject().setActive(canSkip);
}

void HouseAdSystem::afterUpdate() {
    HouseAds* h = Ads::house();
    if (!h) return;
    // Stepping comes first, so an ad that ends in this step no longer causes the overlay to be
    // built.
    h->step(World::current().time().realtimeSinceStartup);
    // The panels appear with the first ad on screen and stay for the run.
    if (!overlay_ && (h->fullScreen() != HouseAds::FullScreen::None || !h->visibleBanners().empty())) {
        auto& root = createObject("HouseAds");
        dontDestroyOnLoad(root);
        overlay_ = &HouseAdOverlay::build(root);
    }
}

// The ads check for themselves whether closing is allowed, so a call at the wrong moment changes
// nothing. Skip works the same way.
void HouseAdOverlay::Close() {
    if (auto* ads = Ads::house()) ads->close();
}
void HouseAdOverlay::Skip() {
    if (auto* ads = Ads::house()) ads->skip();
}

} // namespace engine
