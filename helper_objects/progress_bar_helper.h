#pragma once
// TProgressBarHelper: a model's progress bar, a small borderless window
// with a caption line and a bar over the range 0..Max, shown and closed on
// command. The object keeps every setting; showing it again after a close
// builds a new window. All open progress windows of all objects are
// arranged together in centred columns (progress_window_columns.h).
//
// The window itself belongs to the widget library, which installs the
// functions that make and arrange windows; without them nothing is shown.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "helper_objects/helper_object.h"

// What the object sees of its open window.
class TProgressBarWindow {
 public:
  // Destroying the window takes it out of the arrangement (the others are
  // not moved).
  virtual ~TProgressBarWindow() = default;
  virtual void SetCaption(const std::string& caption) = 0;
  // The bar's range 0..max; the shown position stays within it.
  virtual void SetRange(int32_t max) = 0;
  virtual void SetPosition(int32_t position) = 0;
  virtual void ShowWindow() = 0;
};

struct TProgressBarWindowFunctions {
  // A new hidden window, or null when none can be made.
  std::function<std::unique_ptr<TProgressBarWindow>()> Create;
  // Places every open progress window.
  std::function<void()> ArrangeAll;
};
// Installs the window functions (empty functions remove them).
void SetProgressBarWindowFunctions(TProgressBarWindowFunctions functions);

class TProgressBarHelper : public THelperObject {
 public:
  // `caption` UTF-8 or null (empty).
  TProgressBarHelper(int32_t max, const char* caption);
  // An open window goes without the others being rearranged.
  ~TProgressBarHelper() override;
  // An open window goes on the main thread only: asked for elsewhere, the
  // deletion waits for the main thread.
  bool CanDeleteNow() override;

  int32_t TypeCode() const override { return hocProgressBar; }
  // 0 position 0 (result 0), 1 show (1 when a window exists afterwards, or
  // off the main thread when one will be made), 2 close (1 when no window
  // remains, or off the main thread).
  int32_t Command(int32_t command, intptr_t a, intptr_t b) override;
  // 0 Max, 1 position.
  int32_t GetInt(int32_t id, int32_t index) override;
  // 0 Max (the position stays as it is), 1 position, 2 adds to the
  // position; positions are kept within 0..Max.
  void SetInt(int32_t id, int32_t index, int32_t value) override;
  // 3 the caption (null: empty).
  void SetStr(int32_t id, int32_t index, const char* text) override;

  // Does nothing while message boxes are switched off. Off the main thread
  // both wait for the main thread.
  void Show();
  void Close();

  int32_t Max() const;
  int32_t Position() const;
  std::string Caption() const;
  bool HasWindow() const { return window_ != nullptr; }

 private:
  // The position, or the step from it, held within 0 and the maximum.
  void SetClampedPosition(int64_t position, bool byStep);
  // An open window takes the changed part (and those changed before while
  // the main thread had not come to them yet).
  enum : uint8_t { kCaptionPart = 1, kRangePart = 2, kPositionPart = 4 };
  void RefreshWindow();

  std::unique_ptr<TProgressBarWindow> window_;
  // What the model sets (on its thread) and the main thread's window shows:
  // handed over under the lock, never held while the window is called.
  mutable std::mutex fields_;
  int32_t max_;
  int32_t position_ = 0;
  std::string caption_;
  uint8_t changedParts_ = 0;
};
