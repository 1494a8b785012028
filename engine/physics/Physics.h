#pragma once
// The physics calls of game code, on the current world's PhysicsWorld.
#include "engine/physics/ForceMode.h"
#include "engine/physics/RaycastHit.h"

#include <vector>

namespace engine {

class Collider;

class Physics {
public:
    static constexpr int kDefaultRaycastLayers = ~0;
    static constexpr int kAllLayers = ~0;

    static Vector3 gravity();
    static void setGravity(Vector3 g);

    static bool raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance = 1e9f,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool raycast(Vector3 origin, Vector3 direction, float maxDistance = 1e9f,
                        int layerMask = kDefaultRaycastLayers,
                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static bool linecast(Vector3 from, Vector3 to, RaycastHit& hit, int layerMask = kDefaultRaycastLayers);
    static std::vector<RaycastHit>
    raycastAll(Vector3 origin, Vector3 direction, float maxDistance = 1e9f,
               int layerMask = kDefaultRaycastLayers,
               QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    static std::vector<Collider*>
    overlapSphere(Vector3 center, float radius, int layerMask = kAllLayers,
                  QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);
    // overlapSphere into the caller's `results` (emptied first), so a query made every frame
    // reuses its storage instead of making a new list; returns how many were found.
    static size_t overlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results,
                                        int layerMask = kAllLayers,
                                        QueryTriggerInteraction triggers = QueryTriggerInteraction::Ignore);

    static void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool getIgnoreCollision(const Collider& a, const Collider& b);
    static void ignoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool getIgnoreLayerCollision(int layerA, int layerB);
};

} // namespace engine
