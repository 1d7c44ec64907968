#pragma once
// TEndBlockName: the name of the block a connection end refers to, UTF-8,
// shared with the block's own name. It reads like the shared text anywhere;
// only its end writes it (TConnBlockEndPoint::SetBlockName), so that the
// end's connection hears of every new name.

#include <string>
#include <string_view>

#include "foundation/shared_utf8.h"

class TEndBlockName {
 public:
  TEndBlockName(const TEndBlockName&) = delete;
  TEndBlockName& operator=(const TEndBlockName&) = delete;

  const std::string& Get() const { return value_.Get(); }
  operator const std::string&() const { return value_.Get(); }
  operator const TSharedUtf8&() const { return value_; }
  const char* c_str() const { return value_.c_str(); }
  bool empty() const { return value_.empty(); }
  size_t size() const { return value_.size(); }

  friend bool operator==(const TEndBlockName& a, const std::string& b) { return a.Get() == b; }
  friend bool operator==(const TEndBlockName& a, const char* b) { return a.Get() == b; }
  friend bool operator==(const TEndBlockName& a, std::string_view b) { return a.Get() == b; }
  friend bool operator==(const TEndBlockName& a, const TSharedUtf8& b) { return a.Get() == b.Get(); }
  friend bool operator==(const TEndBlockName& a, const TEndBlockName& b) {
    return a.Get() == b.Get();
  }
  friend std::string operator+(const TEndBlockName& a, const std::string& b) { return a.Get() + b; }
  friend std::string operator+(const std::string& a, const TEndBlockName& b) { return a + b.Get(); }
  friend std::string operator+(const TEndBlockName& a, const char* b) { return a.Get() + b; }
  friend std::string operator+(const char* a, const TEndBlockName& b) { return a + b.Get(); }

 private:
  friend class TConnBlockEndPoint;
  TEndBlockName() = default;
  explicit TEndBlockName(const std::string& name) : value_(name) {}
  TSharedUtf8 value_;
};
