#pragma once
// What a block needs of the variable bindings of its picture (the picture
// library installs it): the five binding names and the values they give.

#include <cstdint>
#include <string>

class TBlock;
class TGraphContainer;

// The five bindings of a picture.
enum TPictureBinding : int32_t {
  pbX = 0,
  pbY = 1,
  pbAngle = 2,
  pbScale = 3,
  pbVisibility = 4,
};

class TPictureBindingHooks {
 public:
  virtual ~TPictureBindingHooks();
  virtual std::string GetBinding(TGraphContainer* picture, TPictureBinding which) = 0;
  // Setting the visibility also drops the stored result of the condition.
  virtual void SetBinding(TGraphContainer* picture, TPictureBinding which,
                          const std::string& name) = 0;
  // Binds every binding of the picture to the block's variables.
  virtual void BindAll(TGraphContainer* picture, TBlock* block) = 0;
  // Whether the binding is bound to a variable; its value.
  virtual bool IsBound(TGraphContainer* picture, TPictureBinding which) = 0;
  virtual double BoundValue(TGraphContainer* picture, TPictureBinding which) = 0;
};

// The installed hooks (not owned), or null.
TPictureBindingHooks* InstallPictureBindingHooks(TPictureBindingHooks* hooks);
TPictureBindingHooks* PictureBindingHooks();
