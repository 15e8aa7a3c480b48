/* A family program for the tests of closing and reopening: it does nothing but stay
   alive until it is killed. The GUI build shows a small window; when no window can be
   created (no display) it waits all the same, so the tests do not depend on one.
   Two GUI variants answer a close request: one notes it in a file beside the executable
   ("<program>.exe.fechou") before it exits, the other ignores it. */
#include <windows.h>

#ifdef PROGRAMA_JANELA
#ifdef PROGRAMA_ANOTA_FECHAR
static void AnotarFechamento(void) {
  WCHAR caminho[MAX_PATH + 16];
  DWORD n = GetModuleFileNameW(NULL, caminho, MAX_PATH);
  if (n == 0 || n >= MAX_PATH) return;
  lstrcatW(caminho, L".fechou");
  HANDLE f = CreateFileW(caminho, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
  if (f == INVALID_HANDLE_VALUE) return;
  DWORD escritos;
  WriteFile(f, "fechou\r\n", 8, &escritos, NULL);
  CloseHandle(f);
}
#endif

static LRESULT CALLBACK ProcJanela(HWND janela, UINT msg, WPARAM w, LPARAM l) {
#ifdef PROGRAMA_ANOTA_FECHAR
  if (msg == WM_CLOSE) AnotarFechamento();
#endif
#ifdef PROGRAMA_IGNORA_FECHAR
  if (msg == WM_CLOSE) return 0;
#endif
  if (msg == WM_DESTROY) {
    PostQuitMessage(0);
    return 0;
  }
  return DefWindowProcW(janela, msg, w, l);
}

int WINAPI wWinMain(HINSTANCE inst, HINSTANCE anterior, PWSTR linha, int mostrar) {
  WNDCLASSW classe = {0};
  classe.lpfnWndProc = ProcJanela;
  classe.hInstance = inst;
  classe.lpszClassName = L"ProgramaDaFamilia";
  HWND janela = NULL;
  if (RegisterClassW(&classe))
    janela = CreateWindowW(L"ProgramaDaFamilia", L"" PROGRAMA_TITULO, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                           320, 200, NULL, NULL, inst, NULL);
  if (!janela) {
    Sleep(INFINITE);
    return 0;
  }
  ShowWindow(janela, mostrar);
  MSG msg;
  while (GetMessageW(&msg, NULL, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return 0;
}
#else
int main(void) {
  Sleep(INFINITE);
  return 0;
}
#endif
