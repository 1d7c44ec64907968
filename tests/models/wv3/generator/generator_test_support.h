#pragma once
// The fixture of the generator's tests: the fake program with the helper
// fakes, the text escapes of C literals the program offers (plain and for
// bytes beyond ASCII), and a set whose template is expanded by the model
// generator.

#include <gtest/gtest.h>

#include <QStringList>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>

#include "fake_host.h"
#include "generator/model_generator.h"
#include "helpers/helper_fakes.h"
#include "userfuncs/user_vars_and_funcs.h"

namespace wv3test {

inline QStringList Lines(std::initializer_list<const char*> lines) {
  QStringList list;
  for (const char* line : lines) list << QString::fromUtf8(line);
  return list;
}

// Mode 0: the escapes of a C string literal; mode 17: bytes from 128 as
// "\xHH", and so a hexadecimal digit right after such an escape.
inline char* GeneratorProcessTextA(const char* text, int32_t mode, int32_t* length) {
  if (!text) return nullptr;
  std::string out;
  bool escaping = false;
  for (const char* p = text; *p; ++p) {
    const unsigned char c = static_cast<unsigned char>(*p);
    if (mode == 0) {
      const char* escapes = "\a\b\t\n\v\f\r\"'\\";
      const char* letters = "abtnvfr\"'\\";
      const char* at = c ? std::strchr(escapes, c) : nullptr;
      if (at) out += std::string("\\") + letters[at - escapes];
      else out += static_cast<char>(c);
    } else {
      const bool hex = std::isxdigit(c) != 0;
      if (c >= 0x80 || (escaping && hex)) {
        static const char digits[] = "0123456789ABCDEF";
        out += std::string("\\x") + digits[c >> 4] + digits[c & 15];
        escaping = true;
      } else {
        out += static_cast<char>(c);
        escaping = false;
      }
    }
  }
  if (length) *length = static_cast<int32_t>(out.size());
  auto* copy = static_cast<char*>(std::malloc(out.size() + 1));
  ++TFakeHost::Current()->LiveAllocations;
  std::memcpy(copy, out.c_str(), out.size() + 1);
  return copy;
}

class GeneratorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    InstallHelperFakes(Host, &Program);
    Host.Install("zpxProcessTextA", &GeneratorProcessTextA);
    Host.Attach();
  }
  // The generated lines of `templ`; fails the test when generation fails.
  QStringList Generate(std::initializer_list<const char*> templ) {
    Set.TemplateText = Lines(templ);
    QStringList out;
    wv3::TModelGenerator generator(Set);
    EXPECT_TRUE(generator.GenerateModelText(&out));
    return out;
  }
  wv3::TWv3UserVar* AddVar(wv3::TWv3UserVarList& list, const char* name, char type = 'V') {
    wv3::TWv3UserVar* var = list.AddNewVar();
    var->Name = name;
    var->Type = type;
    return var;
  }
  wv3::TWv3UserFunction* AddFunction(const char* title, const char* body = "",
                                     const char* result = "") {
    wv3::TWv3UserFunction* f = Set.UserFunctions.AddNew();
    f->Title = title;
    f->Body = body;
    f->ResultVar = result;
    return f;
  }
  TFakeHost Host;
  TFakeHelperProgram Program;
  wv3::TWv3UserVarsAndFuncs Set;
};

}  // namespace wv3test
