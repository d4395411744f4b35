// SPDX-License-Identifier: GPL-3.0-or-later

#include "menu/cp932.h"

#include <iconv.h>

#include <cerrno>
#include <vector>

namespace vellora::menu {

namespace {

// One conversion descriptor per call: conversions are rare (a few names per save), and a fresh descriptor
// carries no shift state over from an earlier failure.
class Iconv {
  public:
    Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Iconv() {
        if (ok()) iconv_close(cd_);
    }
    Iconv(const Iconv&) = delete;
    Iconv& operator=(const Iconv&) = delete;

    bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // Converts as much of `in` as it can; returns false at the first sequence it cannot convert, leaving
    // `in` at that sequence and the converted part appended to `out`.
    bool Convert(std::string_view& in, std::string& out) {
        std::vector<char> buffer(in.size() * 4 + 16);
        char* src = const_cast<char*>(in.data());
        std::size_t srcLeft = in.size();
        char* dst = buffer.data();
        std::size_t dstLeft = buffer.size();
        const std::size_t result = iconv(cd_, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer.data(), buffer.size() - dstLeft);
        in.remove_prefix(in.size() - srcLeft);
        if (result == static_cast<std::size_t>(-1)) return false;
        // Flush any pending state.
        dst = buffer.data();
        dstLeft = buffer.size();
        iconv(cd_, nullptr, nullptr, &dst, &dstLeft);
        out.append(buffer.data(), buffer.size() - dstLeft);
        return true;
    }

  private:
    iconv_t cd_;
};

}  // namespace

std::optional<std::string> Utf8ToCp932(std::string_view utf8) {
    Iconv cd("CP932", "UTF-8");
    if (!cd.ok()) return std::nullopt;
    std::string out;
    if (!cd.Convert(utf8, out)) return std::nullopt;
    return out;
}

std::string Cp932ToUtf8(std::string_view bytes) {
    std::string out;
    while (!bytes.empty()) {
        Iconv cd("UTF-8", "CP932");
        if (!cd.ok()) {
            // Without the converter only plain ASCII survives.
            for (char c : bytes) out.push_back(static_cast<unsigned char>(c) < 0x80 ? c : '?');
            return out;
        }
        if (cd.Convert(bytes, out)) break;
        // Skip the undecodable character: a lead byte takes its trail byte with it.
        const auto c = static_cast<unsigned char>(bytes.front());
        const std::size_t skip =
            (IsCp932LeadByte(c) && bytes.size() >= 2 && IsCp932TrailByte(bytes[1])) ? 2 : 1;
        out.push_back('?');
        bytes.remove_prefix(skip);
    }
    return out;
}

}  // namespace vellora::menu
