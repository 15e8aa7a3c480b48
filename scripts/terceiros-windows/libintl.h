/* Declarations of the pass-through message catalogue in intl.c. */
#ifndef ORBANTA_LIBINTL_H
#define ORBANTA_LIBINTL_H
#include <locale.h>
/* The C runtime of Windows has no message category; GLib names it, with gettext's number. */
#ifndef LC_MESSAGES
#define LC_MESSAGES 1729
#endif
#ifdef __cplusplus
extern "C" {
#endif
char* gettext(const char* AMensagem);
char* dgettext(const char* ADominio, const char* AMensagem);
char* dcgettext(const char* ADominio, const char* AMensagem, int ACategoria);
char* ngettext(const char* AUm, const char* AVarios, unsigned long AN);
char* dngettext(const char* ADominio, const char* AUm, const char* AVarios, unsigned long AN);
char* dcngettext(const char* ADominio, const char* AUm, const char* AVarios, unsigned long AN, int ACategoria);
char* textdomain(const char* ADominio);
char* bindtextdomain(const char* ADominio, const char* APasta);
char* bind_textdomain_codeset(const char* ADominio, const char* ACodificacao);
#ifdef __cplusplus
}
#endif
#endif
