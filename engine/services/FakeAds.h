#pragma once
// Scriptable stand-ins for both ad networks, for tests: every call is recorded as one line, loads
// and readiness are set by the test, and the test raises the networks' reports itself.
#include "engine/services/AdNetwork.h"
#include "engine/services/PartnerAdNetwork.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {

class FakeAdNetwork : public AdNetwork {
public:
    class Banner : public BannerView {
    public:
        Banner(FakeAdNetwork& n, std::string unit, AdSize size, AdPosition pos)
            : BannerView(std::move(unit), size, pos), net(n) {}
        void load(const AdRequest&) override;
        void show() override;
        void hide() override;
        void destroy() override;
        bool isLoaded() const override { return loaded && !destroyed; }
        bool isVisible() const override { return shown && isLoaded(); }
        FakeAdNetwork& net;
        bool loaded = false, shown = true, destroyed = false;
        int loads = 0;
    };
    class Interstitial : public InterstitialAd {
    public:
        Interstitial(FakeAdNetwork& n, std::string unit) : InterstitialAd(std::move(unit)), net(n) {}
        void load(const AdRequest&) override;
        bool isLoaded() const override { return loaded; }
        void show() override;
        void destroy() override;
        FakeAdNetwork& net;
        bool loaded = false, destroyed = false;
        int loads = 0, shows = 0;
    };
    class Rewarded : public RewardedAd {
    public:
        Rewarded(FakeAdNetwork& n, std::string unit) : RewardedAd(std::move(unit)), net(n) {}
        void load(const AdRequest&) override;
        bool isLoaded() const override { return loaded; }
        void show() override;
        FakeAdNetwork& net;
        bool loaded = false;
        int loads = 0, shows = 0;
    };

    void initialize(std::function<void()> done) override;
    std::shared_ptr<BannerView> createBanner(const std::string& unitId, AdSize size,
                                             AdPosition position) override;
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string& unitId) override;
    std::shared_ptr<RewardedAd> createRewarded(const std::string& unitId) override;

    // Every call, e.g. "createBanner B1 Banner TopRight", "interstitial.show I1".
    std::vector<std::string> calls;
    // Loads succeed at once when set; otherwise objects stay unloaded until the test says so.
    bool loadInstantly = false;
    std::function<void()> initDone;
    std::vector<std::shared_ptr<Banner>> banners;
    std::vector<std::shared_ptr<Interstitial>> interstitials;
    std::vector<std::shared_ptr<Rewarded>> rewardeds;

    std::shared_ptr<Interstitial> lastInterstitial() const {
        return interstitials.empty() ? nullptr : interstitials.back();
    }
    std::shared_ptr<Rewarded> lastRewarded() const { return rewardeds.empty() ? nullptr : rewardeds.back(); }
    // How many recorded calls start with `prefix`.
    int count(const std::string& prefix) const;
};

class FakePartnerNetwork : public PartnerAdNetwork {
public:
    bool isInitialized() const override { return initialized; }
    void initialize(const std::string& gameId, bool testMode) override;
    void load(const std::string& unitId) override;
    void show(const std::string& unitId, std::shared_ptr<PartnerShowListener> listener) override;

    // Reports to the listener of the last show.
    void complete(const std::string& unitId, PartnerShowCompletion state);
    void fail(const std::string& unitId, PartnerShowError error, const std::string& message);

    // Every call: "initialize G test", "load U", "show U".
    std::vector<std::string> calls;
    bool initialized = false;
    // Initialise marks the network ready at once when set.
    bool initInstantly = false;
    std::shared_ptr<PartnerShowListener> lastListener;
    int count(const std::string& prefix) const;
};

} // namespace engine
