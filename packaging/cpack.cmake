# SPDX-License-Identifier: GPL-3.0-or-later

# `make package`: a Debian package of the installation under /usr, laid out as Debian lays out games: the
# launchers /usr/games/vellora and /usr/games/vellora-sim, the program folder /usr/lib/games/vellora whose
# data/ and help/ lead to /usr/share/games/vellora, the desktop entry, the icon, the metainfo and the manual
# pages in their usual places, and the copyright file and changelog in /usr/share/doc/vellora. Players' data
# lives in their home folders, so removing the package (even purging it) leaves it alone. The maintainer and
# the homepage are cache variables (packaging/CMakeLists.txt).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME vellora)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_DEBIAN_PACKAGE_RELEASE ${VELLORA_DEBIAN_REVISION})
set(CPACK_PACKAGE_CONTACT ${VELLORA_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Japanese three-reel pachislot machine")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "\
Vellora simulates one Japanese pachislot machine on the desktop: a lever,
three reels with stop buttons, an internal lottery that depends on the
machine's setting, reel stop control, BIG and REG bonuses with JAC games,
credit, coin graph, bonus history and sound. A menu keeps ten players.

The tool vellora-sim runs the same machine without a window: reel control
tables, scripted games and payout rates per setting.")
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
if(VELLORA_HOMEPAGE)
  set(CPACK_DEBIAN_PACKAGE_HOMEPAGE ${VELLORA_HOMEPAGE})
endif()
# The libraries the programs link come from dpkg-shlibdeps; what they load at run time is named here: the
# toolkit's X11 and Wayland platform plugins, its SQLite driver (the visit history), and the Japanese font the
# windows and the help page use. The toolkit's Japanese texts and xdg-open (which shows the help page in the
# desktop's browser) are welcome but not needed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, qt6-wayland, libqt6sql6-sqlite, fonts-ipafont-gothic")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-translations-l10n, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
