/* Declarations of the pass-through message catalogue in intl.c. The format_arg attributes
 * let the compiler check a translated format string as it checks the original. */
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
#define ORBANTA_INTL_FORMATO(AN) __attribute__((format_arg(AN)))
char* gettext(const char* AMensagem) ORBANTA_INTL_FORMATO(1);
char* dgettext(const char* ADominio, const char* AMensagem) ORBANTA_INTL_FORMATO(2);
char* dcgettext(const char* ADominio, const char* AMensagem, int ACategoria) ORBANTA_INTL_FORMATO(2);
char* ngettext(const char* AUm, const char* AVarios, unsigned long AN) ORBANTA_INTL_FORMATO(1) ORBANTA_INTL_FORMATO(2);
char* dngettext(const char* ADominio, const char* AUm, const char* AVarios, unsigned long AN) ORBANTA_INTL_FORMATO(2)
    ORBANTA_INTL_FORMATO(3);
char* dcngettext(const char* ADominio, const char* AUm, const char* AVarios, unsigned long AN, int ACategoria)
    ORBANTA_INTL_FORMATO(2) ORBANTA_INTL_FORMATO(3);
char* textdomain(const char* ADominio);
char* bindtextdomain(const char* ADominio, const char* APasta);
char* bind_textdomain_codeset(const char* ADominio, const char* ACodificacao);
#ifdef __cplusplus
}
#endif
#endif
