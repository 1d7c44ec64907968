#pragma once
// The service window: every running main program listens under a name made
// from the folder of its executable (ServiceWindowClassName), so that other
// programs of the installation, the uninstaller above all, find the running
// main programs of one installation and ask each of them to close. The
// request is message 1; every other message is answered 0 and does nothing.
//
// Each program listens on a socket of its own in the user's run-time
// folder, named after the class name and the process id; the programs of
// one installation are the sockets that share the class name's prefix.

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class TCopyDataEndpoint;

// The close request.
inline constexpr uint32_t kServiceCloseRequest = 1;
// The window's title on the original system, kept for logs.
inline constexpr char kServiceWindowTitle[] = "ZpxServiceWindow";

class TServiceCommandWindow {
 public:
  // `closeRequest` is the main window's close-request handling (it may
  // refuse to close).
  TServiceCommandWindow(const QString& executablePath, std::function<void()> closeRequest);
  ~TServiceCommandWindow();

  QString ClassName;
  bool Created = false;     // Create ran (whether or not the socket could be made)
  bool Registered = false;  // the socket listens

  // Starts listening; does nothing the second time.
  void Create();
  // The answer to a message of another program.
  int32_t HandleServiceCopyData(uint32_t dwData);

  // The socket of the program `pid` under `className`.
  static QString SocketPath(const QString& className, qint64 pid);
  // The sockets of the running main programs under `className`; sockets
  // left by programs that ended are removed.
  static QStringList FindServiceWindows(const QString& className);

 private:
  std::function<void()> closeRequest_;
  std::unique_ptr<TCopyDataEndpoint> endpoint_;
};
