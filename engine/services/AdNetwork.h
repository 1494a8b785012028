#pragma once
// The first ad network: standard banners, medium rectangles, interstitials and rewarded videos.
// Ad objects are shared: a caller may drop its handle while the ad is still on screen, and the
// network keeps it alive until its last report has been delivered.
#include "engine/core/Event.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {

enum class AdSize { Banner, MediumRectangle };
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };
const char* adSizeName(AdSize s);
const char* adPositionName(AdPosition p);
// Size in device-independent pixels.
inline int adWidth(AdSize s) { return s == AdSize::Banner ? 320 : 300; }
inline int adHeight(AdSize s) { return s == AdSize::Banner ? 50 : 250; }

// Targeting of a load; the game always sends an empty one.
struct AdRequest {};

class BannerView {
public:
    BannerView(std::string unitId, AdSize size, AdPosition position)
        : unitId_(std::move(unitId)), size_(size), position_(position) {}
    virtual ~BannerView() = default;
    const std::string& unitId() const { return unitId_; }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

    // A banner is shown from its creation until hidden; it appears once loaded.
    virtual void load(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    virtual void destroy() = 0;
    virtual bool isLoaded() const = 0;
    virtual bool isVisible() const = 0;

private:
    std::string unitId_;
    AdSize size_;
    AdPosition position_;
};

class InterstitialAd {
public:
    explicit InterstitialAd(std::string unitId) : unitId_(std::move(unitId)) {}
    virtual ~InterstitialAd() = default;
    const std::string& unitId() const { return unitId_; }

    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    // Shows the loaded ad full screen; an ad that is not loaded shows nothing.
    virtual void show() = 0;
    virtual void destroy() = 0;

private:
    std::string unitId_;
};

class RewardedAd {
public:
    explicit RewardedAd(std::string unitId) : unitId_(std::move(unitId)) {}
    virtual ~RewardedAd() = default;
    const std::string& unitId() const { return unitId_; }

    // Reports, raised on the main thread between frames, never inside a call of the caller.
    Event<> onAdLoaded;
    Event<const std::string&> onAdFailedToLoad;
    Event<> onAdOpening;
    Event<const std::string&> onAdFailedToShow;
    Event<> onUserEarnedReward;
    Event<> onAdClosed;

    virtual void load(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;

private:
    std::string unitId_;
};

class AdNetwork {
public:
    virtual ~AdNetwork() = default;
    // `done` runs once the network is ready (on the main thread, after the call returns).
    virtual void initialize(std::function<void()> done) = 0;
    virtual std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                                     AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) = 0;
    virtual std::shared_ptr<RewardedAd> createRewarded(const std::string& unitId) = 0;
};

} // namespace engine
