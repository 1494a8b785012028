#pragma once
// The driving-rules settings asset "VX_Assets/VX_GameProperties": graphics defaults, the traffic
// layer and the car camera's switches. Loaded on first use and kept for the run.
#include "engine/core/Fields.h"

struct VX_GameProperties {
    HG_RECORD(VX_GameProperties)
    HG_FIELD(bool, _defaultBloom, false);
    HG_FIELD(bool, _defaultLights, false);
    HG_FIELD(bool, _defaultFlares, true);
    HG_FIELD(int, _trafficLayer, 0);
    HG_FIELD(bool, _shakeCamera, false);
    HG_FIELD(bool, _tiltCamera, true);

    static constexpr const char* kPath = "VX_Assets/VX_GameProperties";

    // The loaded asset; when the file is missing (already logged by the loader) the defaults above.
    static const VX_GameProperties& instance();
};
