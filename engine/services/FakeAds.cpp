/*
 * Records calls on the fake ad networks as text lines and keeps the created ads, so that a test
 * can inspect and steer them. The ads write into the call list of the network that made them,
 * which puts calls on different ads in one common order. Nothing is reported back by itself: the
 * test runs the stored initialise callback, raises the ads' events, or calls complete() and fail()
 * on the partner network.
 */
#include "engine/services/FakeAds.h"

namespace engine {

namespace {
// Plain text matching: "banner.load B1" also counts a line for unit B10, and an empty prefix
// counts all lines. A line shorter than the prefix does not match.
int countPrefix(const std::vector<std::string>& calls, const std::string& prefix) {
    int n = 0;
    for (const auto& c : calls)
        if (c.compare(0, prefix.size(), prefix) == 0) ++n;
    return n;
}
} // namespace

void FakeAdNetwork::Banner::load(const AdRequest&) {
    ++loads;
    net.calls.push_back("banner.load " + unitId());
    // Without instant loading the flag keeps its value, so an ad that was loaded stays loaded
    // through another load call.
    if (net.loadInstantly) loaded = true;
}
void FakeAdNetwork::Banner::show() {
    shown = true;
    net.calls.push_back("banner.show " + unitId());
}
void FakeAdNetwork::Banner::hide() {
    shown = false;
    net.calls.push_back("banner.hide " + unitId());
}
void FakeAdNetwork::Banner::destroy() {
    // `loaded` is left alone; isLoaded() and isVisible() turn false through this flag.
    destroyed = true;
    net.calls.push_back("banner.destroy " + unitId());
}

void FakeAdNetwork::Interstitial::load(const AdRequest&) {
    ++loads;
    net.calls.push_back("interstitial.load " + unitId());
    if (net.loadInstantly) loaded = true;
}
void FakeAdNetwork::Interstitial::show() {
    ++shows;
    net.calls.push_back("interstitial.show " + unitId());
    // Showing uses up the ad, so another needs a new load. The call is counted even if nothing was
    // loaded.
    loaded = false;
}
void FakeAdNetwork::Interstitial::destroy() {
    destroyed = true;
    net.calls.push_back("interstitial.destroy " + unitId());
}

void FakeAdNetwork::Rewarded::load(const AdRequest&) {
    ++loads;
    net.calls.push_back("rewarded.load " + unitId());
    if (net.loadInstantly) loaded = true;
}
void FakeAdNetwork::Rewarded::show() {
    ++shows;
    net.calls.push_back("rewarded.show " + unitId());
    // Used up as with an interstitial. No event is raised here, so a reward or a close comes from
    // the test.
    loaded = false;
}

void FakeAdNetwork::initialize(std::function<void()> done) {
    calls.push_back("initialize");
    // Held, not run: the test decides when the network becomes ready by calling initDone.
    initDone = std::move(done);
}
std::shared_ptr<BannerView> FakeAdNetwork::createBanner(const std::string& unitId, AdSize size,
                                                        AdPosition pos) {
    calls.push_back("createBanner " + unitId + " " + adSizeName(size) + " " + adPositionName(pos));
    // The ad keeps a plain reference to this network, so the network must outlive it. The list
    // shares ownership, which lets the test reach the ad after the game has dropped its handle.
    auto b = std::make_shared<Banner>(*this, unitId, size, pos);
    banners.push_back(b);
    return b;
}
std::shared_ptr<InterstitialAd> FakeAdNetwork::createInterstitial(const std::string& unitId) {
    calls.push_back("createInterstitial " + unitId);
    auto i = std::make_shared<Interstitial>(*this, unitId);
    interstitials.push_back(i);
    return i;
}
std::shared_ptr<RewardedAd> FakeAdNetwork::createRewarded(const std::string& unitId) {
    calls.push_back("createRewarded " + unitId);
    auto r = std::make_shared<Rewarded>(*this, unitId);
    rewardeds.push_back(r);
    return r;
}
int FakeAdNetwork::count(const std::string& prefix) const { return countPrefix(calls, prefix); }

void FakePartnerNetwork::initialize(const std::string& gameId, bool testMode) {
    calls.push_back("initialize " + gameId + (testMode ? " test" : " live"));
    if (initInstantly) initialized = true;
}
void FakePartnerNetwork::load(const std::string& unitId) { calls.push_back("load " + unitId); }
void FakePartnerNetwork::show(const std::string& unitId, std::shared_ptr<PartnerShowListener> listener) {
    calls.push_back("show " + unitId);
    // Replaces the listener of an earlier show, which then gets no more reports from here.
    lastListener = std::move(listener);
}
void FakePartnerNetwork::complete(const std::string& unitId, PartnerShowCompletion state) {
    // The listener is kept after a report, so a test can send several. The unit id is passed on
    // without comparing it to the one shown; before the first show nothing happens.
    if (lastListener) lastListener->onShowComplete(unitId, state);
}
void FakePartnerNetwork::fail(const std::string& unitId, PartnerShowError error, const std::string& message) {
    if (lastListener) lastListener->onShowFailure(unitId, error, message);
}
int FakePartnerNetwork::count(const std::string& prefix) const { return countPrefix(calls, prefix); }

} // namespace engine
