// SPDX-License-Identifier: MIT
// pictrim-cut's texts: the interface's language, with the values filled in.
#pragma once

#include <initializer_list>
#include <string>

#include "resources/texts.h"

// A text in the interface's language (UTF-8) with its "%s" filled in by
// `values`, in order.
std::string Said(TextId id, std::initializer_list<std::string> values = {});
