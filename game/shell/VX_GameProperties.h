#pragma once
// The driving-rules settings asset "VX_Assets/VX_GameProperties": graphics defaults, the traffic
// layer and the car camera's switches. Loaded on first use and kept for the run.
#include "engine/core/Reflect.h"

struct VX_GameProperties {
    bool _defaultBloom = false;
    bool _defaultLights = false;
    bool _defaultFlares = true;
    int _trafficLayer = 0;
    bool _shakeCamera = false;
    bool _tiltCamera = true;

    static constexpr const char* kPath = "VX_Assets/VX_GameProperties";

    static void describe(engine::FieldList<VX_GameProperties, VX_GameProperties>& f) {
        f.field("_defaultBloom", &VX_GameProperties::_defaultBloom)
            .field("_defaultLights", &VX_GameProperties::_defaultLights)
            .field("_defaultFlares", &VX_GameProperties::_defaultFlares)
            .field("_trafficLayer", &VX_GameProperties::_trafficLayer)
            .field("_shakeCamera", &VX_GameProperties::_shakeCamera)
            .field("_tiltCamera", &VX_GameProperties::_tiltCamera);
    }

    // The loaded asset; when the file is missing (already logged by the loader) the defaults above.
    static const VX_GameProperties& instance();
};
