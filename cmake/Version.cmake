# SPDX-License-Identifier: GPL-3.0-or-later
# Orvel::Version: a generated header with the release and the licence notice that every program
# prints with --version, so that both programs and the package say the same thing.
set(ORVEL_COPYRIGHT_YEARS "2026")
set(ORVEL_COPYRIGHT_HOLDER "The Orvel developers")
configure_file(${CMAKE_CURRENT_LIST_DIR}/OrvelVersion.h.in ${CMAKE_BINARY_DIR}/generated/OrvelVersion.h @ONLY)
add_library(orvel_version INTERFACE)
add_library(Orvel::Version ALIAS orvel_version)
target_include_directories(orvel_version INTERFACE ${CMAKE_BINARY_DIR}/generated)
