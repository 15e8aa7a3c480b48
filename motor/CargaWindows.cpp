// What the engine library does when Windows loads it.
#include <windows.h>

// Cairo keeps its locks (font maps, caches) as critical sections, which must be initialised
// before first use. Its own DLL does that when it is loaded; linked statically into ours, that
// duty is ours, before any thread can reach Cairo: a lock used uninitialised blocks forever on
// first contention, or on the first lock at all.
extern "C" void _cairo_mutex_initialize(void);

extern "C" BOOL WINAPI DllMain(HINSTANCE, DWORD AMotivo, LPVOID) {
  if (AMotivo == DLL_PROCESS_ATTACH) _cairo_mutex_initialize();
  return TRUE;
}
