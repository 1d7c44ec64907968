#pragma once
// Variables of every kind the text line and binary record carry on their own,
// with every attribute combination that matters, for the round trips of both
// readers.

#include <cstdint>
#include <memory>
#include <vector>

#include "variables/plain_vars.h"
#include "variables/runtime_var.h"
#include "variables/string_var.h"

// A table of variables with every attribute combination that matters, for
// the round trips of both forms.
inline std::vector<std::unique_ptr<TVar>> SampleVariables() {
  std::vector<std::unique_ptr<TVar>> list;
  auto add = [&list](TVar* v, uint8_t dir, uint8_t run, uint8_t vis, uint8_t multi,
                     const char* rem, uint8_t show, const char* def) {
    v->DirLetter = dir;
    v->RunMark = run;
    v->Visibility = vis;
    v->MultiMark = multi;
    if (rem) v->SetRem(rem);
    v->ShowRemMark = show;
    v->ParseDefaultText(def);
    list.emplace_back(v);
  };
  add(new TDoubleVar("k"), 'I', 1, 1, 1, nullptr, 2, "0.5");
  add(new TDoubleVar(""), 0, 2, 2, 2, "без имени", 1, "?");
  add(new TDoubleVar("q\"\n\\"), 'o', 2, 1, 2, "a\"b\r\nc", 2, "1e300");
  add(new TFloatVar("f"), 'O', 1, 2, 2, nullptr, 2, "-2.25");
  add(new TIntVar("счётчик"), 'i', 2, 1, 1, "r", 1, "-2147483648");
  add(new TShortVar("h"), 0, 1, 1, 2, nullptr, 2, "-32768");
  add(new TCharVar("c"), 'I', 2, 1, 2, nullptr, 2, "-128");
  add(new TLogicalVar("l"), 0, 2, 2, 2, "flag", 2, "1");
  add(new TSignalVar("s"), 'o', 1, 1, 2, nullptr, 2, "1");
  add(new TStringVar("t"), 'i', 1, 2, 1, "text", 1, "строка \"в кавычках\"\n\\");
  add(new TStringVar(""), 0, 2, 1, 2, nullptr, 2, "");
  add(new TRuntimeVar("v"), 'O', 2, 1, 2, nullptr, 2, "3");
  return list;
}
