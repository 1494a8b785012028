/*
 * Holds the installed pair of ad networks in one function-local static and turns the ad enums into
 * text. Asking for either network installs house ads first if none is set, while use() and
 * useHouseAds() replace the pair as a whole. The getters hand out references into that pair, so
 * fetch them again after a swap.
 */
#include "engine/services/Ads.h"

namespace engine {

const char* adSizeName(AdSize s) { return s == AdSize::Banner ? "Banner" : "MediumRectangle"; }
const char* adPositionName(AdPosition p) {
    switch (p) {
    case AdPosition::Top:
        return "Top";
    case AdPosition::Bottom:
        return "Bottom";
    case AdPosition::TopLeft:
        return "TopLeft";
    case AdPosition::TopRight:
        return "TopRight";
    case AdPosition::BottomLeft:
        return "BottomLeft";
    case AdPosition::BottomRight:
        return "BottomRight";
    case AdPosition::Center:
        return "Center";
    }
    // Reached for a value outside the enumerators, such as one cast from an integer.
    return "?";
}
const char* partnerShowErrorName(PartnerShowError e) {
    switch (e) {
    case PartnerShowError::NotInitialized:
        return "NOT_INITIALIZED";
    case PartnerShowError::NotReady:
        return "NOT_READY";
    case PartnerShowError::VideoPlayerError:
        return "VIDEO_PLAYER_ERROR";
    case PartnerShowError::InvalidArgument:
        return "INVALID_ARGUMENT";
    case PartnerShowError::NoConnection:
        return "NO_CONNECTION";
    case PartnerShowError::AlreadyShowing:
        return "ALREADY_SHOWING";
    case PartnerShowError::InternalError:
        return "INTERNAL_ERROR";
    case PartnerShowError::Unknown:
        return "UNKNOWN";
    }
    return "UNKNOWN";
}
const char* partnerShowCompletionName(PartnerShowCompletion c) {
    switch (c) {
    case PartnerShowCompletion::Completed:
        return "COMPLETED";
    case PartnerShowCompletion::Skipped:
        return "SKIPPED";
    case PartnerShowCompletion::Unknown:
        return "UNKNOWN";
    }
    return "UNKNOWN";
}

// ---- the installed networks

namespace {
// `house` is set just while house ads are installed; the other two pointers then share ownership
// with it.
struct Installed {
    std::shared_ptr<AdNetwork> network;
    std::shared_ptr<PartnerAdNetwork> partner;
    std::shared_ptr<HouseAds> house;
};
Installed& rawInstalled() {
    static Installed s;
    return s;
}
// House ads until something else is installed.
Installed& installed() {
    auto& s = rawInstalled();
    // useHouseAds() works on rawInstalled(), not on this function, so the first-use install cannot
    // call itself. A null network counts as nothing installed and brings in house ads for both.
    if (!s.network) Ads::useHouseAds();
    return s;
}
} // namespace

AdNetwork& Ads::network() { return *installed().network; }
PartnerAdNetwork& Ads::partner() { return *installed().partner; }

void Ads::use(std::shared_ptr<AdNetwork> network, std::shared_ptr<PartnerAdNetwork> partner) {
    auto& s = rawInstalled();
    s.house.reset();
    s.network = std::move(network);
    s.partner = std::move(partner);
}

HouseAds& Ads::useHouseAds(HouseAdSettings settings) {
    auto house = std::make_shared<HouseAds>(settings);
    auto& s = rawInstalled();
    s.house = house;
    // Aliasing pointers: they point at a part of the house ads but count as owners of the whole
    // object, so a copy of either keeps it all alive.
    s.network = std::shared_ptr<AdNetwork>(house, &house->network());
    s.partner = std::shared_ptr<PartnerAdNetwork>(house, &house->partner());
    return *house;
}

// Reads the raw state, so asking does not install anything: null also before the first use of a
// network.
HouseAds* Ads::house() { return rawInstalled().house.get(); }

} // namespace engine
