/*
 * Turns program happenings into numbered events for a controlling application. The notify
 * functions pass through one dispatcher, except that a save request in session mode goes to the
 * hooks directly. Session mode takes precedence: the event is recorded and the per-event switches
 * are not consulted.
 */
#include "shell/remote_notices.h"

#include "remote/remote_values.h"
#include "service_api/remote_controller.h"
#include "shell/program_globals.h"
#include "shell/scheme_modes.h"

namespace {

void DispatchRemoteEvent(int32_t code, int32_t value, const std::string& text, bool withText) {
  TRemoteControllerHooks* hooks = RemoteControllerHooks();
  if (SessionMode) {
    hooks->RecordSessionEvent(code, value, text);
    return;
  }
  if (!IsRemoteEventEnabled(code)) return;
  // An event without text sends an empty string, not RemoteEventText(""), which would still carry
  // the four-byte count 0.
  hooks->PostControllerEvent(code, value, withText ? RemoteEventText(text) : std::string());
}

}  // namespace

std::string RemoteEventText(const std::string& text) { return RemoteTextBytes(text); }

void RemoteNotifyCalcStarted() { DispatchRemoteEvent(kRemoteEventRunStarted, 0, {}, false); }

void RemoteNotifyCalcStopped() {
  // While the program closes, only a session still gets the stop event.
  if (ProgramClosing && !SessionMode) return;
  DispatchRemoteEvent(kRemoteEventRunStopped, 0, {}, false);
}

void RemoteNotifyFileChanged(const std::string& fileName, int32_t kind) {
  DispatchRemoteEvent(kRemoteEventFileChanged, kind, fileName, true);
}

void RemoteNotifyEditMode() { DispatchRemoteEvent(kRemoteEventEditMode, 0, {}, false); }

void RemoteNotifyCalcMode() { DispatchRemoteEvent(kRemoteEventCalcMode, 0, {}, false); }

void RemoteNotifySaveRequest(bool saved, const std::string& fileName) {
  // A session hears the number 0 with the name; the controller gets the
  // name only with a save that happened.
  if (SessionMode) {
    RemoteControllerHooks()->RecordSessionEvent(kRemoteEventSaveRequest, 0, fileName);
    return;
  }
  // An unsaved request goes out as value 0 with no name, even if fileName was filled.
  DispatchRemoteEvent(kRemoteEventSaveRequest, saved ? 1 : 0, fileName, saved);
}

void RemoteNotifyLoadRequest() { DispatchRemoteEvent(kRemoteEventLoadRequest, 0, {}, false); }
