/*
 * Opens and closes one scheme file in turn, with single-shot timers instead of a loop, so that the
 * event loop runs between steps. Open and Close schedule each other until Open finds the cycles
 * used up.
 */
#include "shell/ui/open_close_soak.h"

#include <QApplication>
#include <QTimer>

#include "shell/ui/main_form.h"

namespace {

// Long enough for a test to read the memory figures between two steps.
constexpr int kSoakPauseMs = 700;

// Everything the step asked for shown: the windows have painted.
void SettleSoakStep() {
  // Handling events and painting can post further events, so one pass might leave some waiting.
  for (int i = 0; i < 3; ++i) {
    QApplication::processEvents();
    for (QWidget* widget : QApplication::topLevelWidgets())
      if (widget->isVisible()) widget->repaint();
  }
}

}  // namespace

TOpenCloseSoak::TOpenCloseSoak(TMainForm* mainWindow, const QString& fileName, int cycles,
                               std::FILE* out)
    : QObject(mainWindow), mainWindow_(mainWindow), fileName_(fileName), cycles_(cycles), out_(out) {}

void TOpenCloseSoak::Start(int delayMs) {
  QTimer::singleShot(delayMs, this, [this] { Open(); });
}

void TOpenCloseSoak::Open() {
  // Two cycles report opened 1, closed 1, opened 2, closed 2, done 2.
  if (cycle_ >= cycles_) {
    Report("done");
    return;
  }
  ++cycle_;
  // A failed load does not end the run: Close still follows and the cycle counts.
  const bool ok = mainWindow_->FileCommands().OpenSchemeFile(fileName_);
  SettleSoakStep();
  Report(ok ? "opened" : "failed to open");
  QTimer::singleShot(kSoakPauseMs, this, [this] { Close(); });
}

void TOpenCloseSoak::Close() {
  mainWindow_->FileCommands().NewScheme(true, 0);
  SettleSoakStep();
  Report("closed");
  QTimer::singleShot(kSoakPauseMs, this, [this] { Open(); });
}

void TOpenCloseSoak::Report(const char* what) {
  std::fprintf(out_, "soak: %s %d\n", what, cycle_);
  // Output to a pipe is buffered; without the flush a reader could get the line after the pause.
  std::fflush(out_);
}

void StartOpenCloseSoakIfAsked(TMainForm* mainWindow) {
  const QString file = qEnvironmentVariable("ZPX_OPEN_CLOSE_FILE");
  const int cycles = qEnvironmentVariableIntValue("ZPX_OPEN_CLOSE_CYCLES");
  // An unset or non-numeric cycle count reads as 0, so nothing starts.
  if (file.isEmpty() || cycles <= 0) return;
  (new TOpenCloseSoak(mainWindow, file, cycles, stdout))->Start(1000);
}
