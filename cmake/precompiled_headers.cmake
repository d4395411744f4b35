# SPDX-License-Identifier: GPL-3.0-or-later

# Precompiled headers shared by many targets, each built once. A precompiled header serves only code built
# with the same options, and Qt's code is position independent (-fPIC), so a set has two hosts: one for
# targets without Qt and one, with Qt Core's headers too, for targets that use Qt. Only Qt Core: the other
# Qt modules define macros (QT_GUI_LIB, ...) that their headers read. Should a target's options ever differ
# from its host's, -Winvalid-pch fails its build rather than letting it parse the headers again.

set(VELLORA_PCH_STANDARD_HEADERS <algorithm> <array> <cmath> <cstdint> <filesystem> <fstream> <functional>
  <map> <memory> <optional> <set> <sstream> <string> <string_view> <utility> <vector>)
set(VELLORA_PCH_QT_HEADERS <QCoreApplication> <QDir> <QFile> <QObject> <QString> <QStringList> <QTimer>
  <QVariant>)

# Whether the usage requirements of `libs` bring Qt in, directly or through the libraries they use.
function(vellora_uses_qt libs out)
  set(found FALSE)
  foreach(lib ${libs})
    if(lib MATCHES "^Qt6::")
      set(found TRUE)
    elseif(TARGET ${lib})
      get_target_property(next ${lib} INTERFACE_LINK_LIBRARIES)
      if(next)
        list(FILTER next EXCLUDE REGEX "^\\$<LINK_ONLY:")
        vellora_uses_qt("${next}" found_below)
        if(found_below)
          set(found TRUE)
        endif()
      endif()
    endif()
  endforeach()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# vellora_share_precompiled_headers(PREFIX TARGETS targets... [HEADERS headers...] [OPTIONS options...]
#   [LINK libraries...])
# Makes the hosts PREFIX_plain and PREFIX_qt, which precompile the standard headers above, HEADERS and, for
# the Qt host, Qt Core's; each target gets OPTIONS and reuses the host of its kind. LINK gives the hosts
# the usage requirements (include folders, definitions) the headers need. Call it once the targets' libraries
# are linked.
function(vellora_share_precompiled_headers prefix)
  cmake_parse_arguments(P "" "" "TARGETS;HEADERS;OPTIONS;LINK" ${ARGN})
  foreach(kind plain qt)
    add_library(${prefix}_${kind} STATIC ${PROJECT_SOURCE_DIR}/cmake/precompiled_host.cpp)
    vellora_target_defaults(${prefix}_${kind})
    target_compile_options(${prefix}_${kind} PRIVATE ${P_OPTIONS})
    target_link_libraries(${prefix}_${kind} PRIVATE ${P_LINK})
  endforeach()
  target_link_libraries(${prefix}_qt PRIVATE Qt6::Core)
  target_precompile_headers(${prefix}_plain PRIVATE ${VELLORA_PCH_STANDARD_HEADERS} ${P_HEADERS})
  target_precompile_headers(${prefix}_qt PRIVATE ${VELLORA_PCH_STANDARD_HEADERS} ${P_HEADERS}
    ${VELLORA_PCH_QT_HEADERS})
  foreach(target ${P_TARGETS})
    target_compile_options(${target} PRIVATE ${P_OPTIONS})
    get_target_property(libs ${target} LINK_LIBRARIES)
    vellora_uses_qt("${libs}" qt)
    if(qt)
      target_precompile_headers(${target} REUSE_FROM ${prefix}_qt)
    else()
      target_precompile_headers(${target} REUSE_FROM ${prefix}_plain)
    endif()
  endforeach()
endfunction()
