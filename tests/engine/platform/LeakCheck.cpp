// Mesa's software rasteriser and SDL's EGL loader leave a few allocations behind at exit from
// libraries they unload, so their stacks cannot be matched by a suppression. This program's leak
// report would only ever show theirs; ASan's memory error checks stay on.
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }
