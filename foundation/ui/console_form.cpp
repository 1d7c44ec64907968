#include "foundation/ui/console_form.h"

#include <QCloseEvent>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QMetaObject>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

#include <unistd.h>

#include <cstdio>
#include <mutex>
#include <string>

#include "foundation/utf_codec.h"
#include "platform/show_window_codes.h"
#include "platform/std_output_pipe.h"
#include "platform/ui/form_conventions.h"

namespace {

// Output kept while the window has not taken it yet; older output beyond it
// is dropped so that a busy writer never waits for the window.
constexpr size_t kConsolePendingLimit = size_t(1) << 20;
constexpr int kConsoleLineLimit = 10000;

// The length of the longest prefix of `bytes` that does not end inside a
// UTF-8 sequence.
size_t CompleteConsoleUtf8Prefix(const std::string& bytes) {
  const size_t n = bytes.size();
  size_t lead = n;
  for (size_t back = 0; back < 4 && lead > 0; ++back) {
    const unsigned char c = static_cast<unsigned char>(bytes[lead - 1]);
    if ((c & 0xC0) != 0x80) {  // a lead byte or ASCII
      --lead;
      const size_t need = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : 4;
      return n - lead >= need ? n : lead;
    }
    --lead;
  }
  return n;
}

// False without a screen: no GUI application, or one on a platform that
// draws nowhere (a run without windows).
bool ConsoleHasScreen() {
  if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance())) return false;
  const QString platform = QGuiApplication::platformName();
  return platform != QLatin1String("offscreen") && platform != QLatin1String("minimal");
}

void ApplyConsoleShowCommand(QWidget* window, int32_t command) {
  switch (command) {
    case SW_HIDE:
      window->hide();
      break;
    case SW_SHOWMINIMIZED:
    case SW_MINIMIZE:
    case SW_SHOWMINNOACTIVE:
      window->showMinimized();
      break;
    case SW_SHOWMAXIMIZED:
      window->showMaximized();
      break;
    case SW_SHOWNOACTIVATE:
    case SW_SHOWNA:
      window->setAttribute(Qt::WA_ShowWithoutActivating, true);
      window->show();
      window->setAttribute(Qt::WA_ShowWithoutActivating, false);
      break;
    case SW_SHOWNORMAL:
    case SW_RESTORE:
      window->showNormal();
      break;
    default:
      window->show();
      break;
  }
}

}  // namespace

TConsoleForm::TConsoleForm(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("TConsoleForm"));
  ConsoleText = Named(new QPlainTextEdit(this), "ConsoleText");
  ConsoleText->setReadOnly(true);
  ConsoleText->setMaximumBlockCount(kConsoleLineLimit);
  ConsoleText->setLineWrapMode(QPlainTextEdit::NoWrap);
  ConsoleText->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(ConsoleText);
  resize(720, 400);
  FlushTimer = Named(new QTimer(this), "FlushTimer");
  FlushTimer->setInterval(200);
  connect(FlushTimer, &QTimer::timeout, this, [] {
    std::fflush(stdout);
    std::fflush(stderr);
  });
}

void TConsoleForm::AppendOutput(const QString& text) {
  if (text.isEmpty()) return;
  QScrollBar* bar = ConsoleText->verticalScrollBar();
  const bool atEnd = bar->value() == bar->maximum();
  QTextCursor cursor(ConsoleText->document());
  cursor.movePosition(QTextCursor::End);
  cursor.insertText(text);
  if (atEnd) bar->setValue(bar->maximum());
}

void TConsoleForm::closeEvent(QCloseEvent* event) {
  // The console belongs to whoever opened it: the window only goes away.
  event->ignore();
  hide();
}

struct TConsoleFormBackend::TImpl {
  TConsoleMode mode;
  bool allocated = false;
  QPointer<TConsoleForm> form;
  TStdOutputPipe pipe;
  std::mutex pendingLock;
  std::string pending;
  bool deliveryPosted = false;
};

TConsoleFormBackend::TConsoleFormBackend(TConsoleMode mode)
    : impl_(std::make_unique<TImpl>()) {
  impl_->mode = mode;
}

TConsoleFormBackend::~TConsoleFormBackend() { FreeConsole(); }

TConsoleForm* TConsoleFormBackend::Form() const { return impl_->form.data(); }

void TConsoleFormBackend::AllocateConsole() {
  TImpl& d = *impl_;
  if (d.allocated) return;
  d.allocated = true;
  // Automatically the console is the terminal the program writes to, and
  // also wherever its output goes when there is no screen to show a window
  // on: a window nobody sees would swallow it.
  const bool terminal =
      d.mode == TConsoleMode::Terminal ||
      (d.mode == TConsoleMode::Auto && (::isatty(STDOUT_FILENO) == 1 || !ConsoleHasScreen()));
  if (terminal) return;
  d.form = new TConsoleForm();
  d.form->setAttribute(Qt::WA_DeleteOnClose, false);
  TImpl* shared = &d;
  TConsoleForm* form = d.form;
  const bool piped = d.pipe.Start([this, shared, form](const char* data, size_t size) {
    bool post = false;
    {
      std::lock_guard<std::mutex> guard(shared->pendingLock);
      shared->pending.append(data, size);
      if (shared->pending.size() > kConsolePendingLimit)
        shared->pending.erase(0, shared->pending.size() - kConsolePendingLimit);
      post = !shared->deliveryPosted;
      shared->deliveryPosted = true;
    }
    // Queued to the window's thread; dropped if the window is gone.
    if (post)
      QMetaObject::invokeMethod(form, [this] { DeliverPendingOutput(); }, Qt::QueuedConnection);
  });
  if (piped) d.form->FlushTimer->start();
  d.form->show();
}

void TConsoleFormBackend::DeliverPendingOutput() {
  TImpl& d = *impl_;
  std::string bytes;
  {
    std::lock_guard<std::mutex> guard(d.pendingLock);
    const size_t complete = CompleteConsoleUtf8Prefix(d.pending);
    bytes.assign(d.pending, 0, complete);
    d.pending.erase(0, complete);
    d.deliveryPosted = false;
  }
  if (!d.form || bytes.empty()) return;
  QString text = Utf8ToUStr(bytes);
  text.remove(QLatin1Char('\r'));
  d.form->AppendOutput(text);
}

void TConsoleFormBackend::FreeConsole() {
  TImpl& d = *impl_;
  d.pipe.Stop();
  DeliverPendingOutput();
  delete d.form.data();
  {
    std::lock_guard<std::mutex> guard(d.pendingLock);
    d.pending.clear();
    d.deliveryPosted = false;
  }
  d.allocated = false;
}

void TConsoleFormBackend::SetConsoleTitle(const QString& title) {
  if (impl_->form) impl_->form->setWindowTitle(title);
}

TConsoleHandle TConsoleFormBackend::FindWindowByTitle(const QString& title) {
  TConsoleForm* form = impl_->form.data();
  return form && form->windowTitle() == title ? static_cast<TConsoleHandle>(form) : nullptr;
}

void TConsoleFormBackend::ShowConsoleWindow(TConsoleHandle window, int32_t showCommand) {
  TConsoleForm* form = impl_->form.data();
  if (form && window == static_cast<TConsoleHandle>(form))
    ApplyConsoleShowCommand(form, showCommand);
}

TConsoleBackend* InstallConsoleFormBackend(TConsoleMode mode) {
  static TConsoleFormBackend* backend = nullptr;
  if (!backend) backend = new TConsoleFormBackend(mode);
  return InstallConsoleBackend(backend);
}
