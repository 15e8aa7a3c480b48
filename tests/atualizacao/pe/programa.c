/* A family program reduced to nothing: only its version resource matters to the tests. */
int main(void) { return 0; }
