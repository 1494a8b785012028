#pragma once
// A view into the world: perspective with a vertical field of view, looking along the object's
// forward. Enabled cameras draw in order of depth (higher on top). The main camera is the first
// enabled camera tagged "MainCamera" in the loaded scenes.
//
// A camera that keeps its width frames a scene for its reference shape: on a screen narrower
// than that (a phone held upright) the vertical view widens so that the view across stays the
// reference shape's, instead of cutting off the sides; on the reference shape and wider the
// field of view is drawn as it is set.
#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/math/Math.h"
#include "engine/render/Matrix4.h"

#include <cstdint>
#include <vector>

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera : public Behaviour {
public:
    HG_COMPONENT(Camera)
    HG_FIELD(bool, keepWidth, false);
    HG_FIELD(float, referenceAspect, 16.f / 9.f); // width over height

    float fieldOfView = 60.f; // vertical, in degrees, as set
    float nearClipPlane = 0.3f, farClipPlane = 1000.f;
    float depth = 0.f;
    CameraClearFlags clearFlags = CameraClearFlags::Skybox;
    Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 1.f);
    int cullingMask = -1;
    Rect rect{0, 0, 1, 1}; // part of the screen, 0..1

    static void describe(Operations<Camera>& ops);

    static Camera* main();
    // Enabled cameras of the loaded scenes, by depth.
    static std::vector<Camera*> allCameras();

    void onEnable() override;
    void onDisable() override;

    // Width over height of the camera's part of the screen.
    float aspect() const;
    // The vertical field of view drawn on a view of this width over height. Everything that
    // projects (the renderer, screen points, rays) goes through it.
    float shownFieldOfView(float viewAspect) const;
    Rect pixelRect() const;
    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;
    Matrix4 viewProjection() const { return projectionMatrix() * worldToCameraMatrix(); }

    // Screen points are pixels from the bottom-left, z the distance in front of the camera.
    Vector3 worldToScreenPoint(Vector3 p) const;
    Vector3 worldToViewportPoint(Vector3 p) const;
    Vector3 screenToWorldPoint(Vector3 screen) const;
    // A ray from the camera through a screen point: origin and unit direction.
    void screenPointToRay(Vector2 screen, Vector3& origin, Vector3& direction) const;

private:
    uint64_t switchedOn_ = 0; // when it last joined the drawn cameras, for equal depths
};

} // namespace engine
