#include "tools/copier/ui/copier_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QLabel>
#include <QLibraryInfo>
#include <QVBoxLayout>

#include "platform/display_server.h"
#include "platform/message_box_flags.h"
#include "platform/number_locale.h"
#include "platform/ui/flag_message_box.h"
#include "tools/copier/copier_paths.h"

namespace copier {

TCopierWindow::TCopierWindow() {
  setObjectName(QStringLiteral("CopierWindow"));
  setAttribute(Qt::WA_ShowWithoutActivating);
  // A system menu, a sizeable frame and a minimise button; no maximise.
  setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                 Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
  Text = new QLabel(this);
  Text->setObjectName(QStringLiteral("Text"));
  Text->setWordWrap(true);
  Text->setTextFormat(Qt::PlainText);
  Text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Text, 1);
}

void TCopierWindow::ShowText(const QString& title, const QString& text) {
  setWindowTitle(title);
  Text->setText(text);
  if (!closed_ && !isVisible()) showMinimized();
}

bool TCopierWindow::HandleMessages() {
  QCoreApplication::sendPostedEvents();
  QCoreApplication::processEvents();
  return !closed_;
}

void TCopierWindow::closeEvent(QCloseEvent* event) {
  closed_ = true;
  QWidget::closeEvent(event);
}

namespace {

// Qt's platform for the display that answered; empty when Qt has none for
// it (Wayland without its plugin).
QByteArray QtPlatformFor(TDisplayServer server) {
  if (server == TDisplayServer::X11) return "xcb";
  if (server != TDisplayServer::Wayland) return {};
  const QDir plugins(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
  return plugins.entryList({QStringLiteral("*qwayland*")}, QDir::Files).isEmpty() ? QByteArray()
                                                                                   : "wayland";
}

std::unique_ptr<QApplication>& StartedApplication() {
  static std::unique_ptr<QApplication> application;
  return application;
}

// Qt's windowing on the display that answered, started once; false where
// there is none (or the copier already runs without widgets).
bool StartWidgetApplication(int& argc, char** argv) {
  if (!QApplication::instance()) {
    const QByteArray platform = QtPlatformFor(ReachableDisplayServer(TDisplayEnvironment::Current()));
    if (platform.isEmpty()) return false;
    // A platform the user chose stays; Qt's own default may not be the
    // display that answered.
    TDynString chosen;
    GetEnvVar(chosen, "QT_QPA_PLATFORM");
    if (chosen.IsEmpty()) qputenv("QT_QPA_PLATFORM", platform);
    StartedApplication() = std::make_unique<QApplication>(argc, argv);
    KeepCNumberLocale();
  }
  return qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace

TCopierViewFactory CopierWindowFactory(int& argc, char** argv) {
  return [&argc, argv]() -> std::unique_ptr<TCopierStatusView> {
    if (!StartWidgetApplication(argc, argv)) return nullptr;
    return std::make_unique<TCopierWindow>();
  };
}

bool ShowsWindowsToAUser() {
  const QString platform = QGuiApplication::platformName();
  return platform != QStringLiteral("offscreen") && platform != QStringLiteral("minimal");
}

TCopierMessagePresenter CopierMessageBoxPresenter(int& argc, char** argv) {
  return [&argc, argv](const QString& caption, const QString& text) {
    // A box nobody can see could never be answered: the copier would wait
    // for it for ever.
    if (!StartWidgetApplication(argc, argv) || !ShowsWindowsToAUser()) return false;
    ShowCopierInformationBox(caption, text);
    return true;
  };
}

void EndCopierWindowing() { StartedApplication().reset(); }

void ShowCopierInformationBox(const QString& caption, const QString& text) {
  TFlagMessageBox box(text, caption, kMbIconInformation);
  box.ExecCode();
}

}  // namespace copier
