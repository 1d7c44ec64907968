#include "tools/uninstaller/text_helpers.h"

#include <gtest/gtest.h>
