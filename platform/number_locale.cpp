/*
 * Sets only the numeric locale category, process-wide, to the C form.
 */
#include "platform/number_locale.h"

#include <clocale>

void KeepCNumberLocale() { std::setlocale(LC_NUMERIC, "C"); }
