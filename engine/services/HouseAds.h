#pragma once
// Our own ad networks: house ads for both network interfaces. Loads finish after a set delay and
// get an ad by the fill rate; failures can be forced. Shown ads are state the UI layer draws: banner
// and rectangle panels, a full-screen interstitial whose close control appears after a short wait,
// and a rewarded video with a countdown and a skip control. Every report is queued and delivered
// by step(), which the frame loop calls on the main thread.
#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/services/AdNetwork.h"
#include "engine/services/PartnerAdNetwork.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace engine {

struct HouseAdSettings {
    double initSeconds = 0.5;            // until a network reports itself ready
    double loadSeconds = 1.5;            // until a load ends
    float fillRate = 1.f;                // share of loads that get an ad, 0..1
    bool failLoads = false;              // every load ends without an ad
    bool failShows = false;              // every full-screen show fails
    double interstitialCloseDelay = 0.0; // the close control appears after this
    double interstitialSeconds = 5.0;    // an interstitial ends by itself after this, as a short ad does
    double rewardedSeconds = 15.0;       // length of a rewarded video
    double rewardedSkipDelay = 5.0;      // the skip control appears after this
    double autoCloseSeconds = 0.0;       // > 0: a full-screen ad closes itself after this (unattended runs)
    uint64_t seed = 1;                   // fill decisions, apart from the game's own random numbers
};

class HouseAds {
public:
    enum class FullScreen { None, Interstitial, Rewarded, PartnerInterstitial, PartnerRewarded };

    explicit HouseAds(HouseAdSettings settings = {});
    ~HouseAds();

    HouseAdSettings& settings() { return settings_; }
    AdNetwork& network();
    PartnerAdNetwork& partner();
    // Whether a partner unit shows as a rewarded video or as an interstitial. Units not set here
    // count as rewarded when their id contains "reward".
    void setPartnerRewardedUnit(const std::string& unitId, bool rewarded = true);

    // Runs every report and timer that is due at `now` (seconds of real time).
    void step(double now);
    double now() const { return now_; }

    // What the screen shows.
    FullScreen fullScreen() const { return full_.kind; }
    const std::string& fullScreenUnit() const { return full_.unitId; }
    double fullScreenElapsed() const;
    double secondsLeft() const; // of a rewarded video or an interstitial; 0 otherwise
    bool canClose() const;
    bool canSkip() const;
    // Visible banners (loaded, shown, not destroyed), oldest first.
    std::vector<std::shared_ptr<BannerView>> visibleBanners() const;

    // The player's controls on a full-screen ad. Each returns false when it is not available.
    bool close();
    bool skip();
    bool click();

    // Objects of the house networks.
    class Banner;
    class Interstitial;
    class Rewarded;

private:
    class First;
    class Partner;
    friend class Banner;
    friend class Interstitial;
    friend class Rewarded;
    friend class First;
    friend class Partner;

    struct Full {
        FullScreen kind = FullScreen::None;
        std::string unitId;
        double startedAt = 0.0;
        bool rewardEarned = false; // the video ran to its end
        std::shared_ptr<Interstitial> interstitial;
        std::shared_ptr<Rewarded> rewarded;
        std::shared_ptr<PartnerShowListener> listener;
    };
    struct Timer {
        double due;
        uint64_t order;
        std::function<void()> fn;
    };

    // Queues fn for the next step at or after now + delay.
    void later(double delay, std::function<void()> fn);
    bool fills();
    void touchWorld(); // makes sure the current world steps us
    bool partnerUnitIsRewarded(const std::string& unitId) const;
    void endFullScreen(bool completed);
    void videoEnded();

    HouseAdSettings settings_;
    std::unique_ptr<First> first_;
    std::unique_ptr<Partner> partner_;
    std::vector<Timer> timers_;
    uint64_t timerOrder_ = 0;
    double now_ = 0.0;
    Full full_;
    std::vector<std::weak_ptr<Banner>> banners_;
    std::map<std::string, bool> partnerUnits_; // unit id -> rewarded
    std::mt19937_64 rng_;
    // Ad objects may outlive the house ads that made them; they reach them through this.
    std::shared_ptr<HouseAds*> home_ = std::make_shared<HouseAds*>(this);
};

// The frame loop's hook: steps the installed house ads with the world's real time.
class HouseAdOverlay;
class HouseAdSystem : public System {
public:
    void afterUpdate() override;
    HouseAdOverlay* overlay() const { return overlay_.get(); }

private:
    Ref<HouseAdOverlay> overlay_;
};

} // namespace engine
