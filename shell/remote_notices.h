#pragma once
// The program's events for a controlling application: the run started or
// stopped, a scheme was created or loaded, the mode changed, the user asked
// to save or load while the controller decides about that. A session
// records each event; otherwise an event goes out only while the
// controller is attached and has switched that event on. The events travel
// through the remote-controller hooks the network layer installs.

#include <cstdint>
#include <string>

// Event codes as the controlling application receives them (10, 11, 14
// and 15 are those of the modes).
inline constexpr int32_t kRemoteEventControllerCall = 12;
inline constexpr int32_t kRemoteEventFileChanged = 13;
inline constexpr int32_t kRemoteEventSaveRequest = 16;
inline constexpr int32_t kRemoteEventLoadRequest = 17;

// The kinds of event 13.
inline constexpr int32_t kFileChangedNew = 0;
inline constexpr int32_t kFileChangedTemplate = 1;
inline constexpr int32_t kFileChangedLoad = 2;

void RemoteNotifyCalcStarted();
// Not once the program has begun to close.
void RemoteNotifyCalcStopped();
void RemoteNotifyFileChanged(const std::string& fileName, int32_t kind);
void RemoteNotifyEditMode();
void RemoteNotifyCalcMode();
// `saved` false: the user asked to save and the controller decides; true:
// the scheme was written under `fileName`.
void RemoteNotifySaveRequest(bool saved, const std::string& fileName);
void RemoteNotifyLoadRequest();

// A text on the event channel: its byte count (int32, little-endian), then
// its UTF-8 bytes; the empty text is the count 0 alone.
std::string RemoteEventText(const std::string& text);
