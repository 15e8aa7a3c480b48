/* A Windows program that waits a minute and ends: what the process tests open, terminate
   and wait for. */
#include <windows.h>

int main(void) {
  Sleep(60000);
  return 0;
}
