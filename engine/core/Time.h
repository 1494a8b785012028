#pragma once
// Frame time of the running world. During a physics step, time and deltaTime are those of the step.
namespace engine {

struct TimeState {
    double time = 0.0;      // game time at the start of this frame
    double fixedTime = 0.0; // game time of the current or last physics step
    float deltaTime = 0.f;  // game time of this frame (scaled)
    double unscaledTime = 0.0;
    float unscaledDeltaTime = 0.f;
    float smoothDeltaTime = 0.f;
    float fixedDeltaTime = 0.02f;
    float timeScale = 1.f;
    float maximumDeltaTime = 1.f / 3.f;
    long long frameCount = 0;
    long long fixedStepCount = 0;
    double levelLoadTime = 0.0; // game time when the last single load finished
    double realtimeSinceStartup = 0.0;
    bool inFixedStep = false;
};

class Time {
public:
    static float time();
    static float deltaTime();
    static float unscaledTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float fixedDeltaTime();
    // A physics step of no time would never end a frame: a value that is not above 0 is refused
    // with a log line and the step stays as it was.
    static void setFixedDeltaTime(float s);
    static float fixedTime();
    static float timeScale();
    static void setTimeScale(float s);
    static long long frameCount();
    static float timeSinceLevelLoad();
    static float realtimeSinceStartup();
};

} // namespace engine
