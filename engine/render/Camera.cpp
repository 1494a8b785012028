/*
 * Finds and orders the enabled cameras and converts points between the world and the screen. World
 * points pass through the view and projection matrices to 0..1 viewport coordinates and then to
 * pixels; screen points go back as rays. Both directions take their angle from shownFieldOfView
 * and their shape from pixelRect, so a change made in one direction only would break the round
 * trip.
 */
#include "engine/render/Camera.h"

#include "engine/core/World.h"
#include "engine/render/RenderLists.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Camera::describe(Operations<Camera>& ops) {
    ops.field("fieldOfView", &Camera::fieldOfView)
        .computed("enabled", [](const Camera& c) { return c.enabled(); })
        .field("depth", &Camera::depth)
        .field("nearClipPlane", &Camera::nearClipPlane)
        .field("farClipPlane", &Camera::farClipPlane)
        .field("backgroundColor", &Camera::backgroundColor);
}

Camera* Camera::main() {
    auto* w = World::currentOrNull();
    if (!w) return nullptr;
    for (auto* g : w->findGameObjectsWithTag("MainCamera"))
        for (auto* c : g->getComponents<Camera>())
            if (c->enabled()) return c;
    return nullptr;
}

// Each enabling takes a higher number, so a camera switched off and on again moves behind others
// of equal depth.
void Camera::onEnable() { switchedOn_ = ++RenderLists::join(*this, &RenderLists::cameras).cameraSwitches; }
void Camera::onDisable() { RenderLists::leave(*this, &RenderLists::cameras); }

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    if (auto* w = World::currentOrNull())
        if (auto* lists = w->findSystem<RenderLists>()) out = lists->cameras.items();
    // Equal depths keep the order the cameras were switched on in.
    std::sort(out.begin(), out.end(), [](Camera* a, Camera* b) {
        return a->depth != b->depth ? a->depth < b->depth : a->switchedOn_ < b->switchedOn_;
    });
    return out;
}

Rect Camera::pixelRect() const {
    float w = float(Screen::width()), h = float(Screen::height());
    return {rect.x * w, rect.y * h, rect.width * w, rect.height * h};
}

float Camera::aspect() const {
    Rect r = pixelRect();
    // A view without height counts as square, which avoids a division by zero.
    return r.height > 0.f ? r.width / r.height : 1.f;
}

float Camera::shownFieldOfView(float viewAspect) const {
    const float set = clamp(fieldOfView, 1e-2f, 179.f);
    // Written as a negation so that a NaN aspect also gives the set angle.
    if (!keepWidth || !(viewAspect > 0.f) || !(viewAspect < referenceAspect)) return set;
    // The same half-width as at the reference shape: tan(v / 2) * aspect held constant.
    const float half = std::tan(set * kDeg2Rad * 0.5f) * referenceAspect / viewAspect;
    return clamp(2.f * std::atan(half) * kRad2Deg, set, 179.f);
}

Matrix4 Camera::worldToCameraMatrix() const {
    return Matrix4::view(transform().position(), transform().rotation());
}

Matrix4 Camera::projectionMatrix() const {
    // Keeps near above zero and far beyond it: 0 and 0 become 0.001 and 0.002.
    float n = std::max(nearClipPlane, 1e-3f), f = std::max(farClipPlane, n + 1e-3f);
    return Matrix4::perspective(shownFieldOfView(aspect()), aspect(), n, f);
}

Vector3 Camera::worldToViewportPoint(Vector3 p) const {
    Vector4 c = projectionMatrix() * (worldToCameraMatrix() * Vector4{p.x, p.y, p.z, 1.f});
    // Avoids dividing by zero for a point level with the camera. Behind the camera w is negative
    // and x and y come out mirrored, so check z first.
    float w = std::fabs(c.w) > 1e-12f ? c.w : 1e-12f;
    // z is the distance along the view direction, as game code uses it to tell "in front".
    return {(c.x / w) * 0.5f + 0.5f, (c.y / w) * 0.5f + 0.5f, c.w};
}

Vector3 Camera::worldToScreenPoint(Vector3 p) const {
    Vector3 v = worldToViewportPoint(p);
    Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::screenToWorldPoint(Vector3 s) const {
    Vector3 o, d;
    screenPointToRay({s.x, s.y}, o, d);
    // z is the distance along the view direction, not along the ray.
    float along = dot(d, transform().forward());
    return transform().position() + d * (along > 1e-6f ? s.z / along : s.z);
}

void Camera::screenPointToRay(Vector2 s, Vector3& origin, Vector3& direction) const {
    Rect r = pixelRect();
    // Maps pixels to -1..1 across the view: 1440 of 1920 gives 0.5. A view without size gives the
    // centre.
    float nx = r.width > 0 ? (s.x - r.x) / r.width * 2.f - 1.f : 0.f;
    float ny = r.height > 0 ? (s.y - r.y) / r.height * 2.f - 1.f : 0.f;
    float t = std::tan(shownFieldOfView(aspect()) * kDeg2Rad * 0.5f);
    Vector3 local(nx * t * aspect(), ny * t, 1.f);
    origin = transform().position();
    direction = (transform().rotation() * local).normalized();
}

} // namespace engine
