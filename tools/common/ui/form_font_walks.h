#pragma once
// The font replacement walks the tool programs share: every control of a
// form (its children first, windows of their own left out) of a kind the
// tool names gets a face name or a rendering strategy where its font has
// another; the hint (tool-tip) font gets a face name and a height the tool
// scales by its own rule.

#include <QFont>
#include <QString>

#include <cstdint>

class QWidget;

// Whether a control is of a kind whose font the tool replaces.
using TFontReplacedControl = bool (*)(const QWidget* control);
// A height as the settings give it (negative: pixels) scaled by `percent`.
using THintHeightScaler = int32_t (*)(int32_t height, int32_t percent);

// A null control or an empty name does nothing; a font whose face equals
// `name` ignoring case is not touched.
void ReplaceFaceNameIn(QWidget* control, const QString& name, TFontReplacedControl replaced);
// A null control does nothing.
void ReplaceStyleStrategyIn(QWidget* control, QFont::StyleStrategy strategy,
                            TFontReplacedControl replaced);
// The tool-tip font takes `name` and its height scaled by `scale`; left as
// it is when both are already so.
void ReplaceHintFont(const QString& name, int32_t percent, THintHeightScaler scale);
