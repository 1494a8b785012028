#pragma once
// The ad networks the game talks to. By default both are our house ads; tests install scriptable
// fakes, and a platform build could install real networks behind the same interfaces.
#include "engine/services/AdNetwork.h"
#include "engine/services/HouseAds.h"
#include "engine/services/PartnerAdNetwork.h"

#include <memory>

namespace engine {

class Ads {
public:
    static AdNetwork& network();
    static PartnerAdNetwork& partner();
    static void use(std::shared_ptr<AdNetwork> network, std::shared_ptr<PartnerAdNetwork> partner);
    // Fresh house ads for both networks; the previous ones and their pending reports are dropped.
    static HouseAds& useHouseAds(HouseAdSettings settings = {});
    // The installed house ads; null while other networks are installed.
    static HouseAds* house();
};

} // namespace engine
