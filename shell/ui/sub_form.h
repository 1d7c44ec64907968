#pragma once
// TSubForm, the base of the windows registered with the main window that
// take part in window configurations and in the registered-windows part of
// scheme files (subsystem windows and library windows). It names its kind,
// its configuration key and its own data; it registers itself when it is
// ready, reports when it becomes active and leaves the list when it goes.

#include <QString>
#include <QWidget>

#include <cstdint>
#include <string>

#include "shell/win_reg_list.h"

class TMacroBlock;

class TSubForm : public QWidget, public TRegWindowForm {
 public:
  explicit TSubForm(QWidget* owner = nullptr);
  ~TSubForm() override;

  // 0 after construction; derived windows set 1 (subsystem window) or 2
  // (library window).
  int32_t Kind = 0;

  int32_t WindowKind() const override { return Kind; }
  // The form's object name.
  std::string GetConfigKey() const override;
  // Extra keyword text stored with the window in configurations.
  virtual std::string GetConfigExtra() const { return std::string(); }

  // The window's entry in the main window's list: false when there is no
  // main window or the window is listed already.
  bool RegisterSubWindow(TMacroBlock* subsystem, const QString& caption, int32_t iconKind = 0);
  void UnregisterSubWindow();
  void SubWindowActivated();
  uintptr_t Handle() const { return reinterpret_cast<uintptr_t>(static_cast<const QWidget*>(this)); }

 protected:
  void changeEvent(QEvent* event) override;
};
