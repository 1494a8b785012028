/*
 * Plays the part of two ad networks in memory, on a single clock. Loads and reports are put into
 * one timer list by later(), and step() advances the clock, runs what is due and then ends
 * full-screen ads whose time is up. Both networks share one full-screen slot, full_, so an ad of
 * one blocks a show on the other. Showing fills the slot; close, skip or the clock empties it
 * through endFullScreen, which queues the closing report if that kind of ad has one. Calls that
 * start a delay or a show go through touchWorld first, so times count from the present.
 */
#include "engine/services/HouseAds.h"

#include "engine/core/Log.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace engine {

// ---- objects of the first network

class HouseAds::Banner : public BannerView, public std::enable_shared_from_this<Banner> {
public:
    // All ad objects share the one pointer cell behind home, so clearing it once cuts them all off
    // together.
    Banner(const std::shared_ptr<HouseAds*>& home, std::string unit, AdSize size, AdPosition pos)
        : BannerView(std::move(unit), size, pos), home_(home) {}
    void load(const AdRequest&) override {
        HouseAds* a = *home_;
        if (!a) return;
        if (destroyed_) return;
        // Must come before later(), which counts from now_. If the last step was at 10 s and the
        // world is at 12 s, a 1.5 s load is due at 13.5, not 11.5.
        a->touchWorld();
        // Weak, so a pending load does not keep a banner alive that its owner has dropped. The
        // plain reference to the house ads is enough because they own the timer list.
        std::weak_ptr<Banner> self = shared_from_this();
        a->later(a->settings_.loadSeconds, [self, &ads = *a] {
            // A reload that gets no ad keeps the one already there, and a loaded banner draws no
            // random number.
            if (auto b = self.lock(); b && !b->destroyed_) b->loaded_ = b->loaded_ || ads.fills();
        });
    }
    void show() override { shown_ = true; }
    void hide() override { shown_ = false; }
    void destroy() override { destroyed_ = true; }
    bool isLoaded() const override { return loaded_ && !destroyed_; }
    bool isVisible() const override { return shown_ && isLoaded(); }

private:
    std::shared_ptr<HouseAds*> home_; // empty once the house ads are gone
    bool loaded_ = false;
    // Starts true, so a banner appears as soon as it has loaded, without a call to show().
    bool shown_ = true;
    bool destroyed_ = false;
};

class HouseAds::Interstitial : public InterstitialAd, public std::enable_shared_from_this<Interstitial> {
public:
    Interstitial(const std::shared_ptr<HouseAds*>& home, std::string unit)
        : InterstitialAd(std::move(unit)), home_(home) {}
    void load(const AdRequest&) override {
        HouseAds* a = *home_;
        if (!a) return;
        if (destroyed_) return;
        a->touchWorld();
        std::weak_ptr<Interstitial> self = shared_from_this();
        a->later(a->settings_.loadSeconds, [self, &ads = *a] {
            // A used interstitial cannot be filled again; the next ad needs a new object.
            if (auto i = self.lock(); i && !i->destroyed_ && !i->used_)
                i->loaded_ = i->loaded_ || ads.fills();
        });
    }
    bool isLoaded() const override { return loaded_ && !used_ && !destroyed_; }
    void show() override {
        HouseAds* a = *home_;
        if (!a) return;
        // A refused show does not mark the ad used, so a loaded one can still be shown later.
        if (!isLoaded() || a->settings_.failShows || a->full_.kind != FullScreen::None) return;
        used_ = true;
        a->touchWorld();
        // The slot holds a strong reference, so the ad lives while it is on screen even if the
        // caller lets go of it.
        a->full_ =
            Full{FullScreen::Interstitial, unitId(), a->now_, false, shared_from_this(), nullptr, nullptr};
    }
    void destroy() override { destroyed_ = true; }

private:
    std::shared_ptr<HouseAds*> home_; // empty once the house ads are gone
    bool loaded_ = false;
    bool used_ = false;
    bool destroyed_ = false;
};

class HouseAds::Rewarded : public RewardedAd, public std::enable_shared_from_this<Rewarded> {
public:
    Rewarded(const std::shared_ptr<HouseAds*>& home, std::string unit)
        : RewardedAd(std::move(unit)), home_(home) {}
    void load(const AdRequest&) override {
        HouseAds* a = *home_;
        if (!a) return;
        a->touchWorld();
        std::weak_ptr<Rewarded> self = shared_from_this();
        a->later(a->settings_.loadSeconds, [self, &ads = *a] {
            auto r = self.lock();
            // With two loads under way, the first to get an ad reports it and the other ends
            // without a report.
            if (!r || r->used_ || r->loaded_) return;
            if (ads.fills()) {
                r->loaded_ = true;
                r->onAdLoaded.raise();
            } else {
                r->onAdFailedToLoad.raise("No fill");
            }
        });
    }
    bool isLoaded() const override { return loaded_ && !used_; }
    void show() override {
        HouseAds* a = *home_;
        if (!a) return;
        a->touchWorld();
        auto self = shared_from_this();
        // The first reason that applies is the one reported: an ad that is not loaded says so even
        // while shows are forced to fail.
        const char* why = !isLoaded()                         ? "Ad is not ready"
                          : a->settings_.failShows            ? "Ad failed to show"
                          : a->full_.kind != FullScreen::None ? "Another ad is showing"
                                                              : nullptr;
        if (why) {
            std::string message = why;
            // Queued rather than raised here, so the caller's show() returns before its handler
            // runs. The strong reference keeps the ad alive until then.
            a->later(0, [self, message] { self->onAdFailedToShow.raise(message); });
            return;
        }
        used_ = true;
        // The slot is filled before the opening report is queued, so a handler of that report
        // already finds the ad on screen.
        a->full_ = Full{FullScreen::Rewarded, unitId(), a->now_, false, nullptr, self, nullptr};
        a->later(0, [self] { self->onAdOpening.raise(); });
    }

private:
    std::shared_ptr<HouseAds*> home_; // empty once the house ads are gone
    bool loaded_ = false;
    bool used_ = false;
};

// ---- the two networks

class HouseAds::First : public AdNetwork {
public:
    // Runs while HouseAds is still being constructed and its later members do not exist yet, so it
    // may only store the reference. The same holds for Partner.
    explicit First(HouseAds& ads) : ads_(ads) {}
    void initialize(std::function<void()> done) override {
        ads_.touchWorld();
        ads_.later(ads_.settings_.initSeconds, [done = std::move(done)] {
            if (done) done();
        });
    }
    std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                             AdPosition pos) override {
        auto b = std::make_shared<Banner>(ads_.home_, unitId, size, pos);
        // The list holds weak references; dropping the dead ones at each creation keeps it from
        // growing, and the rest stay in order of creation.
        std::erase_if(ads_.banners_, [](const auto& w) { return w.expired(); });
        ads_.banners_.push_back(b);
        return b;
    }
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override {
        return std::make_shared<Interstitial>(ads_.home_, unitId);
    }
    std::shared_ptr<RewardedAd> createRewarded(const std::string& unitId) override {
        return std::make_shared<Rewarded>(ads_.home_, unitId);
    }

private:
    HouseAds& ads_;
};

class HouseAds::Partner : public PartnerAdNetwork {
public:
    explicit Partner(HouseAds& ads) : ads_(ads) {}
    bool isInitialized() const override { return initialized_; }
    void initialize(const std::string& gameId, bool testMode) override {
        // A second call is ignored, also while the first is still waiting for its timer.
        if (initializing_ || initialized_) return;
        initializing_ = true;
        ads_.touchWorld();
        ads_.later(ads_.settings_.initSeconds, [this, gameId, testMode] {
            initialized_ = true;
            log(std::string("Partner ads ready (game ") + gameId + (testMode ? ", test mode)" : ")"));
        });
    }
    void load(const std::string& unitId) override {
        if (!initialized_ && !initializing_) return; // a load before initialise goes nowhere
        ads_.touchWorld();
        ads_.later(ads_.settings_.loadSeconds, [this, unitId] {
            // Readiness is checked again when the load ends. With the default times, initialising
            // at 0 and loading at 0.1 works: ready at 0.5, load done at 1.6. Loading a unit twice
            // still gives one show.
            if (initialized_ && ads_.fills()) loaded_.insert(unitId);
        });
    }
    void show(const std::string& unitId, std::shared_ptr<PartnerShowListener> listener) override {
        ads_.touchWorld();
        // The outer lambda is used only during this call and may capture by reference; the timer
        // outlives the call and copies what it needs.
        auto fail = [&](PartnerShowError e, std::string message) {
            ads_.later(0, [listener, unitId, e, message] {
                if (listener) listener->onShowFailure(unitId, e, message);
            });
        };
        if (!initialized_) return fail(PartnerShowError::NotInitialized, "Network is not initialised");
        if (!loaded_.contains(unitId)) return fail(PartnerShowError::NotReady, "Ad unit is not loaded");
        if (ads_.full_.kind != FullScreen::None)
            return fail(PartnerShowError::AlreadyShowing, "Another ad is showing");
        if (ads_.settings_.failShows)
            return fail(PartnerShowError::VideoPlayerError, "Video could not be played");
        // One load pays for one show. The refusals above return earlier and leave the unit loaded.
        loaded_.erase(unitId);
        const bool rewarded = ads_.partnerUnitIsRewarded(unitId);
        ads_.full_ = Full{rewarded ? FullScreen::PartnerRewarded : FullScreen::PartnerInterstitial,
                          unitId,
                          ads_.now_,
                          false,
                          nullptr,
                          nullptr,
                          listener};
        ads_.later(0, [listener, unitId] {
            if (listener) listener->onShowStart(unitId);
        });
    }
    bool unitLoaded(const std::string& unitId) const { return loaded_.contains(unitId); }

private:
    HouseAds& ads_;
    bool initializing_ = false;
    bool initialized_ = false;
    std::set<std::string> loaded_;
};

// ---- HouseAds

HouseAds::HouseAds(HouseAdSettings settings)
    : settings_(settings), first_(std::make_unique<First>(*this)), partner_(std::make_unique<Partner>(*this)),
      rng_(settings.seed) {
    // Without a world the clock starts at 0 and catches up at the first touchWorld or step.
    if (auto* w = World::currentOrNull()) now_ = w->time().realtimeSinceStartup;
}
// Ad objects still held elsewhere find null here and turn their load and show calls into no-ops.
HouseAds::~HouseAds() { *home_ = nullptr; }

AdNetwork& HouseAds::network() { return *first_; }
PartnerAdNetwork& HouseAds::partner() { return *partner_; }

void HouseAds::setPartnerRewardedUnit(const std::string& unitId, bool rewarded) {
    partnerUnits_[unitId] = rewarded;
}

bool HouseAds::partnerUnitIsRewarded(const std::string& unitId) const {
    // An explicit entry wins over the name, so a unit set to false is an interstitial even with
    // "reward" in its id.
    if (auto it = partnerUnits_.find(unitId); it != partnerUnits_.end()) return it->second;
    // Units nobody described: a "reward" in the id marks a rewarded video, as the ad unit ids of
    // both networks are usually named.
    std::string lower;
    // tolower is undefined for negative values other than EOF, which a plain char can hold, hence
    // the cast.
    for (char c : unitId)
        lower += char(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("reward") != std::string::npos;
}

void HouseAds::later(double delay, std::function<void()> fn) {
    // A negative delay counts as zero. The running number keeps timers with the same due time in
    // the order they were queued.
    timers_.push_back(Timer{now_ + std::max(0.0, delay), timerOrder_++, std::move(fn)});
}

bool HouseAds::fills() {
    if (settings_.failLoads) return false;
    // Rates at or beyond the ends are settled without a draw, so they do not advance the random
    // sequence. At 0.25 a draw of 0.1 gets an ad and 0.4 does not.
    if (settings_.fillRate >= 1.f) return true;
    if (settings_.fillRate <= 0.f) return false;
    return std::uniform_real_distribution<float>(0.f, 1.f)(rng_) < settings_.fillRate;
}

void HouseAds::touchWorld() {
    if (auto* w = World::currentOrNull()) {
        w->system<HouseAdSystem>();
        // The clock only moves forward, even if a world reports an earlier time.
        now_ = std::max(now_, w->time().realtimeSinceStartup);
    }
}

void HouseAds::step(double now) {
    now_ = std::max(now_, now);
    // Timers queued by a report run in a later step, so one report never nests in another.
    for (;;) {
        // The list is unsorted, so each round looks for the earliest due timer, lowest order first
        // on a tie. At 3 s, timers due at 2.0 (order 5), 1.5 (order 6) and 1.5 (order 4) run as 4,
        // 6, 5.
        auto due =
            std::find_if(timers_.begin(), timers_.end(), [&](const Timer& t) { return t.due <= now_; });
        if (due == timers_.end()) break;
        auto best = due;
        for (auto it = due; it != timers_.end(); ++it)
            if (it->due <= now_ && (it->due < best->due || (it->due == best->due && it->order < best->order)))
                best = it;
        // Taken out and erased before the call, because fn may queue timers and so invalidate the
        // iterator. A zero-delay timer it adds is due at once and is picked up by this loop after
        // fn returns.
        auto fn = std::move(best->fn);
        timers_.erase(best);
        fn();
    }
    // Read after the timers, since one of them may have shown or ended an ad. Reports queued from
    // here on wait for the next step.
    const double elapsed = fullScreenElapsed();
    // The reward is earned once, and the video then stays up until it is closed by hand or by the
    // automatic close.
    if ((full_.kind == FullScreen::Rewarded || full_.kind == FullScreen::PartnerRewarded) &&
        !full_.rewardEarned && elapsed >= settings_.rewardedSeconds)
        videoEnded();
    // An interstitial never outlasts the loading screen it is shown on.
    if ((full_.kind == FullScreen::Interstitial || full_.kind == FullScreen::PartnerInterstitial) &&
        elapsed >= settings_.interstitialSeconds) {
        endFullScreen(true);
        return;
    }
    if (full_.kind != FullScreen::None && settings_.autoCloseSeconds > 0 &&
        elapsed >= settings_.autoCloseSeconds) {
        if (full_.kind == FullScreen::Rewarded || full_.kind == FullScreen::PartnerRewarded) {
            if (!full_.rewardEarned && elapsed >= settings_.rewardedSeconds) videoEnded();
            // Closing before the video has ended counts as a skip. For a 15 s video, an automatic
            // close at 3 s brings no reward, while one at 20 s follows the reward earned at 15 s.
            endFullScreen(full_.rewardEarned);
        } else {
            endFullScreen(true);
        }
    }
}

double HouseAds::fullScreenElapsed() const {
    return full_.kind == FullScreen::None ? 0.0 : now_ - full_.startedAt;
}

double HouseAds::secondsLeft() const {
    switch (full_.kind) {
    case FullScreen::None:
        return 0.0;
    case FullScreen::Interstitial:
    case FullScreen::PartnerInterstitial:
        return std::max(0.0, settings_.interstitialSeconds - fullScreenElapsed());
    case FullScreen::Rewarded:
    case FullScreen::PartnerRewarded:
        return std::max(0.0, settings_.rewardedSeconds - fullScreenElapsed());
    }
    return 0.0;
}

bool HouseAds::canClose() const {
    switch (full_.kind) {
    case FullScreen::None:
        return false;
    case FullScreen::Interstitial:
    case FullScreen::PartnerInterstitial:
        return fullScreenElapsed() >= settings_.interstitialCloseDelay;
    case FullScreen::Rewarded:
    case FullScreen::PartnerRewarded:
        // Follows the flag and not the clock, so a rewarded video cannot be closed before step()
        // has granted its reward.
        return full_.rewardEarned;
    }
    return false;
}

bool HouseAds::canSkip() const {
    // With the default times, skipping is possible from 5 s until the reward at 15 s; from then on
    // canClose takes over, so the two are not offered together for a rewarded video.
    return (full_.kind == FullScreen::Rewarded || full_.kind == FullScreen::PartnerRewarded) &&
           !full_.rewardEarned && fullScreenElapsed() >= settings_.rewardedSkipDelay;
}

std::vector<std::shared_ptr<BannerView>> HouseAds::visibleBanners() const {
    std::vector<std::shared_ptr<BannerView>> out;
    for (const auto& w : banners_)
        if (auto b = w.lock(); b && b->isVisible()) out.push_back(b);
    return out;
}

void HouseAds::videoEnded() {
    full_.rewardEarned = true;
    // Only the first network has a separate reward report. A partner listener learns of it from
    // the completion state when the ad ends.
    if (auto r = full_.rewarded) later(0, [r] { r->onUserEarnedReward.raise(); });
}

void HouseAds::endFullScreen(bool completed) {
    // The slot is emptied before any report is queued, so a handler told that the ad has closed
    // can show the next one.
    Full ended = std::move(full_);
    full_ = Full{};
    switch (ended.kind) {
    case FullScreen::None:
    case FullScreen::Interstitial:
        break;
    case FullScreen::Rewarded:
        // A reward queued earlier has a lower order number, so it is delivered before this closing
        // report.
        if (auto r = ended.rewarded) later(0, [r] { r->onAdClosed.raise(); });
        break;
    case FullScreen::PartnerInterstitial:
    case FullScreen::PartnerRewarded: {
        // Only partner ads report how they ended; for the other kinds completed makes no
        // difference.
        auto state = completed ? PartnerShowCompletion::Completed : PartnerShowCompletion::Skipped;
        if (auto l = ended.listener)
            later(0, [l, unit = ended.unitId, state] { l->onShowComplete(unit, state); });
        break;
    }
    }
}

bool HouseAds::close() {
    if (!canClose()) return false;
    endFullScreen(true);
    return true;
}

bool HouseAds::skip() {
    if (!canSkip()) return false;
    // Ends the ad without videoEnded, so no reward is raised and a partner listener gets Skipped.
    endFullScreen(false);
    return true;
}

bool HouseAds::click() {
    if (full_.kind == FullScreen::None) return false;
    // A click leaves the ad on screen. Only a partner ad with a listener gets a report, but the
    // result is true for whichever ad is showing.
    if (auto l = full_.listener) later(0, [l, unit = full_.unitId] { l->onShowClick(unit); });
    return true;
}

} // namespace engine
