#pragma once
// What a dialog description sees of its open window: the window's controls
// of one input (read into the input, pushed from it) and the window as a
// whole. The window library installs the factory that builds a window for
// a description; without one a description shows nothing.

#include <cstdint>
#include <functional>
#include <memory>

#include "model_api/zpx_form_records.h"

class TFormHelper;
class TFormHelperControl;

// The controls the window made for one input.
class TFormInputView {
 public:
  virtual ~TFormInputView() = default;
  // Takes the controls' state into the input.
  virtual void ReadInto(TFormHelperControl& input) = 0;
  // Shows the input's state in the controls.
  virtual void PushFrom(TFormHelperControl& input, bool valueChanged, bool tableChanged) = 0;
  // Whether `control` is one of these controls.
  virtual bool Owns(const void* control) const = 0;
  virtual void Repaint() {}
};

// Modal results of a run.
enum : int32_t { fmrNone = 0, fmrOK = 1, fmrCancel = 2, fmrReopen = 6 };

class TFormWindow {
 public:
  virtual ~TFormWindow() = default;
  // Whether any input got controls while the window was built.
  virtual bool HasInputs() const = 0;
  // Shows the window modally; gives the modal result.
  virtual int32_t RunModal() = 0;
  virtual void SetModalResult(int32_t result) = 0;
  // The change notice for no particular input (before the first showing).
  virtual void NotifyChanged() = 0;
  // The run ended to reopen: event 4 now, event 5 at the next activation.
  virtual void NotifyHidden() = 0;
  virtual void MarkReopened() = 0;
  virtual void UpdateMainButtons() = 0;
  virtual void RepaintDrawnInputs() = 0;
  virtual void SetTabShown(int32_t tabId, bool shown) = 0;
  virtual void ActivateTabSheet(int32_t tabId) = 0;
};

using TFormWindowFactory = std::function<std::unique_ptr<TFormWindow>(
    TFormHelper& form, ZPX_FORMCHECKFUNC check, ZPX_FORMSERVFUNC service)>;

// Installs the window builder (an empty function removes it).
void SetFormWindowFactory(TFormWindowFactory factory);
const TFormWindowFactory& FormWindowFactory();
