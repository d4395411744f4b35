// SPDX-License-Identifier: GPL-3.0-or-later

// Builds a set of shared precompiled headers (cmake/precompiled_headers.cmake); it holds no code.
