# SPDX-License-Identifier: GPL-3.0-or-later

# Writes the metainfo from its template. Without a homepage its <url> element is left out, and without a
# screenshot address its <screenshots>; with one, the size of each screenshot is read from the PNG files the
# build took (the IHDR chunk: width and height as big-endian 32-bit numbers at bytes 16 and 20).
#   cmake -DTEMPLATE=... -DOUTPUT=... -DSCREENSHOTS=<folder> -DPROJECT_VERSION=... -DVELLORA_RELEASE_DATE=...
#         -DVELLORA_HOMEPAGE=... -DVELLORA_SCREENSHOT_URL=... -P configure_metainfo.cmake
if(VELLORA_SCREENSHOT_URL)
  foreach(shot menu cabinet)
    set(file ${SCREENSHOTS}/${shot}.png)
    file(READ ${file} signature LIMIT 8 HEX)
    if(NOT signature STREQUAL "89504e470d0a1a0a")
      message(FATAL_ERROR "${file} is not a PNG file")
    endif()
    file(READ ${file} size OFFSET 16 LIMIT 8 HEX)
    string(SUBSTRING ${size} 0 8 width)
    string(SUBSTRING ${size} 8 8 height)
    string(TOUPPER ${shot} name)
    math(EXPR ${name}_WIDTH "0x${width}")
    math(EXPR ${name}_HEIGHT "0x${height}")
  endforeach()
endif()
file(READ ${TEMPLATE} metainfo)
if(NOT VELLORA_HOMEPAGE)
  string(REGEX REPLACE "\n *<url type=\"homepage\">[^\n]*" "" metainfo "${metainfo}")
endif()
if(NOT VELLORA_SCREENSHOT_URL)
  string(REGEX REPLACE "\n *<screenshots>.*</screenshots>" "" metainfo "${metainfo}")
endif()
string(CONFIGURE "${metainfo}" metainfo @ONLY)
file(WRITE ${OUTPUT} "${metainfo}")
