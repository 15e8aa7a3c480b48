// A stand-in for the engine library in the start-up's tests on Windows: small, and it says
// which library it is when asked.
__declspec(dllexport) int orbanta_partida_teste(void) { return 4242; }
