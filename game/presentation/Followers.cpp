/*
 * Copies a position from the target or a rotation from the main camera, and leaves the object
 * alone when that source is absent.
 */
#include "game/presentation/Followers.h"

#include "engine/render/Camera.h"

void FollowCamera::update() {
    if (auto* t = target.get()) transform().setPosition(t->position() - offset);
}

void BillBoard::update() {
    if (auto* cam = engine::Camera::main()) transform().setRotation(cam->transform().rotation());
}
