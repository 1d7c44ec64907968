#pragma once
// The two last-resort handlers around the program's run: an exception that
// escapes the run ends it with one of two boxes (none in silent mode), and
// the end routine still runs.

#include <exception>

enum class TEscapedException { None, ClassLibrary, Other };

// Runs `work`; what escapes it is classified (std::exception is the class
// library's kind, anything else the other kind) and not passed on. A
// template: the application's event dispatch runs through it.
template <typename TWork>
TEscapedException RunCatchingEscapes(TWork&& work) {
  try {
    work();
  } catch (const std::exception&) {
    return TEscapedException::ClassLibrary;
  } catch (...) {
    return TEscapedException::Other;
  }
  return TEscapedException::None;
}
// "BadException1stLevel" or "BadException2ndLevel" with the error icon;
// nothing for None or in silent mode.
void ShowEscapedExceptionBox(TEscapedException kind);
