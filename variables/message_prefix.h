#pragma once
// TMessagePrefix: the text that names the owner of a variable list in load
// messages ("%PREFIX"). Most lists load without a message, so the owner may
// hand over a maker instead of the text: it runs on the first use only.

#include <string>

class TMessagePrefix {
 public:
  using TMaker = std::string (*)(void* owner);

  // A text that exists already (kept by reference: it must outlive this).
  TMessagePrefix(const std::string& text) : text_(&text) {}  // NOLINT: implicit on purpose
  // A literal or other characters (copied).
  TMessagePrefix(const char* text) : made_(text ? text : ""), text_(&made_) {}  // NOLINT
  // Made by `maker(owner)` when first asked for.
  TMessagePrefix(TMaker maker, void* owner) : maker_(maker), owner_(owner) {}
  TMessagePrefix(const TMessagePrefix&) = delete;
  TMessagePrefix& operator=(const TMessagePrefix&) = delete;

  const std::string& Text() const {
    if (!text_) {
      made_ = maker_ ? maker_(owner_) : std::string();
      text_ = &made_;
    }
    return *text_;
  }
  const char* c_str() const { return Text().c_str(); }

 private:
  mutable std::string made_;
  mutable const std::string* text_ = nullptr;
  TMaker maker_ = nullptr;
  void* owner_ = nullptr;
};
