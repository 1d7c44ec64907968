// A bare Qt program started the way the program starts, for the start-up
// figures to set beside it: the same splash picture in a splash window, then
// a main window of the same shape (a menu bar of six menus, a docked window
// list, two tool bars of theme icons, a tab bar of four pages of buttons),
// all made on the main thread in the plainest way, with no settings, no
// libraries and no warm-up, and the local socket that another copy of the
// program sends its messages to, as the program listens on one. It writes
// the program's own "start:" lines for its entry, the application object
// made, the splash shown, the main window built and the main window's first
// finished paint. With "/window" it shows only the main window with its menu
// bar's six captions: what any Qt program that shows one window costs.
#include <QApplication>
#include <QDockWidget>
#include <QEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QLocalServer>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <cstddef>
#include <cstdio>
#include <ctime>
#include <memory>

extern const unsigned char kSplashPicturePng[];
extern const std::size_t kSplashPicturePngSize;

namespace {

double ClockMs(clockid_t clock) {
  timespec now{};
  clock_gettime(clock, &now);
  return double(now.tv_sec) * 1e3 + double(now.tv_nsec) / 1e6;
}

double entryMs = 0;

void Mark(const char* phase) {
  const double now = ClockMs(CLOCK_MONOTONIC);
  std::fprintf(stderr, "start: %s %.1f cpu %.1f clock %.3f\n", phase, now - entryMs,
               ClockMs(CLOCK_PROCESS_CPUTIME_ID), now);
  std::fflush(stderr);
}

class TFirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      watched->removeEventFilter(this);
      QTimer::singleShot(0, [] { Mark("main window painted"); });
    }
    return false;
  }
};

constexpr const char* kMenus[] = {"&Файл", "&Система", "&Расчет", "С&ервис", "&Окна", "&?"};
constexpr const char* kIcons[] = {"document-new", "document-open", "document-save", "edit-undo",
                                  "edit-redo", "preferences-desktop-wallpaper",
                                  "accessories-text-editor", "accessories-calculator",
                                  "media-playback-start", "media-skip-forward",
                                  "media-playback-stop", "media-skip-backward"};
constexpr const char* kPages[] = {"ChainLink", "StartedParts", "Stovik", "Wv3"};

// The window list, the tool bars and the tab bar of pages of buttons.
void AddWindowParts(QMainWindow& window) {
  auto* windows = new QDockWidget(QStringLiteral("Открытые окна"));
  windows->setWidget(new QWidget);
  window.addDockWidget(Qt::TopDockWidgetArea, windows);
  auto* central = new QWidget;
  auto* layout = new QVBoxLayout(central);
  for (int bar = 0; bar < 2; ++bar) {
    auto* toolBar = new QToolBar;
    for (int i = 0; i < 6; ++i)
      toolBar->addAction(QIcon::fromTheme(QString::fromLatin1(kIcons[bar * 6 + i])),
                         QStringLiteral("Подсказка кнопки %1").arg(i + 1));
    layout->addWidget(toolBar);
  }
  auto* tabs = new QTabWidget;
  for (const char* name : kPages) {
    auto* page = new QWidget;
    auto* buttons = new QHBoxLayout(page);
    for (int i = 0; i < 8; ++i) {
      auto* button = new QToolButton;
      button->setIcon(QIcon::fromTheme(QString::fromLatin1(kIcons[i])));
      button->setToolTip(QStringLiteral("Блок %1").arg(i + 1));
      buttons->addWidget(button);
    }
    tabs->addTab(page, QString::fromLatin1(name));
  }
  layout->addWidget(tabs);
  window.setCentralWidget(central);
}

}  // namespace

int main(int argc, char** argv) {
  entryMs = ClockMs(CLOCK_MONOTONIC);
  Mark("entry");
  QApplication app(argc, argv);
  Mark("application made");
  QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
  const bool windowOnly = app.arguments().contains(QStringLiteral("/window"));

  std::unique_ptr<QWidget> splash;
  if (!windowOnly) {
    splash = std::make_unique<QWidget>(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    splash->setWindowRole(QStringLiteral("zpx-splash"));
    auto* splashLayout = new QVBoxLayout(splash.get());
    splashLayout->setContentsMargins(0, 0, 0, 0);
    auto* picture = new QLabel;
    picture->setPixmap(QPixmap::fromImage(
        QImage::fromData(kSplashPicturePng, static_cast<int>(kSplashPicturePngSize), "PNG")));
    splashLayout->addWidget(picture);
    splash->show();
    splash->repaint();
    Mark("splash shown");
  }

  QMainWindow window;
  window.setWindowTitle(QStringLiteral("ZPX (bare Qt start)"));
  // As many commands as the program's menus hold, some with keys.
  for (const char* caption : kMenus) {
    QMenu* menu = window.menuBar()->addMenu(QString::fromUtf8(caption));
    for (int i = 0; i < (windowOnly ? 0 : 13); ++i) {
      QAction* action = menu->addAction(QStringLiteral("Команда номер %1...").arg(i + 1));
      if (i % 4 == 0) action->setShortcut(QKeySequence(QStringLiteral("Ctrl+F%1").arg(i / 4 + 1)));
    }
  }
  if (!windowOnly) AddWindowParts(window);
  QLocalServer messages;
  if (!windowOnly) {
    messages.setSocketOptions(QLocalServer::UserAccessOption);
    messages.listen(QStringLiteral("zpx-bare-start-%1").arg(QCoreApplication::applicationPid()));
  }
  Mark("main window built");
  TFirstPaint firstPaint;
  window.installEventFilter(&firstPaint);
  window.resize(800, 260);
  window.show();
  return app.exec();
}
