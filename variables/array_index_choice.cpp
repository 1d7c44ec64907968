#include "variables/array_index_choice.h"

#include "foundation/monitor_placement.h"
#include "interface_texts/translated_texts.h"

namespace {

int32_t ClampArrayIndex(int32_t index) {
  return index < 0 ? 0 : index > TArrayIndexChoice::MaxIndex ? TArrayIndexChoice::MaxIndex : index;
}

}  // namespace

TArrayIndexChoice::TArrayIndexChoice(const std::string& baseName, bool isArray, int32_t first,
                                     int32_t second)
    : baseName_(baseName), isArray_(isArray), first_(ClampArrayIndex(first)),
      second_(ClampArrayIndex(second)) {}

void TArrayIndexChoice::SetFirst(int32_t index) { first_ = ClampArrayIndex(index); }
void TArrayIndexChoice::SetSecond(int32_t index) { second_ = ClampArrayIndex(index); }

std::string TArrayIndexChoice::ElementName() const {
  std::string name = baseName_ + "[" + std::to_string(first_);
  if (!isArray_) name += "," + std::to_string(second_);
  return name + "]";
}

std::string TArrayIndexChoice::Caption() const {
  if (isArray_) return TranslatedText("TArrayIndexForm", "Caption", 1, u"Элемент массива");
  return TranslatedText("TArrayIndexForm", "TArrayIndexForm_Matr", 1, u"Элемент матрицы");
}

std::string TArrayIndexChoice::IndexLabel() const {
  if (isArray_) return TranslatedText("TArrayIndexForm", "L_Index", 1, u"Индекс:");
  return TranslatedText("TArrayIndexForm", "L_Index_Matr", 1, u"Индексы:");
}

bool TArrayIndexChoice::PlaceUnderMouse(int32_t& left, int32_t& top, int32_t width,
                                        int32_t height, int32_t spinX, int32_t spinY,
                                        int32_t mouseX, int32_t mouseY,
                                        const std::vector<RECT>& workAreas) {
  left += mouseX - (left + spinX);
  top += mouseY - (top + spinY);
  return FitRectToAreas(left, top, width, height, mouseX, mouseY, workAreas);
}
