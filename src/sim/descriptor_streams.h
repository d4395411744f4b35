// SPDX-License-Identifier: GPL-3.0-or-later

// The tool's standard input and output over the raw descriptors. The iostreams of the C++ library report a
// failed read as the end of the input and keep no cause for a failed write; these buffers keep both, so a
// script read from a directory or output sent to a full disk ends with an error instead of success.
#pragma once

#include <array>
#include <streambuf>

namespace vellora::sim {

// Reads a descriptor. A failed read throws std::system_error with the cause; the end of the input is
// the end of the stream.
class DescriptorInput : public std::streambuf {
  public:
    explicit DescriptorInput(int fd) : fd_(fd) {}

  protected:
    int_type underflow() override;

  private:
    int fd_;
    std::array<char, 65536> buffer_{};
};

// Writes a descriptor, buffered. After the first failed write every later write fails too and
// `error()` holds its errno (0 while all went well); the stream sees the failure as a failed flush or put.
class DescriptorOutput : public std::streambuf {
  public:
    explicit DescriptorOutput(int fd) : fd_(fd) { setp(buffer_.data(), buffer_.data() + buffer_.size()); }
    ~DescriptorOutput() override { sync(); }

    int error() const { return error_; }

  protected:
    int_type overflow(int_type c) override;
    int sync() override;

  private:
    bool WriteAll(const char* data, std::size_t size);

    int fd_;
    int error_ = 0;
    std::array<char, 65536> buffer_{};
};

}  // namespace vellora::sim
