/*
 * Holds the ad objects of the first network, drives the second network by unit id, and routes the
 * reports of both back to one manager. InitializeAds requests everything up front; the
 * interstitial and rewarded show methods then try one network and turn to the other. A rewarded
 * show first records what is owed through rememberReward, and the end of the video comes back
 * later, either through the handlers subscribed in RequestRewardBasedVideo or through
 * PartnerListener, and both paths meet in GiveRewards. The destroy methods leave null pointers,
 * which the show methods take as a cue to request again.
 */
#include "game/ads/AdsManager.h"

#include "engine/prefs/Prefs.h"
#include "game/ads/InitializeAdsManager.h"
#include "game/common/SharedStatics.h"

using engine::Ads;
using engine::Prefs;

namespace {
// The second network reports to a listener object; this one passes the reports on to the ad
// manager while it is alive.
class PartnerListener : public engine::PartnerShowListener {
public:
    explicit PartnerListener(AdsManager& m) : manager_(&m) {}
    // Each report looks the manager up afresh and is dropped when the manager is gone.
    void onShowFailure(const std::string& unit, engine::PartnerShowError e, const std::string& msg) override {
        if (auto* m = manager_.get()) m->OnPartnerAdsShowFailure(unit, e, msg);
    }
    void onShowStart(const std::string& unit) override {
        if (auto* m = manager_.get()) m->OnPartnerAdsShowStart(unit);
    }
    void onShowClick(const std::string& unit) override {
        if (auto* m = manager_.get()) m->OnPartnerAdsShowClick(unit);
    }
    void onShowComplete(const std::string& unit, engine::PartnerShowCompletion state) override {
        if (auto* m = manager_.get()) m->OnPartnerAdsShowComplete(unit, state);
    }

private:
    // A Ref and not a plain pointer, because this listener is handed out as a shared_ptr and can
    // outlive the manager.
    engine::Ref<AdsManager> manager_;
};

// Summarises one ad for the computed fields in describe. An ad that was never requested, or was
// destroyed, gives an empty value, not an object with loaded set to false.
template <class Ad> engine::Dyn adState(const std::shared_ptr<Ad>& ad) {
    if (!ad) return {};
    engine::Dyn d = engine::Dyn::object();
    d.set("unitId", ad->unitId());
    d.set("loaded", ad->isLoaded());
    // Only banners have visibility and a position. The check is made at compile time, so the other
    // ad types need not offer those methods.
    if constexpr (std::is_same_v<Ad, engine::BannerView>) {
        d.set("visible", ad->isVisible());
        d.set("position", engine::adPositionName(ad->position()));
    }
    return d;
}
} // namespace

void AdsManager::describe(engine::Operations<AdsManager>& ops) {
    ops.computed("instance", [](const AdsManager&) { return AdsManager::instance; })
        .computed("isInitialized", [](const AdsManager&) { return AdsManager::isInitialized; })
        .computed("bannerView1", [](const AdsManager& a) { return adState(a.bannerView1); })
        .computed("rectBannerView", [](const AdsManager& a) { return adState(a.rectBannerView); })
        .computed("interstitial", [](const AdsManager& a) { return adState(a.interstitial); })
        .computed("rewardedAd", [](const AdsManager& a) { return adState(a.rewardedAd); });
    ops.operation("InitializeAds", &AdsManager::InitializeAds)
        .operation("ShowBanner", &AdsManager::ShowBanner)
        .operation("HideBanner", &AdsManager::HideBanner)
        .operation("ShowBannerRectangle", &AdsManager::ShowBannerRectangle)
        .operation("HideBannerRectangle", &AdsManager::HideBannerRectangle)
        .operation("HideAllAds", &AdsManager::HideAllAds)
        .operation("HideTwoAds", &AdsManager::HideTwoAds)
        .operation("ShowInterstitial", &AdsManager::ShowInterstitial)
        .operation("ShowPartnerInterstitialAd", &AdsManager::ShowPartnerInterstitialAd)
        .operation("ShowRewardBasedVideo", &AdsManager::ShowRewardBasedVideo)
        .operation("ShowPartnerRewardedAd", &AdsManager::ShowPartnerRewardedAd)
        .operation("RewardIsAvailable", &AdsManager::RewardIsAvailable)
        .operation("IsPartnerAdAvailable", &AdsManager::IsPartnerAdAvailable)
        .operation("DesAllAds", &AdsManager::DesAllAds)
        .operation("DestroyBannerTop", &AdsManager::DestroyBannerTop)
        .operation("DestroyBannerRectangle", &AdsManager::DestroyBannerRectangle)
        .operation("DestroyInterstitial", &AdsManager::DestroyInterstitial)
        .operation("HideInterstitial", &AdsManager::HideInterstitial)
        .operation("GiveRewards", &AdsManager::GiveRewards)
        .operation("RequestBanner", &AdsManager::RequestBanner)
        .operation("RequestInterstitial", &AdsManager::RequestInterstitial)
        .operation("RequestRewardBasedVideo", &AdsManager::RequestRewardBasedVideo)
        .operation("LoadPartnerInterstitialAd", &AdsManager::LoadPartnerInterstitialAd)
        .operation("LoadPartnerRewardedAd", &AdsManager::LoadPartnerRewardedAd)
        .operation("HandleUserEarnedReward", &AdsManager::HandleUserEarnedReward);
}

// Returns the living manager if there is one, otherwise builds it. If the object has been
// destroyed, the reference reads as null and the next call makes a new one, with no ads requested
// until someone asks.
AdsManager& AdsManager::Instance() {
    if (auto* m = instance.get()) return *m;
    auto& go = engine::createObject("AdsManager");
    auto& m = go.add<AdsManager>();
    instance = &m;
    // Keeps the manager, with its loaded ads and pending reward, alive across scene changes.
    engine::dontDestroyOnLoad(go);
    return m;
}

// ---- start-up and requests

void AdsManager::InitializeAds() {
    if (isInitialized) return;
    // Set before any request goes out, so a second call does nothing, even one made while this one
    // is still running. The flag is static, so it holds for the whole program and not for one
    // manager.
    isInitialized = true;
    // The callback is empty because nothing waits for it: the requests below are issued straight
    // away.
    Ads::network().initialize([] {});
    RequestBanner();
    RequestInterstitial();
    RequestRewardBasedVideo();
    // The partner network may already have been started elsewhere, so it is initialized only if
    // needed. The two loads that follow are issued in either case.
    if (!Ads::partner().isInitialized())
        Ads::partner().initialize(PartnerGameId, InitializeAdsManager::check);
    LoadPartnerInterstitialAd();
    LoadPartnerRewardedAd();
}

// Builds both banners together, so a call made because one is missing also replaces the other.
void AdsManager::RequestBanner() {
    // A replaced banner that stayed on screen could never be hidden again: take it down first.
    if (bannerView1) bannerView1->destroy();
    if (rectBannerView) rectBannerView->destroy();
    // Top means the right-hand corner here, since the rectangle banner takes the top left. Any
    // value other than Top puts the banner at the bottom.
    const auto pos =
        BannerPosition == BannerPos::Top ? engine::AdPosition::TopRight : engine::AdPosition::Bottom;
    bannerView1 = Ads::network().createBanner(BannerID, engine::AdSize::Banner, pos);
    bannerView1->load(engine::AdRequest{});
    rectBannerView = Ads::network().createBanner(RectBannerID, engine::AdSize::MediumRectangle,
                                                 engine::AdPosition::TopLeft);
    rectBannerView->load(engine::AdRequest{});
}

// Makes a new ad object on each call instead of loading the old one again, so isLoaded on the
// member tells about the newest request only.
void AdsManager::RequestInterstitial() {
    interstitial = Ads::network().createInterstitial(IntersID);
    interstitial->load(engine::AdRequest{});
}

void AdsManager::RequestRewardBasedVideo() {
    rewardedAd = Ads::network().createRewarded(myRewardedID);
    // The handlers capture a Ref and not this, so an event that arrives after the manager is
    // destroyed is ignored.
    engine::Ref<AdsManager> self(this);
    rewardedAd->onAdLoaded.subscribe([self] {
        if (auto* m = self.get()) m->HandleRewardedAdLoaded();
    });
    rewardedAd->onAdOpening.subscribe([self] {
        if (auto* m = self.get()) m->HandleRewardedAdOpening();
    });
    rewardedAd->onAdFailedToShow.subscribe([self](const std::string& message) {
        if (auto* m = self.get()) m->HandleRewardedAdFailedToShow(message);
    });
    // The one event of the five that pays; the other handlers only write to the log.
    rewardedAd->onUserEarnedReward.subscribe([self] {
        if (auto* m = self.get()) m->HandleUserEarnedReward();
    });
    rewardedAd->onAdClosed.subscribe([self] {
        if (auto* m = self.get()) m->HandleRewardedAdClosed();
    });
    // Loading comes last so that the handlers are in place before the ad can report anything.
    rewardedAd->load(engine::AdRequest{});
}

void AdsManager::LoadPartnerInterstitialAd() {
    engine::log("Loading Ad: " + PartnerInterstitialAdUnitId);
    Ads::partner().load(PartnerInterstitialAdUnitId);
}

void AdsManager::LoadPartnerRewardedAd() { Ads::partner().load(PartnerRewardedAdUnitId); }

void AdsManager::showPartner(const std::string& unitId) {
    // One listener is created on the first partner show and reused for all later ones. It serves
    // interstitials and rewarded videos alike, which is why the completion report has to check the
    // unit id.
    if (!listener_) listener_ = std::make_shared<PartnerListener>(*this);
    Ads::partner().show(unitId, listener_);
}

// ---- banners

void AdsManager::ShowBanner() {
    // With no banner to show, a new pair is requested instead, which also rebuilds the rectangle.
    if (bannerView1)
        bannerView1->show();
    else
        RequestBanner();
}
void AdsManager::HideBanner() {
    if (bannerView1) bannerView1->hide();
}
void AdsManager::ShowBannerRectangle() {
    if (rectBannerView)
        rectBannerView->show();
    else
        RequestBanner();
}
void AdsManager::HideBannerRectangle() {
    if (rectBannerView) rectBannerView->hide();
}
void AdsManager::HideAllAds() {
    HideBanner();
    HideBannerRectangle();
}
void AdsManager::HideTwoAds() { HideAllAds(); }

// Covers the two banners and the interstitial. The rewarded ad is left alone, so a pending reward
// video survives this call.
void AdsManager::DesAllAds() {
    DestroyBannerTop();
    DestroyBannerRectangle();
    DestroyInterstitial();
}
void AdsManager::DestroyBannerTop() {
    if (bannerView1) bannerView1->destroy();
    // Clearing the pointer matters as much as the destroy: a null pointer makes ShowBanner request
    // a new banner instead of showing a dead one.
    bannerView1.reset();
}
void AdsManager::DestroyBannerRectangle() {
    if (rectBannerView) rectBannerView->destroy();
    rectBannerView.reset();
}
void AdsManager::DestroyInterstitial() {
    if (interstitial) interstitial->destroy();
    interstitial.reset();
}
void AdsManager::HideInterstitial() { engine::log("Hide interstitial"); }

// ---- interstitials

void AdsManager::ShowInterstitial() {
    // Prefers the first network and uses the partner only when the first has an ad that is not
    // loaded yet. With no ad object at all, nothing is shown and the call only requests one.
    if (interstitial) {
        if (interstitial->isLoaded()) {
            interstitial->show();
        } else if (Ads::partner().isInitialized()) {
            showPartner(PartnerInterstitialAdUnitId);
            // Loads the next partner ad right after showing this one, so that a later show has
            // something to use.
            LoadPartnerInterstitialAd();
        }
    }
    RequestInterstitial();
}

void AdsManager::ShowPartnerInterstitialAd() {
    // The reverse preference of ShowInterstitial: the partner goes first whenever it is
    // initialized, and the first network is the fallback. If neither can show, both are asked to
    // load for a later call.
    if (Ads::partner().isInitialized()) {
        showPartner(PartnerInterstitialAdUnitId);
        LoadPartnerInterstitialAd();
        return;
    }
    if (interstitial && interstitial->isLoaded()) {
        interstitial->show();
        return;
    }
    LoadPartnerInterstitialAd();
    RequestInterstitial();
}

// ---- rewarded videos

void AdsManager::rememberReward(RewardType type) {
    // The completion reports do not say which reward was asked for, so it is kept here until
    // GiveRewards reads it. There is one slot, so a newer request overwrites an older one.
    rewardType = type;
    const engine::Scene* active = engine::World::current().activeScene();
    // A scene handle is stored, with -1 standing for no active scene.
    rewardScene = active ? active->handle : -1;
}

void AdsManager::ShowRewardBasedVideo(RewardType type) {
    // Must come before any show, because the payout depends on the type stored here.
    rememberReward(type);
    if (rewardedAd && rewardedAd->isLoaded()) {
        rewardedAd->show();
        return;
    }
    // Reached when the first network has no loaded video. The partner shows its own if it is
    // initialized; otherwise nothing plays this time and a new video is requested. The partner
    // load below runs in both cases.
    if (Ads::partner().isInitialized())
        showPartner(PartnerRewardedAdUnitId);
    else
        RequestRewardBasedVideo();
    LoadPartnerRewardedAd();
}

void AdsManager::ShowPartnerRewardedAd(RewardType type) {
    rememberReward(type);
    // Tries the partner first and the first network second. When neither can play, both are asked
    // to load and the remembered reward simply waits or is overwritten by the next request.
    if (Ads::partner().isInitialized()) {
        showPartner(PartnerRewardedAdUnitId);
        LoadPartnerRewardedAd();
        return;
    }
    if (rewardedAd && rewardedAd->isLoaded()) {
        rewardedAd->show();
        return;
    }
    LoadPartnerRewardedAd();
    RequestRewardBasedVideo();
}

bool AdsManager::RewardIsAvailable() {
    // Asking has a side effect: with no ad object, a request is started and the answer is false,
    // so a later call can return true once the video has loaded.
    if (!rewardedAd) {
        RequestRewardBasedVideo();
        return false;
    }
    return rewardedAd->isLoaded();
}

// Tells whether the partner network is initialized, not whether a given unit has finished loading.
bool AdsManager::IsPartnerAdAvailable() { return Ads::partner().isInitialized(); }

// ---- reports

void AdsManager::HandleRewardedAdLoaded() { engine::log("HandleRewardedAdLoaded event received"); }
void AdsManager::HandleRewardedAdOpening() { engine::log("HandleRewardedAdOpening event received"); }
void AdsManager::HandleRewardedAdFailedToShow(const std::string& message) {
    engine::log("HandleRewardedAdFailedToShow event received with message: " + message);
}
// Payment hangs on the earned-reward event and not on closing, so a video that is closed without
// earning pays nothing.
void AdsManager::HandleUserEarnedReward() { GiveRewards(); }
void AdsManager::HandleRewardedAdClosed() { engine::log("HandleRewardedAdClosed event received"); }

void AdsManager::OnPartnerAdsShowComplete(const std::string& adUnitId, engine::PartnerShowCompletion state) {
    // Partner interstitials report through the same listener, so the unit id keeps them from
    // paying. A rewarded video that ends in any state but Completed pays nothing either.
    if (adUnitId != PartnerRewardedAdUnitId || state != engine::PartnerShowCompletion::Completed) return;
    engine::log("Partner rewarded ad completed");
    GiveRewards();
    engine::log("Double");
    Ads::partner().load(PartnerRewardedAdUnitId);
}

void AdsManager::OnPartnerAdsShowFailure(const std::string& adUnitId, engine::PartnerShowError error,
                                         const std::string& message) {
    engine::log("Error showing Ad Unit " + adUnitId + ": " + engine::partnerShowErrorName(error) + " - " +
                message);
}
void AdsManager::OnPartnerAdsShowStart(const std::string&) {}
void AdsManager::OnPartnerAdsShowClick(const std::string&) {}

namespace {
// Back to their start-of-program values, for tests only.
const game::SharedStatics kAdsManagerStatics{[] {
    AdsManager::instance.reset();
    AdsManager::isInitialized = false;
}};
} // namespace
