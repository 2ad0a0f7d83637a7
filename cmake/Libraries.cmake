# The Debian packages behind these are listed in packages.txt.
find_package(PkgConfig REQUIRED)

function(casino_library name)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET ${ARGN})
    # Some packages define feature macros, which would clash with the precompiled header.
    set_property(TARGET PkgConfig::${name} PROPERTY INTERFACE_COMPILE_OPTIONS "")
    add_library(lib::${name} ALIAS PkgConfig::${name})
endfunction()

casino_library(fmt fmt)
casino_library(sdl sdl2)
casino_library(media SDL2_image SDL2_ttf SDL2_mixer glesv2 egl)
casino_library(storage sqlite3 pugixml)
casino_library(curl libcurl)
casino_library(packs libzip libsodium zlib libdeflate)
casino_library(crypto libcrypto)
casino_library(http cpp-httplib)
casino_library(yaml yaml-cpp)
casino_library(drawing pangocairo fontconfig libpng)
