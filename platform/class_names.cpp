/*
 * Takes the run-time type name of an object, demangles it and strips template arguments and
 * scopes, so that the bare class name remains.
 */
#include "platform/class_names.h"

#include <QObject>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace {

// "ns::Outer<int>::TForm" -> "TForm"; "(anonymous namespace)::TForm" -> "TForm".
std::string LastComponent(const std::string& name) {
  std::string s = name;
  if (!s.empty() && s.back() == '>') {
    int depth = 0;
    for (size_t i = s.size(); i-- > 0;) {
      if (s[i] == '>') ++depth;
      else if (s[i] == '<' && --depth == 0) {
        s.erase(i);
        break;
      }
    }
  }
  // Read from the end, a "::" counts only outside brackets, so one inside template arguments does
  // not split the name.
  int depth = 0;
  for (size_t i = s.size(); i-- > 0;) {
    const char c = s[i];
    if (c == '>' || c == ')') ++depth;
    else if (c == '<' || c == '(') --depth;
    else if (c == ':' && depth == 0 && i > 0 && s[i - 1] == ':') return s.substr(i + 1);
  }
  return s;
}

}  // namespace

std::string ClassNameOf(const QObject* object) {
  if (!object) return {};
  // The null test must come first: typeid of a dereferenced null pointer throws.
  const char* mangled = typeid(*object).name();
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  return LastComponent(status == 0 && demangled ? demangled.get() : mangled);
}
