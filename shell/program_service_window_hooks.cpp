/*
 * Keeps block-order commands in a queue guarded by a mutex and answers the two geometry requests
 * at once, without queueing. Each queued command is followed by a posted call that empties the
 * whole queue on the application object's thread. When a direct call of RunQueuedServiceCommands
 * comes first, the posted one finds nothing left and returns.
 */
#include "shell/program_service_window_hooks.h"

#include <QCoreApplication>
#include <QMetaObject>

#include <deque>
#include <mutex>
#include <utility>

#include "pictures/block_simple_disp.h"
#include "pictures/picture_fit.h"

namespace {

struct TQueuedBlockOrder {
  int32_t Mode = 0;
  std::string BlockId;
  std::string OtherId;
};

std::mutex gQueuedMutex;
std::deque<TQueuedBlockOrder> gQueued;

}  // namespace

void RunQueuedServiceCommands() {
  while (true) {
    TQueuedBlockOrder command;
    {
      std::lock_guard<std::mutex> lock(gQueuedMutex);
      if (gQueued.empty()) return;
      // Taken out under the lock but run after its release, so that a command which queues another
      // does not lock the mutex twice. The new one is picked up by this same loop.
      command = std::move(gQueued.front());
      gQueued.pop_front();
    }
    RunBlockOrderCommand(command.Mode, command.BlockId, command.OtherId);
  }
}

void TProgramServiceWindowHooks::QueueMainCommand(int32_t code, int32_t number,
                                                  const std::string& text1,
                                                  const std::string& text2) {
  if (code != kMainCommandBlockOrder) return;
  {
    std::lock_guard<std::mutex> lock(gQueuedMutex);
    // Stored even without an application object; nothing is posted then, and the command waits for
    // the next RunQueuedServiceCommands.
    gQueued.push_back(TQueuedBlockOrder{number, text1, text2});
  }
  // Any thread may ask; the command runs on the main thread, never inside
  // the model's call.
  if (QCoreApplication* app = QCoreApplication::instance())
    QMetaObject::invokeMethod(app, [] { RunQueuedServiceCommands(); }, Qt::QueuedConnection);
}

void TProgramServiceWindowHooks::SetSimpleDispSize(TBlockSimpleDispParams* params, int32_t width,
                                                   int32_t height) {
  if (!params) return;
  params->Width = width;
  params->Height = height;
  params->LayoutZoom = -1.0;
}

bool TProgramServiceWindowHooks::FitPicture(TGraphContainer* picture, int32_t left, int32_t top,
                                            int32_t width, int32_t height, int32_t& x,
                                            int32_t& y) {
  return FitPictureIntoRect(picture, TERect(left, top, width, height), x, y);
}

TProgramServiceWindowHooks& ProgramServiceWindowHooks() {
  static TProgramServiceWindowHooks hooks;
  return hooks;
}
