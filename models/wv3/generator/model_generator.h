#pragma once
// The model generator of a block: the template expander with the item
// loops over the block's lists (FOREACH, FORONE, COUNT) and the commands
// that write C++ code and C literals for its user functions.

#include <QStringList>

#include "generator/model_template_expander.h"

namespace wv3 {

class TModelGenerator : public TModelTemplateExpander {
 public:
  using TModelTemplateExpander::TModelTemplateExpander;

 protected:
  bool RunItemCommand(const TTemplateCommandCall& call, QStringList& output) override;

 private:
  friend class TTemplateItemLoops;
  friend class TFunctionCodeWriter;
};

}  // namespace wv3
