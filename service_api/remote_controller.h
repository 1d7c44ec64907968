#pragma once
// What models see of a controlling application: whether one drives the
// program, its name, the texts it handed over by id, the calls models send
// it and the reply a model leaves for it. The network layer installs the
// hooks when remote control starts; without them there is no controller
// and calls are not sent.

#include <cstdint>
#include <string>

class TStringsWithIds;

class TRemoteControllerHooks {
 public:
  virtual ~TRemoteControllerHooks();
  // Remote control is on and either a session is active or a controlling
  // application with a window is attached.
  virtual bool HasController() { return false; }
  // The controlling application's name (UTF-8).
  virtual std::string ControllerName() { return std::string(); }
  // Hands a call of a block to the controlling application (a session
  // event, or the posted notice with the name and text in the shared
  // control block); false when it was not handed over. Any thread.
  virtual bool NotifyControllerCall(const std::string& blockName, uint32_t blockId,
                                    int32_t value, const std::string& text) {
    return false;
  }

  // --- Events of the program for the controlling application ---
  // Hands event `code` to the controlling application with `value` as the
  // message's value, then `data` (already framed; empty: none) on its event
  // channel. False when nothing was sent. Main thread.
  virtual bool PostControllerEvent(int32_t code, int32_t value, const std::string& data) {
    return false;
  }
  // A session records the event instead (`text`: the file name of events
  // 13 and 16, else empty).
  virtual void RecordSessionEvent(int32_t code, int32_t value, const std::string& text) {}
};

// The installed hooks; never null (defaults when none is installed).
TRemoteControllerHooks* RemoteControllerHooks();
// Installs `hooks` (not owned); null restores the defaults.
TRemoteControllerHooks* InstallRemoteControllerHooks(TRemoteControllerHooks* hooks);

// The reply a model left for the controlling application (UTF-8); each
// store replaces it. Safe from any thread.
void SetRemoteReplyText(const std::string& text);
std::string RemoteReplyText();

// The texts the controlling application handed over, by id. Filled by the
// remote control on the main thread.
TStringsWithIds& RemoteControlStrings();
