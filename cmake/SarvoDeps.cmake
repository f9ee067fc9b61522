# Every dependency is a Debian 12 package (scripts/install-deps).
find_package(PkgConfig REQUIRED)
pkg_check_modules(TINYXML REQUIRED IMPORTED_TARGET tinyxml)
pkg_check_modules(MOZJS REQUIRED IMPORTED_TARGET mozjs-102)
pkg_check_modules(CAIRO REQUIRED IMPORTED_TARGET cairo)
pkg_check_modules(PANGOCAIRO REQUIRED IMPORTED_TARGET pangocairo)
pkg_check_modules(FONTCONFIG REQUIRED IMPORTED_TARGET fontconfig)
pkg_check_modules(GDKPIXBUF REQUIRED IMPORTED_TARGET gdk-pixbuf-2.0)
find_package(GIF REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(SDL2 CONFIG REQUIRED)
# Xlib for what SDL has no call for (window-manager moves, raising without focus,
# shapes through XShape).
pkg_check_modules(X11 REQUIRED IMPORTED_TARGET x11 xext)
find_package(Threads REQUIRED)
# The HTML view: Debian's package has no pkg-config file, only this.
find_package(litehtml REQUIRED)
if(SARVO_BUILD_TESTS)
  find_package(GTest REQUIRED)
endif()
if(SARVO_BUILD_BENCH)
  find_package(benchmark QUIET)
endif()
