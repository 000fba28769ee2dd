# The Debian packages, made by CPack (tools/package writes them to dist/):
#   glimdrop              the game, its assets, its desktop entry and icons
#   glimdrop-leaderboard  the leaderboard server, run by systemd as its own user on SQLite
# The second is made only once the server's target is part of the build.
include(GNUInstallDirs)

set(GLIMDROP_PACKAGE_MAINTAINER "Glimdrop maintainers <maintainers@glimdrop.invalid>"
    CACHE STRING "The Maintainer field of the Debian packages")

set(glimdrop_components)
if(TARGET glimdrop)
  list(APPEND glimdrop_components game)
endif()

if(TARGET glimdrop-leaderboard)
  list(APPEND glimdrop_components leaderboard)
  install(TARGETS glimdrop-leaderboard RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT leaderboard)
  # Under the prefix (/usr in the package): systemd reads /usr/lib/systemd/system too.
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/leaderboard/glimdrop-leaderboard.service
    DESTINATION lib/systemd/system COMPONENT leaderboard)
  # The word list the server replays the runs' logs with: the game's own.
  install(FILES ${PROJECT_SOURCE_DIR}/assets/dictionaries/en_gb_game.txt
    ${PROJECT_SOURCE_DIR}/assets/dictionaries/en_gb_game.txt.LICENSE
    DESTINATION ${CMAKE_INSTALL_DATADIR}/glimdrop-leaderboard COMPONENT leaderboard)
endif()

if(NOT glimdrop_components)
  return()
endif()

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME glimdrop)
set(CPACK_PACKAGE_VENDOR "Glimdrop")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_CONTACT "${GLIMDROP_PACKAGE_MAINTAINER}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_COMPONENTS_ALL ${glimdrop_components})
set(CPACK_DEB_COMPONENT_INSTALL ON)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "${GLIMDROP_PACKAGE_MAINTAINER}")
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the programs link (Qt, the C++ runtime, SQLite...) become Depends through
# dpkg-shlibdeps; what is loaded only at run time is named by hand below.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)

# The game. The fonts are found through fontconfig; the sound goes through Qt Multimedia, which
# talks to the desktop's PulseAudio (or PipeWire's PulseAudio service) and stays silent without.
set(CPACK_DEBIAN_GAME_PACKAGE_NAME glimdrop)
set(CPACK_DEBIAN_GAME_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS
    "fonts-dejavu-core, fonts-noto-color-emoji, fonts-symbola")
set(CPACK_DEBIAN_GAME_PACKAGE_RECOMMENDS "pulseaudio | pipewire-pulse")
set(CPACK_DEBIAN_GAME_DESCRIPTION "falling-letter word game
Letter tiles drop one at a time into a board of six columns. Spell British-English
words from them before the board fills; power tiles double, triple, freeze, blast
and clear. A seeded three-minute Daily Challenge gives every player the same board.")

# The leaderboard server.
set(CPACK_DEBIAN_LEADERBOARD_PACKAGE_NAME glimdrop-leaderboard)
set(CPACK_DEBIAN_LEADERBOARD_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_LEADERBOARD_PACKAGE_SECTION net)
set(CPACK_DEBIAN_LEADERBOARD_PACKAGE_DEPENDS "adduser, init-system-helpers")
set(CPACK_DEBIAN_LEADERBOARD_DESCRIPTION "leaderboard server for the Glimdrop word game
Keeps today's best normal runs, the Daily Challenge scores and the players' display
names, and answers the game over HTTP with JSON. Runs under systemd as its own
user, with its scores in an SQLite database under /var/lib/glimdrop-leaderboard.")
set(CPACK_DEBIAN_LEADERBOARD_PACKAGE_CONTROL_EXTRA
    ${PROJECT_SOURCE_DIR}/packaging/leaderboard/postinst
    ${PROJECT_SOURCE_DIR}/packaging/leaderboard/prerm
    ${PROJECT_SOURCE_DIR}/packaging/leaderboard/postrm)

include(CPack)
