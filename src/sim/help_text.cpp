// SPDX-License-Identifier: GPL-3.0-or-later

#include "sim/help_text.h"

#include <utility>

namespace vellora::sim {

namespace {

// Keeps one process-wide lookup, empty until SetHelpLookup stores one; HelpText consults it on
// every call and falls back to the source text when the lookup or its answer is empty.
platform::Texts::Lookup& HelpLookup() {
    static platform::Texts::Lookup lookup;
    return lookup;
}

}  // namespace

void SetHelpLookup(platform::Texts::Lookup lookup) {
    HelpLookup() = std::move(lookup);
}

std::string HelpText(const char* source) {
    if (!HelpLookup()) return source;
    std::string translated = HelpLookup()(source);
    return translated.empty() ? std::string(source) : translated;
}

}  // namespace vellora::sim
