#pragma once
// The event list of a network tab: at most a fixed number of lines, the
// oldest dropped first; the newest line is the selected one. A view that
// shows the list is told of every change.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <string>

class TNetEventList {
 public:
  explicit TNetEventList(int32_t maxLines = 50) : MaxLines(maxLines) {}
  void Add(const std::string& text) {
    while (!Lines.empty() && int32_t(Lines.size()) >= MaxLines) Lines.pop_front();
    Lines.push_back(text);
    if (EchoWanted()) std::fprintf(stderr, "ZPX: network event: %s\n", text.c_str());
    if (Changed) Changed();
  }
  // With ZPX_NET_EVENTS=1 in the environment every line also goes to
  // standard error, for a run watched from outside (no window shows it).
  static bool EchoWanted() {
    static const bool wanted = [] {
      const char* value = std::getenv("ZPX_NET_EVENTS");
      return value && *value && *value != '0';
    }();
    return wanted;
  }
  const std::deque<std::string>& Items() const { return Lines; }
  // Whether some line holds `text`.
  bool Holds(const std::string& text) const {
    for (const std::string& line : Lines)
      if (line.find(text) != std::string::npos) return true;
    return false;
  }
  const int32_t MaxLines;
  std::function<void()> Changed;

 private:
  std::deque<std::string> Lines;
};
