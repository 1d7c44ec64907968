#pragma once
// TArrayIndexChoice: the element index dialog's logic without widgets: the
// element name built from the base name and one or two indices, and where
// the dialog goes when it opens under the mouse pointer.

#include <cstdint>
#include <string>
#include <vector>

#include "platform/win_rect.h"

class TArrayIndexChoice {
 public:
  static constexpr int32_t MaxIndex = 32767;

  TArrayIndexChoice(const std::string& baseName, bool isArray, int32_t first, int32_t second);

  // Indices outside 0..MaxIndex are clamped, as the spinners do.
  void SetFirst(int32_t index);
  void SetSecond(int32_t index);
  int32_t First() const { return first_; }
  int32_t Second() const { return second_; }
  bool IsArray() const { return isArray_; }

  // "name[3]" for an array, "name[3,4]" for a matrix, without blanks.
  std::string ElementName() const;
  // The caption and index label texts, and the help topic.
  std::string Caption() const;
  std::string IndexLabel() const;
  const char* HelpTopic() const { return isArray_ ? "m_GetArrayIndex" : "m_GetMatrIndex"; }

  // The dialog's new top-left corner: moved so that the first spinner's
  // centre (`spinX`, `spinY`, relative to the dialog) lies under the mouse,
  // then kept inside the work area of the monitor holding the mouse. False
  // (left and top only moved) when no work area holds the mouse.
  static bool PlaceUnderMouse(int32_t& left, int32_t& top, int32_t width, int32_t height,
                              int32_t spinX, int32_t spinY, int32_t mouseX, int32_t mouseY,
                              const std::vector<RECT>& workAreas);

 private:
  std::string baseName_;
  bool isArray_;
  int32_t first_ = 0;
  int32_t second_ = 0;
};
