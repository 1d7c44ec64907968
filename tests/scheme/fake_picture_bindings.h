#pragma once
// Picture bindings for the tests, the picture pointer only a tag: the
// binding names are kept, each binding is bound and has the value the test
// sets, and the calls that bind them all are counted. The tests install it
// themselves.

#include <string>

#include "scheme/picture_binding_hooks.h"

class TFakePictureBindings : public TPictureBindingHooks {
 public:
  std::string GetBinding(TGraphContainer*, TPictureBinding which) override {
    return names[which];
  }
  void SetBinding(TGraphContainer*, TPictureBinding which, const std::string& name) override {
    names[which] = name;
  }
  void BindAll(TGraphContainer*, TBlock*) override { ++bindCalls; }
  bool IsBound(TGraphContainer*, TPictureBinding which) override { return bound[which]; }
  double BoundValue(TGraphContainer*, TPictureBinding which) override { return values[which]; }

  std::string names[5];
  bool bound[5] = {};
  double values[5] = {};
  int bindCalls = 0;
};
