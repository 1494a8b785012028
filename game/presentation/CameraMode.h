#pragma once
// The gameplay camera's views: behind and above the car, high above the road, on the hood.
enum class CameraMode { TPS = 0, Top = 1, FPS = 2 };
