/* The message-catalogue calls GLib makes, answered with the untranslated text: the engine
 * shows none of GLib's messages, so carrying gettext's whole runtime into it buys nothing. */
#include <stddef.h>

char* gettext(const char* AMensagem) { return (char*)AMensagem; }
char* dgettext(const char* ADominio, const char* AMensagem) {
  (void)ADominio;
  return (char*)AMensagem;
}
char* dcgettext(const char* ADominio, const char* AMensagem, int ACategoria) {
  (void)ADominio, (void)ACategoria;
  return (char*)AMensagem;
}
char* ngettext(const char* AUm, const char* AVarios, unsigned long AN) { return (char*)(AN == 1 ? AUm : AVarios); }
char* dngettext(const char* ADominio, const char* AUm, const char* AVarios, unsigned long AN) {
  (void)ADominio;
  return (char*)(AN == 1 ? AUm : AVarios);
}
char* dcngettext(const char* ADominio, const char* AUm, const char* AVarios, unsigned long AN, int ACategoria) {
  (void)ADominio, (void)ACategoria;
  return (char*)(AN == 1 ? AUm : AVarios);
}
char* textdomain(const char* ADominio) { return (char*)(ADominio ? ADominio : "messages"); }
char* bindtextdomain(const char* ADominio, const char* APasta) {
  (void)ADominio;
  return (char*)APasta;
}
char* bind_textdomain_codeset(const char* ADominio, const char* ACodificacao) {
  (void)ADominio;
  return (char*)ACodificacao;
}
