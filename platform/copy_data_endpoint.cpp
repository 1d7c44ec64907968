#include "platform/copy_data_endpoint.h"

#include <QElapsedTimer>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QTimer>

#include <cstring>

#include <sys/stat.h>

#include "platform/native_file_names.h"
#include "platform/user_runtime_folder.h"
#include "platform/file_system.h"

namespace {

void AppendCopyDataWord(QByteArray& out, uint32_t value) {
  char bytes[4];
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<char>((value >> (8 * i)) & 0xFF);
  out.append(bytes, 4);
}

uint32_t CopyDataWordAt(const QByteArray& in, qsizetype at) {
  uint32_t value = 0;
  for (int i = 0; i < 4; ++i)
    value |= static_cast<uint32_t>(static_cast<uint8_t>(in.at(at + i))) << (8 * i);
  return value;
}

}  // namespace

class TCopyDataEndpoint::TImpl {
 public:
  QLocalServer Server;
  THandler Handler;
  QString Path;

  void Accept() {
    while (QLocalSocket* socket = Server.nextPendingConnection()) {
      socket->setParent(nullptr);
      auto buffer = std::make_shared<QByteArray>();
      auto done = std::make_shared<bool>(false);
      QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
      QObject::connect(socket, &QLocalSocket::readyRead, socket, [this, socket, buffer, done] {
        if (!socket->isOpen()) return;
        buffer->append(socket->readAll());
        if (*done) return;
        if (buffer->size() < 12) return;
        const uint32_t size = CopyDataWordAt(*buffer, 8);
        if (size > kMaxCopyDataSize) {
          *done = true;
          socket->abort();
          return;
        }
        if (buffer->size() < 12 + static_cast<qsizetype>(size)) return;
        *done = true;
        const uint32_t code = CopyDataWordAt(*buffer, 0);
        const uint32_t sender = CopyDataWordAt(*buffer, 4);
        const QByteArray data = buffer->mid(12, size);
        // The handler runs outside the socket's own signal, and may wait for
        // answers of its own: the socket may be gone when it returns.
        QPointer<QLocalSocket> guard(socket);
        QMetaObject::invokeMethod(
            &Server,
            [this, guard, code, sender, data] {
              const int32_t result = Handler ? Handler(code, sender, data) : 0;
              if (!guard) return;
              QByteArray answer;
              AppendCopyDataWord(answer, static_cast<uint32_t>(result));
              guard->write(answer);
              guard->flush();
              guard->disconnectFromServer();
            },
            Qt::QueuedConnection);
      });
    }
  }
};

TCopyDataEndpoint::TCopyDataEndpoint() : impl_(std::make_unique<TImpl>()) {
  QObject::connect(&impl_->Server, &QLocalServer::newConnection, &impl_->Server,
                   [this] { impl_->Accept(); });
}

TCopyDataEndpoint::~TCopyDataEndpoint() { Close(); }

bool TCopyDataEndpoint::Listen(const QString& socketPath, THandler handler) {
  Close();
  impl_->Handler = std::move(handler);
  // Inside this user's own run-time folder nobody else can reach the socket
  // while it is made: it is bound in place and then made owner-only.
  // Anywhere else the class library makes it owner-only before it appears,
  // in a temporary folder beside it (which costs that folder and, once per
  // process, the set-up of the random generator naming it).
  const QString folder = UserRuntimeFolder();
  const bool inOwnFolder = !folder.isEmpty() && socketPath.startsWith(folder) &&
                           socketPath.size() > folder.size() &&
                           socketPath.indexOf(u'/', folder.size()) < 0;
  impl_->Server.setSocketOptions(inOwnFolder ? QLocalServer::NoOptions
                                             : QLocalServer::UserAccessOption);
  // There it is made under a hidden name and takes its own once it listens:
  // a search for running programs that connected between the bind and the
  // listen was refused, took the socket for one an ended program left and
  // deleted it, and the program could never be reached again.
  const QString making =
      inOwnFolder ? folder + u'.' + socketPath.mid(folder.size()) + QStringLiteral(".new")
                  : socketPath;
  QLocalServer::removeServer(making);
  if (!impl_->Server.listen(making)) return false;
  if (inOwnFolder) {
    const QByteArray from = NativeFileName(making);
    if (::chmod(from.constData(), S_IRUSR | S_IWUSR) != 0 ||
        ::rename(from.constData(), NativeFileName(socketPath).constData()) != 0) {
      impl_->Server.close();
      RemoveFileEntry(making);
      return false;
    }
  }
  impl_->Path = socketPath;
  return true;
}

void TCopyDataEndpoint::Close() {
  if (!impl_->Server.isListening()) return;
  impl_->Server.close();
  RemoveFileEntry(impl_->Path);
  impl_->Path.clear();
}

bool TCopyDataEndpoint::Listening() const { return impl_->Server.isListening(); }

QString TCopyDataEndpoint::SocketPath() const { return impl_->Path; }

int32_t SendCopyData(const QString& socketPath, uint32_t code, uint32_t sender,
                     const QByteArray& data, int timeoutMs, bool* answered) {
  if (answered) *answered = false;
  if (socketPath.isEmpty() || static_cast<uint64_t>(data.size()) > kMaxCopyDataSize) return 0;
  QLocalSocket socket;
  QByteArray answer;
  bool broken = false;
  QObject::connect(&socket, &QLocalSocket::readyRead, [&] {
    if (socket.isOpen()) answer.append(socket.readAll());
  });
  QObject::connect(&socket, &QLocalSocket::disconnected, [&] {
    if (socket.bytesAvailable() > 0) answer.append(socket.readAll());
    broken = true;
  });
  QObject::connect(&socket, &QLocalSocket::errorOccurred, [&](QLocalSocket::LocalSocketError error) {
    if (error != QLocalSocket::PeerClosedError) broken = true;
  });
  socket.connectToServer(socketPath);
  if (socket.state() == QLocalSocket::UnconnectedState) return 0;
  QByteArray frame;
  AppendCopyDataWord(frame, code);
  AppendCopyDataWord(frame, sender);
  AppendCopyDataWord(frame, static_cast<uint32_t>(data.size()));
  frame.append(data);
  socket.write(frame);
  // The thread's events are handled while the answer is awaited, without an
  // event loop of its own: one that the application told to end (at the
  // program's end) would return at once.
  QTimer wake;
  wake.start(50);
  QElapsedTimer waited;
  waited.start();
  while (answer.size() < 4 && !broken && waited.elapsed() < timeoutMs)
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  socket.abort();
  if (answer.size() < 4) return 0;
  if (answered) *answered = true;
  return static_cast<int32_t>(CopyDataWordAt(answer, 0));
}

bool CopyDataEndpointAlive(const QString& socketPath) {
  QLocalSocket socket;
  socket.connectToServer(socketPath);
  bool alive = socket.state() == QLocalSocket::ConnectedState || socket.waitForConnected(1000);
  // A program whose thread is busy for a while takes no connections, and
  // once its queue of them is full a connection waits in vain: it runs all
  // the same. Only a socket nobody listens on, or none, marks an ended one.
  if (!alive)
    alive = socket.error() != QLocalSocket::ConnectionRefusedError &&
            socket.error() != QLocalSocket::ServerNotFoundError;
  socket.abort();
  return alive;
}
