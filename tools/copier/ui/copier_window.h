#pragma once
// The copier's small window: its title names the build, its text is the
// start-up text followed by the status text, wrapped at the window's
// width. It opens minimised without taking the focus, so an update in
// progress does not pull the user away; closing it ends the copier's main
// loop (the deferred commands still run).
//
// CopierWindowFactory gives the program a window only where a display
// server answers; elsewhere (a service, a remote shell) the status goes to
// standard error. The information boxes go the same way.

#include <QWidget>

#include <memory>

#include "tools/copier/copier_program.h"

class QLabel;

namespace copier {

class TCopierWindow : public QWidget, public TCopierStatusView {
 public:
  TCopierWindow();

  void ShowText(const QString& title, const QString& text) override;
  bool HandleMessages() override;
  bool Closed() const { return closed_; }

  QLabel* Text = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool closed_ = false;
};

// The factory of the program's window: on the first call it checks the
// display and starts Qt's windowing (`argc` and `argv` must outlive the
// run); null when no display answers.
TCopierViewFactory CopierWindowFactory(int& argc, char** argv);

// The program's information box (the information icon, OK), where a
// display answers and its windows reach a user; elsewhere it declines and
// the text goes to standard error.
TCopierMessagePresenter CopierMessageBoxPresenter(int& argc, char** argv);
// Ends the windowing the factory or the box started; the program calls it
// before it returns from main (Qt's application must not outlive main).
void EndCopierWindowing();
// The box itself, modal until answered.
void ShowCopierInformationBox(const QString& caption, const QString& text);
// Whether the windows of the running application reach a user (not an
// offscreen or minimal platform).
bool ShowsWindowsToAUser();

}  // namespace copier
