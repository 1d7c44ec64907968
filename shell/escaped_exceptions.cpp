/*
 * Turns the kind of an escaped exception into one error box: the class library's kind announces
 * that the program will close, the other only that an exception occurred.
 */
#include "shell/escaped_exceptions.h"

#include "interface_texts/message_boxes.h"
#include "shell/program_globals.h"

void ShowEscapedExceptionBox(TEscapedException kind) {
  if (kind == TEscapedException::None || SilentMode) return;
  if (kind == TEscapedException::ClassLibrary)
    MessageBoxByKey("BadException1stLevel",
                    u"Из-за ошибки дальнейшее выполнение программы невозможно. Программа будет "
                    u"завершена.",
                    nullptr, 16);
  else
    MessageBoxByKey("BadException2ndLevel", u"В программе произошло исключение.", nullptr, 16);
}
