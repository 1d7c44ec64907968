#pragma once
// TFormInputControls: the controls a dialog window made for one input (its
// control box, main control, second control and labels), which move the
// input's value into them and read it back, by field type. Also the
// hot-key text of hot-key inputs: the virtual key code and the modifier
// bits (8 Shift, 16 Alt, 32 Ctrl) in decimal, separated by a blank.

#include <QKeySequence>
#include <QString>

#include <cstdint>
#include <string>
#include <vector>

#include "helper_objects/form_window_link.h"

class QAbstractButton;
class QWidget;
class THelperObjectForm;

QKeySequence HotKeyFromText(const std::string& text);
std::string HotKeyToText(const QKeySequence& key);

// The component name of a frame: `prefix` and the bytes of its address in
// memory order as eight upper-case hexadecimal digits.
QString UniqueFrameName(const char* prefix, const void* frame);

class TFormInputControls : public TFormInputView {
 public:
  TFormInputControls(THelperObjectForm* window, int32_t fieldType)
      : Window(window), FieldType(fieldType) {}

  THelperObjectForm* Window;
  int32_t FieldType;
  QAbstractButton* CtrlBox = nullptr;
  QWidget* Main = nullptr;
  QWidget* Second = nullptr;
  std::vector<QWidget*> Labels;
  // The colour of a colour button (type 5) or of the edit's colour button
  // (type 26), as an RGB value with red in the low byte.
  uint32_t Color = 0;

  void ReadInto(TFormHelperControl& input) override;
  void PushFrom(TFormHelperControl& input, bool valueChanged, bool tableChanged) override;
  bool Owns(const void* control) const override;
  void Repaint() override;

  // The enabled state of the controls for an input's effective state.
  void ApplyEnabled(TFormHelperControl& input, bool effective);
};
