// SPDX-License-Identifier: GPL-3.0-or-later

#include "platform/texts.h"

#include <utility>

namespace vellora::platform {

namespace {

// Translates a text through one lookup shared by the whole program, then fills its numbered
// places. The lookup is a function-local static, created empty on first use, so Tr works before
// SetLookup is called.
Texts::Lookup& CurrentLookup() {
    static Texts::Lookup lookup;
    return lookup;
}

}  // namespace

std::string Texts::Tr(const char* source, std::initializer_list<std::string> args) {
    std::string text;
    if (const Lookup& lookup = CurrentLookup()) text = lookup(source);
    if (text.empty()) text = source;
    if (args.size() == 0) return text;
    std::string filled;
    filled.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Only one digit is read: "%12" is place 1 followed by "2".
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(text[i + 1] - '1');
            // A place without an argument stays as written: with one argument, "%2" is copied
            // through.
            if (index < args.size()) {
                // Arguments go straight to the output and are not scanned again, so a "%1" inside
                // one survives.
                filled += *(args.begin() + index);
                ++i;
                continue;
            }
        }
        filled += text[i];
    }
    return filled;
}

void Texts::SetLookup(Lookup lookup) {
    CurrentLookup() = std::move(lookup);
}

}  // namespace vellora::platform
