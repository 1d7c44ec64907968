/*
 * Shows the two questions under their message keys and reduces the returned button code to a bool
 * or an enum value.
 */
#include "pictures/simple_disp_questions.h"

#include "interface_texts/message_boxes.h"

bool AskTextBoxReplacesPicture() {
  // Any code other than 6 counts as a refusal.
  return MessageBoxByKey(
             "PictureToTextBox",
             u"Для данного блока была создана картинка. Задание прямоугольника с текстом в "
             u"качестве внешнего вида блока приведет к удалению этой картинки. Задать "
             u"прямоугольник с текстом?",
             nullptr, 0x34) == 6;
}

TTextBoxToPictureAnswer AskTextBoxToPicture() {
  const int answer = MessageBoxByKey(
      "TextBoxToPicture", u"Преобразовать прямоугольник с текстом в картинку?", nullptr, 0x23);
  if (answer == 2) return TTextBoxToPictureAnswer::Cancel;
  // Whatever is neither 2 nor 6 ends up as No.
  return answer == 6 ? TTextBoxToPictureAnswer::Yes : TTextBoxToPictureAnswer::No;
}
