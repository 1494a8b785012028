/*
 * Forwards each static physics call to the PhysicsWorld of the current world and keeps no state
 * itself, so every answer comes from the world that is current at the moment of the call.
 */
#include "engine/physics/Physics.h"

#include "engine/core/World.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
// Looked up afresh on each call: a reference kept here would go on pointing at the earlier world
// once another becomes current.
PhysicsWorld& pw() { return World::current().system<PhysicsWorld>(); }
} // namespace

Vector3 Physics::gravity() { return pw().gravity(); }
void Physics::setGravity(Vector3 g) { pw().setGravity(g); }

bool Physics::raycast(Vector3 origin, Vector3 direction, RaycastHit& hit, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    return pw().raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::raycast(Vector3 origin, Vector3 direction, float maxDistance, int layerMask,
                      QueryTriggerInteraction triggers) {
    // Filled with the nearest hit and then dropped; the query does the same work as the overload
    // that hands it back.
    RaycastHit hit;
    return pw().raycast(origin, direction, hit, maxDistance, layerMask, triggers);
}

bool Physics::linecast(Vector3 from, Vector3 to, RaycastHit& hit, int layerMask) {
    // One vector gives both direction and reach: from (0,0,0) to (3,0,4) it is 5 long, and as
    // PhysicsWorld normalizes the direction, the ray ends at `to`. Equal points give a zero
    // direction and so false.
    Vector3 d = to - from;
    return pw().raycast(from, d, hit, d.magnitude(), layerMask, QueryTriggerInteraction::Ignore);
}

std::vector<RaycastHit> Physics::raycastAll(Vector3 origin, Vector3 direction, float maxDistance,
                                            int layerMask, QueryTriggerInteraction triggers) {
    return pw().raycastAll(origin, direction, maxDistance, layerMask, triggers);
}

std::vector<Collider*> Physics::overlapSphere(Vector3 center, float radius, int layerMask,
                                              QueryTriggerInteraction triggers) {
    return pw().overlapSphere(center, radius, layerMask, triggers);
}

size_t Physics::overlapSphereNonAlloc(Vector3 center, float radius, std::vector<Collider*>& results,
                                      int layerMask, QueryTriggerInteraction triggers) {
    return pw().overlapSphere(center, radius, results, layerMask, triggers);
}

void Physics::ignoreCollision(Collider& a, Collider& b, bool ignore) { pw().ignoreCollision(a, b, ignore); }
bool Physics::getIgnoreCollision(const Collider& a, const Collider& b) {
    return pw().getIgnoreCollision(a, b);
}
void Physics::ignoreLayerCollision(int a, int b, bool ignore) { pw().ignoreLayerCollision(a, b, ignore); }
bool Physics::getIgnoreLayerCollision(int a, int b) { return pw().getIgnoreLayerCollision(a, b); }

} // namespace engine
