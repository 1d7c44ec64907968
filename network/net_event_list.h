#pragma once
// The event list of a network tab: at most a fixed number of lines, the
// oldest dropped first; the newest line is the selected one. A view that
// shows the list is told of every change.

#include <cstdint>
#include <deque>
#include <functional>
#include <string>

class TNetEventList {
 public:
  explicit TNetEventList(int32_t maxLines = 50) : MaxLines(maxLines) {}
  void Add(const std::string& text) {
    while (!Lines.empty() && int32_t(Lines.size()) >= MaxLines) Lines.pop_front();
    Lines.push_back(text);
    if (Changed) Changed();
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
